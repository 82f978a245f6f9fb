// The answer to a tap on a control of the room, in the real room: the pressed look over the
// tapped control for a moment, none where the tap moved the player or lay outside the room,
// and the dead click exactly for the controls of a lock whose place cannot open yet.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/room_session.hpp"

namespace er::test {
namespace {

const Tappable& onScreen(RealGame& game, const std::string& object, std::vector<Tappable>& store) {
  store = tappables(game);
  for (const Tappable& t : store)
    if (t.object == object) return t;
  throw std::runtime_error(object + " is not on screen");
}

TEST(PressFeedback, ATappedControlLightsUpOverItsTapAreaForAMoment) {
  RealGame game;
  enterNewRoom(game);
  putOnScreen(game, "OREPASS");
  std::vector<Tappable> store;
  const Tappable& wheel = onScreen(game, "OREPASS_Wheel1", store);
  game.expect({{wheel.tap(), "\"OREPASS_Wheel1\""}, {"shown Press_Go", "1"}});
  // Placed in the window over the view (screen centre 360, 440), centred on the control.
  const int x = static_cast<int>(wheel.x + wheel.w / 2 - 360);
  const int y = static_cast<int>(440 - (wheel.y + wheel.h / 2));
  EXPECT_EQ(game("pos Press_Go"), std::to_string(x) + " " + std::to_string(y) + " 0");
  game.expect({{"wait 0.15", "ok"},
               {"shown Press_Go", "1"},  //
               {"wait 0.1", "ok"},
               {"shown Press_Go", "0"}});
}

// A key pressed and the view left at once, by the back control or by a lock opening: the look
// does not stay over the next view.
TEST(PressFeedback, ThePressedLookGoesWhenTheRoomMovesOn) {
  for (const char* leave : {"back", "another view"}) {
    SCOPED_TRACE(leave);
    RealGame game;
    enterNewRoom(game);
    putOnScreen(game, "DOORPASS");
    game.expect({{"press DOORPASS_KeyCat", "ok"}, {"shown Press_Go", "1"}});
    if (std::string(leave) == "back") {
      game.expect({{"press BackButton", "ok"}, {"shown Press_Go", "0"}});
    } else {
      game.expect({{"set MoveManager wallNo \"SOTO\"", "ok"},
                   {"call MoveManager Display", "ok"},
                   {"frames 1", "ok"},
                   {"shown Press_Go", "0"}});
    }
  }
}

TEST(PressFeedback, NoPressedLookWhereTheTapMovedThePlayerOrLayOutsideTheRoom) {
  struct Case {
    const char* what;
    std::vector<std::string> before;
    const char* view;
    const char* object;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"a close-up opens", {}, "USIRO", "USIRO_Counter1", "0"},
      {"a slot of the item bar", {}, "USIRO", "Item_Icon1", "0"},
      {"a turn control", {}, "USIRO", "TurnLeftButton", "0"},
      // Past the grille the counter no longer opens: the tap landed, nothing else happens.
      {"a close-up that stays shut", {"set MoveManager t9open 1"}, "USIRO", "USIRO_Counter1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RealGame game;
    enterNewRoom(game);
    for (const std::string& command : c.before) game(command);
    putOnScreen(game, c.view);
    std::vector<Tappable> store;
    game(onScreen(game, c.object, store).tap());
    EXPECT_EQ(game("shown Press_Go"), c.shown);
  }
}

// Each press of one control of a lock, with the room's flags set first: whether the dead
// click sounds, on the feedback's own source only.
TEST(PressFeedback, TheDeadClickSoundsExactlyWhereTheLocksPlaceCannotOpenYet) {
  struct Case {
    const char* what;
    std::vector<std::string> flags;
    const char* view;
    const char* control;
    bool dead;
  };
  const std::vector<Case> cases = {
      {"the storeroom keypad before the wall cabinet", {}, "DOORPASS", "DOORPASS_KeyCat", true},
      {"the storeroom keypad after it",
       {"MoveManager t1open"},
       "DOORPASS",
       "DOORPASS_KeyCat",
       false},
      {"the cupboard's wheels before Tora", {}, "OTANAPASS", "OTANAPASS_Wheel1", true},
      {"the cupboard's wheels after her",
       {"MoveManager cat1_In"},
       "OTANAPASS",
       "OTANAPASS_Wheel1",
       false},
      {"the lantern lock before the light", {}, "LIGHTPASSUP", "LIGHTPASSUP_Key1", true},
      {"the lantern lock with the light on",
       {"MoveManager LightOn_In"},
       "LIGHTPASSUP",
       "LIGHTPASSUP_Key1",
       false},
      {"the electric box without its card",
       {"ItemManager tama4_In"},
       "DENKIPASS",
       "DENKIPASS_Key1",
       true},
      {"the electric box with it",
       {"ItemManager tama4_In", "ItemManager haveItem15"},
       "DENKIPASS",
       "DENKIPASS_Key1",
       false},
      {"the pantry chest, free from the start", {}, "NIKUPASS", "NIKUPASS_KeyFish", false},
      {"the wall cabinet, free from the start", {}, "OREPASS", "OREPASS_Wheel1", false},
      {"an open place's lock", {"MoveManager t5open"}, "OTANAPASS", "OTANAPASS_Wheel1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RealGame game;
    enterNewRoom(game);
    for (const std::string& flag : c.flags) ASSERT_EQ(game("set " + flag + " 1"), "ok");
    putOnScreen(game, c.view);
    game("sounds");
    ASSERT_EQ(game("press " + std::string(c.control)), "ok");
    EXPECT_EQ(soundsOf(game, "PressFeedback"),
              c.dead ? std::vector<std::string>{"dead_click"} : std::vector<std::string>{});
  }
}

// The keypad's code typed before the wall cabinet opens: dead at every key, nothing opens;
// typed after: the room's unlock sound, and nothing of the feedback's.
TEST(PressFeedback, ARightCodeIsAnsweredByTheUnlockAloneASwitchedOffOneByDeadClicks) {
  const char* keys[] = {"DOORPASS_KeyMouse", "DOORPASS_KeyFish", "DOORPASS_KeyCat",
                        "DOORPASS_KeyBird",  "DOORPASS_KeyCat",  "DOORPASS_KeyFish"};
  for (bool cabinetOpen : {false, true}) {
    SCOPED_TRACE(cabinetOpen ? "cabinet open" : "cabinet shut");
    RealGame game;
    enterNewRoom(game);
    if (cabinetOpen) game("set MoveManager t1open 1");
    putOnScreen(game, "DOORPASS");
    game("sounds");
    std::vector<std::string> feedback, unlocks;
    for (const char* key : keys) {
      game("press " + std::string(key));
      const nlohmann::json heard = nlohmann::json::parse(game("sounds"));
      for (const nlohmann::json& s : heard) {
        const std::string entry = s.get<std::string>();
        if (entry.rfind("PressFeedback:", 0) == 0) feedback.push_back(entry);
        if (entry == "MoveManager:unlock") unlocks.push_back(entry);
      }
      game("wait 0.25");  // the key comes back up
    }
    EXPECT_EQ(feedback, cabinetOpen ? std::vector<std::string>{}
                                    : std::vector<std::string>(6, "PressFeedback:dead_click"));
    EXPECT_EQ(unlocks.size(), cabinetOpen ? 1u : 0u);
    EXPECT_EQ(game("get MoveManager t2open"), cabinetOpen ? "1" : "0");
  }
}

}  // namespace
}  // namespace er::test
