// Every lock the room places, worked through the console on the real GameScene: its controls
// pressed into the answer leave the lock's code in buttonNo.
//
// The lock-open handler bound behind a control may take the code at once when the place's
// own conditions hold; it then clears buttonNo and sets the place's flag, which is the same
// solve seen one step further on.

#include <gtest/gtest.h>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

struct Session {
  std::string view;
  std::vector<std::pair<std::string, int>> presses;  // {control object, times}
  int code;
  int place;                            // the lock-open flag t<place>open of the place it opens
  std::vector<std::string> setup = {};  // what must be true before the controls are shown
};

const std::vector<Session>& sessions() {
  static const std::vector<Session> all = {
      {"OREPASS",
       {{"OREPASS_Wheel1", 1}, {"OREPASS_Wheel2", 3}, {"OREPASS_Wheel3", 3}, {"OREPASS_Wheel4", 1}},
       1,
       1},
      {"DOORPASS",
       {{"DOORPASS_KeyMouse", 1},
        {"DOORPASS_KeyFish", 1},
        {"DOORPASS_KeyCat", 1},
        {"DOORPASS_KeyBird", 1},
        {"DOORPASS_KeyCat", 1},
        {"DOORPASS_KeyFish", 1}},
       6,
       2},
      {"NIKUPASS",
       {{"NIKUPASS_KeyFish", 2}, {"NIKUPASS_KeyMeat", 1}, {"NIKUPASS_KeyFish", 2}},
       5,
       3},
      {"TPASS",
       {{"TPASS_KeyMoon", 1},
        {"TPASS_KeySun", 2},
        {"TPASS_KeyMoon", 1},
        {"TPASS_KeySun", 1},
        {"TPASS_KeyMoon", 1}},
       6,
       4},
      {"OTANAPASS",
       {{"OTANAPASS_Wheel1", 1}, {"OTANAPASS_Wheel2", 6}, {"OTANAPASS_Wheel3", 8}},
       1,
       5},
      {"SARAPASS", {{"SARAPASS_Dial1", 2}, {"SARAPASS_Dial3", 1}, {"SARAPASS_Dial4", 3}}, 1, 6},
      {"DRINKPASS",
       {{"DRINKPASS_Toggle1", 1},
        {"DRINKPASS_Toggle2", 1},
        {"DRINKPASS_Toggle5", 1},
        {"DRINKPASS_Toggle6", 1}},
       1,
       7},
      {"CAPPASS",
       {{"CAPPASS_Cap2", 1},
        {"CAPPASS_Cap1", 1},
        {"CAPPASS_Cap4", 1},
        {"CAPPASS_Cap3", 1},
        {"CAPPASS_Cap2", 1}},
       5,
       8},
      // The photo wheels start on the tree, face 1.
      {"PHOTOPASS",
       {{"PHOTOPASS_Wheel1", 5}, {"PHOTOPASS_Wheel2", 4}, {"PHOTOPASS_Wheel3", 2}},
       1,
       10},
      {"COFIPASS", {{"COFIPASS_Dial1", 3}, {"COFIPASS_Dial2", 1}, {"COFIPASS_Dial3", 2}}, 1, 11},
      {"DENKIPASS",
       {{"DENKIPASS_Key3", 1}, {"DENKIPASS_Key1", 1}, {"DENKIPASS_Key5", 1}, {"DENKIPASS_Key9", 1}},
       4,
       12,
       // The keys lie under the box's cover until the screws are out.
       {"set ItemManager tama4_In 1", "frames 1"}},
      {"OTANAPASS2",
       {{"OTANAPASS2_Key2", 1},
        {"OTANAPASS2_Key1", 1},
        {"OTANAPASS2_Key2", 1},
        {"OTANAPASS2_Key1", 2}},
       5,
       13},
      {"DEKOPASS",
       {{"DEKOPASS_Switch1", 1}, {"DEKOPASS_Switch3", 1}, {"DEKOPASS_Switch5", 1}},
       1,
       14},
      {"NEKOKANPASS",
       {{"NEKOKANPASS_Switch1", 1}, {"NEKOKANPASS_Switch3", 1}, {"NEKOKANPASS_Switch5", 1}},
       1,
       15},
      {"OBPASS",
       {{"OBPASS_Bell2", 1},
        {"OBPASS_Bell3", 1},
        {"OBPASS_Bell1", 1},
        {"OBPASS_Bell4", 1},
        {"OBPASS_Bell1", 1}},
       5,
       16},
      {"LAST", {{"LAST_Wheel1", 2}, {"LAST_Wheel2", 6}, {"LAST_Wheel3", 3}}, 1, 17},
      {"LIGHTPASSUP",
       {{"LIGHTPASSUP_Key1", 1},
        {"LIGHTPASSUP_Key2", 1},
        {"LIGHTPASSUP_Key3", 1},
        {"LIGHTPASSUP_Key4", 1},
        {"LIGHTPASSUP_Key1", 1},
        {"LIGHTPASSUP_Key3", 1}},
       6,
       19},
  };
  return all;
}

TEST(LocksInTheRoom, EachPlacedLockPressedIntoItsAnswerSignalsItsCode) {
  for (const Session& s : sessions()) {
    SCOPED_TRACE(s.view);
    RealGame game;
    game.expect({{"press NewGameButton", "ok"}, {"wait 5.2", "ok"}, {"scene", "\"GameScene\""}});
    for (const std::string& command : s.setup) EXPECT_EQ(game(command), "ok") << command;
    std::vector<std::string> presses;
    for (const auto& [control, times] : s.presses)
      for (int i = 0; i < times; ++i) presses.push_back(control);
    for (std::size_t i = 0; i < presses.size(); ++i) {
      if (i + 1 == presses.size()) {
        EXPECT_NE(game("get ButtonPassManager buttonNo"), std::to_string(s.code));
      }
      // Past the 0.2 s in which a key panel or a flash is still down.
      game.expect({{"press " + presses[i], "ok"}, {"wait 0.25", "ok"}});
    }
    std::string code = game("get ButtonPassManager buttonNo");
    if (code == "0") {
      game.expect({{"wait 1.5", "ok"}});  // the first place's flag comes 1.5 s later
      EXPECT_EQ(game("get MoveManager t" + std::to_string(s.place) + "open"), "1")
          << "buttonNo is 0 but the place did not open";
    } else {
      EXPECT_EQ(code, std::to_string(s.code));
    }
  }
}

// The guards read the real room's flags; the key panels have none. Lock state lives only as
// long as the scene: after a relaunch every lock shows what the scene starts it on.
TEST(LocksInTheRoom, TheRoomsFlagsGuardTheLocksAndNoLockStateOutlivesTheScene) {
  RealGame game;
  game.expect({{"press NewGameButton", "ok"},
               {"wait 5.2", "ok"},
               {"sounds", "[\"TitleManager:GAME\"]"},
               {"set MoveManager t7open 1", "ok"},
               {"press DRINKPASS_Toggle1", "ok"},
               {"shown DRINKPASS_Lamp1", "0"},
               {"set MoveManager t1open 1", "ok"},
               {"press OREPASS_Wheel1", "ok"},
               {"picture OREPASS_Wheel1", "\"locks/iroiro1_w1_sun\""},
               {"sounds", "[]"},
               {"press TPASS_KeyMoon", "ok"},
               {"picture TPASS_Keys", "\"locks/tpass_keys_2\""},
               {"sounds", "[\"ButtonPassManager:push1\"]"},
               {"press OTANAPASS_Wheel1", "ok"},
               {"picture OTANAPASS_Wheel1", "\"locks/otanapass_digit_1\""},
               {"wait 0.5", "ok"},
               {"relaunch", "ok"},
               {"frames 1", "ok"},
               {"press ContinueButton", "ok"},
               {"wait 5.2", "ok"},
               {"scene", "\"GameScene\""},
               {"picture OTANAPASS_Wheel1", "\"locks/otanapass_digit_0\""},
               {"get ButtonPassManager buttonNo", "0"}});
}

}  // namespace
}  // namespace er::test
