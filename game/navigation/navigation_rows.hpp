#pragma once

// The navigation buttons of the room as one table. A row names its handler, an optional
// block (the button does nothing at all while a flag is not 0), an optional test of a flag,
// and what happens when the test passes and when it fails: the view to show (or the view
// stays), a sound, and one of a few named extras.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/navigation/move_sounds.hpp"
#include "game/navigation/view_table.hpp"

namespace er::nav {

// A flag of the room (or the inventory's tama8_In) that a row reads.
struct Flag {
  enum class Source : std::uint8_t { None, Open, Cat, Kakure, Droom, Tama };
  Source source = Source::None;
  std::uint8_t number = 0;  // t<number>open, cat<number>_In, tama<number>_In
};
constexpr Flag tOpen(int n) {
  return {Flag::Source::Open, static_cast<std::uint8_t>(n)};
}
constexpr Flag cat(int n) {
  return {Flag::Source::Cat, static_cast<std::uint8_t>(n)};
}
constexpr Flag tama(int n) {
  return {Flag::Source::Tama, static_cast<std::uint8_t>(n)};
}
inline constexpr Flag kKakure{Flag::Source::Kakure, 0};
inline constexpr Flag kDroom{Flag::Source::Droom, 0};

// "is 0" holds only for 0 and "is 1" only for 1.
enum class Want : std::uint8_t { Always, Is0, Is1 };

enum class Extra : std::uint8_t {
  None,
  StartFade,          // the view changes at the fade's switch, not now
  DarkRoomOn,         // Droom_In = 1
  DarkRoomOff,        // Droom_In = 0
  HiddenCompartment,  // starts the floor sequence when slot 10 is selected
};

inline constexpr view::ViewId kStay = view::kNoView;

struct Outcome {
  view::ViewId view = kStay;
  Effect sound = Effect::None;
  Extra extra = Extra::None;
};

struct Row {
  std::string_view handler;
  Flag blockedBy;  // the button does nothing while this flag is not 0
  Flag test;
  Want want = Want::Always;
  Outcome pass;
  Outcome fail;  // when the test fails
};

extern const std::array<Row, 103> kRows;

}  // namespace er::nav
