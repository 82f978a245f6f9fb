// Which goal a hint is about, over records of the room's own table: the first available goal
// not done, one near the player first, the exit when nothing else is left.

#include "game/hints/goal_choice.hpp"

#include <gtest/gtest.h>

#include "game/rules/record_flags.hpp"
#include "tests/support/fixture.hpp"

namespace er::hint {
namespace {

const GoalTable& table() {
  // Loaded once and kept for the whole run, so goals can be compared by address. A failed load
  // throws its first error, and the next call would try the load again.
  static const GoalTable t = [] {
    std::vector<std::string> errors;
    std::optional<GoalTable> g =
        loadGoals(test::assetsDir() + "/" + std::string(kGoalsFile), errors);
    if (!g) throw std::runtime_error(errors.empty() ? "no goals" : errors.front());
    return *g;
  }();
  return t;
}

// A record with these flags at 1 (or at the value after '=').
StoreSnapshot record(std::initializer_list<const char*> flags) {
  StoreSnapshot r;
  // "t1open=2" is cut at the '=' into the flag t1open and the value 2; a plain name gets 1.
  for (std::string f : flags) {
    std::int32_t value = 1;
    if (auto eq = f.find('='); eq != std::string::npos) {
      value = std::stoi(f.substr(eq + 1));
      f.erase(eq);
    }
    // Neither lookup is checked, so a name must parse as a flag and have a record key.
    r[*recordKey(*rule::parseFlag(f))] = value;
  }
  return r;
}

// Every goal before the exit done, but those named.
StoreSnapshot allDoneBut(std::initializer_list<const char*> goals) {
  StoreSnapshot r;
  // The bound i + 1 leaves out the last goal, the exit.
  for (std::size_t i = 0; i + 1 < table().goals.size(); ++i) {
    const Goal& g = table().goals[i];
    if (std::find(goals.begin(), goals.end(), g.id) != goals.end()) continue;
    // Each flag among the goal's done conditions is set to 1. A flag shared with a named goal
    // would be set here too.
    for (const rule::Condition& c : g.done) r[*recordKey(c.flag)] = 1;
  }
  return r;
}

// Shared by three cases that differ only in the view, which shows the view choosing the goal:
// pantry-chest at USIRO and NIDAN, chest-of-drawers at HIDARI.
const std::initializer_list<const char*> kAfterTheStoreroomDoor = {
    "haveItem1",  "t1open",   "haveItem4", "tama1_In", "haveItem2",
    "haveItem11", "tama2_In", "haveItem3", "t2open"};

// Being near is not enough to be chosen: at OREPASS the goal is brass-key in a new game and
// becomes wall-cabinet once haveItem1 is recorded.
TEST(GoalChoice, OverRecordsAndViews) {
  const struct {
    const char* what;
    StoreSnapshot record;
    const char* view;
    const char* goal;
  } cases[] = {
      {"a new game, at the start", {}, "USIRO", "brass-key"},
      {"a new game, nothing near the left wall", {}, "HIDARI", "brass-key"},
      {"a new game, before the music box", {}, "BA2", "music-box"},
      {"a new game, the key first even at the wall cabinet", {}, "OREPASS", "brass-key"},
      {"the key taken, at the wall cabinet", record({"haveItem1"}), "OREPASS", "wall-cabinet"},
      {"the storeroom open, on the back wall", record(kAfterTheStoreroomDoor), "USIRO",
       "pantry-chest"},
      {"the storeroom open, before the chest", record(kAfterTheStoreroomDoor), "HIDARI",
       "chest-of-drawers"},
      {"the storeroom open, in the storeroom", record(kAfterTheStoreroomDoor), "NIDAN",
       "pantry-chest"},
      {"everything done but the exit", allDoneBut({}), "SOTO", "exit"},
      {"the grille guessed before the plate dials", allDoneBut({"plate-dials"}), "HIDARI", "exit"},
      {"the exit key by the shortcut, nothing else", record({"haveItem21"}), "DOOR2", "brass-key"},
      {"the balcony open and nothing else", record({"t9open"}), "PANEL", "brass-key"},
      {"a place's flag stored as 2 reads as not open", record({"t1open=2", "haveItem1"}), "USIRO",
       "wall-cabinet"},
      {"the dark shelf before its mug",
       allDoneBut({"magic-mug", "dark-shelf", "cat-biscuits", "panda", "can-safe", "coin-1968",
                   "book-box", "strong-box", "exit-key"}),
       "OFFTANA", "magic-mug"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordFlags flags(c.record);
    const Goal& g = currentGoal(table(), flags, view::find(c.view));
    EXPECT_EQ(g.id, c.goal);
    // The exit is the fallback and is exempt from this check; any other goal must be available and
    // not done. Comparing addresses works because currentGoal returns an entry of the table, not a
    // copy.
    EXPECT_TRUE(&g == &table().exit() || (isAvailable(g, flags) && !isDone(g, flags)));
    // The same record and view always give the same goal.
    EXPECT_EQ(&currentGoal(table(), flags, view::find(c.view)), &g);
  }
}

// Two steps apart is no longer near: KAKURE and MAE are both next to HIDARI, yet not to each
// other. HIDARI and KAKURE are tried in both orders.
TEST(GoalChoice, NextToIsTheViewOrOneBackStepEitherWay) {
  const struct {
    const char* place;
    const char* view;
    bool near;
  } cases[] = {
      {"KAKURE", "KAKURE", true}, {"KAKURE", "HIDARI", true},      {"HIDARI", "KAKURE", true},
      {"HIDARI", "MAE", true},    {"KAKURE", "MAE", false},        {"OBPASS", "HIDARI", false},
      {"KOBEYA", "DOOR", true},   {"SOTO", "BERANDATOBIRA", true}, {"USIRO", "MIGI", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nextTo(view::find(c.place), view::find(c.view)), c.near)
        << c.place << " and " << c.view;
  // A goal without a view must not count as near the player.
  EXPECT_FALSE(nextTo(view::kNoView, view::find("USIRO")));
}

}  // namespace
}  // namespace er::hint
