#pragma once

// A hint from the live game: the current goal and the one tap that makes progress toward it
// now. The tap is read off the game as it stands: the scene on screen, the managers'
// published fields, the buttons a tap reaches now. In order: an open dialog is closed, the
// item close-up is put away unless the goal needs it, the player walks to a view where the
// goal's control lies, selects the item the control takes, and works the control (a lock
// from the state it shows). While the game is busy (a fade, a sequence, the view about to
// change, a key still down, an advert on screen) the hint says to wait instead.

namespace er {

class Runtime;
class SceneObject;

namespace hint {

struct Goal;
struct GoalTable;

struct Advice {
  const Goal* goal = nullptr;         // null once the end screen shows
  const SceneObject* next = nullptr;  // the button to tap now, if any
  bool wait = false;                  // the game must finish something first
};

Advice advise(const Runtime& rt, const GoalTable& goals);
// The tap toward a goal of the caller's choosing, as if it were the current one.
Advice adviseFor(const Runtime& rt, const GoalTable& goals, const Goal& goal);

}  // namespace hint
}  // namespace er
