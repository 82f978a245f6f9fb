// The inventory's puzzles on the room fixture: the item close-up and its one combination, the
// item-use spots with the can's two steps, the coin and set boards and panel A.

#include <gtest/gtest.h>

#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

// Stages each case in a fresh Room: held items, the selected slot and the flags are set, handlers
// are called by name, and flags, pictures, positions and sounds are read back. The selection
// item_Flame_Set links the handlers: 0 means that nothing is selected, and a handler that uses up
// the item sets it back to 0 and parks the frame at the position below. Reading sounds() also
// empties the record, so a bare call to it throws away the noise of the setup before the step
// under test. Delayed effects need frame() or advance() before they can be checked.
const Vec3 kFrameParked{300, -252, 0};

// Sets the haveItem flag of each number, then runs one frame. The last digit of an item number
// gives its slot: 3, 13 and 23 share slot 3, and 20 belongs to slot 10.
void hold(Room& room, const std::vector<int>& items) {
  for (int item : items) room.set("haveItem" + std::to_string(item), 1);
  room.frame();  // the slots show what is held
}

// The picture outlives the closing of the panel, so this id alone does not tell whether the
// close-up is open; the panel's position does.
std::string closeUp(Room& room) {
  return room.picture("About_Item")->id;
}

// An entry normally has the number of the item it shows. 0 stands for no item, 58 for the turned
// card and 59 for the combined key.
std::string entry(int e) {
  return "about_Item_" + std::to_string(e);
}

// ---- the close-up ----------------------------------------------------------------------

TEST(CloseUp, OpensOnWhatTheSelectedSlotShows) {
  struct Case {
    std::vector<int> held;
    // The flag that the key has been put together; with it set, slot 3 shows entry 59 in place of
    // 13.
    std::int32_t combined;  // tama5_In
    std::int32_t selected;
    int entry;
  };
  // A later item of a slot hides the earlier ones: with 1, 11 and 21 held, slot 1 opens entry 21.
  // Item 23 also outranks the combined key, so 13 and 23 with the flag set give 23 and not 59. The
  // first row holds item 1 but selects slot 0, which gives entry 0.
  const Case cases[] = {
      {{1}, 0, 0, 0},      {{1, 11}, 0, 1, 11}, {{1, 11, 21}, 0, 1, 21}, {{21}, 0, 1, 21},
      {{3, 13}, 0, 3, 13}, {{3, 13}, 1, 3, 59}, {{13, 23}, 1, 3, 23},    {{5, 15}, 0, 5, 15},
      {{}, 0, 7, 0},  // a selected slot that holds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.selected) + ", entry " + std::to_string(c.entry));
    Room room;
    hold(room, c.held);
    // The frame inside hold has already run, so the close-up has to see this flag without another
    // frame.
    room.set("tama5_In", c.combined);
    room.set("item_Flame_Set", c.selected);
    room.call("Push_About_Item");
    EXPECT_EQ(closeUp(room), entry(c.entry));
    // Opening moves the panel into view, even for a slot that holds nothing.
    EXPECT_EQ(room.object("Item_Panel").localPosition, (Vec3{0, 40, 0}));
    EXPECT_TRUE(room.shown("About_Item_Modori"));
  }
}

TEST(CloseUp, TheKeyBowAndTheBladeCombineFromEitherSide) {
  // The close-up is opened on one half and the other is then selected, in both orders; the outcome
  // must be the same.
  for (auto [first, second] : {std::pair{3, 4}, std::pair{4, 3}}) {
    SCOPED_TRACE("close-up of slot " + std::to_string(first));
    Room room;
    // Items 13 and 14 are the two halves. Holding 3 and 4 as well checks that the earlier items of
    // the same slots do not get in the way.
    hold(room, {3, 4, 13, 14});
    room.call("PushItem" + std::to_string(first) + "sentaku");
    room.call("Push_About_Item");
    // The close-up keeps showing the first half while the selection moves on to the second; the
    // change handler works on this pair.
    room.call("PushItem" + std::to_string(second) + "sentaku");
    // Drops the sounds of the taps, so that the combination's own sound is the single one left.
    room.sounds();
    room.call("Push_About_Item_Change");
    EXPECT_EQ(closeUp(room), entry(59));
    EXPECT_EQ(room.get("tama5_In"), 1);
    EXPECT_EQ(room.sounds(), (std::vector<std::string>{"ItemManager:ItemGet"}));
    EXPECT_EQ(room.items.item_Flame_Set, 0);
    EXPECT_EQ(room.object("Item_Flame").localPosition, kFrameParked);
    EXPECT_EQ(room.get("haveItem14"), 1);  // neither half leaves the bar
    // The bar is redrawn by the frame, so the icon can't be checked straight after the change.
    room.frame();
    EXPECT_EQ(room.picture("Item_Icon_2")->id, "item3_6");
  }
}

TEST(CloseUp, TheBowCombinesWithNothingButTheBlade) {
  struct Case {
    std::string what;
    std::vector<int> held;
    // The combination depends on what this slot shows, not on its number: slot 4 shows item 14
    // when it can combine and item 4 when it can't.
    int then;  // the slot tapped with the bow's close-up open
    // A tap on an empty slot does not move the selection, so it stays 3 in the first case and
    // becomes the tapped slot in the others.
    std::int32_t selectedAfter;
  };
  const Case cases[] = {
      {"slot 4 empty: the tap keeps slot 3", {3, 13}, 4, 3},
      // The moon piece also lives in slot 4: it makes no key.
      {"slot 4 showing the moon piece", {3, 4, 13}, 4, 4},
      {"another slot", {3, 5, 13, 14}, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room room;
    hold(room, c.held);
    room.call("PushItem3sentaku");
    room.call("Push_About_Item");
    room.call("PushItem" + std::to_string(c.then) + "sentaku");
    room.sounds();
    room.call("Push_About_Item_Change");
    EXPECT_EQ(closeUp(room), entry(13));
    // A refused change leaves no trace: same picture, no flag, no sound, and the selection as the
    // tap left it.
    EXPECT_EQ(room.get("tama5_In"), 0);
    EXPECT_TRUE(room.sounds().empty());
    EXPECT_EQ(room.items.item_Flame_Set, c.selectedAfter);
  }
}

TEST(CloseUp, TheServiceCardTurnsOverOnceUntilReopened) {
  Room room;
  hold(room, {5, 15});
  room.call("PushItem5sentaku");
  room.call("Push_About_Item");
  room.sounds();
  room.call("Push_About_Item_Change");
  EXPECT_EQ(closeUp(room), entry(58));
  EXPECT_EQ(room.sounds(), (std::vector<std::string>{"ItemManager:Kami_Oto"}));
  // The picture is already 58, so the second change does nothing and makes no sound; it does not
  // turn the card back to 15.
  room.call("Push_About_Item_Change");
  EXPECT_EQ(closeUp(room), entry(58));
  EXPECT_TRUE(room.sounds().empty());
  // The selection has to survive the turning, since the reopening below finds the card through
  // slot 5.
  EXPECT_EQ(room.items.item_Flame_Set, 5);
  room.call("Push_About_Item");
  EXPECT_EQ(closeUp(room), entry(15));
}

TEST(CloseUp, TheReturnControlWaitsForTheCanSequence) {
  Room room;
  // Sets the blocker by hand in place of running the can sequence, which raises it on the coin and
  // lowers it when the lid comes off.
  room.items.NoBack_In = 1;
  room.call("Push_About_Item");
  room.call("Push_About_Item_End");
  EXPECT_EQ(room.object("Item_Panel").localPosition, (Vec3{0, 40, 0}));
  EXPECT_TRUE(room.shown("About_Item_Modori"));
  room.items.NoBack_In = 0;
  room.call("Push_About_Item_End");
  // Closing moves the panel out to the left instead of deactivating it, so its position is what
  // shows that it closed.
  EXPECT_EQ(room.object("Item_Panel").localPosition, (Vec3{-500, 0, 0}));
  EXPECT_FALSE(room.shown("About_Item_Modori"));
  EXPECT_EQ(closeUp(room), entry(0));  // the picture stays until the next opening
}

// ---- the item-use spots ----------------------------------------------------------------

struct Spot {
  std::string handler;
  // The slot that must be selected when the handler runs.
  std::int32_t slot;
  int use;                        // tama<use>_In
  std::vector<std::string> also;  // what else must be 1
  // The clip name without the ItemManager prefix, which the test adds.
  std::string sound;
};

// A spot looks at the selected slot and, where listed, at one more flag. ADenki_ari, for example,
// needs slot 1 and haveItem11, then sets tama4_In. The can's spot is left to a test of its own
// because its flag comes with a delay.
const Spot kSpots[] = {
    {"Akakure_ari", 1, 1, {}, "push1"},
    {"ACofi_ari", 6, 3, {}, "water_Oto"},
    {"ADenki_ari", 1, 4, {"haveItem11"}, "Hineri_Oto"},
    {"Aphotonezi_ari", 1, 6, {"haveItem11"}, "Hineri_Oto"},
    {"Aphotocoin_ari", 2, 7, {}, "Hineri_Oto"},
    {"AKey_ari", 3, 8, {"tama5_In"}, "unlock"},
};

TEST(UseSpots, EachSpotTakesTheItemOfItsSlotOnce) {
  for (const Spot& s : kSpots) {
    SCOPED_TRACE(s.handler);
    Room room;
    // The flags are set without a frame, so the handler has to read them directly and not through
    // what the slots show.
    for (const std::string& f : s.also) room.set(f, 1);
    room.set("item_Flame_Set", s.slot);
    room.call(s.handler);
    const std::string use = "tama" + std::to_string(s.use) + "_In";
    EXPECT_EQ(room.get(use), 1);
    EXPECT_EQ(room.sounds(), (std::vector<std::string>{"ItemManager:" + s.sound}));
    EXPECT_EQ(room.items.item_Flame_Set, 0);
    EXPECT_EQ(room.object("Item_Flame").localPosition, kFrameParked);
  }
}

TEST(UseSpots, ARefusedSpotPlaysNothingAndKeepsTheSelection) {
  struct Refusal {
    std::string why;
    std::int32_t slot;
    std::string missing;
    bool used;
  };
  for (const Spot& s : kSpots) {
    // The remainder plus one always gives a different slot from 1 to 10: slot 1 becomes 2 and slot
    // 6 becomes 7.
    std::vector<Refusal> refusals = {{"another slot", s.slot % 10 + 1, "", false},
                                     {"already used", s.slot, "", true}};
    // Adds one refusal for each extra condition, so ADenki_ari is tried three times and
    // Akakure_ari twice.
    for (const std::string& f : s.also) refusals.push_back({"without " + f, s.slot, f, false});
    for (const Refusal& r : refusals) {
      SCOPED_TRACE(s.handler + ", " + r.why);
      Room room;
      // Sets the other conditions, so that each refusal has a single cause.
      for (const std::string& f : s.also)
        if (f != r.missing) room.set(f, 1);
      const std::string use = "tama" + std::to_string(s.use) + "_In";
      if (r.used) room.set(use, 1);
      room.set("item_Flame_Set", r.slot);
      room.call(s.handler);
      // A spot that was already used keeps its 1; in the other refusals the flag must not be set.
      EXPECT_EQ(room.get(use), r.used ? 1 : 0);
      EXPECT_TRUE(room.sounds().empty());
      EXPECT_EQ(room.items.item_Flame_Set, r.slot);
    }
  }
}

// Slot 1 shows item 21 here, while the spot asks for haveItem11. This keeps the check on the held
// flag and not on the picture in the slot.
TEST(UseSpots, TheScrewdriverStillWorksOnceSlotOneShowsTheExitKey) {
  Room room;
  hold(room, {11, 21});
  room.set("item_Flame_Set", 1);
  room.call("ADenki_ari");
  EXPECT_EQ(room.get("tama4_In"), 1);
}

TEST(UseSpots, TheCanLidComesOffOneAndAHalfSecondsAfterTheCoin) {
  Room room;
  room.set("item_Flame_Set", 2);
  room.call("AKan_ari");
  EXPECT_EQ(room.sounds(), (std::vector<std::string>{"ItemManager:push1"}));
  EXPECT_TRUE(room.object("Tama2Ex_Go").activeSelf);
  EXPECT_EQ(room.items.item_Flame_Set, 0);
  // The blocker goes up with the tap itself, but its object shows only after the next frame.
  EXPECT_EQ(room.items.NoBack_In, 1);
  room.frame();
  EXPECT_TRUE(room.shown("No_Back"));
  // The used flag waits for the lid, which is why the second tap further down is still accepted.
  EXPECT_EQ(room.get("tama2_In"), 0);
  // Twice in a row: the coin is still in slot 2, and a second tap within the 1.5 s starts a
  // second sequence; the first lid-off step lifts the blocker.
  room.advance(500000, Room::kFrame);
  room.set("item_Flame_Set", 2);
  room.call("AKan_ari");
  EXPECT_EQ(room.sounds(), (std::vector<std::string>{"ItemManager:push1"}));
  // Times are in microseconds. The first tap is now 1.5 s old and its lid-off step has run; the
  // second tap is 1.0 s old and its step is still to come.
  room.advance(1000000, Room::kFrame);
  EXPECT_EQ(room.get("tama2_In"), 1);
  EXPECT_EQ(room.items.NoBack_In, 0);
  EXPECT_EQ(room.sounds(), (std::vector<std::string>{"ItemManager:push1"}));
  // Brings the second sequence to its 1.5 s. Its lid-off step plays the clip again but must leave
  // the blocker down and the can's objects showing.
  room.advance(500000, Room::kFrame);
  EXPECT_EQ(room.sounds(), (std::vector<std::string>{"ItemManager:push1"}));
  EXPECT_EQ(room.items.NoBack_In, 0);
  EXPECT_TRUE(room.object("Tama2Ex_Go").activeSelf);
  EXPECT_TRUE(room.shown("Tama2_Go_0"));
  // Used now: the coin is refused and stays selected.
  room.set("item_Flame_Set", 2);
  room.call("AKan_ari");
  // Waits longer than the 1.5 s of the sequence, so that one started by mistake would be heard.
  room.advance(2000000, Room::kFrame);
  EXPECT_TRUE(room.sounds().empty());
  EXPECT_EQ(room.items.item_Flame_Set, 2);
}

// ---- the coin boards, the set boards and panel A -----------------------------------------

// One tap on a coin position as its control makes it: the board's handler, then the room's
// lock-open handler bound behind it.
void tapCoin(Room& room, const std::string& position, const std::string& opener,
             std::int32_t slot) {
  // Slot 0 makes a tap with nothing selected.
  room.set("item_Flame_Set", slot);
  room.call(position);
  // The opener has to come second: it compares the coins that the position handler has just
  // changed, and would otherwise miss the last one.
  room.call(opener);
}

TEST(CoinBoards, EachPuzzleOpensItsPlaceWithItsLastCoin) {
  struct Puzzle {
    std::string prefix, opener;
    std::vector<std::int32_t> slots;  // position by position
    // The number in the place's flag, as in t9open.
    int place;
  };
  const Puzzle puzzles[] = {
      {"APush_Coin_", "AButton_Pass_Open9", {9, 8, 7}, 9},
      {"AAPush_Coin2_", "AAAAAButton_Pass_Open18", {10, 2, 7, 9}, 18},
  };
  for (const Puzzle& p : puzzles) {
    SCOPED_TRACE(p.opener);
    Room room;
    // The book box also asks for items 17, 19 and 20 before it accepts slots 7, 9 and 10.
    hold(room, {2, 7, 8, 9, 17, 19, 20});
    room.locks->buttonNo = 2;  // whatever a lock left there
    const std::string flag = "t" + std::to_string(p.place) + "open";
    for (std::size_t i = 0; i < p.slots.size(); ++i) {
      EXPECT_EQ(room.get(flag), 0) << "before coin " << i + 1;
      // Emptied before each coin, so that after the loop the record holds the sounds of the last
      // tap.
      room.sounds();
      tapCoin(room, p.prefix + std::to_string(i + 1), p.opener, p.slots[i]);
      EXPECT_EQ(room.items.item_Flame_Set, 0);
    }
    EXPECT_EQ(room.get(flag), 1);
    EXPECT_EQ(room.locks->buttonNo, 0);
    const std::vector<std::string> sounds = room.sounds();
    // Stops the test here if a sound is missing, since the next line reads the second one. The
    // opener runs after the board's handler, so its unlock is expected in second place.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[1], "MoveManager:unlock");
    // Closed now: taps leave the coins where they lie.
    const std::vector<std::int32_t> lying = p.place == 9 ? room.items.Coin_In : room.items.Coin_In2;
    // Position 1 is occupied, and on a board still in play a tap would give the coin back.
    tapCoin(room, p.prefix + "1", p.opener, 0);
    EXPECT_EQ(p.place == 9 ? room.items.Coin_In : room.items.Coin_In2, lying);
    EXPECT_TRUE(room.sounds().empty());
  }
}

TEST(CoinBoards, AnOccupiedPositionGivesItsCoinBackAndKeepsTheSelection) {
  Room room;
  tapCoin(room, "APush_Coin_1", "AButton_Pass_Open9", 9);
  // The board stores a token and not the slot: here slot 9 lays 3 and slot 8 lays 2.
  EXPECT_EQ(room.items.Coin_In, (std::vector<std::int32_t>{3, 0, 0}));
  // This tap only clears the position. The coin of slot 8 stays selected, so the next tap can lay
  // it without a new selection.
  tapCoin(room, "APush_Coin_1", "AButton_Pass_Open9", 8);
  EXPECT_EQ(room.items.Coin_In, (std::vector<std::int32_t>{0, 0, 0}));
  EXPECT_EQ(room.items.item_Flame_Set, 8);
  room.call("APush_Coin_1");
  EXPECT_EQ(room.items.Coin_In, (std::vector<std::int32_t>{2, 0, 0}));
  EXPECT_EQ(room.sounds().size(), 3u);  // push1 for each
  // Nothing selected on an empty position: nothing at all.
  room.call("APush_Coin_2");
  EXPECT_TRUE(room.sounds().empty());
  // The same token on every position is no solution.
  room.items.Coin_In = {1, 1, 1};
  room.call("AButton_Pass_Open9");
  EXPECT_EQ(room.get("t9open"), 0);
}

TEST(CoinBoards, TheBookBoxTakesTheLaterCoinsOnlyOnceTheyAreHeld) {
  // The tokens belong to the board: slot 9 lays 1 here but 3 on the APush_Coin board.
  for (auto [slot, item, coin] : {std::tuple{7, 17, 3}, {9, 19, 1}, {10, 20, 2}}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    Room room;
    room.set("item_Flame_Set", slot);
    room.call("AAPush_Coin2_1");
    EXPECT_EQ(room.items.Coin_In2[0], 0);
    // The refusal keeps the selection, so the second call can succeed with nothing changed but the
    // held flag.
    EXPECT_EQ(room.items.item_Flame_Set, slot);
    room.set("haveItem" + std::to_string(item), 1);
    room.call("AAPush_Coin2_1");
    EXPECT_EQ(room.items.Coin_In2[0], coin);
  }
}

TEST(CoinBoards, TheUnplacedBoardsCloseWithTheCupboardsTopDoors) {
  Room room;
  room.set("item_Flame_Set", 4);
  room.call("Push_Coin3_2");
  room.set("item_Flame_Set", 2);
  room.call("Push_Coin4_3");
  EXPECT_EQ(room.items.Coin_In3, (std::vector<std::int32_t>{0, 3, 0}));
  EXPECT_EQ(room.items.Coin_In4, (std::vector<std::int32_t>{0, 0, 2}));
  room.set("t5open", 1);
  // Position 2 is occupied, so an unchanged 3 shows that t5open stops the coin from being taken
  // back.
  room.call("Push_Coin3_2");
  EXPECT_EQ(room.items.Coin_In3[1], 3);
}

TEST(SetBoards, APieceIsLaidOrTakenBackAndTheSelectionClearsEitherWay) {
  const char* boards[][2] = {{"ASet_", "ASet_Miss"},
                             {"ASet2_", "ASet2_Miss"},
                             {"ASet3_", "ASet3_Miss"},
                             {"ASet4_", "ASet4_Miss"}};
  // Pointers to members let one loop check the four boards. Their order must match the handler
  // names above.
  std::vector<std::int32_t> ItemManager::*values[] = {&ItemManager::Set_In, &ItemManager::Set_In2,
                                                      &ItemManager::Set_In3, &ItemManager::Set_In4};
  for (std::size_t b = 0; b < 4; ++b) {
    SCOPED_TRACE(boards[b][0]);
    Room room;
    // A reference to the live board, so the checks below see what each later call changes.
    std::vector<std::int32_t>& board = room.items.*values[b];
    const std::string prefix = boards[b][0];
    // A piece is stored under its slot number at the position less one: slot 3 on position 6 puts
    // 3 at index 5.
    room.set("item_Flame_Set", 3);
    room.call(prefix + "6");
    room.set("item_Flame_Set", 1);
    room.call(prefix + "1");
    EXPECT_EQ(board, (std::vector<std::int32_t>{1, 0, 0, 0, 0, 3}));
    room.set("item_Flame_Set", 4);  // no piece of slot 4
    room.call(prefix + "2");
    EXPECT_EQ(room.items.item_Flame_Set, 4);
    room.set("item_Flame_Set", 2);
    room.call(prefix + "6");  // occupied: taken back, nothing laid
    EXPECT_EQ(board, (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0}));
    // Unlike on the coin boards, taking a piece back clears the selection although the piece of
    // slot 2 was not laid.
    EXPECT_EQ(room.items.item_Flame_Set, 0);
    room.frame();
    EXPECT_EQ(room.object("Item_Flame").localPosition, kFrameParked);
    // Two pieces laid and one taken back make three sounds; the refused tap with slot 4 made none.
    EXPECT_EQ(room.sounds().size(), 3u);
    room.set("item_Flame_Set", 2);
    // The miss handler empties the whole board without a sound and leaves the selection alone.
    room.call(boards[b][1]);
    EXPECT_EQ(board, (std::vector<std::int32_t>(6, 0)));
    EXPECT_EQ(room.items.item_Flame_Set, 2);
    EXPECT_TRUE(room.sounds().empty());
  }
}

TEST(PanelA, EachRecessTakesItsOwnPieceOnce) {
  struct Case {
    std::vector<std::int32_t> before;
    std::int32_t slot;
    std::vector<std::int32_t> after;
  };
  // Slots 3, 4 and 5 fill recesses 0, 1 and 2. A filled recess refuses its piece, as in the fourth
  // row, and slot 6 fits none.
  const Case cases[] = {
      {{0, 0, 0}, 3, {1, 0, 0}}, {{0, 0, 0}, 4, {0, 1, 0}}, {{0, 0, 0}, 5, {0, 0, 1}},
      {{1, 0, 0}, 3, {1, 0, 0}}, {{0, 0, 0}, 6, {0, 0, 0}}, {{1, 1, 0}, 5, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot));
    Room room;
    room.items.PanelA_In = c.before;
    room.set("item_Flame_Set", c.slot);
    room.call("APazuru_ari");
    EXPECT_EQ(room.items.PanelA_In, c.after);
    // An unchanged row means a refusal, which must also keep the selection and stay silent.
    const bool taken = c.after != c.before;
    EXPECT_EQ(room.items.item_Flame_Set, taken ? 0 : c.slot);
    EXPECT_EQ(room.sounds().size(), taken ? 1u : 0u);
  }
}

}  // namespace
}  // namespace er::test
