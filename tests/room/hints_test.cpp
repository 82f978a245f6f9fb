// The hints along the scripted playthrough (tests/room/playthrough.txt): at every step the
// goal table says what the game has reached, and the console's hint names a goal that is
// available and not done, with a tap a player can make now (or a wait). The record is read
// as the room's managers hold it.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "game/hints/advice.hpp"
#include "game/hints/goals.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/rules/record_flags.hpp"
#include "game/rules/room_flags.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/player.hpp"

namespace er::test {
namespace {

hint::GoalTable goals() {
  std::vector<std::string> errors;
  std::optional<hint::GoalTable> g =
      hint::loadGoals(assetsDir() + "/" + std::string(hint::kGoalsFile), errors);
  if (!g) throw std::runtime_error(errors.empty() ? "no goals" : errors.front());
  return *g;
}

// Every flag the record keeps.
std::vector<rule::Flag> recordedFlags() {
  std::vector<rule::Flag> out;
  for (int n = 1; n <= 40; ++n)
    for (rule::Flag f : {rule::tOpen(n), rule::cat(n), rule::tama(n), rule::held(n)})
      if (recordKey(f)) out.push_back(f);
  for (rule::Flag f : {rule::kKakure, rule::kLightOn}) out.push_back(f);
  return out;
}

struct Seen {
  int available = -1;  // the first step after which it was available
  int done = -1;       // the first step after which it was done
};

TEST(Hints, AlongThePlaythroughEachStepHasAnAvailableGoalAndATap) {
  const hint::GoalTable table = goals();
  const std::vector<rule::Flag> flags = recordedFlags();
  std::map<std::string, Seen> seen;
  Player player;
  const std::vector<Step> steps = parseScript(readAll(ER_SOURCE_DIR "/tests/room/playthrough.txt"));
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    ASSERT_EQ(perform(player, step), "") << "tests/room/playthrough.txt";
    SCOPED_TRACE("after line " + std::to_string(step.line) + " '" + step.text + "'");
    const RecordFlags record(player.app().store());

    // The record as the goals read it is what the managers hold.
    Runtime& rt = player.app().runtime();
    if (rt.sceneName() == "GameScene") {
      const RoomFlags live(rt.find("MoveManager")->component<MoveManager>(),
                           rt.find("ItemManager")->component<ItemManager>());
      for (rule::Flag f : flags)
        ASSERT_EQ(record.value(f), live.value(f) == 1 ? 1 : 0) << rule::flagName(f);
    }

    const nlohmann::json hint = nlohmann::json::parse(player.console("hint"));
    const bool escaped = hint.at("goal").is_null();
    for (const hint::Goal& g : table.goals) {
      Seen& s = seen[g.id];
      const bool available = hint::isAvailable(g, record), done = hint::isDone(g, record);
      if (s.done >= 0) {
        EXPECT_TRUE(done) << g.id << " is no longer done";
      } else if (done) {
        // Done only from a state where it was available: its prerequisites are not too many.
        EXPECT_GE(s.available, 0) << g.id << " was done before it was available";
        s.done = static_cast<int>(i);
      }
      if (available && s.available < 0) s.available = static_cast<int>(i);
      // An available goal can be worked on now: its prerequisites are not too few.
      if (available && !done && !escaped && rt.sceneName() == "GameScene") {
        const hint::Advice a = hint::adviseFor(rt, table, g);
        EXPECT_TRUE(a.next || a.wait) << g.id << " is available but no tap leads to it";
      }
    }

    if (escaped) {
      EXPECT_EQ(player.console("shown OPENURL_Gamen"), "1") << "no goal before the end screen";
      continue;
    }
    const hint::Goal* g = table.find(hint.at("goal").get<std::string>());
    ASSERT_TRUE(g);
    for (const char* text : {"nudge", "clue", "answer"})
      EXPECT_FALSE(hint.at(text).get<std::string>().empty());
    if (g != &table.exit()) {
      EXPECT_TRUE(hint::isAvailable(*g, record) && !hint::isDone(*g, record)) << g->id;
    }
    if (hint.at("wait").get<bool>()) {
      EXPECT_TRUE(hint.at("next").is_null());
      continue;
    }
    ASSERT_TRUE(hint.at("next").is_string()) << g->id << ": no tap and no wait";
    const std::string next = hint.at("next").get<std::string>();
    const std::vector<OnScreen> buttons = player.buttons();
    auto b = std::find_if(buttons.begin(), buttons.end(),
                          [&](const OnScreen& o) { return o.object == next; });
    ASSERT_NE(b, buttons.end()) << g->id << ": " << next << " is not a button a tap reaches now";
    // A tap on one of the goal's own controls is made on one of its places.
    for (const hint::Step& s : g->steps) {
      if (s.handler.empty() || !b->has(s.handler)) continue;
      EXPECT_NE(std::find(g->places.begin(), g->places.end(), view::find(player.view())),
                g->places.end())
          << g->id << "'s control " << next << " is on " << player.view();
    }
  }
  for (const hint::Goal& g : table.goals) {
    if (&g == &table.exit()) continue;
    EXPECT_GE(seen[g.id].done, 0) << g.id << " was never done";
  }
}

}  // namespace
}  // namespace er::test
