// The inventory's model: pickups, the stages of a slot and its picture, selecting a slot and
// the selection frame, the reset, and the restore of the 78 saved entries.

#include <gtest/gtest.h>

#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

// Checks how item flags become slot pictures, a selection and saved entries. A pickup only sets
// its flag; the next frame turns flags into pictures, and selecting a slot relies on the picture,
// so a test has to run a frame between picking up and selecting. The selection is a slot number
// that the frame object follows. Reset and restore are checked on the same fields, including which
// of them must stay as they were. Slots count from 1 and their icon objects from 0.
std::string slotPicture(Room& room, int slot) {
  return room.picture("Item_Icon_" + std::to_string(slot - 1))->id;
}

// Names a picture as the room does: slot 1 with entry 2 is item1_2.
std::string entry(int slot, int e) {
  return "item" + std::to_string(slot) + "_" + std::to_string(e);
}

TEST(InventoryModel, APickupIsTakenOnceWithOneSound) {
  Room room;
  room.move.wallNo = "8_2";  // a pickup does not look at the view
  room.call("APush_Item7Get");
  EXPECT_EQ(room.get("haveItem7"), 1);
  // sounds() gives what was played since it was last read, which is why the second pickup can be
  // checked for silence.
  EXPECT_EQ(room.sounds(), (std::vector<std::string>{"ItemManager:ItemGet"}));
  room.call("APush_Item7Get");
  EXPECT_TRUE(room.sounds().empty());
  room.set("haveItem8", 2);  // not 0: the pickup refuses
  room.call("APush_Item8Get");
  EXPECT_EQ(room.get("haveItem8"), 2);
  EXPECT_TRUE(room.sounds().empty());
}

// A slot's items are ten apart, and the highest one held sets the entry even when earlier ones are
// missing: slot 1 with items 1 and 31 shows entry 4, and slot 10 with 20 and 30 shows entry 3.
// tama5_In adds a special case for slot 3: with items 3 and 13 it shows entry 6 instead of 2, but
// once item 23 is held entry 3 wins.
TEST(InventoryModel, ASlotShowsTheHighestStageHeld) {
  struct Case {
    int slot;
    std::vector<int> held;
    std::int32_t combined;  // tama5_In
    int entry;
  };
  const Case cases[] = {
      {1, {}, 0, 0},          {1, {1}, 0, 1},  {1, {1, 11}, 0, 2}, {1, {11}, 0, 2},
      {1, {1, 11, 21}, 0, 3}, {1, {21}, 0, 3}, {1, {1, 31}, 0, 4}, {10, {20, 30}, 0, 3},
      {10, {40}, 0, 4},       {3, {13}, 0, 2}, {3, {3, 13}, 1, 6}, {3, {13, 23}, 1, 3},
      {4, {14}, 1, 2},        {2, {12}, 0, 2},
  };
  for (const Case& c : cases) {
    Room room;
    for (int item : c.held) room.set("haveItem" + std::to_string(item), 1);
    room.set("tama5_In", c.combined);
    room.frame();
    EXPECT_EQ(slotPicture(room, c.slot), entry(c.slot, c.entry))
        << "slot " << c.slot << " holding " << c.held.size() << " items";
  }
  Room odd;
  odd.set("haveItem5", 2);  // only 1 counts as held
  odd.frame();
  EXPECT_EQ(slotPicture(odd, 5), entry(5, 0));
}

TEST(InventoryModel, TheFrameStandsOnTheSelectedSlot) {
  struct Place {
    std::int32_t slot;
    float x, y;
  };
  // Slots 1 to 5 lie in the upper row at y -264 and 6 to 10 in the lower at -339. Slot 0 means no
  // selection and has a spot of its own.
  const Place places[] = {{0, 300, -252},  {1, -143, -264}, {3, 0, -264},   {5, 143, -264},
                          {6, -143, -339}, {8, 0, -339},    {10, 143, -339}};
  Room room;
  for (const Place& p : places) {
    room.set("item_Flame_Set", p.slot);
    room.call("Flame_Display");
    EXPECT_EQ(room.object("Item_Flame").localPosition, (Vec3{p.x, p.y, 0})) << p.slot;
  }
  // The expected spot is slot 10's, which is also where the loop above leaves the frame, so slot
  // 10 has to stay last in that table.
  for (std::int32_t outside : {11, -1}) {
    room.set("item_Flame_Set", outside);
    room.call("Flame_Display");
    EXPECT_EQ(room.object("Item_Flame").localPosition, (Vec3{143, -339, 0})) << outside;
  }
}

TEST(InventoryModel, OnlyASlotThatHoldsAnItemCanBeSelected) {
  Room room;
  // Gives the slots their pictures first, since selecting reads them.
  room.frame();
  room.call("PushItem4sentaku");  // empty
  EXPECT_EQ(room.items.item_Flame_Set, 0);
  EXPECT_EQ(room.object("Item_Flame").localPosition, (Vec3{300, -252, 0}));
  room.call("APush_Item7Get");
  room.call("PushItem7sentaku");  // the slot still shows its empty picture until the frame
  EXPECT_EQ(room.items.item_Flame_Set, 0);
  room.frame();
  room.call("PushItem7sentaku");
  EXPECT_EQ(room.items.item_Flame_Set, 7);
  EXPECT_EQ(room.object("Item_Flame").localPosition, (Vec3{-72, -339, 0}));
  room.call("PushItem2sentaku");  // an empty slot keeps the selection
  room.call("PushItem7sentaku");  // and the selected slot stays selected
  EXPECT_EQ(room.items.item_Flame_Set, 7);
  EXPECT_EQ(room.object("Item_Flame").localPosition, (Vec3{-72, -339, 0}));
}

TEST(InventoryModel, ALaterItemTakesItsSlotOverAndKeepsTheSelection) {
  Room room;
  room.call("APush_Item1Get");
  room.frame();
  room.call("PushItem1sentaku");
  room.call("APush_Item11Get");
  // The flag of item 11 is already set, but the picture changes only with the next frame.
  EXPECT_EQ(slotPicture(room, 1), entry(1, 1));
  room.frame();
  EXPECT_EQ(slotPicture(room, 1), entry(1, 2));
  // The earlier item's flag stays set; it is only outranked. The selection holds a slot number,
  // not an item, so it carries over to the new item.
  EXPECT_EQ(room.get("haveItem1"), 1);
  EXPECT_EQ(room.items.item_Flame_Set, 1);
}

TEST(InventoryModel, ResetEmptiesTheBarAndLeavesTheBoardsAndTheSelection) {
  Room room;
  // The first and last of the numbered flags, to catch a reset that stops short at either end.
  for (const char* f : {"haveItem1", "haveItem40", "tama1_In", "tama30_In", "key_In", "key2_In"})
    room.set(f, 1);
  room.items.PanelA_In = {1, 1, 1};
  room.items.PanelB_In = {1, 0, 1};
  room.items.Coin_In = {3, 2, 1};
  room.items.Set_In4[5] = 2;
  room.set("item_Flame_Set", 4);
  room.items.NoBack_In = 1;
  room.items.All();  // the room has an All of its own
  for (const char* f : {"haveItem1", "haveItem40", "tama1_In", "tama30_In", "key_In", "key2_In"})
    EXPECT_EQ(room.get(f), 0) << f;
  // The panels are set to zeros but keep their three places, which code that indexes them depends
  // on.
  EXPECT_EQ(room.items.PanelA_In, (std::vector<std::int32_t>{0, 0, 0}));
  EXPECT_EQ(room.items.PanelB_In, (std::vector<std::int32_t>{0, 0, 0}));
  // Coins, set boards, the selection and NoBack_In are outside this reset and have to keep their
  // values.
  EXPECT_EQ(room.items.Coin_In, (std::vector<std::int32_t>{3, 2, 1}));
  EXPECT_EQ(room.items.Set_In4[5], 2);
  EXPECT_EQ(room.items.item_Flame_Set, 4);
  EXPECT_EQ(room.items.NoBack_In, 1);
  // The reset changes fields only. Store and pictures catch up with the next frame.
  room.frame();
  EXPECT_EQ(room.store.get("KEY_HAVEITEM40"), 0);
  EXPECT_EQ(slotPicture(room, 1), entry(1, 0));
}

TEST(InventoryModel, RestoresOnlyStoredOnesAndStartsWithNoSelection) {
  // The record is restored while the room is built, so the fields can be checked before any frame.
  // Only a stored 1 comes back as 1; the 2, -1 and 3 given here all read as 0.
  Room room({{"KEY_HAVEITEM40", 1},
             {"KEY_HAVEITEM3", 2},
             {"KEY_KEY2", 1},
             {"KEY_TAMA30", 1},
             {"KEY_TAMA2", -1},
             {"KEY_PANEL1B", 1},
             {"KEY_PANEL2C", 1},
             {"KEY_PANEL2A", 3},
             {"KEY_T1OPEN", 1}});
  EXPECT_EQ(room.get("haveItem40"), 1);
  EXPECT_EQ(room.get("haveItem3"), 0);
  EXPECT_EQ(room.get("key2_In"), 1);
  EXPECT_EQ(room.get("tama30_In"), 1);
  EXPECT_EQ(room.get("tama2_In"), 0);
  // KEY_PANEL1B lands in the second place of panel A and KEY_PANEL2C in the third of panel B.
  EXPECT_EQ(room.items.PanelA_In, (std::vector<std::int32_t>{0, 1, 0}));
  EXPECT_EQ(room.items.PanelB_In, (std::vector<std::int32_t>{0, 0, 1}));
  EXPECT_EQ(room.items.item_Flame_Set, 0);
  room.frame();
  // The frame writes the restored fields back, so the odd stored values 2 and 3 are replaced by 0.
  EXPECT_EQ(room.store.get("KEY_HAVEITEM3"), 0);
  EXPECT_EQ(room.store.get("KEY_PANEL2A"), 0);
  EXPECT_EQ(room.store.get("KEY_PANEL2C"), 1);
  EXPECT_EQ(room.object("Item_Flame").localPosition, (Vec3{300, -252, 0}));
}

}  // namespace
}  // namespace er::test
