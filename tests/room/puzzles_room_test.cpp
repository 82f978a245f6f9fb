// Every place the room opens, solved on the real GameScene through the console by pressing the
// controls a player taps: the unlock sound at once, the open view 0.18 s later, the place's
// flag, and the lock inert afterwards. Solved before the place may open, the lock leaves its
// code pending until the back control clears it.

#include <gtest/gtest.h>

#include "game/navigation/move_manager.hpp"
#include "game/navigation/view_table.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

struct Session {
  std::string view;                                  // where the lock is
  std::vector<std::pair<std::string, int>> presses;  // {control object, times}
  int place;
  std::string openView;
  int code;                                    // what the lock leaves when the place refuses
  std::vector<std::string> setup = {};         // always, before the controls are pressed
  std::vector<std::string> precondition = {};  // what the place needs to open
  bool keyPanel = false;  // a button-pass lock, which has no guard and goes on taking keys
};

std::vector<std::pair<std::string, int>> keys(const std::string& panel,
                                              const std::vector<std::string>& order) {
  std::vector<std::pair<std::string, int>> out;
  for (const std::string& k : order) out.push_back({panel + "_" + k, 1});
  return out;
}

const std::vector<Session>& sessions() {
  static const std::vector<Session> all = {
      {"OREPASS",
       {{"OREPASS_Wheel1", 1}, {"OREPASS_Wheel2", 3}, {"OREPASS_Wheel3", 3}, {"OREPASS_Wheel4", 1}},
       1,
       "USIRO",
       1},
      {"DOORPASS",
       keys("DOORPASS", {"KeyMouse", "KeyFish", "KeyCat", "KeyBird", "KeyCat", "KeyFish"}),
       2,
       "DOOR",
       6,
       {},
       {"set MoveManager t1open 1"},
       true},
      {"NIKUPASS",
       keys("NIKUPASS", {"KeyFish", "KeyFish", "KeyMeat", "KeyFish", "KeyFish"}),
       3,
       "NIKUPASSOPEN",
       5,
       {},
       {},
       true},
      {"TPASS",
       keys("TPASS", {"KeyMoon", "KeySun", "KeySun", "KeyMoon", "KeySun", "KeyMoon"}),
       4,
       "TPASSOPEN",
       6,
       {},
       {"set MoveManager t2open 1"},
       true},
      {"OTANAPASS",
       {{"OTANAPASS_Wheel1", 1}, {"OTANAPASS_Wheel2", 6}, {"OTANAPASS_Wheel3", 8}},
       5,
       "OTANAOPEN",
       1,
       {},
       {"set MoveManager cat1_In 1"}},
      {"SARAPASS",
       {{"SARAPASS_Dial1", 2}, {"SARAPASS_Dial3", 1}, {"SARAPASS_Dial4", 3}},
       6,
       "SARAPASSOPEN",
       1,
       {},
       {"set MoveManager t5open 1"}},
      {"DRINKPASS",
       {{"DRINKPASS_Toggle1", 1},
        {"DRINKPASS_Toggle2", 1},
        {"DRINKPASS_Toggle5", 1},
        {"DRINKPASS_Toggle6", 1}},
       7,
       "DRINKPASSOPEN",
       1},
      {"CAPPASS",
       keys("CAPPASS", {"Cap2", "Cap1", "Cap4", "Cap3", "Cap2"}),
       8,
       "CAPPASSOPEN",
       5,
       {},
       {"set MoveManager t5open 1"}},
      // The tokens are laid slot by slot: dog, cat, mouse from left to right.
      {"PANEL",
       {{"Item_Icon9", 1},
        {"PANEL_Socket1", 1},
        {"Item_Icon8", 1},
        {"PANEL_Socket2", 1},
        {"Item_Icon7", 1},
        {"PANEL_Socket3", 1}},
       9,
       "BERANDATOBIRA",
       0,
       {"set ItemManager haveItem7 1", "set ItemManager haveItem8 1", "set ItemManager haveItem9 1",
        "frames 1"}},
      // The photo wheels start on the tree, face 1.
      {"PHOTOPASS",
       {{"PHOTOPASS_Wheel1", 5}, {"PHOTOPASS_Wheel2", 4}, {"PHOTOPASS_Wheel3", 2}},
       10,
       "PHOTOPASSOPEN",
       1},
      {"COFIPASS",
       {{"COFIPASS_Dial1", 3}, {"COFIPASS_Dial2", 1}, {"COFIPASS_Dial3", 2}},
       11,
       "COFIPASSOPEN",
       1,
       {},
       {"set ItemManager tama3_In 1"}},
      // The keys lie under the box's cover until the screws are out.
      {"DENKIPASS",
       keys("DENKIPASS", {"Key3", "Key1", "Key5", "Key9"}),
       12,
       "DENKIPASSOPEN",
       4,
       {"set ItemManager tama4_In 1", "frames 1"},
       {"set ItemManager haveItem15 1"}},
      {"OTANAPASS2",
       keys("OTANAPASS2", {"Key2", "Key1", "Key2", "Key1", "Key1"}),
       13,
       "OTANAOPEN2",
       5,
       {},
       {},
       true},
      {"DEKOPASS",
       {{"DEKOPASS_Switch1", 1}, {"DEKOPASS_Switch3", 1}, {"DEKOPASS_Switch5", 1}},
       14,
       "DEKOPASSOPEN",
       1},
      {"NEKOKANPASS",
       {{"NEKOKANPASS_Switch1", 1}, {"NEKOKANPASS_Switch3", 1}, {"NEKOKANPASS_Switch5", 1}},
       15,
       "NEKOKANPASSOPEN",
       1,
       {},
       {"set MoveManager cat2_In 1"}},
      {"OBPASS", keys("OBPASS", {"Bell2", "Bell3", "Bell1", "Bell4", "Bell1"}), 16, "OBPASSOPEN",
       5},
      {"LAST",
       {{"LAST_Wheel1", 2}, {"LAST_Wheel2", 6}, {"LAST_Wheel3", 3}},
       17,
       "LASTOPEN",
       1,
       {},
       {"set MoveManager t18open 1"}},
      // The dated coins in the order of their years: 1921, 1946, 1968, 1990.
      {"BOOKPASS",
       {{"Item_Icon10", 1},
        {"BOOKPASS_Recess1", 1},
        {"Item_Icon2", 1},
        {"BOOKPASS_Recess2", 1},
        {"Item_Icon7", 1},
        {"BOOKPASS_Recess3", 1},
        {"Item_Icon9", 1},
        {"BOOKPASS_Recess4", 1}},
       18,
       "BOOKPASSOPEN",
       0,
       {"set ItemManager haveItem2 1", "set ItemManager haveItem17 1",
        "set ItemManager haveItem19 1", "set ItemManager haveItem20 1", "frames 1"}},
      {"LIGHTPASSUP",
       keys("LIGHTPASSUP", {"Key1", "Key2", "Key3", "Key4", "Key1", "Key3"}),
       19,
       "LIGHTPASSOPEN",
       6,
       {},
       {"set MoveManager LightOn_In 1"},
       true},
  };
  return all;
}

Vec3 offsetOf(const std::string& view) {
  return view::offsetOf(view::find(view));
}

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// On the lock's view, with the setup (and the place's precondition when `ready`) done.
void standAtTheLock(RealGame& game, const Session& s, bool ready) {
  game.expect({{"press NewGameButton", "ok"}, {"wait 5.2", "ok"}, {"scene", "\"GameScene\""}});
  for (const std::string& c : s.setup) EXPECT_EQ(game(c), "ok") << c;
  if (ready) {
    for (const std::string& c : s.precondition) EXPECT_EQ(game(c), "ok") << c;
  }
  game.expect(
      {{"set MoveManager wallNo " + quoted(s.view), "ok"}, {"call MoveManager Display", "ok"}});
  game("sounds");
}

std::vector<std::string> pressList(const Session& s) {
  std::vector<std::string> out;
  for (const auto& [control, times] : s.presses)
    for (int i = 0; i < times; ++i) out.push_back(control);
  return out;
}

// Presses all but the last control, past the 0.2 s in which a key or a flash is still down.
void pressAllButTheLast(RealGame& game, const std::vector<std::string>& presses) {
  for (std::size_t i = 0; i + 1 < presses.size(); ++i)
    game.expect({{"press " + presses[i], "ok"}, {"wait 0.25", "ok"}});
}

const Vec3& canvas(RealGame& game) {
  return game.rt().find("RoomCanvas")->localPosition;
}

TEST(PuzzlesInTheRoom, EachPlacedLockPressedIntoItsAnswerOpensItsPlace) {
  for (const Session& s : sessions()) {
    SCOPED_TRACE(s.view);
    RealGame game;
    standAtTheLock(game, s, true);
    const std::string flag = "t" + std::to_string(s.place) + "open";
    const std::vector<std::string> presses = pressList(s);
    pressAllButTheLast(game, presses);
    EXPECT_EQ(game("get MoveManager " + flag), "0");
    EXPECT_EQ(game("get MoveManager wallNo"), quoted(s.view));
    game("sounds");

    EXPECT_EQ(game("press " + presses.back()), "ok");
    EXPECT_NE(game("sounds").find("\"MoveManager:unlock\""), std::string::npos);
    EXPECT_EQ(game("get ButtonPassManager buttonNo"), "0");
    EXPECT_EQ(game("get MoveManager wallNo"), quoted(s.openView));
    game.expect({{"wait 0.17", "ok"}});
    EXPECT_EQ(canvas(game), offsetOf(s.view)) << "the closed view stays for 0.18 s";
    game.expect({{"wait 0.02", "ok"}});
    EXPECT_EQ(canvas(game), offsetOf(s.openView));
    if (s.place == 1) game.expect({{"wait 1.5", "ok"}});  // the cabinet swings open later
    EXPECT_EQ(game("get MoveManager " + flag), "1");

    // Inert: the answer again opens nothing; a lock with a guard does not even turn.
    game("sounds");
    pressAllButTheLast(game, presses);
    game.expect({{"press " + presses.back(), "ok"}, {"wait 0.25", "ok"}});
    const std::string again = game("sounds");
    EXPECT_EQ(again.find("\"MoveManager:unlock\""), std::string::npos) << again;
    if (!s.keyPanel) {
      EXPECT_EQ(again, "[]");
    }
    EXPECT_EQ(game("get MoveManager wallNo"), quoted(s.openView));
  }
}

TEST(PuzzlesInTheRoom, ALockSolvedTooEarlyKeepsItsCodeUntilTheBackControl) {
  for (const Session& s : sessions()) {
    if (s.precondition.empty()) continue;
    SCOPED_TRACE(s.view);
    RealGame game;
    standAtTheLock(game, s, false);
    const std::vector<std::string> presses = pressList(s);
    pressAllButTheLast(game, presses);
    game.expect({{"press " + presses.back(), "ok"}, {"wait 1", "ok"}});
    EXPECT_EQ(game("sounds").find("\"MoveManager:unlock\""), std::string::npos);
    EXPECT_EQ(game("get ButtonPassManager buttonNo"), std::to_string(s.code));
    EXPECT_EQ(game("get MoveManager t" + std::to_string(s.place) + "open"), "0");
    EXPECT_EQ(game("get MoveManager wallNo"), quoted(s.view));
    EXPECT_EQ(canvas(game), offsetOf(s.view));
    game.expect({{"press BackButton", "ok"}, {"get ButtonPassManager buttonNo", "0"}});
  }
}

// The close-up and the can through the controls the screen and the room place.
TEST(PuzzlesInTheRoom, TheKeyIsAssembledAndTheTinLeveredOpenThroughTheirControls) {
  RealGame game;
  game.expect({{"press NewGameButton", "ok"},
               {"wait 5.2", "ok"},
               {"set ItemManager haveItem2 1", "ok"},
               {"set ItemManager haveItem13 1", "ok"},
               {"set ItemManager haveItem14 1", "ok"},
               {"frames 1", "ok"},
               {"press Item_Icon4", "ok"},
               {"press MagnifierButton", "ok"},
               {"picture About_Item", "\"items/about_14\""},
               {"press Item_Icon3", "ok"}});
  game("sounds");
  game.expect({{"press About_Item", "ok"},
               {"sounds", "[\"ItemManager:ItemGet\"]"},
               {"picture About_Item", "\"items/about_59\""},
               {"get ItemManager tama5_In", "1"},
               {"press About_Item_Modori", "ok"},
               {"shown About_Item_Modori", "0"},
               {"press Item_Icon2", "ok"},
               {"press KAN2_Notch", "ok"},
               {"wait 0.1", "ok"},
               {"shown No_Back", "1"},
               {"wait 1.5", "ok"},
               {"get ItemManager tama2_In", "1"},
               {"shown No_Back", "0"},
               {"sounds", "[\"ItemManager:push1\",\"ItemManager:push1\"]"}});
}

TEST(PuzzlesInTheRoom, GameSceneStartsTheRoomAnew) {
  RealGame game;
  game.expect({{"press NewGameButton", "ok"},
               {"wait 5.2", "ok"},
               {"set MoveManager wallNo \"MIGI\"", "ok"},
               {"set MoveManager Droom_In 1", "ok"},
               {"call MoveManager GAMESCENE", "ok"},
               {"frames 1", "ok"},
               {"scene", "\"GameScene\""},
               {"get MoveManager wallNo", "\"USIRO\""},
               {"get MoveManager Droom_In", "0"}});
}

}  // namespace
}  // namespace er::test
