// The transition fade: its flip-book of 27 steps, the switch at the covered step, the back
// blocker while it runs, two chains running interleaved, and the second fade.

#include <gtest/gtest.h>

#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

// Follows the two fades through their timed steps, 20000 microseconds apart, and checks the
// picture, the view and the back blocker along the way. The first fade switches the view at step
// 13, after 260000, and clears NoBack2_In at step 26, after 520000. The second uses its own object
// and pictures and switches nothing. `fadePicture` reads the picture an object shows, or "none" if
// it has none, so a missing picture fails a comparison instead of being dereferenced.
std::string fadePicture(Room& room, const char* object) {
  const Picture* p = room.picture(object);
  return p ? p->id : "none";
}

TEST(NavigationFade, RunsTheFlipBookForwardAndBack) {
  Room room;
  room.move.wallNo = "DOOR";
  room.call("AAAFADE_0");
  // Step 0 shows its picture during the call itself, so it is recorded before any time passes.
  std::vector<std::string> seen{fadePicture(room, "Fade_Go")};
  for (int step = 1; step <= 26; ++step) {
    room.advance(20000, 20000);  // land exactly on each step
    seen.push_back(fadePicture(room, "Fade_Go"));
    EXPECT_EQ(room.move.wallNo, step < 13 ? "DOOR" : "KOBEYA") << step;
    EXPECT_EQ(room.move.NoBack2_In, step < 26 ? 1 : 0) << step;
  }
  std::vector<std::string> expected;
  // The pictures mirror around step 13: step 14 shows picture 12 again, and step 26 is back at
  // picture 0.
  for (int step = 0; step <= 26; ++step)
    expected.push_back("Fade_Sp_" + std::to_string(step <= 13 ? step : 26 - step));
  EXPECT_EQ(seen, expected);
}

TEST(NavigationFade, TheSwitchTimingDoesNotDependOnTheFrameLength) {
  // A 7000 frame does not divide the 20000 step, and a 50000 frame covers two and a half steps. In
  // both cases the switch must still fall at exactly 260000, not one microsecond earlier.
  for (std::int64_t frame : {std::int64_t{7000}, Room::kFrame, std::int64_t{50000}}) {
    Room room;
    room.move.wallNo = "DOOR";
    room.call("AAAFADE_0");
    room.advance(259999, frame);
    EXPECT_EQ(room.move.wallNo, "DOOR") << frame;
    room.advance(1, frame);
    EXPECT_EQ(room.move.wallNo, "KOBEYA") << frame;
    room.advance(259999, frame);
    EXPECT_EQ(room.move.NoBack2_In, 1) << frame;
    room.advance(1, frame);
    EXPECT_EQ(room.move.NoBack2_In, 0) << frame;
  }
}

TEST(NavigationFade, TheSwitchPicksTheNewViewFromTheOneOnScreen) {
  struct Case {
    const char* on;
    std::int32_t darkRoom;
    const char* to;
    int cat;  // whose pictures 1 to 3 appear (0: none)
  };
  // SOTO reads Droom_In, and a value of 2 matches neither of its targets, so the view stays. JU,
  // BA and LAST also stay, but reveal a cat.
  const Case cases[] = {
      {"KOBEYA", 0, "DOOR", 0},
      {"DOOR", 0, "KOBEYA", 0},
      {"SOTO", 0, "BERANDATOBIRA", 0},
      {"SOTO", 1, "DROOM4", 0},
      {"SOTO", 2, "SOTO", 0},
      {"BERANDATOBIRA", 1, "SOTO", 0},
      {"DROOM4", 0, "SOTO", 0},
      {"ESA3", 0, "JU", 0},
      {"ESA1", 0, "BA", 0},
      {"ESA2", 0, "LAST", 0},
      {"JU", 0, "JU", 1},
      {"BA", 0, "BA", 2},
      {"LAST", 0, "LAST", 3},
      {"PHOTOPASSOPEN", 0, "SOTO", 0},
      {"MAE", 0, "MAE", 0},
      {"7_17", 0, "7_17", 0},
  };
  for (const Case& c : cases) {
    Room room;
    // Hides all the cat pictures first, so those found showing afterwards were revealed by the
    // switch. Picture 0 of the matching cat must remain hidden.
    for (int cat = 1; cat <= 3; ++cat)
      for (int i = 0; i < 4; ++i)
        room.object("Cat" + std::to_string(cat) + "_Go_" + std::to_string(i)).setActive(false);
    room.move.wallNo = c.on;
    room.move.Droom_In = c.darkRoom;
    // Calls the covered step directly, without running the twelve steps before it.
    room.call("FADE_13");
    EXPECT_EQ(room.move.wallNo, c.to) << c.on;
    EXPECT_EQ(room.canvas(), view::offsetOf(view::find(c.to))) << c.on;
    for (int cat = 1; cat <= 3; ++cat)
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(room.shown("Cat" + std::to_string(cat) + "_Go_" + std::to_string(i)),
                  cat == c.cat && i > 0)
            << c.on << " cat " << cat << " picture " << i;
  }
}

TEST(NavigationFade, TwoStartsRunInterleavedAndTheFirstEndUnblocksBack) {
  Room room;
  room.move.wallNo = "DOOR";
  room.call("AAAFADE_0");
  room.advance(100000, Room::kFrame);
  // The second chain starts 100000 after the first, so the switches fall at 260000 and 360000. The
  // first goes from DOOR to KOBEYA, and the second starts from KOBEYA and returns to DOOR.
  room.call("AAAFADE_0");
  room.advance(160000, Room::kFrame);
  EXPECT_EQ(room.move.wallNo, "KOBEYA");
  room.advance(100000, Room::kFrame);
  EXPECT_EQ(room.move.wallNo, "DOOR");
  room.advance(160000, Room::kFrame);  // 0.52 s: the first chain ends
  EXPECT_EQ(room.move.NoBack2_In, 0);
  // The flag is already clear, but the blocker object follows it only in the per-frame step.
  room.frame();
  EXPECT_FALSE(room.shown("No_Back"));
  room.advance(100000, Room::kFrame);
  EXPECT_EQ(fadePicture(room, "Fade_Go"), "Fade_Sp_0");
  EXPECT_EQ(room.rt().pendingCalls(), 0u);
}

TEST(NavigationFade, BlocksOnlyTheBackControlWhileItRuns) {
  Room room;
  room.move.wallNo = "MAE";
  room.call("AAAFADE_0");
  room.frame();
  EXPECT_TRUE(room.shown("No_Back"));
  room.call("AAMigi");  // other buttons stay live
  EXPECT_EQ(room.move.wallNo, "MIGI");
  room.move.NoBack_In = 1;  // a scripted sequence outlasts the fade
  room.advance(520000, Room::kFrame);
  // MIGI has no target in the switch, so the view chosen during the fade survives its covered
  // step.
  EXPECT_EQ(room.move.wallNo, "MIGI");
  EXPECT_TRUE(room.shown("No_Back"));
  room.move.NoBack_In = 0;
  room.frame();
  EXPECT_FALSE(room.shown("No_Back"));
}

TEST(NavigationFade, TheSecondFadeHasNoSwitch) {
  Room room;
  room.move.wallNo = "DOOR";
  room.call("AAAFADE2_0");
  EXPECT_EQ(room.move.NoBack2_In, 1);
  room.advance(260000, Room::kFrame);
  EXPECT_EQ(fadePicture(room, "Fade2_Go"), "Fade2_Sp_13");
  // The first fade's object still has the picture it started with, which shows that the second
  // chain never touched it.
  EXPECT_EQ(fadePicture(room, "Fade_Go"), "fx/Fade_Go");
  EXPECT_EQ(room.move.wallNo, "DOOR");
  room.advance(260000, Room::kFrame);
  EXPECT_EQ(fadePicture(room, "Fade2_Go"), "Fade2_Sp_0");
  EXPECT_EQ(room.move.NoBack2_In, 0);
}

}  // namespace
}  // namespace er::test
