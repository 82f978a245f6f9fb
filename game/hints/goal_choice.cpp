#include "game/hints/goal_choice.hpp"

#include "game/navigation/back_table.hpp"
#include "game/navigation/transition_fade.hpp"

namespace er::hint {

namespace {

// The lit room: the back control's way out of the two rooms behind doors leads through the
// fade to the door the player came in by.
class Lit : public rule::FlagReader {
 public:
  std::int32_t value(rule::Flag) const override { return 0; }
};

view::ViewId backFrom(view::ViewId v) {
  back::Step s = back::stepFrom(view::nameOf(v));
  if (s.kind == back::Kind::Target) return s.target;
  if (s.kind == back::Kind::Stay) return view::kNoView;
  const fade::SwitchRow* r = fade::switchRow(v, Lit());
  return r ? r->to : view::kNoView;
}

}  // namespace

bool nextTo(view::ViewId place, view::ViewId view) {
  if (place == view::kNoView || view == view::kNoView) return false;
  return place == view || backFrom(place) == view || backFrom(view) == place;
}

bool nextTo(const Goal& goal, view::ViewId view) {
  for (view::ViewId p : goal.places)
    if (nextTo(p, view)) return true;
  return false;
}

const Goal& currentGoal(const GoalTable& table, const rule::FlagReader& flags, view::ViewId view) {
  const Goal* first = nullptr;
  for (std::size_t i = 0; i + 1 < table.goals.size(); ++i) {
    const Goal& g = table.goals[i];
    if (isDone(g, flags) || !isAvailable(g, flags)) continue;
    if (nextTo(g, view)) return g;
    if (!first) first = &g;
  }
  return first ? *first : table.exit();
}

}  // namespace er::hint
