// What a state overlay waits for: the terms a layout writes, and when each holds, read from
// the two managers as they stand.

#include "game/presentation/state_terms.hpp"

#include <gtest/gtest.h>

#include "engine/assets.hpp"
#include "engine/scene_object.hpp"
#include "game/inventory/close_up.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"

namespace er::shown {
namespace {

struct Room {
  MoveManager room;
  ItemManager items;
  StateSources sources{&room, &items};

  bool holds(const char* text) {
    std::string error;
    std::optional<Terms> terms = parseTerms(text, error);
    EXPECT_TRUE(terms) << text << ": " << error;
    return terms && allHold(*terms, sources);
  }
};

TEST(StateTerms, RefusesWhatNamesNothingItCouldShow) {
  const char* bad[] = {
      "",                // no terms at all
      "t26open",         // no such flag
      "!!t9open",        // one turn is enough
      "guard:3",         // place 3 opens without anything done first
      "guard:20",        // no lock opens place 20
      "guard:",          //
      "inert:AAMigi",    // the turn always does something
      "inert:AAAFoo",    // no navigation button calls it
      "closeup:",        //
      "closeup:-1",      //
      "Set_In[0]=1",     // a set board is drawn nowhere
      "Coin_In[0]",      // no value
      "Coin_In[x]=1",    //
      "Coin_In2[4]=1",   // beyond every board
      "wallNo",          // not a flag
      "seen:USIRA",      // no such view
      "seen:7_17",       // a cell no button leads to
      "t5open t99open",  // one bad term spoils the list
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(parseTerms(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(StateTerms, FlagsReadAsTheRoomReadsThem) {
  Room r;
  EXPECT_TRUE(r.holds("!t9open"));
  EXPECT_FALSE(r.holds("t9open"));
  r.room.tOpen[8] = 1;
  EXPECT_TRUE(r.holds("t9open"));
  // A value other than 0 and 1 is neither open nor shut.
  r.room.tOpen[8] = 2;
  EXPECT_FALSE(r.holds("t9open"));
  EXPECT_FALSE(r.holds("!t9open"));
  r.items.haveItem[13] = 1;
  r.items.tamaIn[4] = 0;
  EXPECT_TRUE(r.holds("haveItem14  !tama5_In"));
  r.items.tamaIn[4] = 1;
  EXPECT_FALSE(r.holds("haveItem14 !tama5_In"));
}

TEST(StateTerms, AGuardIsWhatTheLockOpeningNeedsFirst) {
  Room r;
  // The electric box opens only with its cover off and the service card held.
  EXPECT_TRUE(r.holds("!guard:12"));
  r.items.tamaIn[3] = 1;
  EXPECT_TRUE(r.holds("!guard:12"));
  r.items.haveItem[14] = 1;
  EXPECT_TRUE(r.holds("guard:12"));
  // The storeroom keypad needs the wall cabinet open, and nothing of its own flag.
  EXPECT_FALSE(r.holds("guard:2"));
  r.room.tOpen[0] = 1;
  EXPECT_TRUE(r.holds("guard:2 !t2open"));
}

TEST(StateTerms, AButtonIsInertWhileItsRowDoesNothing) {
  Room r;
  EXPECT_FALSE(r.holds("inert:AADoor"));
  EXPECT_FALSE(r.holds("inert:AAACapPass"));
  r.room.tOpen[8] = 1;  // the grille is open
  EXPECT_TRUE(r.holds("inert:AADoor"));
  EXPECT_TRUE(r.holds("inert:AAACapPass"));
  // The wall cabinet's button stays once the cabinet is open, whatever the grille.
  EXPECT_FALSE(r.holds("inert:AAOrepass"));
  r.room.tOpen[0] = 1;
  EXPECT_TRUE(r.holds("inert:AAOrepass"));
}

TEST(StateTerms, BoardEntriesAndTheCloseUp) {
  Room r;
  r.items.Coin_In = {0, 2, 0};
  EXPECT_TRUE(r.holds("Coin_In[1]=2 !Coin_In[0]=2"));
  EXPECT_FALSE(r.holds("Coin_In[3]=0"));  // beyond the board of three

  Picture bow{"items/about_13"}, card{"items/about_15"};
  SceneObject panel("Item_Panel"), about("About_Item");
  about.image = Image{&bow};
  r.items.Item_Panel = &panel;
  r.items.About_Item = &about;
  r.items.about_Item.assign(60, nullptr);
  r.items.about_Item[13] = &bow;
  r.items.about_Item[15] = &card;
  panel.localPosition = kCloseUpClosedAt;
  EXPECT_FALSE(r.holds("closeup:13"));  // the card is off-screen, whatever it shows
  panel.localPosition = kCloseUpOpenAt;
  EXPECT_TRUE(r.holds("closeup:13 !closeup:15"));
  about.image->picture = &card;
  EXPECT_TRUE(r.holds("closeup:15"));
  EXPECT_FALSE(r.holds("closeup:61"));
}

TEST(StateTerms, AViewSeenOnceStaysSeen) {
  Room r;
  std::bitset<view::kViewCount> seen;
  EXPECT_FALSE(r.holds("seen:NEZIOPEN"));  // no record of what was seen
  r.sources.seen = &seen;
  EXPECT_TRUE(r.holds("!seen:NEZIOPEN"));
  seen.set(view::id("NEZIOPEN"));
  EXPECT_TRUE(r.holds("seen:NEZIOPEN !seen:NEZI"));
}

TEST(StateTerms, MissingManagersReadAsNothing) {
  StateSources none;
  std::string error;
  auto terms = parseTerms("!t9open !guard:2 !closeup:15 !Coin_In[0]=3", error);
  ASSERT_TRUE(terms) << error;
  EXPECT_TRUE(allHold(*terms, none));
}

}  // namespace
}  // namespace er::shown
