// The whole game played from New game to the end screen by taps on what is on screen, as
// tests/room/playthrough.txt writes it down; once with adverts and once without any to show.

#include <gtest/gtest.h>

#include "tests/support/fixture.hpp"
#include "tests/support/player.hpp"

namespace er::test {
namespace {

std::vector<Step> playthrough() {
  return parseScript(readAll(ER_SOURCE_DIR "/tests/room/playthrough.txt"));
}

// Plays every step; the first that does not go as written fails the test and stops the game.
void playToTheEnd(Player& player) {
  for (const Step& step : playthrough()) {
    std::string failed = perform(player, step);
    ASSERT_EQ(failed, "") << "tests/room/playthrough.txt";
  }
}

TEST(Playthrough, FromNewGameToTheEndScreen) {
  Player player;
  playToTheEnd(player);
  // With an advert to show, the walkthrough asks for it first.
  EXPECT_EQ(player.walkthroughAsked, 1);
  EXPECT_EQ(player.advertsWatched, 1);
}

TEST(Playthrough, WithoutAdvertsTheWalkthroughOpensAtOnce) {
  Player player({}, AdFill::NoFill);
  playToTheEnd(player);
  EXPECT_EQ(player.walkthroughAsked, 0);
  EXPECT_EQ(player.advertsWatched, 0);
}

// The script's own language: a wrong line is refused with its number before anything runs.
TEST(Playthrough, AMalformedStepNamesItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"tap AAMigi\njump USIRO\n", "line 2: unknown step 'jump'"},
      {"tap\n", "line 1: 'tap' takes 1 to 2 words"},
      {"# a comment\ntap AAMigi 0\n", "line 2: '0' is not a positive whole number"},
      {"slot two\n", "line 1: 'two' is not a positive whole number"},
      {"wait 1e3\n", "line 1: '1e3' is not a number of seconds"},
  };
  for (auto [text, message] : cases) {
    try {
      parseScript(text);
      ADD_FAILURE() << text << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

}  // namespace
}  // namespace er::test
