// Every place the room opens, solved on the real GameScene through the console by pressing the
// controls a player taps: the unlock sound at once, the open view 0.18 s later, the place's
// flag, and the lock inert afterwards. Solved before the place may open, the lock leaves its
// code pending until the back control clears it.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/navigation/lock_open.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/navigation/view_table.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/lock_answers.hpp"

namespace er::test {
namespace {

Vec3 offsetOf(const std::string& view) {
  return view::offsetOf(view::find(view));
}

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// On the lock's view, with the setup (and the place's precondition when `ready`) done.
void standAtTheLock(RealGame& game, const LockAnswer& s, bool ready) {
  game.expect({{"press NewGameButton", "ok"}, {"wait 5.2", "ok"}, {"scene", "\"GameScene\""}});
  for (const std::string& c : s.setup) EXPECT_EQ(game(c), "ok") << c;
  if (ready) {
    for (const std::string& c : s.precondition) EXPECT_EQ(game(c), "ok") << c;
  }
  game.expect(
      {{"set MoveManager wallNo " + quoted(s.view), "ok"}, {"call MoveManager Display", "ok"}});
  game("sounds");
}

// Presses all but the last control, past the 0.2 s in which a key or a flash is still down.
void pressAllButTheLast(RealGame& game, const std::vector<std::string>& presses) {
  for (std::size_t i = 0; i + 1 < presses.size(); ++i)
    game.expect({{"press " + presses[i], "ok"}, {"wait 0.25", "ok"}});
}

const Vec3& canvas(RealGame& game) {
  return game.rt().find("RoomCanvas")->localPosition;
}

// Every place of the lock-open table has its answer in the room's list, once.
TEST(PuzzlesInTheRoom, EveryPlaceHasItsAnswer) {
  std::vector<int> places, answered;
  for (const unlock::Row& r : unlock::kRows) places.push_back(r.place);
  for (const LockAnswer& a : lockAnswers()) answered.push_back(a.place);
  std::sort(places.begin(), places.end());
  std::sort(answered.begin(), answered.end());
  EXPECT_EQ(answered, places) << "tests/support/lock_answers.cpp lists the room's answers";
}

TEST(PuzzlesInTheRoom, EachPlacedLockPressedIntoItsAnswerOpensItsPlace) {
  for (const LockAnswer& s : lockAnswers()) {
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
  for (const LockAnswer& s : lockAnswers()) {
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
