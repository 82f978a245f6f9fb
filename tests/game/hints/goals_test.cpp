// The room's goals as data: the file's faults are refused with the goal and what is wrong,
// and the room's own table reads cleanly.

#include "game/hints/goals.hpp"

#include <gtest/gtest.h>

#include "tests/support/fixture.hpp"

namespace er::hint {
namespace {

// A small table that reads cleanly: a key, the skirting it opens, the exit key, the exit.
const std::string kSmall = R"({"goals": [
  {"id": "key", "place": "USIRO", "available": [], "done": ["haveItem1"],
   "steps": [{"take": 1}], "nudge": "n", "clue": "c", "answer": "a"},
  {"id": "skirting", "place": ["KAKURE", "HIDARI"], "available": ["haveItem1"],
   "done": ["tama1_In"], "steps": [{"use": "Akakure_ari", "slot": 1}],
   "nudge": "n", "clue": "c", "answer": "a"},
  {"id": "exit-key", "place": "LASTOPEN", "available": ["tama1_In"], "done": ["haveItem21"],
   "steps": [{"take": 21}], "nudge": "n", "clue": "c", "answer": "a"},
  {"id": "exit", "place": "DOOR2", "available": ["haveItem21"], "done": [],
   "steps": [{"use": "AApushButton_Door", "slot": 1, "until": ["door"]},
             {"tap": "AApushButton_Door"}], "nudge": "n", "clue": "c", "answer": "a"}
]})";

// Works on its own copy, so kSmall stays whole for the next case. Only the first match changes:
// "haveItem1"] occurs first in goal 1's "done", although goal 2 names the same flag. A missing
// text throws, so an edit to kSmall that breaks a case shows up at once instead of passing on an
// unchanged table.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("the fixture has no " + from);
  return text.replace(at, from.size(), to);
}

TEST(Goals, ASmallTableReads) {
  std::vector<std::string> errors;
  std::optional<GoalTable> t = parseGoals(kSmall, errors);
  // The rest dereferences t, so a failed read has to end the test here. The empty check keeps
  // front() from being called on an empty list.
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
  ASSERT_EQ(t->goals.size(), 4u);
  // Goals keep the order of the file, so index 1 is the second one, "skirting".
  const Goal& skirting = t->goals[1];
  // "place" may be a single name or a list. Both end up in places, in the order written.
  EXPECT_EQ(skirting.places, (std::vector<view::ViewId>{view::id("KAKURE"), view::id("HIDARI")}));
  EXPECT_EQ(skirting.steps.front().kind, StepKind::Use);
  EXPECT_EQ(skirting.steps.front().slot, 1);
  // The file gives a take step only an item number. The parser turns it into the handler that
  // picks the item up, here 1 into APush_Item1Get.
  EXPECT_EQ(t->goals[0].steps.front().handler, "APush_Item1Get");
  EXPECT_EQ(t->exit().id, "exit");
  // An "until" entry is a flag name in the file but a condition once read: "door" means that the
  // door flag is 1.
  EXPECT_EQ(t->exit().steps.front().until, (std::vector{rule::is1(rule::kDoor)}));
}

// Apart from the first, each case spoils one spot of kSmall and leaves the rest readable, so the
// refusal can be traced to that spot. Messages count goals from 1, so the entry at index 1 is
// reported as goal 2.
TEST(Goals, EachFaultOfTheFileNamesItsGoal) {
  const struct {
    const char* what;
    std::string text;
    // Part of the expected error, not the whole line, so a case can leave out the goal's number
    // and id where they don't matter.
    const char* message;
  } cases[] = {
      {"not JSON", "{", "a JSON object with a non-empty list \"goals\""},
      {"an unknown flag", replaced(kSmall, "\"haveItem1\"]", "\"haveItem41\"]"),
       "goal 1 (\"key\"): \"done\": \"haveItem41\" is not a flag condition"},
      {"a flag the record does not keep",
       replaced(kSmall, "\"done\": [\"haveItem1\"]", "\"done\": [\"Droom_In\"]"),
       "\"done\": Droom_In is not kept in the progress record"},
      {"a prerequisite no earlier goal gives",
       replaced(kSmall, "\"available\": [\"haveItem1\"]", "\"available\": [\"haveItem2\"]"),
       "goal 2 (\"skirting\"): needs haveItem2, which no earlier goal makes hold"},
      {"a slot the control does not take", replaced(kSmall, "\"slot\": 1}]", "\"slot\": 2}]"),
       "Akakure_ari takes slot 1, not 2"},
      {"a lock whose opening needs more",
       replaced(kSmall, "{\"take\": 21}", "{\"lock\": \"AButton_Pass_Open2\"}"),
       "AButton_Pass_Open2 also needs t1open, which \"available\" lacks"},
      {"a lock that opens nothing", replaced(kSmall, "{\"take\": 21}", "{\"lock\": \"AAMigi\"}"),
       "AAMigi opens no place"},
      {"an empty text", replaced(kSmall, "\"clue\": \"c\"", "\"clue\": \"\""),
       "goal 1 (\"key\"): needs a non-empty text \"clue\""},
      {"a goal before the exit that is never done",
       replaced(kSmall, "\"done\": [\"haveItem1\"]", "\"done\": []"),
       "needs the flags that say it is \"done\""},
      {"an exit that is done", replaced(kSmall, "\"done\": [],", "\"done\": [\"haveItem21\"],"),
       "goal 4 (\"exit\"): the last goal is the exit and is never done"},
      {"a place that is no view", replaced(kSmall, "\"USIRO\"", "\"7_17\""),
       "\"place\" \"7_17\" is no view of the room"},
      {"an id used twice", replaced(kSmall, "\"id\": \"exit-key\"", "\"id\": \"key\""),
       "goal 3 (\"key\"): the id is used twice"},
      {"a step of two kinds", replaced(kSmall, "{\"take\": 1}", "{\"take\": 1, \"tap\": \"X\"}"),
       "exactly one of take, use, lock, panel, combine, tap"},
      {"a misspelt part", replaced(kSmall, "\"nudge\": \"n\"", "\"nudge\": \"n\", \"hint\": 1"),
       "unknown part \"hint\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors;
    EXPECT_FALSE(parseGoals(c.text, errors));
    // All errors are joined before the search because one edit can upset more than one goal:
    // taking haveItem1 out of goal 1's "done" also removes what goal 2 waits for. The joined text
    // is printed when the message isn't found.
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_NE(all.find(c.message), std::string::npos) << all;
  }
}

// The room's own table: every goal of the solution, in order, the exit last.
TEST(Goals, TheRoomsTableReads) {
  std::vector<std::string> errors;
  // Reads the table from the assets folder, so an edit to that data that breaks a rule of the
  // parser fails here, with the first error shown.
  std::optional<GoalTable> t = loadGoals(test::assetsDir() + "/" + std::string(kGoalsFile), errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(t->goals.front().id, "brass-key");
  EXPECT_EQ(t->exit().id, "exit");
  // find looks a goal up by its id and gives an empty result for an id the table lacks, so callers
  // have to know the id exists before they dereference it.
  EXPECT_TRUE(t->find("balcony-grille"));
  EXPECT_FALSE(t->find("nothing"));
}

}  // namespace
}  // namespace er::hint
