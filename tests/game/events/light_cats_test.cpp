// The light and the three cats on the room's fixture scene: the switching-on timeline, the
// lanterns' endless order, the light restored at scene start, and each cat's guard and
// timeline with its fades and its back block.

#include <gtest/gtest.h>

#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

constexpr std::int64_t kSecond = 1000000;
constexpr std::int64_t kFadeSwitch = 260000;  // a fade switches its view 0.26 s after it starts

// The one lantern lit (0 to 3), -1 when all are dark, -2 when more than one is lit.
int litLantern(Room& room) {
  int lit = -1;
  for (int i = 0; i < 4; ++i) {
    if (!room.shown("LIGHT_Go_" + std::to_string(i))) continue;
    // A second lit lantern ends the search with -2, so an overlap cannot pass for a valid index.
    if (lit != -1) return -2;
    lit = i;
  }
  return lit;
}

// One sample per second, from the step that runs at the first sample on.
std::vector<int> lanternsEverySecond(Room& room, int seconds) {
  // The first sample is taken before time moves, so 14 samples span 13 seconds.
  std::vector<int> seen{litLantern(room)};
  for (int s = 1; s < seconds; ++s) {
    room.advance(kSecond, Room::kFrame);
    seen.push_back(litLantern(room));
  }
  return seen;
}

// One cycle is seven seconds long: lanterns 0, 1, 2, 3, 0, 2, then a dark second. Two cycles show
// that the order starts over.
const std::vector<int> kTwoCycles = {0, 1, 2, 3, 0, 2, -1, 0, 1, 2, 3, 0, 2, -1};

// From the tap, the fade starts at 1 s, the view switches at 1.26 s, and at 3 s the first lantern
// lights and NoBack_In is released.
TEST(EventsLight, SwitchingOnFadesToTheBalconyAndStartsTheLanternsThreeSecondsLater) {
  Room room;
  room.move.wallNo = "PHOTOPASSOPEN";
  room.call("AAAAALightOn");
  EXPECT_EQ(room.move.LightOn_In, 1);
  EXPECT_TRUE(room.shown("LIGHTON_Go"));
  EXPECT_EQ(room.move.NoBack_In, 1);
  EXPECT_EQ(room.sounds(), std::vector<std::string>{"MoveManager:push1"});

  room.advance(kSecond - 1, Room::kFrame);
  EXPECT_EQ(room.move.NoBack2_In, 0);
  room.advance(1, Room::kFrame);
  EXPECT_EQ(room.move.NoBack2_In, 1);  // the fade has begun
  room.advance(kFadeSwitch, Room::kFrame);
  EXPECT_EQ(room.move.wallNo, "SOTO");

  // 1000000 + 260000 have passed and 1739999 are added here, which stops one microsecond short of
  // 3 s.
  room.advance(2 * kSecond - kFadeSwitch - 1, Room::kFrame);
  EXPECT_EQ(litLantern(room), -1);
  EXPECT_EQ(room.move.NoBack_In, 1);
  room.advance(1, Room::kFrame);
  EXPECT_EQ(room.move.NoBack_In, 0);
  EXPECT_EQ(lanternsEverySecond(room, 14), kTwoCycles);
  // The reading after the tap already took push1 out, so this covers the fade and the lantern
  // steps alone.
  EXPECT_TRUE(room.sounds().empty());

  room.frame();
  EXPECT_EQ(room.store.read("KEY_LIGHT", 0), 1);
}

// The lanterns do not depend on the view change: the view stays MAE, yet lantern 0 still lights 3
// s after the tap.
TEST(EventsLight, OnAViewWithoutItsOwnFadeRowTheViewStays) {
  Room room;
  room.move.wallNo = "MAE";
  room.call("AAAAALightOn");
  room.advance(3 * kSecond, Room::kFrame);
  EXPECT_EQ(room.move.wallNo, "MAE");
  EXPECT_EQ(litLantern(room), 0);
}

// A restored light has none of the tap's three-second wait: lantern 0 is lit before any frame
// runs.
TEST(EventsLight, ARestoredLightBlinksFromSceneStartWithoutClickFadeOrBlock) {
  Room room({{"KEY_LIGHT", 1}});
  // Nothing has run but the scene start.
  EXPECT_EQ(litLantern(room), 0);
  EXPECT_TRUE(room.shown("LIGHTON_Go"));
  EXPECT_EQ(room.move.NoBack_In, 0);
  EXPECT_EQ(room.move.NoBack2_In, 0);
  EXPECT_TRUE(room.sounds().empty());
  EXPECT_EQ(room.move.wallNo, "USIRO");
  EXPECT_EQ(lanternsEverySecond(room, 14), kTwoCycles);
}

// Ten seconds in, a cycle begun at scene start would be at its eleventh sample, lantern 3, so -1
// here cannot be the cycle's own dark second.
TEST(EventsLight, TheLanternsStayDarkWhileTheLightIsOff) {
  Room room;
  room.advance(10 * kSecond, Room::kFrame);
  EXPECT_EQ(litLantern(room), -1);
  EXPECT_FALSE(room.shown("LIGHTON_Go"));
}

// The number builds names such as cat1_In, KEY_CAT1 and Cat1_Go_0. The slot is the one that must
// be selected, and heldItem counts from 1.
struct Cat {
  const char* feed;
  int number;
  std::int32_t slot;
  int heldItem;  // 0: none needed
  const char* spot;
  const char* place;  // where the first fade takes the player
};

const Cat kCats[] = {
    {"AAAAACat1", 1, 6, 0, "ESA3", "JU"},
    {"AAAAACat2", 2, 6, 16, "ESA1", "BA"},
    {"AAAAACat3", 3, 8, 18, "ESA2", "LAST"},
};

std::string catObject(const Cat& cat, int entry) {
  return "Cat" + std::to_string(cat.number) + "_Go_" + std::to_string(entry);
}

std::vector<bool> catShown(Room& room, const Cat& cat) {
  std::vector<bool> out;
  for (int i = 0; i < 4; ++i) out.push_back(room.shown(catObject(cat, i)));
  return out;
}

void putFoodOut(Room& room, const Cat& cat) {
  room.move.wallNo = cat.spot;
  room.move.Display();
  room.items.item_Flame_Set = cat.slot;
  // Item 16 is haveItem[15]. Zero has to be skipped, as 0 - 1 turned into size_t would index far
  // past the end.
  if (cat.heldItem) room.items.haveItem[static_cast<std::size_t>(cat.heldItem - 1)] = 1;
  room.call(cat.feed);
}

// From the feeding tap, the first fade starts at 2 s and switches the view at 2.26 s; the second
// starts at 4 s and has brought the other three pictures by 4.26 s.
TEST(EventsCats, EachCatComesInTwoFadesAndTheBackIsBlockedUntilTheSecondStarts) {
  for (const Cat& cat : kCats) {
    SCOPED_TRACE(cat.feed);
    Room room;
    putFoodOut(room, cat);
    const std::string flag = "cat" + std::to_string(cat.number) + "_In";
    EXPECT_EQ(room.get(flag), 1);
    EXPECT_EQ(room.move.NoBack_In, 1);
    EXPECT_EQ(catShown(room, cat), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(room.sounds().empty());
    room.frame();
    EXPECT_EQ(room.store.read("KEY_CAT" + std::to_string(cat.number), 0), 1);

    // The frame run above for the store has already used up one kFrame, so it is taken off here to
    // stop one microsecond before 2.26 s.
    room.advance(2 * kSecond + kFadeSwitch - Room::kFrame - 1, Room::kFrame);
    EXPECT_EQ(room.move.wallNo, cat.spot);
    room.advance(1, Room::kFrame);
    EXPECT_EQ(room.move.wallNo, cat.place);
    EXPECT_EQ(catShown(room, cat), (std::vector<bool>{true, false, false, false}));

    room.advance(2 * kSecond - kFadeSwitch - 1, Room::kFrame);
    EXPECT_EQ(room.move.NoBack_In, 1);
    room.advance(1, Room::kFrame);
    // The block is handed over at 4 s: NoBack_In drops at the moment NoBack2_In is up, which
    // leaves no gap for the back.
    EXPECT_EQ(room.move.NoBack_In, 0);
    EXPECT_EQ(room.move.NoBack2_In, 1);  // the second fade blocks the back on its own
    room.advance(kFadeSwitch, Room::kFrame);
    EXPECT_EQ(room.move.wallNo, cat.place);
    EXPECT_EQ(catShown(room, cat), (std::vector<bool>(4, true)));
    // The food stays selected and in the bar.
    EXPECT_EQ(room.items.item_Flame_Set, cat.slot);
  }
}

TEST(EventsCats, AFeedingSpotDoesNothingUnlessItsFoodIsSelectedAndItsCatHasNotCome) {
  struct Case {
    const char* what;
    int cat;  // index into kCats
    std::int32_t slot;
    std::vector<int> held;
    bool come;  // the cat's flag is already 1
    bool starts;
  };
  const Case cases[] = {
      {"nothing selected", 0, 0, {}, false, false},
      {"another slot", 0, 8, {}, false, false},
      {"milk: anything in slot 6", 0, 6, {}, false, true},
      {"milk twice", 0, 6, {}, true, false},
      {"biscuits not held", 1, 6, {}, false, false},
      {"biscuits held", 1, 6, {16}, false, true},
      {"biscuits held, slot 8", 1, 8, {16}, false, false},
      {"tuna not held", 2, 8, {}, false, false},
      {"tuna held in slot 6's place", 2, 6, {18}, false, false},
      {"tuna held", 2, 8, {18}, false, true},
      {"tuna twice", 2, 8, {18}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Cat& cat = kCats[c.cat];
    Room room;
    const std::string flag = "cat" + std::to_string(cat.number) + "_In";
    if (c.come) room.set(flag, 1);
    room.items.item_Flame_Set = c.slot;
    for (int item : c.held) room.items.haveItem[static_cast<std::size_t>(item - 1)] = 1;
    // Counted before the tap so that only calls added by the feeding are judged.
    const std::size_t pending = room.rt().pendingCalls();
    room.call(cat.feed);
    EXPECT_EQ(room.rt().pendingCalls() > pending, c.starts);
    EXPECT_EQ(room.move.NoBack_In, c.starts ? 1 : 0);
    EXPECT_EQ(room.get(flag), c.starts || c.come ? 1 : 0);
    // Where the cat has already come, the case set only its flag and not its pictures, so a hidden
    // picture 0 shows that the tap did nothing.
    EXPECT_EQ(room.shown(catObject(cat, 0)), c.starts);
    EXPECT_TRUE(room.sounds().empty());
  }
}

TEST(EventsCats, ACatRestoredFromTheRecordIsThereAtSceneStartWithAllFourPictures) {
  Room room({{"KEY_CAT2", 1}});
  EXPECT_EQ(catShown(room, kCats[1]), (std::vector<bool>(4, true)));
  // Only cat 2's key is in the record, so restoring the wrong cat would show here.
  EXPECT_EQ(catShown(room, kCats[0]), (std::vector<bool>(4, false)));
  EXPECT_EQ(catShown(room, kCats[2]), (std::vector<bool>(4, false)));
  EXPECT_EQ(room.move.NoBack_In, 0);
}

}  // namespace
}  // namespace er::test
