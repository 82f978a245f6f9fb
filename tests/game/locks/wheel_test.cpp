// Dial locks (one face list per lock) and multi-state switch locks (one face list per wheel).

#include <gtest/gtest.h>

#include "game/locks/dial_table.hpp"
#include "game/locks/switch_table.hpp"
#include "tests/support/lock_fixture.hpp"

namespace er::test {
namespace {

// What each lock must do; where its controls are and how many comes from the game's table.
struct WheelLock {
  std::string name;  // "Change1"
  int positions;
  std::vector<int> answer;  // face per wheel, from the first wheel; the rest are free
  int guard;
  std::string clip;
  bool ownFaces;             // each wheel has a face list of its own
  std::string control = {};  // the control of wheel w is control + (w + 1)
  int wheels = 0;

  std::string wheel(int w) const { return name + "_Go_" + std::to_string(w); }
  std::string press(int w) const { return control + std::to_string(w + 1); }
  std::string face(int w, int k) const {
    return (ownFaces ? name + "_" + std::to_string(w + 1) + "_Sp/" : name + "_Sp/") +
           std::to_string(k);
  }
};

const std::vector<WheelLock>& wheelLocks() {
  static const std::vector<WheelLock> locks = [] {
    std::vector<WheelLock> out = {
        {"Change1", 10, {1, 6, 8}, 5, "push2", false},
        {"Change2", 6, {0, 5, 3}, 10, "Ki_Oto", false},
        {"Change3", 5, {3, 1, 2}, 11, "Ki_Oto", false},
        {"Change4", 2, {1, 0, 1, 0, 1}, 15, "push1", false},
        {"Change5", 6, {5, 5, 5, 5}, 1, "push1", false},
        {"Iroiro1", 4, {1, 3, 3, 1}, 1, "Ki_Oto", true},
        {"Iroiro2", 4, {2, 0, 1, 3}, 6, "push1", true},
        {"Iroiro3", 8, {2, 6, 3}, 17, "push1", true},
        {"Iroiro4", 6, {3, 5, 5, 5}, 1, "push1", true},
        {"Iroiro5", 6, {3, 5, 5, 5}, 1, "push1", true},
        {"Iroiro6", 6, {3, 5, 5, 5}, 1, "push1", true},
    };
    for (std::size_t i = 0; i < kDialLocks.size(); ++i)
      out[i].control = kDialLocks[i].controlPrefix, out[i].wheels = kDialLocks[i].wheels;
    for (std::size_t i = 0; i < kSwitchLocks.size(); ++i) {
      out[kDialLocks.size() + i].control = kSwitchLocks[i].controlPrefix;
      out[kDialLocks.size() + i].wheels = kSwitchLocks[i].wheels;
    }
    return out;
  }();
  return locks;
}

// Turns every answer wheel from face 0 to its answer; returns the presses made.
int solve(LockRoom& room, const WheelLock& lock) {
  int presses = 0;
  for (int w = 0; w < static_cast<int>(lock.answer.size()); ++w)
    for (int i = 0; i < lock.answer[w]; ++i, ++presses) room.press(lock.press(w));
  return presses;
}

TEST(WheelLocks, TheAnswerWritesCodeOneOnTheTurnThatCompletesIt) {
  for (const WheelLock& lock : wheelLocks()) {
    SCOPED_TRACE(lock.name);
    LockRoom room;
    // Every wheel but the last of the answer first: still wrong.
    WheelLock unfinished = lock;
    --unfinished.answer.back();
    int presses = solve(room, unfinished);
    EXPECT_EQ(room.code(), 0);
    room.press(lock.press(static_cast<int>(lock.answer.size()) - 1));
    EXPECT_EQ(room.code(), 1);
    std::vector<std::string> sounds = room.sounds();
    EXPECT_EQ(sounds.size(), static_cast<std::size_t>(presses + 1));
    for (const std::string& s : sounds) EXPECT_EQ(s, "ButtonPassManager:" + lock.clip);
  }
}

TEST(WheelLocks, EveryWheelTurnsThroughItsOwnFacesAndWrapsAround) {
  for (const WheelLock& lock : wheelLocks()) {
    for (int w = 0; w < lock.wheels; ++w) {
      SCOPED_TRACE(lock.name + " wheel " + std::to_string(w));
      LockRoom room;
      for (int k = 1; k <= lock.positions; ++k) {
        room.press(lock.press(w));
        ASSERT_EQ(room.picture(lock.wheel(w)), lock.face(w, k % lock.positions));
      }
      for (int other = 0; other < lock.wheels; ++other) {
        if (other == w) continue;
        EXPECT_EQ(room.picture(lock.wheel(other)), lock.face(other, 0));
      }
    }
  }
}

TEST(WheelLocks, ATurnThatMakesARightLockWrongKeepsTheCode) {
  for (const WheelLock& lock : wheelLocks()) {
    SCOPED_TRACE(lock.name);
    LockRoom room;
    solve(room, lock);
    room.press(lock.press(0));
    EXPECT_NE(room.picture(lock.wheel(0)), lock.face(0, lock.answer[0]));
    EXPECT_EQ(room.code(), 1);
  }
}

TEST(WheelLocks, TheFreeFourthWheelOfChange1TurnsAndRewritesTheCode) {
  const WheelLock& lock = wheelLocks()[0];
  LockRoom room;
  solve(room, lock);
  room.sounds();
  for (int k = 1; k <= 10; ++k) {
    room.locks().buttonNo = 0;
    room.press(lock.press(3));
    EXPECT_EQ(room.picture(lock.wheel(3)), lock.face(3, k % 10));
    EXPECT_EQ(room.code(), 1) << "turn " << k;
  }
  EXPECT_EQ(room.sounds().size(), 10u);
}

// A wheel is read by the identity of its picture within the first faces of its own list.
TEST(WheelLocks, AWheelShowingNoneOfItsFacesStaysButStillSounds) {
  struct Case {
    std::string control, wheel, shown;
  };
  const std::vector<Case> cases = {
      {"AAPush_Change3_1", "Change3_Go_0", "Change3_Sp/5"},   // a spare face beyond the five
      {"AAPush_Change4_2", "Change4_Go_1", "Change4_Sp/2"},   // beyond the two
      {"APush_Iroiro1_1", "Iroiro1_Go_0", "Iroiro1_1_Sp/4"},  // beyond the four
      {"Push_Iroiro4_1", "Iroiro4_Go_0", "Iroiro5_1_Sp/0"},   // another lock's face
      {"APush_Iroiro2_3", "Iroiro2_Go_2", "Iroiro2_2_Sp/1"},  // another wheel's face
      {"Push_Change5_2", "Change5_Go_1", "Change4_Sp/0"},     // another dial's face
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    LockRoom room;
    room.showPicture(c.wheel, c.shown);
    room.press(c.control);
    EXPECT_EQ(room.picture(c.wheel), c.shown);
    EXPECT_EQ(room.sounds().size(), 1u);
  }
}

TEST(WheelLocks, OnlyTheLocksOwnFlagMakesItInert) {
  for (const WheelLock& lock : wheelLocks()) {
    SCOPED_TRACE(lock.name);
    LockRoom room;
    for (int n = 1; n <= 25; ++n)
      if (n != lock.guard) room.setOpen(n);
    room.press(lock.press(0));
    EXPECT_EQ(room.picture(lock.wheel(0)), lock.face(0, 1));
    EXPECT_EQ(room.sounds().size(), 1u);

    room.setOpen(lock.guard);
    room.locks().buttonNo = 3;
    for (int w = 0; w < lock.wheels; ++w) room.press(lock.press(w));
    EXPECT_EQ(room.picture(lock.wheel(0)), lock.face(0, 1));
    for (int w = 1; w < lock.wheels; ++w) EXPECT_EQ(room.picture(lock.wheel(w)), lock.face(w, 0));
    EXPECT_TRUE(room.sounds().empty());
    EXPECT_EQ(room.code(), 3);
  }
}

TEST(WheelLocks, LocksWithTheSameAnswerReadOnlyTheirOwnWheels) {
  const std::vector<WheelLock> same(wheelLocks().end() - 3, wheelLocks().end());
  for (const WheelLock& solved : same) {
    SCOPED_TRACE(solved.name);
    LockRoom room;
    solve(room, solved);
    ASSERT_EQ(room.code(), 1);
    for (const WheelLock& other : same) {
      if (other.name == solved.name) continue;
      room.locks().buttonNo = 0;
      room.press(other.press(0));
      EXPECT_EQ(room.code(), 0) << other.name;
    }
  }
}

}  // namespace
}  // namespace er::test
