// Lamp locks: each switch toggles its lamp; the whole row is compared with the answer.

#include <gtest/gtest.h>

#include "game/locks/lamp_table.hpp"
#include "tests/support/lock_fixture.hpp"

namespace er::test {
namespace {

// What each lock must do; where its switches are comes from the game's table.
struct LampLockCase {
  std::string name;  // "Tentou1"
  // One value per lamp, 1 for lit and 0 for dark; the length also gives the number of lamps.
  std::vector<int> answer;
  // The number of the place whose open flag makes the lock inert.
  int guard;
  std::string clip;
  std::string control = {};  // the switch of lamp i is control + (i + 1)

  int lamps() const { return static_cast<int>(answer.size()); }
  // Lamp objects count from 0 and switches from 1, so the first switch of a lock drives the lamp
  // ending in 0.
  std::string lamp(int i) const { return name + "_Go_" + std::to_string(i); }
  std::string press(int i) const { return control + std::to_string(i + 1); }
};

// Built once, on the first call, so a mismatch in the lamp counts is reported in whichever test
// runs first. Rows are paired with kLampLocks by index, so both must keep the same order and this
// list needs a row for each entry of the table.
const std::vector<LampLockCase>& lampLocks() {
  static const std::vector<LampLockCase> locks = [] {
    std::vector<LampLockCase> out = {
        {"Tentou1", {1, 1, 0, 0, 1, 1}, 7, "push2"},
        {"Tentou2", {1, 0, 1, 0, 1, 0, 0}, 14, "Ki_Oto"},
        {"Tentou3", {0, 0, 0, 0, 0, 0}, 1, "push1"},
        {"Tentou4", {0, 0, 0, 0, 0, 0}, 1, "push1"},
    };
    for (std::size_t i = 0; i < kLampLocks.size(); ++i) {
      out[i].control = kLampLocks[i].controlPrefix;
      EXPECT_EQ(kLampLocks[i].lamps, static_cast<int>(out[i].answer.size())) << out[i].name;
    }
    return out;
  }();
  return locks;
}

// Returns a reference to the live row, so tests can write a state straight into the lock.
std::vector<std::int32_t>& states(LockRoom& room, int lock) {
  return room.locks().tentouIn[static_cast<std::size_t>(lock)];
}

TEST(LampLocks, ExactlyTheAnswerPatternWritesTheCode) {
  for (int l = 0; l < static_cast<int>(lampLocks().size()); ++l) {
    const LampLockCase& lock = lampLocks()[static_cast<std::size_t>(l)];
    SCOPED_TRACE(lock.name);
    LockRoom room;
    // Every pattern of the row, reached by the toggle of lamp 0.
    for (int pattern = 0; pattern < 1 << lock.lamps(); ++pattern) {
      bool right = true;
      for (int i = 0; i < lock.lamps(); ++i) {
        int lit = (pattern >> i) & 1;
        // Lamp 0 is stored inverted because the press below flips it. For Tentou1 the answer is
        // pattern 51 (1 + 2 + 16 + 32), staged with lamp 0 dark.
        states(room, l)[static_cast<std::size_t>(i)] = i == 0 ? 1 - lit : lit;
        right = right && lit == lock.answer[static_cast<std::size_t>(i)];
      }
      // A code stays after the row turns wrong again, so it has to be cleared for each pattern.
      room.locks().buttonNo = 0;
      room.press(lock.press(0));
      ASSERT_EQ(room.code(), right ? 1 : 0) << "pattern " << pattern;
      // The other lamps were changed in the state alone, so their objects say nothing about the
      // pattern.
      ASSERT_EQ(room.active(lock.lamp(0)), (pattern & 1) == 1);
    }
  }
}

TEST(LampLocks, ASwitchTogglesItsOwnLampAndTwiceRestoresTheRow) {
  for (int l = 0; l < static_cast<int>(lampLocks().size()); ++l) {
    const LampLockCase& lock = lampLocks()[static_cast<std::size_t>(l)];
    for (int i = 0; i < lock.lamps(); ++i) {
      SCOPED_TRACE(lock.name + " lamp " + std::to_string(i));
      LockRoom room;
      room.press(lock.press(i));
      for (int j = 0; j < lock.lamps(); ++j) {
        EXPECT_EQ(states(room, l)[static_cast<std::size_t>(j)], j == i ? 1 : 0);
        EXPECT_EQ(room.active(lock.lamp(j)), j == i);
      }
      room.press(lock.press(i));
      EXPECT_EQ(states(room, l), std::vector<std::int32_t>(lock.answer.size(), 0));
      EXPECT_FALSE(room.active(lock.lamp(i)));
      EXPECT_EQ(room.sounds(), std::vector<std::string>(2, "ButtonPassManager:" + lock.clip));
    }
  }
}

TEST(LampLocks, AnAllDarkRowIsRightOnTheTapThatTurnsTheLastLampOff) {
  // These are the two locks whose answer is all dark. A fresh row already matches it, yet the code
  // stays 0 until a press compares the row.
  for (int l : {2, 3}) {
    const LampLockCase& lock = lampLocks()[static_cast<std::size_t>(l)];
    SCOPED_TRACE(lock.name);
    LockRoom room;
    room.press(lock.press(2));
    room.press(lock.press(4));
    room.press(lock.press(2));
    // Lamp 4 is still lit.
    EXPECT_EQ(room.code(), 0);
    room.press(lock.press(4));
    EXPECT_EQ(room.code(), 1);
    room.press(lock.press(0));  // wrong again, the code stays
    EXPECT_EQ(room.code(), 1);
  }
}

TEST(LampLocks, AStateOtherThanOneCountsAsLitButMatchesNeither) {
  LockRoomOptions options;
  // Starts the second lamp on 2, a value that the switches themselves do not produce.
  options.extraFields = R"("Tentou3_In": [0, 2, 0, 0, 0, 0])";
  LockRoom room(options);
  room.press("Push_Tentou3_1");
  // Lamp 0 is dark again, so the 2 is all that keeps the row from matching.
  room.press("Push_Tentou3_1");
  EXPECT_EQ(room.code(), 0);
  // Lights the object by hand, so that finding it dark later proves that the press put it out.
  room.world.object("Tentou3_Go_1").setActive(true);
  room.press("Push_Tentou3_2");  // 2 goes out like a lit lamp
  EXPECT_EQ(states(room, 2)[1], 0);
  EXPECT_FALSE(room.active("Tentou3_Go_1"));
  EXPECT_EQ(room.code(), 1);
}

TEST(LampLocks, OnlyTheLocksOwnFlagMakesItInert) {
  for (int l = 0; l < static_cast<int>(lampLocks().size()); ++l) {
    const LampLockCase& lock = lampLocks()[static_cast<std::size_t>(l)];
    SCOPED_TRACE(lock.name);
    LockRoom room;
    // Opens every place but the lock's own, to show that no other flag stops it.
    for (int n = 1; n <= 25; ++n)
      if (n != lock.guard) room.setOpen(n);
    room.press(lock.press(0));
    EXPECT_TRUE(room.active(lock.lamp(0)));
    room.sounds();

    room.setOpen(lock.guard);
    room.press(lock.press(0));
    // One press on a lit lamp and one on a dark lamp: neither direction may work.
    room.press(lock.press(1));
    EXPECT_EQ(states(room, l)[0], 1);
    EXPECT_EQ(states(room, l)[1], 0);
    EXPECT_TRUE(room.active(lock.lamp(0)));
    EXPECT_FALSE(room.active(lock.lamp(1)));
    EXPECT_TRUE(room.sounds().empty());
  }
}

}  // namespace
}  // namespace er::test
