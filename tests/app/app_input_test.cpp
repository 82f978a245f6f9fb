// The one app surface on the real room: adverts take taps and the back control before the
// game, and the back control is a tap on the room's back control through the hit test.

#include <gtest/gtest.h>

#include "tests/support/fixture.hpp"

namespace er {
namespace {

// The real game in the room, on the back wall.
class AppInput : public ::testing::Test {
 protected:
  AppInput() {
    game("ad-network nofill");
    game("call TitleManager PushNewGame");
    game("wait 7");
  }
  test::RealGame game;
};

TEST_F(AppInput, BackKeyTapsTheBackControlUnlessItIsCovered) {
  ASSERT_EQ(game("scene"), "\"GameScene\"");
  ASSERT_EQ(game("get MoveManager wallNo"), "\"USIRO\"");
  EXPECT_TRUE(game.app.back().took());
  EXPECT_EQ(game("get MoveManager wallNo"), "\"MAE\"");

  // A fade covers the back control with its blocker: the key does nothing.
  game("set MoveManager NoBack2_In 1");
  game("frames 1");
  ASSERT_EQ(game("shown No_Back"), "1");
  EXPECT_FALSE(game.app.back().took());
  EXPECT_EQ(game("get MoveManager wallNo"), "\"MAE\"");
}

TEST_F(AppInput, AShowingAdvertTakesTapsAndTheBackKeyBeforeTheGame) {
  AdNetwork& ads = game.app.ads();
  ads.setFill(AdFill::Fill);
  AdNetwork::Handle h = ads.createInterstitial("test", "Test");
  ads.load(h, {});
  game("wait 0.5");
  ads.show(h);
  ASSERT_EQ(game("get MoveManager wallNo"), "\"USIRO\"");
  game.app.tap({50, 440});  // the turn control under the advert
  EXPECT_EQ(game("get MoveManager wallNo"), "\"USIRO\"");
  EXPECT_TRUE(game.app.back().took());
  EXPECT_EQ(game("get MoveManager wallNo"), "\"USIRO\"") << "back closed the advert only";
  game.app.tap({50, 440});
  EXPECT_EQ(game("get MoveManager wallNo"), "\"MIGI\"");
}
}  // namespace
}  // namespace er
