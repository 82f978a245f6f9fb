// The room's drawn content against its design table: buttons per view, objects, lock faces,
// hit areas, picture sizes and SVG rules (tools/check-room says what it checks).

#include <gtest/gtest.h>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

TEST(RoomContent, LayoutsAndPicturesFollowTheRoomDesign) {
  ProgramRun run = runProgram({"/usr/bin/env", "python3", ER_SOURCE_DIR "/tools/check-room"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

}  // namespace
}  // namespace er::test
