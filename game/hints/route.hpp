#pragma once

// The shortest way by taps from the view on screen to a view where a goal's control lies,
// over the game's own tables: the navigation rows (where each navigation button leads, under
// the flags as they stand), the back table and the fade's switch. The room may be dark or
// lit on the way (the dark room's switch turns it, and the balcony's shelf and the way back
// from the balcony depend on it), so a place on the way is a view with the light's state.
//
// Only the buttons whose handlers the tables know move the player: a button that also calls
// another handler of the game's managers (a lock's control, a pickup, a feeding spot) is no
// way anywhere, unless that handler is an item-use spot already used, which does nothing
// (the cupboard's keyhole opens the drawer once the key is in). Of our own components, the
// walls' turn controls move the player by their own rule (a quarter turn to the wall on that
// side); handlers of the others (feedback, sounds) are left aside.

#include <optional>
#include <vector>

#include "game/hints/room_map.hpp"
#include "game/rules/condition.hpp"

namespace er {

class SceneObject;

namespace hint {

// What a tap on a button does to the player's place, if it only moves the player.
struct Move {
  enum class Kind : std::uint8_t { Row, Back, Turn } kind = Kind::Row;
  int row = 0;  // the navigation row, for Kind::Row; the side (-1 left, +1 right) for Turn
};
std::optional<Move> moveOf(const SceneObject& button, const rule::FlagReader& flags);

struct Place {
  view::ViewId view = view::kNoView;
  bool dark = false;
  bool operator==(const Place&) const = default;
};

// Where a move leads from `from` under `flags` (whose dark room is replaced by the place's),
// or nullopt when it leaves the player where they are.
std::optional<Place> after(const Move& move, Place from, const rule::FlagReader& flags);

struct RouteStart {
  Place place;
  std::vector<const SceneObject*> reachable;  // the buttons a tap reaches now
  // The controls that lie beside the views (the back control, the walls' turn controls):
  // on every other place, where their moves lead if anywhere.
  std::vector<const SceneObject*> beside;
};

// The button to tap first on a shortest way to any of `targets`; null when none leads
// there. Not called when the player is already on a target.
const SceneObject* firstTap(const RoomMap& map, const RouteStart& start,
                            const std::vector<view::ViewId>& targets,
                            const rule::FlagReader& flags);

}  // namespace hint
}  // namespace er
