// Sequence locks: button-pass, flash-button and push-in locks, whose only order state is the
// shared counter buttonNo.

#include <gtest/gtest.h>

#include "tests/support/lock_fixture.hpp"

namespace er::test {
namespace {

// Presses controls on a LockRoom and follows the one counter that these locks share. A right press
// moves it up by one, so a finished order leaves its own length as the code, and a value left by
// one lock is where the next one goes on. Key panels, flashes and push-in buttons each have a
// reset 0.2 s later, so the tests step time with wait() between presses. Reading sounds() empties
// the record, which lets each check count only what came after the last one.
constexpr double kGap = 0.25;  // past the 0.2 s in which a key panel refuses presses

struct Order {
  std::string lock;
  std::vector<std::string> controls;
  std::string clip;
};

TEST(SequenceLocks, TheRightOrderWalksTheCounterUpToTheCode) {
  // The code equals the number of presses: six for Button1, four for Tika2. The same control may
  // come twice in a row, as in Button1 and Button4.
  const std::vector<Order> orders = {
      {"Button1",
       {"ButtonPass1_2", "Button1_1", "Button1_1", "ButtonPass1_2", "Button1_1", "ButtonPass1_2"},
       "push1"},
      {"Button2",
       {"AButtonPass2_2", "AButtonPass2_1", "AButtonPass2_2", "AButtonPass2_1", "AButtonPass2_1"},
       "push1"},
      {"Button3",
       {"AButtonPass3_4", "AButtonPass3_2", "AButtonPass3_1", "AButtonPass3_3", "AButtonPass3_1",
        "AButtonPass3_2"},
       "push1"},
      {"Button4",
       {"AAButtonPass4_1", "AAButtonPass4_1", "AAButtonPass4_2", "AAButtonPass4_1",
        "AAButtonPass4_1"},
       "push1"},
      {"Button5",
       {"AButtonPass5_1", "AButtonPass5_2", "AButtonPass5_3", "AButtonPass5_4", "AButtonPass5_1",
        "AButtonPass5_3"},
       "push1"},
      {"Tika1",
       {"APush_Tika1_2", "APush_Tika1_1", "APush_Tika1_4", "APush_Tika1_3", "APush_Tika1_2"},
       "push1"},
      {"Tika2", {"AAPush_Tika2_3", "AAPush_Tika2_1", "AAPush_Tika2_5", "AAPush_Tika2_9"}, "push1"},
      {"Tika3",
       {"AAPush_Tika3_2", "AAPush_Tika3_3", "AAPush_Tika3_1", "AAPush_Tika3_4", "AAPush_Tika3_1"},
       "push1"},
      {"Osikomi1",
       {"APush_Osikomi1_1", "APush_Osikomi1_2", "APush_Osikomi1_3", "APush_Osikomi1_4",
        "APush_Osikomi1_5", "APush_Osikomi1_6"},
       "Ki_Oto"},
      {"Osikomi2",
       {"APush_Osikomi2_1", "APush_Osikomi2_2", "APush_Osikomi2_3", "APush_Osikomi2_4",
        "APush_Osikomi2_5", "APush_Osikomi2_6"},
       "Ki_Oto"},
  };
  for (const Order& order : orders) {
    SCOPED_TRACE(order.lock);
    LockRoom room;
    for (std::size_t i = 0; i < order.controls.size(); ++i) {
      room.press(order.controls[i]);
      EXPECT_EQ(room.code(), static_cast<int>(i) + 1) << "after " << order.controls[i];
      EXPECT_EQ(room.sounds(), std::vector<std::string>{"ButtonPassManager:" + order.clip});
      // Without the wait a key panel would refuse the next press and the counter would fall
      // behind.
      if (i + 1 < order.controls.size()) room.wait(kGap);
    }
  }
}

// Each row: a control pressed while the counter holds `from` leaves `to`.
TEST(SequenceLocks, WrongKeysFallBackAndRulesActOnAnyValue) {
  struct Step {
    std::string control;
    std::int32_t from, to;
  };
  // The result depends on the control and the current count, not on which lock raised it.
  // AAPush_Tika2_3 is a first step, so it gives 1 from 2 and from 4.
  const std::vector<Step> steps = {
      {"AButtonPass3_4", 0, 1},
      {"AButtonPass3_4", 2, 1},
      {"AButtonPass3_4", 5, 1},
      {"AAPush_Tika2_2", 1, 0},
      {"AAPush_Tika2_4", 2, 0},
      {"AAPush_Tika2_6", 3, 0},
      {"AAPush_Tika2_7", 1, 0},
      {"AAPush_Tika2_8", 3, 0},
      {"AAPush_Tika2_3", 2, 1},
      {"AAPush_Tika2_3", 4, 1},
      {"AAPush_Tika3_2", 3, 1},
      {"AAPush_Tika3_2", 0, 1},
      // A wrong key after 0 starts again; after 1 the wrong key is itself the first step.
      {"Button1_1", 3, 0},
      {"ButtonPass1_2", 0, 1},
      {"AAButtonPass4_1", 0, 1},
      {"AAButtonPass4_2", 1, 0},
      {"AButtonPass5_1", 2, 1},
      {"APush_Tika1_2", 3, 1},
      // A code left behind by another lock.
      {"ButtonPass1_2", 5, 6},
      {"AButtonPass3_2", 5, 6},
      {"AButtonPass2_1", 4, 5},
      // Tika4 only ever takes 2 to 3.
      {"Push_Tika4_1", 2, 3},
      {"Push_Tika4_6", 2, 3},
      {"Push_Tika4_3", 3, 0},
      {"Push_Tika4_4", 1, 0},
      // A push-in button moves only the exact next count and leaves every other value.
      {"APush_Osikomi1_3", 2, 3},
      {"APush_Osikomi1_3", 4, 4},
      {"APush_Osikomi2_1", 5, 5},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.control + " from " + std::to_string(s.from));
    LockRoom room;
    // Written directly, so that a row can start from any count without pressing its way there.
    room.locks().buttonNo = s.from;
    room.press(s.control);
    EXPECT_EQ(room.code(), s.to);
  }
}

TEST(SequenceLocks, AKeyStaysDownForTwoTenthsAndRefusesPressesMeanwhile) {
  LockRoom room;
  for (int n = 1; n <= 25; ++n) room.setOpen(n);  // no flag stops a key panel
  room.press("AButtonPass3_4");
  EXPECT_EQ(room.picture("Button3_Go"), "Button3_Sp/4");
  EXPECT_EQ(room.code(), 1);
  room.sounds();

  room.wait(0.1);
  // Half of the 0.2 s has passed. In the right order this key would raise the count to 2, so a
  // count still at 1 shows the refusal.
  room.press("AButtonPass3_2");  // refused entirely
  EXPECT_EQ(room.picture("Button3_Go"), "Button3_Sp/4");
  EXPECT_EQ(room.code(), 1);
  EXPECT_TRUE(room.sounds().empty());

  room.press("ButtonPass1_2");  // another panel is free
  EXPECT_EQ(room.picture("Button1_Go"), "Button1_Sp/2");
  // The press did act: from 1 this wrong key is itself a first step and leaves 1 again.
  EXPECT_EQ(room.code(), 1);

  // Now 0.2 s after the first press. The refused press did not lengthen the time, and the key that
  // failed before raises the count to 2.
  room.wait(0.1);
  EXPECT_EQ(room.picture("Button3_Go"), "Button3_Sp/0");
  room.press("AButtonPass3_2");
  EXPECT_EQ(room.picture("Button3_Go"), "Button3_Sp/2");
  EXPECT_EQ(room.code(), 2);
}

TEST(SequenceLocks, AnOpenFlashLockNeitherFlashesNorSoundsButStillCounts) {
  struct Case {
    std::string control;
    int guard;
    std::string flash;
  };
  const std::vector<Case> cases = {{"APush_Tika1_2", 8, "Tika1_Go_1"},
                                   {"AAPush_Tika2_3", 12, "Tika2_Go_2"},
                                   {"AAPush_Tika3_2", 16, "Tika3_Go_1"},
                                   {"Push_Tika4_5", 1, "Tika4_Go_4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    LockRoom room;
    // Opens every place but the lock's own, so the flash and the sound show that the other flags
    // do not matter.
    for (int n = 1; n <= 25; ++n)
      if (n != c.guard) room.setOpen(n);
    room.press(c.control);
    EXPECT_TRUE(room.active(c.flash));
    EXPECT_EQ(room.sounds().size(), 1u);
    // Lets the flash end before the place opens, so that the later check can't pick up an old
    // flash.
    room.wait(0.2);
    EXPECT_FALSE(room.active(c.flash));

    room.setOpen(c.guard);
    room.locks().buttonNo = 2;
    room.press(c.control);
    EXPECT_FALSE(room.active(c.flash));
    EXPECT_TRUE(room.sounds().empty());
    // With no flash there must be no reset waiting either.
    EXPECT_EQ(room.world.rt().pendingCalls(), 0u);
    EXPECT_NE(room.code(), 2);  // each of these controls moves 2 elsewhere
  }
}

TEST(SequenceLocks, TheFirstFlashResetHidesEveryFlashOfTheLock) {
  LockRoom room;
  room.press("AAPush_Tika2_1");
  room.wait(0.1);
  room.press("AAPush_Tika2_5");
  room.press("APush_Tika1_1");
  EXPECT_TRUE(room.active("Tika2_Go_0"));
  EXPECT_TRUE(room.active("Tika2_Go_4"));
  // The first press is 0.2 s old and the second 0.1 s, yet both flashes go out, because the reset
  // of the first clears the whole lock.
  room.wait(0.1);
  EXPECT_FALSE(room.active("Tika2_Go_0"));
  EXPECT_FALSE(room.active("Tika2_Go_4"));
  EXPECT_TRUE(room.active("Tika1_Go_0"));  // another lock's flash keeps its own time
  // Tika1 was pressed at 0.1 s, so its own reset comes at 0.3 s.
  room.wait(0.1);
  EXPECT_FALSE(room.active("Tika1_Go_0"));
}

// Returns a copy of the first push-in lock's row, so it has to be called again after each press.
// Index 0 is Osikomi1 and index 1 is Osikomi2.
std::vector<std::int32_t> pushedIn(LockRoom& room) {
  return room.locks().osikomiIn[0];
}

TEST(SequenceLocks, PushInButtonsGoInOnceAndAllComeOutAfterTheSixth) {
  LockRoom room;
  room.press("APush_Osikomi1_2");  // 0 is not 1: the count stays
  // Goes in and counts as the first step, although button 2 is already in: being pushed in and
  // being counted are separate.
  room.press("APush_Osikomi1_1");
  EXPECT_EQ(room.code(), 1);
  EXPECT_TRUE(room.active("Osikomi1_Go_0"));
  EXPECT_TRUE(room.active("Osikomi1_Go_1"));
  room.sounds();

  room.press("APush_Osikomi1_1");  // already in: nothing at all
  EXPECT_EQ(room.code(), 1);
  EXPECT_TRUE(room.sounds().empty());

  // Buttons 1 and 2 are in already, so these four complete the six and start the reset, whatever
  // the count is.
  for (int k = 3; k <= 6; ++k) room.press("APush_Osikomi1_" + std::to_string(k));
  EXPECT_EQ(room.code(), 1);  // the wrong order never reached 2
  EXPECT_EQ(pushedIn(room), std::vector<std::int32_t>(6, 1));
  EXPECT_EQ(room.locks().osikomiIn[1], std::vector<std::int32_t>(6, 0));
  room.wait(0.15);
  EXPECT_TRUE(room.active("Osikomi1_Go_5"));
  // Reaches 0.2 s after the sixth button. The reset brings the buttons out and also clears the
  // counter.
  room.wait(0.05);
  EXPECT_EQ(pushedIn(room), std::vector<std::int32_t>(6, 0));
  EXPECT_EQ(room.code(), 0);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(room.active("Osikomi1_Go_" + std::to_string(i)));

  // Out again, they take the right order, and 6 lasts until the reset.
  for (int k = 1; k <= 6; ++k) room.press("APush_Osikomi1_" + std::to_string(k));
  EXPECT_EQ(room.code(), 6);
  room.wait(0.2);
  EXPECT_EQ(room.code(), 0);
}

TEST(SequenceLocks, PushInWithTheFirstPlaceOpenCountsButNothingGoesIn) {
  LockRoom room;
  room.setOpen(1);
  // No button goes in, so the right order still counts to 6 while the row, the objects and the
  // sounds stay untouched.
  for (int k = 1; k <= 6; ++k) room.press("APush_Osikomi2_" + std::to_string(k));
  EXPECT_EQ(room.code(), 6);
  EXPECT_EQ(room.locks().osikomiIn[1], std::vector<std::int32_t>(6, 0));
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(room.active("Osikomi2_Go_" + std::to_string(i)));
  EXPECT_TRUE(room.sounds().empty());
  room.wait(0.2);
  EXPECT_EQ(room.code(), 6);  // no reset was scheduled
}

}  // namespace
}  // namespace er::test
