#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace er {

// How one control of a sequence lock moves the shared counter `buttonNo`: a few values taken
// to new ones, and what every other value becomes.
struct TransitionRule {
  struct Step {
    std::int8_t from;
    std::int8_t to;
  };
  static constexpr std::int8_t kKeep = -1;  // every other value stays as it is

  std::array<Step, 3> steps{};
  std::int8_t count = 0;
  std::int8_t otherwise = 0;

  constexpr std::int32_t apply(std::int32_t value) const {
    for (int i = 0; i < count; ++i)
      if (steps[static_cast<std::size_t>(i)].from == value)
        return steps[static_cast<std::size_t>(i)].to;
    return otherwise == kKeep ? value : otherwise;
  }
};

constexpr TransitionRule transitions(std::initializer_list<TransitionRule::Step> steps,
                                     std::int8_t otherwise) {
  TransitionRule r;
  for (const TransitionRule::Step& s : steps) r.steps[static_cast<std::size_t>(r.count++)] = s;
  r.otherwise = otherwise;
  return r;
}

}  // namespace er
