// The navigation buttons: which view each shows under which flags, with which sound, and the
// difference between a view that stays (shown again) and a button that does nothing at all.

#include <gtest/gtest.h>

#include <utility>

#include "game/navigation/view_table.hpp"
#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

// Calls navigation handlers by name on a Room and reads back the view name, the canvas position
// and the clips heard. Single taps are rows of Tap, and runTap plays each on a new Room so that no
// flag carries over to the next row. The other tests keep one Room across several calls and
// advance its clock in microseconds. Reading the sounds empties the list, so a check covers what
// came since the last read.
struct Tap {
  const char* handler;
  std::vector<std::pair<const char*, std::int32_t>> flags;
  const char* view;   // shown afterwards; null: the view stays
  const char* sound;  // the clip heard, or null
  // False means the button returns without Display, so the canvas must stay at kAside. With a null
  // view and the default, Display is expected to run for MAE again.
  bool displays = true;
};

// Not the place of a view: those stand at multiples of -700 in x, so a Display that finds its view
// moves the canvas away from here.
constexpr Vec3 kAside{1, 1, 0};  // where the canvas stands before the tap

void runTap(const Tap& t) {
  Room room;
  for (const auto& [field, value] : t.flags) room.set(field, value);
  room.move.wallNo = "MAE";
  room.move.move->localPosition = kAside;
  room.sounds();
  room.call(t.handler);
  std::string expected = t.view ? t.view : "MAE";
  EXPECT_EQ(room.move.wallNo, expected);
  // For AATukue1 with t9open 1 the view stays MAE but the canvas goes to MAE's cell, -700 0 0; for
  // AAATPass with the same flag it stays at 1 1 0.
  Vec3 canvas = t.displays ? view::offsetOf(view::find(expected)) : kAside;
  EXPECT_EQ(room.canvas(), canvas) << (t.displays ? "expected Display" : "expected nothing");
  std::vector<std::string> heard;
  if (t.sound) heard.push_back(std::string("MoveManager:") + t.sound);
  EXPECT_EQ(room.sounds(), heard);
}

TEST(NavigationRows, ViewsSoundsAndConditions) {
  // Rows that share a handler probe its conditions. AAATPass is stopped by t9open at 1 and at -1
  // alike, even with t4open 1, while t4open 2 gives TPASS because that condition wants exactly 1.
  const Tap taps[] = {
      {"AAMigi", {}, "MIGI", nullptr},
      {"AAIsu3", {}, "ISU3", nullptr},
      {"AAOred", {}, "ORED", nullptr},
      {"AATukue1", {}, "TUKUE1", nullptr},
      {"AATukue1", {{"t9open", 1}}, nullptr, nullptr},
      {"AATukue3", {{"t9open", 2}}, nullptr, nullptr},  // "is 0" holds only for 0
      {"AAOrepass", {{"t1open", 1}}, nullptr, nullptr},
      {"AAATPass", {{"t9open", 1}}, nullptr, nullptr, false},
      {"AAATPass", {{"t9open", -1}, {"t4open", 1}}, nullptr, nullptr, false},
      {"AAATPass", {{"t4open", 1}}, "TPASSOPEN", "Husuma_Oto"},
      {"AAATPass", {{"t4open", 2}}, "TPASS", nullptr},  // "is 1" holds only for 1
      {"AAADrinkPass", {{"t9open", 1}, {"t7open", 1}}, nullptr, nullptr, false},
      {"AAADrinkPass", {{"t7open", 1}}, "DRINKPASSOPEN", nullptr},
      {"AAACapPass", {}, "CAPPASS", nullptr},
      {"AAANikuPass", {{"t3open", 1}}, "NIKUPASSOPEN", "Husuma_Oto"},
      {"AAANikuPass", {}, "NIKUPASS", nullptr},
      {"AAAOtanapass", {{"t5open", 1}}, "OTANAOPEN", "open"},
      {"AAAAOtanapass2", {{"t13open", 1}}, "OTANAOPEN2", "open"},
      {"AAAPazuru2", {}, "PAZURU2", "Ki_Oto"},
      {"AAAAPhoto2", {}, "PHOTO2", "Ki_Oto"},
      {"AAAAALast", {{"t17open", 1}}, "LASTOPEN", "Kami_Oto"},
      {"AAAAABookpass", {}, "BOOKPASS", nullptr},
      {"AAAAALightpass", {{"t19open", 1}}, "LIGHTPASSOPEN", nullptr},
      {"AAAAALightpass", {}, "LIGHTPASSUP", nullptr},
      {"AAAAAYuka", {}, "YUKA", "Zabuton_Oto"},
      {"AAAAAEsa1", {{"cat2_In", 1}}, nullptr, nullptr},
      {"AAAAAEsa2", {{"cat3_In", 1}}, nullptr, nullptr},
      {"AAAAAEsa3", {{"cat1_In", 1}}, nullptr, nullptr},
      {"AAAAAEsa3", {{"cat2_In", 1}, {"cat3_In", 1}}, "ESA3", nullptr},
      {"AAAAOtanapass3", {}, nullptr, nullptr},
      {"AAAAOtanapass3", {{"tama8_In", 1}}, "OTANAPASS3", "push1"},
      {"AAAAOnofftana", {}, "ONTANA", nullptr},
      {"AAAAOnofftana", {{"Droom_In", 1}}, "OFFTANA", nullptr},
      {"AAAANeziopen", {}, "NEZIOPEN", "Ki_Oto"},
      {"AAAANeziopen", {{"Droom_In", 1}}, "NEZIOPEN", "push1"},
      {"AAAAAYukaopen", {{"kakure_In", 1}}, "YUKAOPEN", "Ki_Oto"},
      {"AAAAAYukaopen", {{"item_Flame_Set", 9}}, nullptr, nullptr},
      {"AADoorPass", {}, "DOORPASS", nullptr},
      {"AADoorPass", {{"t2open", 1}}, nullptr, "door_Oto"},
      {"AAAPanel", {}, "PANEL", nullptr},
      {"AAAPanel", {{"t9open", 1}}, nullptr, "tetugousi_Oto"},
  };
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.handler);
    runTap(t);
  }
}

TEST(NavigationRows, TheDarkRoomSwitchTurnsOnceAndTheLatchTurnsItBack) {
  Room room;
  room.call("AAAADroom1");
  EXPECT_EQ(room.move.Droom_In, 1);
  room.call("AAAADroom1");
  // Two calls but one clip: the second finds Droom_In already 1 and makes no sound.
  EXPECT_EQ(room.sounds(), (std::vector<std::string>{"MoveManager:push1"}));
  room.call("AAAAOnofftana");
  EXPECT_EQ(room.move.wallNo, "OFFTANA");
  // With Droom_In at 1 this also sets it back to 0, which the next AAAAOnofftana shows by choosing
  // ONTANA.
  room.call("AAAANeziopen");
  EXPECT_EQ(room.move.Droom_In, 0);
  room.call("AAAAOnofftana");
  EXPECT_EQ(room.move.wallNo, "ONTANA");
}

TEST(NavigationRows, TheFadeStartersLeaveTheViewToTheFade) {
  Room room;
  room.move.wallNo = "DOOR";
  room.set("t2open", 1);
  room.call("AADoorPass");
  EXPECT_EQ(room.move.NoBack2_In, 1);
  // Stops one microsecond short of the 260000 at which the view changes; the next step of 1
  // reaches it.
  room.advance(259999, Room::kFrame);
  EXPECT_EQ(room.move.wallNo, "DOOR");
  room.advance(1, Room::kFrame);
  EXPECT_EQ(room.move.wallNo, "KOBEYA");
  EXPECT_EQ(room.canvas(), view::offsetOf(view::id("KOBEYA")));
}

TEST(NavigationRows, TheHiddenCompartmentOpensTwoSecondsAfterThePryBar) {
  Room room;
  room.move.wallNo = "YUKA";
  room.set("item_Flame_Set", 10);
  room.call("AAAAAYukaopen");
  EXPECT_TRUE(room.shown("Kakure_Go"));
  EXPECT_EQ(room.move.kakure_In, 1);
  EXPECT_EQ(room.move.NoBack_In, 1);
  EXPECT_EQ(room.move.wallNo, "YUKA");
  EXPECT_TRUE(room.sounds().empty());
  room.advance(1999999, Room::kFrame);
  EXPECT_TRUE(room.shown("No_Back"));
  EXPECT_EQ(room.move.wallNo, "YUKA");
  room.advance(1, Room::kFrame);
  EXPECT_EQ(room.move.wallNo, "YUKAOPEN");
  EXPECT_EQ(room.canvas(), view::offsetOf(view::id("YUKAOPEN")));
  EXPECT_EQ(room.sounds(), (std::vector<std::string>{"MoveManager:Ki_Oto"}));
  // The flag clears in the same step as the opening, whereas the No_Back object is checked after
  // one more frame.
  EXPECT_EQ(room.move.NoBack_In, 0);
  EXPECT_FALSE(room.shown("Kakure_Go"));
  EXPECT_EQ(room.items.item_Flame_Set, 10);  // the inventory keeps the selection
  room.frame();
  EXPECT_FALSE(room.shown("No_Back"));
  // Open, the board lifts at once.
  room.move.wallNo = "YUKA";
  // Since kakure_In is still 1 from the first opening, there is no two-second wait this time. One
  // clip is expected because the read above emptied the list.
  room.call("AAAAAYukaopen");
  EXPECT_EQ(room.move.wallNo, "YUKAOPEN");
  EXPECT_EQ(room.sounds(), (std::vector<std::string>{"MoveManager:Ki_Oto"}));
}

}  // namespace
}  // namespace er::test
