// The light, a cat and the front door in the real room, driven through the console with taps
// on what the screen shows: the sessions a player or a tool would run.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

// The room's first frame takes the loading cover away.
void newGame(RealGame& game) {
  game.expect({{"call TitleManager PushNewGame", "ok"},
               {"wait 5", "ok"},
               {"scene", "\"GameScene\""},
               {"frames 1", "ok"}});
}

void continueGame(RealGame& game) {
  game.expect({{"relaunch", "ok"},
               {"call TitleManager PushLoadGame", "ok"},
               {"wait 5", "ok"},
               {"scene", "\"GameScene\""}});
}

void showView(RealGame& game, const std::string& view) {
  game.expect(
      {{"set MoveManager wallNo \"" + view + "\"", "ok"}, {"call MoveManager Display", "ok"}});
}

// The lantern lit on the balcony once a second, for `seconds` seconds (-1: none lit).
std::vector<int> lanterns(RealGame& game, int seconds) {
  std::vector<int> seen;
  for (int s = 0; s < seconds; ++s) {
    if (s > 0) game("wait 1");
    int lit = -1;
    for (int i = 1; i <= 4; ++i)
      if (game("shown SOTO_Lantern" + std::to_string(i)) == "1") lit = lit == -1 ? i - 1 : -2;
    seen.push_back(lit);
  }
  return seen;
}

const std::vector<int> kTwoCycles = {0, 1, 2, 3, 0, 2, -1, 0, 1, 2, 3, 0, 2, -1};

TEST(EventsRoom, TheSwitchStartsTheLanternsAndTheyBlinkOnAfterARelaunch) {
  RealGame game;
  newGame(game);
  showView(game, "PHOTOPASSOPEN");
  game.expect({{"tap 360 410", "\"PHOTOPASSOPEN_Switch\""},
               // The lit switch swallows a second tap: one light show only.
               {"tap 360 410", "\"PHOTOPASSOPEN_LightOn\""},
               {"sounds", "[\"TitleManager:GAME\",\"MoveManager:push1\"]"},
               {"get MoveManager NoBack_In", "1"},
               {"wait 1.26", "ok"},
               {"get MoveManager wallNo", "\"SOTO\""},
               {"wait 1.74", "ok"},
               {"get MoveManager NoBack_In", "0"}});
  EXPECT_EQ(lanterns(game, 14), kTwoCycles);
  // On the balcony each lantern chimes as it lights, on the room's own sound source: red,
  // yellow, green, blue, red, green, then the dark second, twice. The managers stay silent.
  std::string chimes;
  for (int round = 0; round < 2; ++round)
    for (int lantern : {1, 2, 3, 4, 1, 3})
      chimes += std::string(chimes.empty() ? "" : ",") + "\"MomentSounds:lantern_" +
                std::to_string(lantern) + "\"";
  game.expect({{"sounds", "[" + chimes + "]"}});

  continueGame(game);
  game.expect({{"shown PHOTOPASSOPEN_LightOn", "1"}, {"get MoveManager NoBack_In", "0"}});
  EXPECT_EQ(lanterns(game, 14), kTwoCycles);
  game.expect({{"sounds", "[\"TitleManager:GAME\"]"}});
}

TEST(EventsRoom, TheMilkBringsToraAndARelaunchDuringHerArrivalShowsHerAtOnce) {
  RealGame game;
  newGame(game);
  showView(game, "ESA3");
  // Nothing selected: the saucer takes the tap and nothing happens.
  game.expect({{"tap 340 510", "\"ESA3_Saucer\""},
               {"get MoveManager cat1_In", "0"},
               {"set ItemManager haveItem6 1", "ok"},
               {"frames 1", "ok"},
               {"tap 217 979", "\"Item_Icon6\""},
               {"tap 340 510", "\"ESA3_Saucer\""},
               {"get MoveManager cat1_In", "1"},
               {"get MoveManager NoBack_In", "1"},
               {"shown Cat1_Food", "1"},
               {"wait 2.26", "ok"},
               {"get MoveManager wallNo", "\"JU\""},
               {"shown JU_Tora", "0"},
               {"store KEY_CAT1", "1"}});
  continueGame(game);
  game.expect({{"get MoveManager wallNo", "\"USIRO\""}, {"get MoveManager NoBack_In", "0"}});
  auto cat = nlohmann::json::parse(game("get MoveManager Cat1_Go"));
  ASSERT_GE(cat.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(game("shown " + cat[i].get<std::string>()), "1") << i;
}

TEST(EventsRoom, TheExitKeyUnlocksTheDoorTheNextTapOpensItAndTheEndingRunsToTheEndScreen) {
  RealGame game;
  newGame(game);
  game.expect({{"set ItemManager haveItem21 1", "ok"},
               {"frames 1", "ok"},
               {"tap 175 443", "\"USIRO_FrontDoor\""},
               {"get MoveManager wallNo", "\"DOOR2\""},
               // Without the key selected the door stays shut.
               {"tap 360 375", "\"DOOR2_Door\""},
               {"get MoveManager door", "0"},
               {"tap 217 904", "\"Item_Icon1\""},
               {"sounds", "[\"TitleManager:GAME\"]"},
               {"tap 360 375", "\"DOOR2_Door\""},
               {"sounds", "[\"MoveManager:lastunlock\"]"},
               {"get MoveManager door", "1"},
               {"get ItemManager item_Flame_Set", "0"},
               {"get ItemManager haveItem21", "1"},
               {"shown Clear_fadeout", "0"}});
  EXPECT_NE(game("ads").find("AdMobBanner"), std::string::npos);
  game.expect({{"tap 360 375", "\"DOOR2_Door\""},
               {"shown Clear_fadeout", "1"},
               // The room can no longer be played.
               {"tap 360 375", "\"Clear_fadeout\""},
               {"wait 4.49", "ok"},
               {"shown Clear_fadein", "0"},
               {"wait 0.01", "ok"},
               {"shown Clear_fadein", "1"},
               {"pos Title_Clear", "500 0 0"},
               {"wait 3.99", "ok"},
               {"shown Congratulation", "0"},
               {"wait 0.01", "ok"},
               {"shown Congratulation", "1"},
               {"wait 1.99", "ok"},
               {"shown OPENURL_Gamen", "0"},
               {"wait 0.01", "ok"},
               {"shown OPENURL_Gamen", "1"},
               {"tap 360 1015", "\"EndRate\""},
               {"urls", "[\"https://example.com/cat-cabin/store\"]"},
               {"tap 360 875", "\"EndBackToTitle\""},
               {"scene", "\"TitleScene\""},
               {"get TitleManager Date2", "1"}});
  // The banner is gone for good, even back on the title.
  EXPECT_EQ(game("ads").find("AdMobBanner"), std::string::npos);

  // Continuing: the door is locked again and the key still in the bar.
  game.expect({{"call TitleManager PushLoadGame", "ok"},
               {"wait 5", "ok"},
               {"get MoveManager door", "0"},
               {"get ItemManager haveItem21", "1"},
               {"shown Clear_fadeout", "0"}});
}

}  // namespace
}  // namespace er::test
