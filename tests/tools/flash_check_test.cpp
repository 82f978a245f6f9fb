// No animation of the game flashes more than three times a second over a harmful area: the
// flash measurement on frames made for the purpose, then on every animation of the game as
// the console renders it (tools/check-flashes).

#include <gtest/gtest.h>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

TEST(FlashCheck, TheMeasureTellsHarmfulFlashesFromHarmlessOnes) {
  ProgramRun run =
      runProgram({"/usr/bin/python3", ER_SOURCE_DIR "/tests/tools/check_flashes_test.py"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

TEST(FlashCheck, NoAnimationOfTheGameFlashesTooOften) {
  TempDir dir;
  ProgramRun run = runProgram({"/usr/bin/python3", ER_SOURCE_DIR "/tools/check-flashes", "--game",
                               ER_BINARY, "--out", dir.path("")});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  for (const char* animation : {"the lanterns' light show", "transition fade", "the ending",
                                "the light switched off and on", "a lock's glows"})
    EXPECT_NE(run.out.find(animation), std::string::npos) << run.out;
}

}  // namespace
}  // namespace er::test
