// A sound cue: a control keeps its own handlers and gains the cue's sound behind them, heard
// under the cue's name.

#include <gtest/gtest.h>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

const char* const kStove = R"({"scene": "Stove", "objects": [
  {"name": "Room", "components": [{"type": "Probe"}]},
  {"name": "Crackle", "components": [{"type": "SoundCue", "fields": {"clip": "fire_Oto"}}]},
  {"name": "Stove", "pos": [0, 0], "size": [200, 200], "image": {"color": "#804020"},
   "button": {"handlers": ["Room.Tap", "Crackle.Play"]}},
  {"name": "Cold", "pos": [0, 400], "size": [200, 200], "image": {"color": "#202020"},
   "button": {"handlers": ["Room.Tap"]}}
]})";

TEST(SoundCue, AControlBoundToItPlaysItsClipUnderTheCuesNameAfterItsOwnHandlers) {
  World world(Scenes{{"Stove", kStove}});
  ASSERT_TRUE(world.load("Stove"));
  EXPECT_EQ(world.tap(360, 640), "Stove");
  EXPECT_EQ(trace(), (std::vector<std::string>{"Room.start", "Room.Tap"}));
  EXPECT_EQ(world.audio.takePlayed(), (std::vector<std::string>{"Crackle:fire_Oto"}));
  // A control without the cue stays silent; the cue plays once for every tap.
  EXPECT_EQ(world.tap(360, 240), "Cold");
  EXPECT_TRUE(world.audio.takePlayed().empty());
  world.tap(360, 640);
  world.tap(360, 640);
  EXPECT_EQ(world.audio.takePlayed(), (std::vector<std::string>(2, "Crackle:fire_Oto")));
}

}  // namespace
}  // namespace er::test
