// The back control: where it leads from each kind of view, the two rooms behind doors that
// it leaves through the fade, and the pending lock code it always discards.

#include <gtest/gtest.h>

#include "game/navigation/view_table.hpp"
#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

// Drives the back control by calling PushButtonBack on a room whose view name was set by hand,
// then compares the name, the canvas position, the lock code and the sounds. Ordinary views change
// at once and silently. KOBEYA and SOTO instead play a door sound and change only when the fade
// reaches its covered step, so those cases must advance time before they look at the new view.
TEST(NavigationBack, LeadsToTheViewEachViewBelongsTo) {
  struct Case {
    const char* from;
    const char* to;
  };
  // MAE and USIRO lead to each other, and so do DROOM3 and DROOM4, so pressing back repeatedly
  // there alternates between two views instead of ending at a root.
  const Case cases[] = {
      {"MAE", "USIRO"},
      {"USIRO", "MAE"},
      {"MIGI", "MAE"},
      {"HIDARI", "MAE"},
      {"OTANA", "MAE"},
      {"", "MAE"},
      {"NEZIOPEN", "USIRO"},
      {"BERANDATOBIRA", "MIGI"},
      {"DRINK4", "TUKUE2"},
      {"TE", "KOBEYA"},
      {"NEKOCAP", "NIDAN"},
      {"PANEL", "BERANDATOBIRA"},
      {"LIGHTPASSOPEN", "JU"},
      {"LIGHTPASSUP", "YUKAOPEN"},
      {"YUKA", "JU"},
      {"LASTUP", "LAST"},
      {"DROOM3", "DROOM4"},
      {"DROOM4", "DROOM3"},
      {"DROOM1", "DROOM3"},
      {"OBPASSOPEN", "BA2"},
      {"CAPPASSOPEN", "MIGI"},
      // No entry: names that are not views stay (and so do placeholder cells, below).
      {"usiro", "usiro"},
  };
  for (const Case& c : cases) {
    Room room;
    room.move.wallNo = c.from;
    // Starts from a code other than zero, so the zero expected below can only come from the back
    // control.
    room.locks->buttonNo = 5;
    room.call("PushButtonBack");
    EXPECT_EQ(room.move.wallNo, c.to) << "back from \"" << c.from << '"';
    // The name "usiro" is not in the view table, so it has no offset to compare and only its name
    // is checked.
    if (view::find(c.to) != view::kNoView) {
      EXPECT_EQ(room.canvas(), view::offsetOf(view::find(c.to))) << c.from;
    }
    EXPECT_EQ(room.locks->buttonNo, 0) << c.from;
    EXPECT_TRUE(room.sounds().empty()) << c.from;
  }
}

TEST(NavigationBack, PlaceholderCellsHaveNoEntryAndStay) {
  for (int v = 0; v < view::kViewCount; ++v) {
    const auto cell = static_cast<view::ViewId>(v);
    if (!view::isPlaceholder(cell)) continue;
    const std::string name(view::nameOf(cell));
    Room room;
    room.move.wallNo = name;
    room.locks->buttonNo = 5;
    room.call("PushButtonBack");
    EXPECT_EQ(room.move.wallNo, name);
    // The name stays, yet the canvas must stand at the cell's own offset.
    EXPECT_EQ(room.canvas(), view::offsetOf(cell)) << name;
    EXPECT_EQ(room.locks->buttonNo, 0) << name;
  }
}

TEST(NavigationBack, WalksBackFromTheMiniBarPlateToTheFrontWall) {
  Room room;
  room.move.wallNo = "DRINKPASSUP";
  for (const char* next : {"DRINKPASS", "OTANAOPEN", "OTANA", "MAE", "USIRO"}) {
    room.call("PushButtonBack");
    EXPECT_EQ(room.move.wallNo, next);
  }
}

TEST(NavigationBack, LeavesTheRoomsBehindDoorsThroughTheFade) {
  struct Case {
    const char* from;
    std::int32_t darkRoom;
    const char* sound;
    const char* to;
  };
  const Case cases[] = {
      {"KOBEYA", 0, "door_Oto", "DOOR"},
      {"SOTO", 0, "tetugousi_Oto", "BERANDATOBIRA"},
      {"SOTO", 1, "tetugousi_Oto", "DROOM4"},
  };
  for (const Case& c : cases) {
    Room room;
    room.move.wallNo = c.from;
    room.move.Droom_In = c.darkRoom;
    room.call("PushButtonBack");
    // Nothing moves at the press itself: the name and the canvas keep the old view while the sound
    // has already played.
    EXPECT_EQ(room.move.wallNo, c.from);
    EXPECT_EQ(room.canvas(), view::offsetOf(view::find(c.from)));
    EXPECT_EQ(room.sounds(), (std::vector<std::string>{std::string("MoveManager:") + c.sound}));
    // 260000 microseconds are 13 fade steps of 20000, the moment the view switches. From SOTO the
    // target then depends on Droom_In: 0 gives BERANDATOBIRA, 1 gives DROOM4.
    room.advance(260000, Room::kFrame);
    EXPECT_EQ(room.move.wallNo, c.to) << c.from << " " << c.darkRoom;
  }
}

TEST(NavigationBack, WorksWithoutALockComponentAndTheSecondBackOnlyMarks) {
  Room room({}, /*withLocks=*/false);
  room.move.wallNo = "ISU2";
  room.call("PushButtonBack");
  EXPECT_EQ(room.move.wallNo, "MIGI");
  room.call("AAABack2");
  // AAABack2 sets its flag and leaves the view alone, so MIGI must still be showing.
  EXPECT_EQ(room.move.Back2_In, 1);
  EXPECT_EQ(room.move.wallNo, "MIGI");
}

}  // namespace
}  // namespace er::test
