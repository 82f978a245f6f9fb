#pragma once

// Where the back control leads from each view. Close-ups lead to the view they are entered
// from, the four walls turn the player, and the two rooms behind doors leave through the
// transition fade. Placeholder cells have no entry: the view stays.

#include <string_view>

#include "game/navigation/view_table.hpp"

namespace er::back {

enum class Kind : std::uint8_t {
  Stay,       // no entry: show the view again
  Target,     // show the target view at once
  DoorFade,   // the storeroom: through the fade with the door's sound
  GrilleFade  // the balcony: through the fade with the grille's sound
};

struct Step {
  Kind kind = Kind::Stay;
  view::ViewId target = view::kNoView;
};

// The step for the view named `current`; the empty name (no view chosen yet) leads to "MAE".
Step stepFrom(std::string_view current);

}  // namespace er::back
