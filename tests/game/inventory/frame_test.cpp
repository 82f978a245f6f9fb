// The inventory's per-frame step: spent markers, pickups, use spots, panels, set boards,
// coin pictures, the frame and the 78 saved keys, all derived again every frame.

#include <gtest/gtest.h>

#include <functional>

#include "game/shell/progress_keys.hpp"
#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

// Sets flags and board arrays by hand, runs a frame and checks what the room's objects and the
// store then hold. The state is written straight into the room, past the handlers a player would
// use, so each test sees only what the frame itself derives. Checks therefore follow a call to
// frame(), and a change made after it needs another. Slots count from 1 to 10 but their objects
// from 0, so slot 1's marker is Item_Kesi_0.
bool marker(Room& room, int slot) {
  return room.shown("Item_Kesi_" + std::to_string(slot - 1));
}

TEST(InventoryFrame, AFreshGameShowsAnEmptyBar) {
  Room room;
  room.frame();
  for (int slot = 1; slot <= 10; ++slot) {
    EXPECT_FALSE(marker(room, slot)) << slot;
    // Entry 0 of a slot's pictures is the empty one, so slot 1 shows item1_0 here.
    EXPECT_EQ(room.picture("Item_Icon_" + std::to_string(slot - 1))->id,
              "item" + std::to_string(slot) + "_0");
  }
  for (int n = 1; n <= 40; ++n) EXPECT_TRUE(room.shown("Item" + std::to_string(n) + "_Ari")) << n;
  for (const char* o : {"Item1_Ari2", "Item1_Ari3", "Item18_Ari2"}) EXPECT_TRUE(room.shown(o));
  for (int n = 1; n <= 30; ++n) EXPECT_FALSE(room.shown("Tama" + std::to_string(n) + "_Go_1"));
  for (const char* o : {"PanelA_Go_0", "PanelAHiki_Go_2", "PanelAOpen_Go", "PanelBOpen_Go",
                        "Set_Go_0", "Set_Go4_5"})
    EXPECT_FALSE(room.shown(o)) << o;
  // With nothing selected the frame isn't hidden but parked at this spot, apart from the ten
  // slots.
  EXPECT_EQ(room.object("Item_Flame").localPosition, (Vec3{300, -252, 0}));
  // The inventory's keys are one run inside the list of all progress keys. The store gives an
  // empty optional for a key it lacks, so comparing with 0 also proves that the frame wrote each
  // of them.
  for (int i = kItemKeysBegin; i < kItemKeysBegin + kItemKeyCount; ++i)
    EXPECT_EQ(room.store.get(progressKeys()[static_cast<std::size_t>(i)].name), 0) << i;
}

TEST(InventoryFrame, SpentMarkersFollowTheirClauses) {
  struct Case {
    const char* what;
    std::function<void(Room&)> setup;
    // The whole list is compared, so a marker that shows without being listed fails as well.
    std::vector<int> marked;  // every slot whose marker shows
  };
  // The returned setup keeps its own copy of the list, because it runs after this call has ended.
  auto held = [](std::vector<int> items) {
    return [items](Room& r) {
      for (int i : items) r.set("haveItem" + std::to_string(i), 1);
    };
  };
  // Runs a, then b, and can be nested, as in the case that needs two flags besides the item.
  auto with = [](std::function<void(Room&)> a, std::function<void(Room&)> b) {
    return [a, b](Room& r) { a(r), b(r); };
  };
  // The value defaults to 1. Passing 2 checks that a flag which is merely not 0 doesn't count.
  auto flag = [](const char* f, std::int32_t v = 1) { return [f, v](Room& r) { r.set(f, v); }; };
  // Items ten apart share a slot, and the later one brings its own condition. Item 1 with tama1_In
  // marks slot 1, but adding item 11 clears the mark, since that item is spent only when tama4_In
  // and tama6_In are both set. Some clauses need no item at all: t9open alone marks slots 7, 8 and
  // 9. In the last case t18open marks slot 2, while items 17, 19 and 20 mark 7, 9 and 10.
  const Case cases[] = {
      {"key in the skirting", with(held({1}), flag("tama1_In")), {1}},
      {"key, then the screwdriver", with(held({1, 11}), flag("tama1_In")), {}},
      {"screwdriver, one screw", with(held({11}), flag("tama4_In")), {}},
      {"screwdriver, both jobs", with(held({11}), with(flag("tama4_In"), flag("tama6_In"))), {1}},
      {"exit key from the shortcut, skirting", with(held({21}), flag("tama1_In")), {1}},
      {"exit key from the shortcut, door", with(held({21}), flag("door")), {1}},
      {"exit key, nothing done", held({21}), {}},
      {"coin 1946 on the book box", [](Room& r) { r.items.Coin_In2[2] = 4; }, {2}},
      {"item 12 held, book box open", with(held({2, 12}), flag("t18open")), {}},
      {"sun piece seated", [](Room& r) { r.items.PanelA_In[0] = 1; }, {3}},
      {"bow in the drawer", with(held({13}), flag("tama8_In")), {3}},
      {"blade combined", with(held({14}), flag("tama5_In")), {4}},
      {"card, electric box open", with(held({15}), flag("t12open")), {5}},
      {"milk poured", flag("tama3_In"), {6}},
      {"biscuits, cat 2 came", with(held({16}), flag("cat2_In")), {6}},
      {"biscuits, cat 2 came twice over", with(held({16}), flag("cat2_In", 2)), {}},
      {"mouse token on the grille", [](Room& r) { r.items.Coin_In[0] = 1; }, {7}},
      {"grille open", flag("t9open"), {7, 8, 9}},
      {"tuna, cat 3 came", with(held({18}), flag("cat3_In")), {8}},
      {"coin 1990 in its recess", with(held({19}), [](Room& r) { r.items.Coin_In2[3] = 1; }), {9}},
      {"pry bar used", flag("kakure_In"), {10}},
      {"book box open", flag("t18open"), {2}},
      {"coins found, book box open", with(held({17, 19, 20}), flag("t18open")), {2, 7, 9, 10}},
  };
  for (const Case& c : cases) {
    // A new room for each case, so flags from one can't mark a slot in the next.
    Room room;
    c.setup(room);
    room.frame();
    std::vector<int> marked;
    // Slots are gathered in rising order, so the expected lists have to be written that way too.
    for (int slot = 1; slot <= 10; ++slot)
      if (marker(room, slot)) marked.push_back(slot);
    EXPECT_EQ(marked, c.marked) << c.what;
  }
}

// A coin lying on the board can be taken back, so its marker has to go away again with it. Once
// t9open is 1 the marker shows even though the board is empty.
TEST(InventoryFrame, ACoinMarkerFollowsTheBoardUntilItsPlaceOpens) {
  Room room;
  room.set("haveItem7", 1);
  room.items.Coin_In[1] = 1;
  room.frame();
  EXPECT_TRUE(marker(room, 7));
  room.items.Coin_In[1] = 0;
  room.frame();
  EXPECT_FALSE(marker(room, 7));
  room.set("t9open", 1);
  room.frame();
  EXPECT_TRUE(marker(room, 7));
}

TEST(InventoryFrame, PickupsUseSpotsAndPanelsFollowTheirFlags) {
  Room room;
  room.set("haveItem1", 1);
  room.set("haveItem18", 1);
  room.set("tama3_In", 1);
  // A use spot shows only for the value 1, so 2 leaves Tama4_Go_0 hidden.
  room.set("tama4_In", 2);
  // Two of three pieces show themselves but don't open panel A. Panel B has all three and shows
  // its open state.
  room.items.PanelA_In = {1, 1, 0};
  room.items.PanelB_In = {1, 1, 1};
  room.frame();
  // One flag hides every pickup object of its item: three for item 1 and two for item 18.
  for (const char* o : {"Item1_Ari", "Item1_Ari2", "Item1_Ari3", "Item18_Ari", "Item18_Ari2"})
    EXPECT_FALSE(room.shown(o)) << o;
  EXPECT_TRUE(room.shown("Item2_Ari"));
  EXPECT_TRUE(room.shown("Tama3_Go_0"));
  EXPECT_TRUE(room.shown("Tama3_Go_1"));
  EXPECT_FALSE(room.shown("Tama4_Go_0"));
  EXPECT_TRUE(room.shown("PanelA_Go_1"));
  EXPECT_TRUE(room.shown("PanelAHiki_Go_1"));
  EXPECT_FALSE(room.shown("PanelA_Go_2"));
  EXPECT_FALSE(room.shown("PanelAOpen_Go"));
  EXPECT_TRUE(room.shown("PanelBOpen_Go"));
}

TEST(InventoryFrame, BoardsShowTheirPiecesAndCoins) {
  Room room;
  room.items.Set_In2[3] = 5;
  // The place picks the picture set, counted from 1, and the value picks the entry: a 2 at index 1
  // gives Coin_Sp2_2. A value outside the board's range leaves the picture the object already had,
  // as with 4 here and -1 on the second board, where 4 is a valid coin.
  room.items.Coin_In = {0, 2, 4};  // 4 is beyond the first board's coins
  room.items.Coin_In2 = {4, 0, -1, 1};
  room.frame();
  EXPECT_TRUE(room.shown("Set_Go2_3"));
  EXPECT_FALSE(room.shown("Set_Go2_2"));
  EXPECT_EQ(room.picture("Coin_Go_0")->id, "Coin_Sp1_0");
  EXPECT_EQ(room.picture("Coin_Go_1")->id, "Coin_Sp2_2");
  EXPECT_EQ(room.picture("Coin_Go_2")->id, "fx/Coin_Go_2");
  EXPECT_EQ(room.picture("Coin_Go2_0")->id, "Coin2_Sp1_4");
  EXPECT_EQ(room.picture("Coin_Go2_2")->id, "fx/Coin_Go2_2");
  EXPECT_EQ(room.picture("Coin_Go2_3")->id, "Coin2_Sp4_1");
  EXPECT_EQ(room.picture("Coin_Go3_0")->id, "Coin3_Sp1_0");
}

// Clearing item_Flame_Set directly doesn't run the code that moves the frame, so the per-frame
// step has to put it back at its parking spot.
TEST(InventoryFrame, TheFrameFollowsASelectionClearedWithoutMovingIt) {
  Room room;
  room.set("item_Flame_Set", 9);
  room.frame();
  EXPECT_EQ(room.object("Item_Flame").localPosition, (Vec3{72, -339, 0}));
  room.set("item_Flame_Set", 0);  // as the set boards clear it
  room.frame();
  EXPECT_EQ(room.object("Item_Flame").localPosition, (Vec3{300, -252, 0}));
}

TEST(InventoryFrame, WritesTheSeventyEightKeysEveryFrame) {
  Room room;
  room.set("haveItem33", 1);
  room.set("tama17_In", 1);
  room.items.PanelB_In[1] = 1;
  // Setting a flag doesn't touch the store. The key is absent until a frame writes it.
  EXPECT_EQ(room.store.get("KEY_HAVEITEM33"), std::nullopt);
  room.frame();
  EXPECT_EQ(room.store.get("KEY_HAVEITEM33"), 1);
  EXPECT_EQ(room.store.get("KEY_TAMA17"), 1);
  // In these keys the digit names the panel and the letter the place in it: KEY_PANEL2B is
  // PanelB_In[1], and KEY_PANEL2A is PanelB_In[0], not a place of panel A.
  EXPECT_EQ(room.store.get("KEY_PANEL2B"), 1);
  EXPECT_EQ(room.store.get("KEY_PANEL2A"), 0);
  EXPECT_EQ(room.store.get("KEY_DATE2"), std::nullopt);  // the title's key is not ours
}

}  // namespace
}  // namespace er::test
