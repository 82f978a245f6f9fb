// The room's silent moments given sounds of their own, in the real room: each cat as it
// arrives (and not when the player comes back to it), each card as it opens, the front door
// and the ending; a game continued with everything done starts quiet.

#include <gtest/gtest.h>

#include "tests/support/room_session.hpp"

namespace er::test {
namespace {

std::vector<std::string> moments(RealGame& game) {
  return soundsOf(game, "MomentSounds");
}

TEST(MomentSounds, EachCatIsHeardOnceAsItArrives) {
  struct Case {
    const char* spot;
    const char* food;  // the slot selected
    const char* held;  // the item the cat's guard wants held, or ""
    const char* control;
    const char* place;
    const char* clip;
  };
  const Case cases[] = {
      {"ESA3", "6", "", "ESA3_Saucer", "JU", "cat_tora"},
      {"ESA1", "6", "haveItem16", "ESA1_Bowl", "BA", "cat_panda"},
      {"ESA2", "8", "haveItem18", "ESA2_Plate", "LAST", "cat_mochi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    RealGame game;
    enterNewRoom(game);
    if (*c.held) game("set ItemManager " + std::string(c.held) + " 1");
    game("set ItemManager item_Flame_Set " + std::string(c.food));
    putOnScreen(game, c.spot);
    game("sounds");
    game.expect({{"press " + std::string(c.control), "ok"}, {"wait 4", "ok"}});
    // The second fade brings the cat 0.26 s after it starts, 4 s after the food went down.
    EXPECT_TRUE(moments(game).empty());
    game.expect({{"wait 1", "ok"}, {"get MoveManager wallNo", "\"" + std::string(c.place) + "\""}});
    EXPECT_EQ(moments(game), std::vector<std::string>{c.clip});
    // Back to the cat later: it is already there.
    putOnScreen(game, "USIRO");
    putOnScreen(game, c.place);
    game("frames 2");
    EXPECT_TRUE(moments(game).empty());
  }
}

TEST(MomentSounds, EveryCardOpensWithARustleEachTime) {
  RealGame game;
  enterNewRoom(game);
  for (int card = 1; card <= 4; ++card) {
    const std::string folded = "ORE" + std::to_string(card);
    for (int time = 0; time < 2; ++time) {
      putOnScreen(game, folded);
      game("sounds");
      game.expect({{"press " + folded + "_Card", "ok"}, {"frames 1", "ok"}});
      EXPECT_EQ(moments(game), std::vector<std::string>{"card_open"}) << folded;
    }
  }
}

// The key turns with the room's own sound; the door opening and the game-clear picture
// coming in have theirs.
TEST(MomentSounds, TheFrontDoorOpensAndTheEndingPlays) {
  RealGame game;
  enterNewRoom(game);
  game.expect({{"set ItemManager haveItem21 1", "ok"}, {"set ItemManager item_Flame_Set 1", "ok"}});
  putOnScreen(game, "DOOR2");
  game("sounds");
  game.expect({{"press DOOR2_Door", "ok"},
               {"frames 1", "ok"},
               {"sounds", "[\"MoveManager:lastunlock\"]"},
               {"press DOOR2_Door", "ok"},
               {"frames 1", "ok"},
               {"sounds", "[\"MomentSounds:front_door_open\"]"},
               {"wait 4.4", "ok"},
               {"sounds", "[]"},
               {"wait 0.2", "ok"},
               {"sounds", "[\"MomentSounds:ending_sting\"]"},
               {"wait 10", "ok"},
               {"sounds", "[]"}});
}

// The cats of a continued game are home before the player reaches them: no cat is heard.
TEST(MomentSounds, TheCatsOfAContinuedGameAreHomeAlready) {
  StoreSnapshot home;
  for (const char* key : {"KEY_DATE2", "KEY_CAT1", "KEY_CAT2", "KEY_CAT3"}) home[key] = 1;
  RealGame game(home);
  game.expect({{"call TitleManager PushLoadGame", "ok"}, {"wait 5", "ok"}, {"frames 30", "ok"}});
  for (auto [place, cat] :
       {std::pair{"JU", "JU_Tora"}, std::pair{"BA", "Cat2_BA"}, std::pair{"LAST", "Cat3_LAST"}}) {
    putOnScreen(game, place);
    game("frames 2");
    EXPECT_EQ(game("shown " + std::string(cat)), "1") << place;
  }
  EXPECT_TRUE(moments(game).empty());
}

}  // namespace
}  // namespace er::test
