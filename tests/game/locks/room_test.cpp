// Every lock the room places, worked through the console on the real GameScene: its controls
// pressed into the answer leave the lock's code in buttonNo.
//
// The lock-open handler bound behind a control may take the code at once when the place's
// own conditions hold; it then clears buttonNo and sets the place's flag, which is the same
// solve seen one step further on.

#include <gtest/gtest.h>

#include "tests/support/fixture.hpp"
#include "tests/support/lock_answers.hpp"

namespace er::test {
namespace {

// The room's answers (tests/support/lock_answers.cpp) without the places' own conditions:
// a lock whose place refuses keeps its code. The coin boards write no code.
TEST(LocksInTheRoom, EachPlacedLockPressedIntoItsAnswerSignalsItsCode) {
  for (const LockAnswer& s : lockAnswers()) {
    if (s.code == 0) continue;
    SCOPED_TRACE(s.view);
    RealGame game;
    game.expect({{"press NewGameButton", "ok"}, {"wait 5.2", "ok"}, {"scene", "\"GameScene\""}});
    for (const std::string& command : s.setup) EXPECT_EQ(game(command), "ok") << command;
    const std::vector<std::string> presses = pressList(s);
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
