#pragma once

#include <array>
#include <string_view>

#include "game/locks/lock_controls.hpp"
#include "game/locks/transition_rule.hpp"

namespace er {

// A push-in lock: six buttons (Osikomi<n>_Go pictures, state Osikomi<n>_In) that each go in
// once. The counter moves only on the exact next button, so it reaches 6 exactly when they go
// in in order; 0.2 s after the sixth, all come out and the counter drops to 0.
struct PushInLock {
  std::string_view controlPrefix;  // the control of button i is prefix + (i + 1)
  std::string_view reset;
  int guard;  // t<guard>open stops the buttons going in, not the counter
};

inline constexpr int kPushInButtons = 6;

inline constexpr auto kPushInLocks = std::to_array<PushInLock>({
    {"APush_Osikomi1_", "Osikomi1_Miss", 1},
    {"APush_Osikomi2_", "Osikomi2_Miss", 1},
});

inline constexpr auto kPushInControls =
    controlsOf<kPushInLocks.size() * kPushInButtons>(kPushInLocks, kPushInButtons);

// Button i takes the counter from i to i + 1 and leaves every other value.
constexpr TransitionRule pushInRule(int button) {
  return transitions({{static_cast<std::int8_t>(button), static_cast<std::int8_t>(button + 1)}},
                     TransitionRule::kKeep);
}

}  // namespace er
