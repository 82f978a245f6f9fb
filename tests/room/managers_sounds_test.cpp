// What the managers' own sound sources play over the whole scripted game, step by step,
// against tests/room/playthrough_sounds.txt, written down before the room had any sound
// source of its own. Sources of the room's feedback components are left out: whatever they
// add, the managers must keep playing exactly these clips, at exactly these steps.
//
// After a deliberate change to the managers' sounds or to the playthrough, rewrite the file
// with ER_WRITE_PLAYTHROUGH_SOUNDS=1 and look at its diff.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/fixture.hpp"
#include "tests/support/player.hpp"

namespace er::test {
namespace {

const std::set<std::string> kManagers = {
    "TitleManager", "MoveManager", "ItemManager",  "ButtonPassManager", "ReviewManager",
    "AdMobBanner",  "AdmobReward", "AdmobReward2", "AdMobinterstitial",
};

// The `sounds` answer's entries whose source is a manager, joined by spaces.
std::string managersOnly(const std::string& answer) {
  std::string out;
  std::size_t at = 0;
  while ((at = answer.find('"', at)) != std::string::npos) {
    const std::size_t end = answer.find('"', at + 1);
    const std::string entry = answer.substr(at + 1, end - at - 1);
    at = end + 1;
    if (!kManagers.count(entry.substr(0, entry.find(':')))) continue;
    if (!out.empty()) out += ' ';
    out += entry;
  }
  return out;
}

// One line per step that made a manager sound: "LINE: source:clip source:clip".
std::string playAndListen() {
  Player player;
  std::ostringstream heard;
  for (const Step& step : parseScript(readAll(ER_SOURCE_DIR "/tests/room/playthrough.txt"))) {
    const std::string failed = perform(player, step);
    if (!failed.empty()) return "the playthrough broke: " + failed;
    const std::string sounds = managersOnly(player.console("sounds"));
    if (!sounds.empty()) heard << step.line << ": " << sounds << '\n';
  }
  return heard.str();
}

TEST(ManagersSounds, TheScriptedGameHearsWhatItAlwaysHeard) {
  const std::string heard = playAndListen();
  const char* file = ER_SOURCE_DIR "/tests/room/playthrough_sounds.txt";
  if (std::getenv("ER_WRITE_PLAYTHROUGH_SOUNDS")) {
    std::ofstream(file, std::ios::binary) << heard;
    GTEST_SKIP() << "wrote " << file;
  }
  EXPECT_EQ(heard, readAll(file));
}

}  // namespace
}  // namespace er::test
