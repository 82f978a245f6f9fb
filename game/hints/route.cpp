/*
 * Finds which button to tap first on the way to a wanted view by searching the game's own
 * navigation tables instead of moving the player. firstTap runs the search: for each place it
 * takes from its queue, moveOf turns a button into a move and after turns that move into the next
 * place. A place is a view plus the state of the room's light, and the light is the one flag that
 * may change along the way. The other flags keep their present values for the whole search.
 */
#include "game/hints/route.hpp"

#include <algorithm>
#include <deque>

#include "engine/component.hpp"
#include "engine/scene_object.hpp"
#include "game/inventory/use_spots.hpp"
#include "game/navigation/back_table.hpp"
#include "game/navigation/navigation_rows.hpp"
#include "game/navigation/transition_fade.hpp"
#include "game/presentation/compass.hpp"

namespace er::hint {

namespace {

// The game's managers, whose handlers decide what a tap does in the room.
bool isManager(std::string_view type) {
  return type == "MoveManager" || type == "ItemManager" || type == "ButtonPassManager" ||
         type == "TitleManager";
}

// The result is the row's index in nav::kRows, which Move::row carries until after() looks the row
// up again.
std::optional<int> navigationRow(std::string_view handler) {
  for (std::size_t i = 0; i < nav::kRows.size(); ++i)
    if (nav::kRows[i].handler == handler) return static_cast<int>(i);
  return std::nullopt;
}

// The flags with the room's light as the place on the way has it.
class WithLight : public rule::FlagReader {
 public:
  // Holds the flags by reference, so the reader passed in must outlive this object; after() keeps
  // it only as a local.
  WithLight(const rule::FlagReader& flags, bool dark) : flags_(flags), dark_(dark) {}
  std::int32_t value(rule::Flag f) const override {
    return f == rule::kDroom ? (dark_ ? 1 : 0) : flags_.value(f);
  }

 private:
  const rule::FlagReader& flags_;
  bool dark_;
};

// Gives nullopt both when no switch row applies and when the row names no view, so callers have
// one failure to test.
std::optional<view::ViewId> throughTheFade(view::ViewId from, const rule::FlagReader& flags) {
  const fade::SwitchRow* r = fade::switchRow(from, flags);
  if (!r || r->to == view::kNoView) return std::nullopt;
  return r->to;
}

bool usedSpot(std::string_view handler, const rule::FlagReader& flags) {
  for (const spots::Spot& s : spots::kSpots)
    if (s.handler == handler) return flags.value(rule::tama(s.use)) == 1;
  return false;
}

// Gives each view two neighbouring entries, lit then dark: view 3 is 6 when lit and 7 when dark.
// Arrays indexed by it need kViewCount * 2 entries.
constexpr int index(Place p) {
  return p.view * 2 + (p.dark ? 1 : 0);
}

}  // namespace

std::optional<Move> moveOf(const SceneObject& button, const rule::FlagReader& flags) {
  if (!button.button) return std::nullopt;
  std::optional<Move> move;
  for (const Button::Binding& b : button.button->onClick) {
    if (!b.target) continue;
    const ComponentType& type = b.target->type();
    const std::string_view handler = handlerName(b);
    std::optional<Move> m;
    // This test must come before the manager test, because WallTurns is not a manager type and
    // would be skipped there.
    if (type.name == "WallTurns" && !handler.empty()) {
      m = Move{Move::Kind::Turn, type.handlers[static_cast<std::size_t>(b.handler)].arg};
    } else if (!isManager(type.name) || (type.name == "ItemManager" && usedSpot(handler, flags))) {
      continue;
    } else if (type.name == "MoveManager" && handler == "PushButtonBack") {
      m = Move{Move::Kind::Back, 0};
    } else if (type.name == "MoveManager") {
      // A MoveManager handler without a row leaves m empty, and the check below then rejects the
      // whole button.
      if (std::optional<int> row = navigationRow(handler)) m = Move{Move::Kind::Row, *row};
    }
    if (!m || move) return std::nullopt;  // a manager's other work, or two moves in one tap
    move = m;
  }
  return move;
}

std::optional<Place> after(const Move& move, Place from, const rule::FlagReader& flags) {
  const WithLight here(flags, from.dark);
  Place to = from;
  if (move.kind == Move::Kind::Turn) {
    to.view = compass::wallAfterTurn(from.view, move.row);
    if (to.view == view::kNoView) return std::nullopt;
  } else if (move.kind == Move::Kind::Back) {
    const back::Step s = back::stepFrom(view::nameOf(from.view));
    if (s.kind == back::Kind::Target) {
      to.view = s.target;
    } else if (s.kind != back::Kind::Stay) {
      // The fade is read with the light of the place on the way, not with the room's present
      // light.
      std::optional<view::ViewId> v = throughTheFade(from.view, here);
      if (!v) return std::nullopt;
      to.view = *v;
    }
  } else {
    const nav::Row& r = nav::kRows[static_cast<std::size_t>(move.row)];
    // A guard that fails means the tap does nothing here, so there is no next place.
    if (!rule::holds(r.guard, here)) return std::nullopt;
    const nav::Outcome& o = rule::holds(r.test, here) ? r.pass : r.fail;
    if (o.view != nav::kStay) to.view = o.view;
    switch (o.extra) {
      case nav::Extra::StartFade: {
        // The switch is looked up from to.view, which the row's outcome may just have changed, not
        // from the view the tap was made on.
        std::optional<view::ViewId> v = throughTheFade(to.view, here);
        if (!v) return std::nullopt;
        to.view = *v;
        break;
      }
      case nav::Extra::DarkRoomOn:
        to.dark = true;
        break;
      case nav::Extra::DarkRoomOff:
        to.dark = false;
        break;
      case nav::Extra::HiddenCompartment:
      case nav::Extra::None:
        break;
    }
  }
  // Both view and light are compared, so a move that only turns the light still counts as a new
  // place.
  if (to == from) return std::nullopt;
  return to;
}

const SceneObject* firstTap(const RoomMap& map, const RouteStart& start,
                            const std::vector<view::ViewId>& targets,
                            const rule::FlagReader& flags) {
  auto isTarget = [&](Place p) {
    return std::find(targets.begin(), targets.end(), p.view) != targets.end();
  };
  // Breadth first over places; each place keeps the first tap of the way that found it.
  std::vector<const SceneObject*> firstOf(view::kViewCount * 2, nullptr);
  std::vector<bool> seen(view::kViewCount * 2, false);
  std::deque<Place> queue;
  // Marking the start as seen keeps any way from leading back through it. Its view must be a real
  // one, as it is used as an index here.
  seen[static_cast<std::size_t>(index(start.place))] = true;
  queue.push_back(start.place);
  while (!queue.empty()) {
    const Place p = queue.front();
    queue.pop_front();
    const bool atStart = p == start.place;
    // At the start only the buttons a tap reaches now count; elsewhere the map supplies the view's
    // buttons and the controls beside the views are added.
    std::vector<const SceneObject*> buttons = atStart ? start.reachable : map.on(p.view);
    if (!atStart) buttons.insert(buttons.end(), start.beside.begin(), start.beside.end());
    for (const SceneObject* b : buttons) {
      std::optional<Move> m = moveOf(*b, flags);
      if (!m) continue;
      std::optional<Place> q = after(*m, p, flags);
      if (!q || q->view == view::kNoView) continue;
      const auto i = static_cast<std::size_t>(index(*q));
      if (seen[i]) continue;
      // Marked when found rather than when taken from the queue, so a later, longer way cannot
      // replace the first tap.
      seen[i] = true;
      // A place one tap away records that tap, and a place further on inherits the tap of the
      // place it was reached from.
      firstOf[i] = atStart ? b : firstOf[static_cast<std::size_t>(index(p))];
      if (isTarget(*q)) return firstOf[i];
      queue.push_back(*q);
    }
  }
  return nullptr;
}

}  // namespace er::hint
