#pragma once

// The navigation buttons of the room as one table. A row names its handler, an optional
// guard (the button does nothing at all while a flag is not 0), an optional test of a flag,
// and what happens when the test passes and when it fails: the view to show (or the view
// stays), a sound, and one of a few named extras.

#include <cstdint>
#include <span>
#include <string_view>

#include "game/navigation/move_sounds.hpp"
#include "game/navigation/view_table.hpp"
#include "game/rules/condition.hpp"

namespace er::nav {

// A row reads room flags through the room's one condition type.
using rule::cat;
using rule::Condition;
using rule::Flag;
using rule::kDroom;
using rule::kKakure;
using rule::tama;
using rule::tOpen;
using rule::Want;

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
  Condition guard;  // the button does nothing at all while this does not hold
  Condition test;
  Outcome pass;
  Outcome fail;  // when the test fails
};

// Every navigation button of the room; MoveManager publishes one handler per row.
extern const std::span<const Row> kRows;

}  // namespace er::nav
