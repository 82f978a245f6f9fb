// The front door and the ending on the room's fixture scene: which taps unlock the door,
// which open it, and the ending's timed steps from the opening tap.

#include <gtest/gtest.h>

#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

constexpr std::int64_t kSecond = 1000000;

// Each case starts from a fresh room and makes one tap. A tap on a locked door can only unlock it:
// opening depends on the door already being 1 when the tap comes, so no case expects both.
// haveItem counts from zero, which makes index 20 item 21, the exit key.
TEST(EventsDoor, OnlyTheHeldExitKeySelectedUnlocksTheDoorAndOnlyAnUnlockedDoorOpens) {
  struct Case {
    const char* what;
    bool keyHeld;
    std::int32_t slot;
    std::int32_t door;
    bool unlocks, opens;
  };
  const Case cases[] = {
      {"the key selected", true, 1, 0, true, false},
      {"slot 1 selected without the key", false, 1, 0, false, false},
      {"the key held, another slot selected", true, 2, 0, false, false},
      {"the key held, nothing selected", true, 0, 0, false, false},
      {"unlocked, nothing selected", false, 0, 1, false, true},
      {"unlocked, another slot selected", true, 4, 1, false, true},
      {"unlocked, the key selected again", true, 1, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room room;
    room.items.haveItem[20] = c.keyHeld ? 1 : 0;
    room.items.item_Flame_Set = c.slot;
    room.move.door = c.door;
    room.call("AApushButton_Door");
    // The last case shows that a second tap with the key selected does not lock the door again.
    EXPECT_EQ(room.move.door, c.unlocks || c.door == 1 ? 1 : 0);
    EXPECT_EQ(room.sounds(), c.unlocks ? std::vector<std::string>{"MoveManager:lastunlock"}
                                       : std::vector<std::string>{});
    // Only the unlocking tap clears the selection; an opening tap leaves even the key's slot 1
    // selected.
    EXPECT_EQ(room.items.item_Flame_Set, c.unlocks ? 0 : c.slot);
    EXPECT_EQ(room.items.haveItem[20], c.keyHeld ? 1 : 0);  // the key stays in the bar
    EXPECT_EQ(room.shown("Clear_fadeout"), c.opens);
    EXPECT_EQ(room.rt().pendingCalls() > 0, c.opens);
  }
}

TEST(EventsDoor, TheUnlockingTapPutsTheSelectionFrameBackOnItsSocket) {
  Room room;
  room.items.haveItem[20] = 1;
  room.call("PushItem1sentaku");
  const Vec3 onSlot = room.object("Item_Flame").localPosition;
  room.call("AApushButton_Door");
  EXPECT_EQ(room.items.item_Flame_Set, 0);
  EXPECT_NE(room.object("Item_Flame").localPosition, onSlot);
}

struct Screens {
  bool fadeout, fadein, congratulation, endScreen;
  bool operator==(const Screens&) const = default;
};

Screens screens(Room& room) {
  return {room.shown("Clear_fadeout"), room.shown("Clear_fadein"), room.shown("Congratulation"),
          room.shown("OPENURL_Gamen")};
}

// Each mark is checked one microsecond early and then on time, which pins the step to its exact
// moment.
TEST(EventsEnding, TheScreensFollowTheOpeningTapAt4_5And8_5And10_5Seconds) {
  Room room;
  const Vec3 parked = room.object("Title_Clear").localPosition;
  room.move.door = 1;
  room.call("AApushButton_Door");
  EXPECT_EQ(screens(room), (Screens{true, false, false, false}));
  struct Mark {
    std::int64_t at;  // from the opening tap
    Screens before, after;
  };
  const Mark marks[] = {
      {4500000, {true, false, false, false}, {true, true, false, false}},
      {8500000, {true, true, false, false}, {true, true, true, false}},
      {10500000, {true, true, true, false}, {true, true, true, true}},
  };
  std::int64_t now = 0;
  for (const Mark& m : marks) {
    SCOPED_TRACE(m.at);
    // advance takes a duration, not a clock time. For the 8.5 s mark it is 8500000 - 1 - 4500000 =
    // 3999999, and the single microsecond after it lands on the mark.
    room.advance(m.at - 1 - now, Room::kFrame);
    EXPECT_EQ(screens(room), m.before);
    // Title_Clear is moved by the 4.5 s step, so its parked place can only be checked before that
    // mark.
    if (m.at == 4500000) {
      EXPECT_EQ(room.object("Title_Clear").localPosition, parked);
    }
    room.advance(1, Room::kFrame);
    EXPECT_EQ(screens(room), m.after);
    now = m.at;
  }
  EXPECT_EQ(room.object("Title_Clear").localPosition, (Vec3{500, 0, 0}));
  EXPECT_EQ(room.rt().pendingCalls(), 0u);
  EXPECT_EQ(room.rt().sceneName(), "GameScene");
}

// The second tap comes at 5 s, so its steps fall due at 9.5, 13.5 and 15.5 s beside the first
// tap's at 4.5, 8.5 and 10.5 s. At 10 s the end screen is still hidden; the last advance ends
// exactly on 15.5 s, when nothing may be left pending.
TEST(EventsEnding, AnotherTapOnTheOpenDoorRunsTheStepsAgainOverWhatTheyAlreadyShow) {
  Room room;
  room.move.door = 1;
  room.call("AApushButton_Door");
  room.advance(5 * kSecond, Room::kFrame);
  room.call("AApushButton_Door");
  room.advance(5 * kSecond, Room::kFrame);
  EXPECT_EQ(screens(room), (Screens{true, true, true, false}));
  room.advance(5 * kSecond + 500000, Room::kFrame);
  EXPECT_EQ(screens(room), (Screens{true, true, true, true}));
  EXPECT_EQ(room.object("Title_Clear").localPosition, (Vec3{500, 0, 0}));
  EXPECT_EQ(room.rt().pendingCalls(), 0u);
}

TEST(EventsEnding, TheEndScreensButtonsLeaveForTheTitleAndOpenTheStorePage) {
  Room room;
  room.settings.storePageUrl = "https://example.com/store";
  room.call("AAPush_Review");
  EXPECT_EQ(room.urls.take(), std::vector<std::string>{"https://example.com/store"});
  room.call("AAPush_Another");
  // Only the request for a scene load is checked; the test does not wait for the title.
  EXPECT_TRUE(room.rt().loadPending());
}

}  // namespace
}  // namespace er::test
