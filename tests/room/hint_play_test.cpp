// A new game played by doing nothing but what the console's hint says (tapping its `next`,
// waiting when it says to wait) reaches the end screen, with adverts filling and without
// any to show, in at most twice the taps of the scripted playthrough.

#include <gtest/gtest.h>

#include <cstdio>

#include "game/hints/goals.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/player.hpp"
#include "tools/softlock/hint_follower.hpp"

namespace er::test {
namespace {

// The taps of tests/room/playthrough.txt, walkthrough included, as a player makes them.
int scriptedTaps(AdFill ads) {
  Player player({}, ads);
  for (const Step& step : parseScript(readAll(ER_SOURCE_DIR "/tests/room/playthrough.txt")))
    if (std::string failed = perform(player, step); !failed.empty())
      throw std::runtime_error("the playthrough failed: " + failed);
  return player.taps;
}

TEST(HintPlay, FromNewGameTheHintsAloneLeadToTheEndScreen) {
  std::vector<std::string> errors;
  const std::optional<hint::GoalTable> goals =
      hint::loadGoals(assetsDir() + "/" + std::string(hint::kGoalsFile), errors);
  ASSERT_TRUE(goals);
  for (AdFill ads : {AdFill::Fill, AdFill::NoFill}) {
    SCOPED_TRACE(ads == AdFill::Fill ? "adverts filling" : "no adverts to show");
    RealGame game({}, 16667, {}, ads);
    const FollowReport r = followHints(game.app, game.console, FollowOptions{});
    ASSERT_TRUE(r.escaped) << describe(r);
    EXPECT_EQ(game("shown OPENURL_Gamen"), "1");
    // Every goal of the table was on the way, each named by the hints when its turn came.
    EXPECT_EQ(r.goals.size(), goals->goals.size());
    const int scripted = scriptedTaps(ads);
    std::printf("[ hints    ] %s: %d taps by the hints, %d in the scripted playthrough\n",
                ads == AdFill::Fill ? "adverts filling" : "no adverts", r.taps, scripted);
    EXPECT_LE(r.taps, 2 * scripted);
  }
}

}  // namespace
}  // namespace er::test
