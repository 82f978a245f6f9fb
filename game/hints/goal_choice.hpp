#pragma once

// Which goal a hint is about: the first available goal not yet done, in the solution's
// order, preferring one with a place that is the view the player stands on or next to it. Once no
// goal but the exit is left, it is the exit. The choice depends on nothing but the flags and
// the view.

#include "game/hints/goals.hpp"

namespace er::hint {

// Whether a goal's place is the view or one step of the back control away from it, either
// way ("KAKURE" is next to "HIDARI", and "HIDARI" to "MAE").
bool nextTo(view::ViewId place, view::ViewId view);
bool nextTo(const Goal& goal, view::ViewId view);

const Goal& currentGoal(const GoalTable& table, const rule::FlagReader& flags, view::ViewId view);

}  // namespace er::hint
