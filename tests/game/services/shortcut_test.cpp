// The hidden shortcut on the room's fixture scene, with a tap count of 3 in place of the
// game's own: the four spots counted in order, the offer on the extra tap of the last spot,
// only at the very start of a game, and its two answers.

#include <gtest/gtest.h>

#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

constexpr int kCount = 3;

class ServicesShortcut : public ::testing::Test {
 protected:
  ServicesShortcut() { room.settings.shortcutTapCount = kCount; }

  void tap(int spot, int times = 1) {
    for (int i = 0; i < times; ++i) room.call("Short" + std::to_string(spot));
  }
  void fillAll() {
    for (int spot = 1; spot <= 4; ++spot) tap(spot, kCount);
  }
  std::vector<std::int32_t> counters() {
    return {room.move.shortIn.begin(), room.move.shortIn.end()};
  }

  Room room;
};

TEST_F(ServicesShortcut, SpotsCountInOrderUpToTheCountAndTheLastOneThenShowsTheOffer) {
  tap(2, 2);  // spot 1 is not full yet: nothing counts
  tap(1, 2);
  tap(2);
  EXPECT_EQ(counters(), (std::vector<std::int32_t>{2, 0, 0, 0}));
  tap(1, 5);  // beyond the count: ignored
  tap(3);
  tap(2, 4);
  tap(4);
  tap(3, 4);
  EXPECT_EQ(counters(), (std::vector<std::int32_t>{3, 3, 3, 0}));
  tap(4, kCount);
  EXPECT_FALSE(room.shown("Short_Go"));  // the count reached, but not yet tapped once more
  tap(4);
  EXPECT_TRUE(room.shown("Short_Go"));
  EXPECT_EQ(counters(), (std::vector<std::int32_t>(4, kCount)));
  EXPECT_TRUE(room.sounds().empty());
}

TEST_F(ServicesShortcut, TheOfferComesBackOnEveryFurtherTapUntilBackResetsTheCounters) {
  fillAll();
  tap(4);
  room.call("ShortModori");
  EXPECT_FALSE(room.shown("Short_Go"));
  EXPECT_EQ(counters(), (std::vector<std::int32_t>(4, 0)));
  tap(4);
  EXPECT_FALSE(room.shown("Short_Go"));
  fillAll();
  tap(4);
  room.object("Short_Go").setActive(false);
  tap(4);
  EXPECT_TRUE(room.shown("Short_Go"));
}

TEST_F(ServicesShortcut, OnlyAtTheVeryStartOfAGame) {
  struct Case {
    const char* what;
    bool keyTaken, cabinetOpen, offered;
  };
  for (const Case& c :
       {Case{"fresh", false, false, true}, Case{"brass key taken", true, false, false},
        Case{"first cabinet open", false, true, false}}) {
    SCOPED_TRACE(c.what);
    Room fresh;
    fresh.settings.shortcutTapCount = kCount;
    fresh.items.haveItem[0] = c.keyTaken ? 1 : 0;
    fresh.move.tOpen[0] = c.cabinetOpen ? 1 : 0;
    for (int spot = 1; spot <= 4; ++spot)
      for (int i = 0; i < kCount; ++i) fresh.call("Short" + std::to_string(spot));
    fresh.call("Short4");
    EXPECT_EQ(fresh.shown("Short_Go"), c.offered);
  }
}

TEST_F(ServicesShortcut, YesGivesTheExitKeyAndLeavesThePanelToTheHandlerBehindIt) {
  fillAll();
  tap(4);
  room.call("ShortOk");
  EXPECT_EQ(room.items.haveItem[20], 1);
  EXPECT_TRUE(room.shown("Short_Go"));
  EXPECT_EQ(counters(), (std::vector<std::int32_t>(4, kCount)));
  room.frame();
  EXPECT_EQ(room.store.read("KEY_HAVEITEM21", 0), 1);
}

}  // namespace
}  // namespace er::test
