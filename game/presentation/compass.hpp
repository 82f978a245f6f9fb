#pragma once

// Which way the player faces on the views that look along the room rather than at one thing
// in it: the four walls and the two corners of the dark room. With these, a move between two
// of them reads as what it is for the player: a quarter turn to the left or right, or a turn
// round.

#include <cstdint>
#include <optional>

#include "game/navigation/view_table.hpp"

namespace er::compass {

// Degrees clockwise from the front wall (MAE, north): MIGI 90, USIRO 180, HIDARI 270.
std::optional<int> facing(view::ViewId v);

// The wall the player faces after turning from a wall by a quarter to the left (-1) or to
// the right (+1); kNoView from any view that is not a wall.
view::ViewId wallAfterTurn(view::ViewId wall, int side);

enum class Turn : std::uint8_t { None, Left, Right, Round };

// How the player turns going from one view to the other: None where either view faces no
// way (a close-up) or both face the same way.
Turn turnBetween(view::ViewId from, view::ViewId to);

}  // namespace er::compass
