// The room's scene start (restore, first view, cats, light) and its per-frame step (cover,
// blocker, music, walkthrough buttons, photo tab, first opened place, the 30 saved keys).

#include <gtest/gtest.h>

#include "game/services/walkthrough.hpp"
#include "game/shell/progress_keys.hpp"
#include "tests/support/navigation_fixture.hpp"

namespace er::test {
namespace {

// Starts rooms from a prepared store and checks what is restored, then changes fields and runs
// single frames to see what the per-frame step shows and writes. A field set by a test reaches the
// store and the scene objects only with the next frame, so `frame` comes between each change and
// its check. Saved values travel both ways: the start reads them into fields, and each frame
// writes the fields back over whatever the store holds.
TEST(NavigationStart, RestoresOnlyStoredOnesAndAlwaysFacesTheBackWall) {
  Room room({{"KEY_T1OPEN", 1},
             {"KEY_T2OPEN", 2},
             {"KEY_T25OPEN", 1},
             {"KEY_KAKURE", -1},
             {"KEY_CAT2", 1},
             {"KEY_LIGHT", 0},
             {"KEY_HAVEITEM1", 1}});
  EXPECT_EQ(room.move.tOpen[0], 1);
  // Only a stored 1 counts as set. The 2 here and the -1 of KEY_KAKURE both restore as 0 instead
  // of being carried over.
  EXPECT_EQ(room.move.tOpen[1], 0);
  EXPECT_EQ(room.move.tOpen[24], 1);
  EXPECT_EQ(room.move.kakure_In, 0);
  EXPECT_EQ(room.move.wallNo, "USIRO");
  EXPECT_EQ(room.canvas(), (Vec3{-1400, 0, 0}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(room.shown("Cat1_Go_" + std::to_string(i)));
    EXPECT_TRUE(room.shown("Cat2_Go_" + std::to_string(i)));
    EXPECT_FALSE(room.shown("Cat3_Go_" + std::to_string(i)));
  }
  room.frame();
  // The first frame overwrites what did not restore.
  EXPECT_EQ(room.store.get("KEY_T2OPEN"), 0);
  EXPECT_EQ(room.store.get("KEY_KAKURE"), 0);
  EXPECT_EQ(room.store.get("KEY_T25OPEN"), 1);
}

TEST(NavigationStart, AStoredLightShowsTheSwitchOn) {
  // A stored 2 leaves the light off, by the same rule as the other saved flags.
  Room dark({{"KEY_LIGHT", 2}});
  EXPECT_FALSE(dark.shown("LIGHTON_Go"));
  Room lit({{"KEY_LIGHT", 1}});
  EXPECT_EQ(lit.move.LightOn_In, 1);
  EXPECT_TRUE(lit.shown("LIGHTON_Go"));
}

TEST(NavigationFrame, WritesTheThirtySavedKeysEveryFrame) {
  Room room;
  room.frame();
  for (int i = 0; i < kMoveKeyCount; ++i)
    EXPECT_EQ(room.store.get(progressKeys()[static_cast<std::size_t>(i)].name), 0) << i;
  room.set("t19open", 1);
  room.set("cat3_In", 1);
  room.set("LightOn_In", 1);
  EXPECT_EQ(room.store.get("KEY_T19OPEN"), 0);  // not before the next frame
  room.frame();
  EXPECT_EQ(room.store.get("KEY_T19OPEN"), 1);
  EXPECT_EQ(room.store.get("KEY_CAT3"), 1);
  EXPECT_EQ(room.store.get("KEY_LIGHT"), 1);
  room.store.write("KEY_CAT3", 7);  // another program's write is overwritten
  // The field itself has not changed since the last frame, so this shows that the write happens
  // regardless of any change.
  room.frame();
  EXPECT_EQ(room.store.get("KEY_CAT3"), 1);
}

TEST(NavigationFrame, ShowsTheBlockerWhileAnySequenceOrFadeRuns) {
  struct Case {
    std::int32_t room, items, fade;
    bool shown;
  };
  // One flag equal to 1 is enough to show the blocker. The flags are compared with 1 and not added
  // up or tested for nonzero, so three 2s hide it.
  const Case cases[] = {{0, 0, 0, false}, {1, 0, 0, true},  {0, 1, 0, true},
                        {0, 0, 1, true},  {2, 2, 2, false}, {1, 1, 1, true}};
  // One room serves all the cases, so the blocker must also disappear again after a case that
  // showed it.
  Room room;
  for (const Case& c : cases) {
    room.move.NoBack_In = c.room;
    room.items.NoBack_In = c.items;
    room.move.NoBack2_In = c.fade;
    room.frame();
    EXPECT_EQ(room.shown("No_Back"), c.shown) << c.room << c.items << c.fade;
  }
}

TEST(NavigationFrame, PlacesTheCoverAndTheControlsAndFollowsTheMusicSwitch) {
  Room room;
  // Moves the controls away first, so the position expected below must come from the frame.
  room.move.LeftRightBack->localPosition = {0, 0, 0};
  room.move.wallNo = "";
  room.frame();
  EXPECT_EQ(room.object("PMove_Go").localPosition, (Vec3{0, 312, 0}));
  EXPECT_EQ(room.move.LeftRightBack->localPosition, (Vec3{-500, -170, 0}));
  room.move.wallNo = "MAE";
  room.frame();
  // The cover's x follows the view, from 0 for the empty name to 2000 for MAE, while its y stays
  // at 312.
  EXPECT_EQ(room.object("PMove_Go").localPosition, (Vec3{2000, 312, 0}));

  room.move.BGMOFF_In = 1;
  room.frame();
  EXPECT_FALSE(room.shown("BGM"));
  room.move.BGMOFF_In = 2;  // neither on nor off: the music stays as it is
  room.frame();
  EXPECT_FALSE(room.shown("BGM"));
  room.move.BGMOFF_In = 0;
  room.frame();
  EXPECT_TRUE(room.shown("BGM"));
}

TEST(NavigationFrame, KeepsTheWalkthroughBetweenItsFirstAndLastPage) {
  struct Case {
    int page;
    bool back, forward;
  };
  Room room;
  for (const Case& c :
       {Case{0, false, true}, Case{walkthrough::kPages - 1, true, false}, Case{7, true, true}}) {
    // The page is set through the picture on show, because the buttons are derived from that
    // picture.
    room.move.Kouryaku_Go->image->picture = room.move.Kouryaku_Sp[static_cast<std::size_t>(c.page)];
    room.frame();
    EXPECT_EQ(room.shown("KouryakuPageButton1_Go"), c.back) << c.page;
    EXPECT_EQ(room.shown("KouryakuPageButton2_Go"), c.forward) << c.page;
  }
}

TEST(NavigationFrame, ShowsThePhotoTabAndTheFirstOpenedPlaceFromTheirFlags) {
  Room room;
  room.frame();
  EXPECT_FALSE(room.shown("Photo_Bt"));
  EXPECT_FALSE(room.shown("T1OPEN_Go"));
  room.set("tama6_In", 1);
  room.frame();
  // tama6_In alone does not bring up the tab; it appears once tama7_In is set as well.
  EXPECT_FALSE(room.shown("Photo_Bt"));
  room.set("tama7_In", 1);
  room.set("t1open", 1);
  room.frame();
  EXPECT_TRUE(room.shown("Photo_Bt"));
  EXPECT_TRUE(room.shown("T1OPEN_Go"));
}

}  // namespace
}  // namespace er::test
