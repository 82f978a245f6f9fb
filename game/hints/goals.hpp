#pragma once

// The room's solution as a table of goals, read from assets/room/goals.json: each place
// opened, each item found or combined, each cat called, the light and the exit, in the
// solution's order. A goal is available while the record's flags say its prerequisites hold
// and done once they say it is; it knows where it is done (its places: every view where one
// of its controls lies, the first the main one), the steps that do it,
// and three texts for a stuck player: a nudge (where to look), a clue (what the clue there
// means) and the answer (exactly what to do). The texts are plain strings; each has the id
// "<goal>.nudge", "<goal>.clue" or "<goal>.answer" for translation.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/navigation/view_table.hpp"
#include "game/rules/condition.hpp"

namespace er::hint {

enum class StepKind : std::uint8_t {
  Take,     // pick up an item: the button of APush_Item<item>Get
  Use,      // select a slot (if any), then tap the control of `handler`
  Lock,     // work the controls of a lock toward the code its opening `handler` takes
  Panel,    // lay the pieces the panel's control `handler` takes, one by one
  Combine,  // show slot `slot` in the magnifier, select `withSlot`, tap the picture
  Tap,      // tap the control of `handler`
};

struct Step {
  StepKind kind = StepKind::Tap;
  std::string handler;  // the control's handler (for Take: APush_Item<item>Get)
  int item = 0;         // Take
  int slot = 0;         // Use: the slot to select first, 0 for none; Combine: the first slot
  int withSlot = 0;     // Combine: the slot selected while the first one is shown
  // The step is over once these hold; with none, it lasts until its own work is done (the
  // item held, the place open, the panel full) or the goal is.
  std::vector<rule::Condition> until;
};

struct Goal {
  std::string id;
  std::vector<view::ViewId> places;  // none: done in the item bar, not on a view
  std::vector<rule::Condition> available;
  std::vector<rule::Condition> done;  // empty only for the exit, which ends the game
  std::vector<Step> steps;
  std::string nudge, clue, answer;
};

// The goals in the solution's order; the last one is the exit.
struct GoalTable {
  std::vector<Goal> goals;

  const Goal* find(std::string_view id) const;
  const Goal& exit() const { return goals.back(); }
};

bool allHold(const std::vector<rule::Condition>& conditions, const rule::FlagReader& flags);
bool isAvailable(const Goal& goal, const rule::FlagReader& flags);
// The exit is never done: the end screen ends the hints.
bool isDone(const Goal& goal, const rule::FlagReader& flags);

// Reads and checks the table. Beyond the file's shape it refuses: a condition that is not a
// flag of the progress record; a prerequisite that no earlier goal makes hold (so a goal
// cannot come before what it needs); a lock whose opening needs a flag its goal does not
// wait for; a step's slot that disagrees with the game's own table for that control; an
// empty text. nullopt with one message per fault.
std::optional<GoalTable> parseGoals(std::string_view json, std::vector<std::string>& errors);
std::optional<GoalTable> loadGoals(const std::string& path, std::vector<std::string>& errors);

// Where the room's table lies below the assets folder.
inline constexpr std::string_view kGoalsFile = "room/goals.json";

}  // namespace er::hint
