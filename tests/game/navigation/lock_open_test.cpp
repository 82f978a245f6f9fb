// The room's reactions to a solved lock, on the room fixture: each lock-open handler opens its
// place only on its code (or its board's coins), while its place is closed and its further
// conditions hold; anything else leaves everything as it was, the code included.

#include <gtest/gtest.h>

#include "game/navigation/view_table.hpp"
#include "game/shell/progress_keys.hpp"
#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

struct Place {
  std::string handler;
  int code;                        // 0: the coins decide
  int place;                       // t<place>open
  std::vector<std::string> needs;  // fields of the room or the inventory set to 1 first
  std::string openView;
  std::vector<std::int32_t> coins = {};  // Coin_In (place 9) or Coin_In2 (place 18)
  std::string extra = {};                // the sound after the unlock sound
};

const std::vector<Place>& places() {
  static const std::vector<Place> all = {
      {"AButton_Pass_Open2", 6, 2, {"t1open"}, "DOOR"},
      {"AButton_Pass_Open3", 5, 3, {}, "NIKUPASSOPEN", {}, "Husuma_Oto"},
      {"AButton_Pass_Open4", 6, 4, {"t2open"}, "TPASSOPEN"},
      {"AButton_Pass_Open5", 1, 5, {"cat1_In"}, "OTANAOPEN", {}, "open"},
      {"AButton_Pass_Open6", 1, 6, {"t5open"}, "SARAPASSOPEN", {}, "Husuma_Oto"},
      {"AButton_Pass_Open7", 1, 7, {}, "DRINKPASSOPEN"},
      {"AButton_Pass_Open8", 5, 8, {"t5open"}, "CAPPASSOPEN"},
      {"AButton_Pass_Open9", 0, 9, {}, "BERANDATOBIRA", {3, 2, 1}},
      {"AButton_Pass_Open10", 1, 10, {}, "PHOTOPASSOPEN"},
      {"AButton_Pass_Open11", 1, 11, {"tama3_In"}, "COFIPASSOPEN"},
      {"AButton_Pass_Open12", 4, 12, {"tama4_In", "haveItem15"}, "DENKIPASSOPEN"},
      {"AButton_Pass_Open13", 5, 13, {}, "OTANAOPEN2"},
      {"AAAAButton_Pass_Open14", 1, 14, {}, "DEKOPASSOPEN"},
      {"AAAAButton_Pass_Open15", 1, 15, {"cat2_In"}, "NEKOKANPASSOPEN"},
      {"AAAAButton_Pass_Open16", 5, 16, {}, "OBPASSOPEN"},
      {"AAAAButton_Pass_Open17", 1, 17, {"t18open"}, "LASTOPEN"},
      {"AAAAAButton_Pass_Open18", 0, 18, {}, "BOOKPASSOPEN", {2, 4, 3, 1}, "Kami_Oto"},
      {"AAAAButton_Pass_Open19", 6, 19, {"LightOn_In"}, "LIGHTPASSOPEN"},
  };
  return all;
}

Vec3 offsetOf(const std::string& view) {
  return view::offsetOf(view::find(view));
}

// The room on a closed view with the code (and the coins) of a place and all but `skip` of
// its further conditions.
void prepare(Room& room, const Place& p, int code, std::vector<std::int32_t> coins,
             const std::string& skip = "") {
  room.move.wallNo = "8_2";
  room.move.Display();
  room.locks->buttonNo = code;
  (p.place == 9 ? room.items.Coin_In : room.items.Coin_In2) = std::move(coins);
  for (const std::string& need : p.needs)
    if (need != skip) room.set(need, 1);
  room.sounds();
}

std::vector<std::int32_t> coinsFor(const Place& p) {
  if (!p.coins.empty()) return p.coins;
  return std::vector<std::int32_t>(p.place == 9 ? 3 : 4, 0);
}

TEST(LockOpen, EachPlaceOpensOnItsSignalWithItsSoundAndItsViewAFifthOfASecondLater) {
  for (const Place& p : places()) {
    SCOPED_TRACE(p.handler);
    Room room;
    // The coin places do not look at the code, and clear it all the same.
    prepare(room, p, p.code == 0 ? 3 : p.code, coinsFor(p));
    room.call(p.handler);
    std::vector<std::string> sounds = {"MoveManager:unlock"};
    if (!p.extra.empty()) sounds.push_back("MoveManager:" + p.extra);
    EXPECT_EQ(room.sounds(), sounds);
    EXPECT_EQ(room.get("t" + std::to_string(p.place) + "open"), 1);
    EXPECT_EQ(room.locks->buttonNo, 0);
    EXPECT_EQ(room.move.wallNo, p.openView);
    EXPECT_EQ(room.canvas(), offsetOf("8_2"));  // the closed view stays until the delay
    room.advance(170000, Room::kFrame);
    EXPECT_EQ(room.canvas(), offsetOf("8_2"));
    room.advance(10000, Room::kFrame);
    EXPECT_EQ(room.canvas(), offsetOf(p.openView));
  }
}

TEST(LockOpen, AWrongSignalAnOpenPlaceOrAMissingConditionChangesNothing) {
  struct Refusal {
    std::string why;
    int code;
    std::vector<std::int32_t> coins;
    std::string skip;
    bool alreadyOpen;
  };
  for (const Place& p : places()) {
    std::vector<Refusal> refusals;
    if (p.code != 0) {
      refusals.push_back({"another code", p.code == 1 ? 5 : 1, {}, "", false});
    } else {
      std::vector<std::int32_t> coins = p.coins;
      std::swap(coins[0], coins[1]);
      refusals.push_back({"coins out of order", 3, coins, "", false});
    }
    refusals.push_back({"already open", p.code == 0 ? 3 : p.code, {}, "", true});
    for (const std::string& need : p.needs)
      refusals.push_back({"without " + need, p.code == 0 ? 3 : p.code, {}, need, false});
    for (const Refusal& r : refusals) {
      SCOPED_TRACE(p.handler + ", " + r.why);
      Room room;
      prepare(room, p, r.code, r.coins.empty() ? coinsFor(p) : r.coins, r.skip);
      const std::string flag = "t" + std::to_string(p.place) + "open";
      if (r.alreadyOpen) room.set(flag, 1);
      room.call(p.handler);
      room.advance(500000, Room::kFrame);
      EXPECT_TRUE(room.sounds().empty());
      EXPECT_EQ(room.get(flag), r.alreadyOpen ? 1 : 0);
      EXPECT_EQ(room.locks->buttonNo, r.code) << "the code stays for the back control";
      EXPECT_EQ(room.move.wallNo, "8_2");
      EXPECT_EQ(room.canvas(), offsetOf("8_2"));
    }
  }
}

TEST(LockOpen, TheFirstPlaceBlocksTheBackControlUntilTheCabinetSwingsOpen) {
  Room room;
  room.move.wallNo = "OREPASS";
  room.move.Display();
  room.locks->buttonNo = 1;
  room.call("AButton_Pass_Open1");
  EXPECT_EQ(room.sounds(), (std::vector<std::string>{"MoveManager:unlock"}));
  EXPECT_EQ(room.locks->buttonNo, 0);
  EXPECT_EQ(room.move.wallNo, "USIRO");
  EXPECT_EQ(room.get("t1open"), 0);
  room.advance(180000, Room::kFrame);
  EXPECT_EQ(room.canvas(), offsetOf("USIRO"));
  EXPECT_TRUE(room.shown("No_Back"));
  EXPECT_FALSE(room.shown("T1OPEN_Go"));
  room.advance(1300000, Room::kFrame);
  EXPECT_EQ(room.get("t1open"), 0);
  room.advance(20000, Room::kFrame);
  EXPECT_EQ(room.get("t1open"), 1);
  EXPECT_EQ(room.get("NoBack_In"), 0);
  room.frame();
  EXPECT_FALSE(room.shown("No_Back"));
  EXPECT_TRUE(room.shown("T1OPEN_Go"));
  EXPECT_EQ(room.store.read("KEY_T1OPEN", 0), 1);
  // Open now: the same code again changes nothing.
  room.locks->buttonNo = 1;
  room.call("AButton_Pass_Open1");
  EXPECT_EQ(room.locks->buttonNo, 1);
  EXPECT_TRUE(room.sounds().empty());
}

TEST(LockOpen, OneCodeOpensOnlyTheFirstPlaceThatTakesIt) {
  // Code 6 with place 1 open: the storeroom opens and clears it, so the chest's handler bound
  // behind the same control finds nothing.
  Room room;
  room.set("t1open", 1);
  room.locks->buttonNo = 6;
  room.call("AButton_Pass_Open2");
  room.call("AButton_Pass_Open4");
  EXPECT_EQ(room.get("t2open"), 1);
  EXPECT_EQ(room.get("t4open"), 0);
  EXPECT_EQ(room.move.wallNo, "DOOR");
}

TEST(LockOpen, ResetClearsTheThirtySavedFieldsAndTheRecordFollows) {
  Room room;
  for (int i = 0; i < MoveManager::kSavedCount; ++i) room.move.saved(i) = 1;
  room.set("Droom_In", 1);
  room.frame();
  room.call("All");
  for (int i = 0; i < MoveManager::kSavedCount; ++i) EXPECT_EQ(room.move.saved(i), 0) << i;
  EXPECT_EQ(room.get("Droom_In"), 1);  // not saved, not reset
  EXPECT_EQ(room.get("haveItem1"), 0);
  room.frame();
  for (int i = 0; i < MoveManager::kSavedCount; ++i) {
    const std::string& key = progressKeys()[static_cast<std::size_t>(kMoveKeysBegin + i)].name;
    EXPECT_EQ(room.store.read(key, -1), 0) << key;
  }
}

}  // namespace
}  // namespace er::test
