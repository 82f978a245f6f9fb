// The whole game from New game to the end screen and back to the title, played by keyboard
// alone through the console, following tests/room/playthrough.txt; what the player did is
// written down in the player's own words as tests/room/playthrough-by-name.txt, the script
// the web page's screen-reader layer is played with.

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/fixture.hpp"
#include "tests/support/keyboard_player.hpp"

namespace er::test {
namespace {

constexpr const char* kByName = ER_SOURCE_DIR "/tests/room/playthrough-by-name.txt";
constexpr const char* kHeader =
    "# The whole game from New game to the end screen and back to the title in the player's\n"
    "# words: the buttons by their accessible names, the screen by what it says. Written by\n"
    "# the keyboard playthrough (tests/room/keyboard_playthrough_test.cpp) from\n"
    "# tests/room/playthrough.txt; its language is in tests/support/keyboard_player.hpp.\n"
    "# After changing the room's buttons or words, write it anew with\n"
    "#   ER_WRITE_BY_NAME=1 build/er_tests --gtest_filter='KeyboardPlaythrough.*'\n";

TEST(KeyboardPlaythrough, FromNewGameToTheEndScreenAndBackToTheTitle) {
  KeyboardPlayer player;
  for (const Step& step : parseScript(readAll(ER_SOURCE_DIR "/tests/room/playthrough.txt")))
    ASSERT_EQ(player.perform(step), "") << "tests/room/playthrough.txt";
  EXPECT_EQ(player.nameFaults(), std::vector<std::string>{})
      << "every button on screen has a name of its own, unique among those with it";

  std::string written = kHeader;
  for (const std::string& line : player.transcript()) written += line + "\n";
  if (std::getenv("ER_WRITE_BY_NAME")) writeAll(kByName, written);
  EXPECT_EQ(readAll(kByName), written)
      << "tests/room/playthrough-by-name.txt is not what the keyboard player did: write it anew"
         " with ER_WRITE_BY_NAME=1 build/er_tests --gtest_filter='KeyboardPlaythrough.*'";
}

}  // namespace
}  // namespace er::test
