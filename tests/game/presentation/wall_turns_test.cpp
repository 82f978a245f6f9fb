// The turn controls of the walls and the back control's look, in the real room: every wall
// turns to its neighbours as the room lies, no other view has a turn control (a cat's view
// and a feeding spot keep the player until the cat is there), the controls refuse taps
// while a sequence or a fade runs, and the back control shows how it moves the player.

#include <gtest/gtest.h>

#include <set>

#include "game/navigation/view_table.hpp"
#include "tests/support/room_session.hpp"

namespace er::test {
namespace {

std::vector<Tappable> turnControls(RealGame& game) {
  std::vector<Tappable> out;
  for (const Tappable& t : tappables(game))
    if (t.binds("WallTurns.")) out.push_back(t);
  return out;
}

const Tappable* find(const std::vector<Tappable>& list, const std::string& handler) {
  for (const Tappable& t : list)
    if (t.binds(handler)) return &t;
  return nullptr;
}

// Seen from above with MAE north: facing MAE, HIDARI is on the left and MIGI on the right;
// facing USIRO, MIGI is on the left and HIDARI on the right.
TEST(WallTurns, EachWallTurnsToTheWallOnThatSide) {
  struct Case {
    const char* wall;
    const char* left;
    const char* right;
  };
  const Case cases[] = {{"USIRO", "MIGI", "HIDARI"},
                        {"MAE", "HIDARI", "MIGI"},
                        {"HIDARI", "USIRO", "MAE"},
                        {"MIGI", "MAE", "USIRO"}};
  RealGame game;
  enterNewRoom(game);
  for (const Case& c : cases) {
    for (auto [handler, to] : {std::pair{"TurnLeft", c.left}, std::pair{"TurnRight", c.right}}) {
      SCOPED_TRACE(std::string(c.wall) + " " + handler);
      putOnScreen(game, c.wall);
      const std::vector<Tappable> turns = turnControls(game);
      ASSERT_EQ(turns.size(), 2u);
      const Tappable* control = find(turns, handler);
      ASSERT_TRUE(control);
      EXPECT_GE(control->w, 80);
      EXPECT_GE(control->h, 80);
      game(control->tap());
      EXPECT_EQ(game("get MoveManager wallNo"), "\"" + std::string(to) + "\"");
    }
  }
}

TEST(WallTurns, NoViewButTheWallsHasTurnControls) {
  RealGame game;
  enterNewRoom(game);
  const std::set<std::string> walls = {"USIRO", "MAE", "HIDARI", "MIGI"};
  for (view::ViewId v = 0; v < view::kViewCount; ++v) {
    if (view::isPlaceholder(v)) continue;
    const std::string name(view::nameOf(v));
    putOnScreen(game, name);
    EXPECT_EQ(turnControls(game).size(), walls.count(name) ? 2u : 0u) << name;
  }
}

// The wall cabinet's last wheel names the back wall at once and shows it 0.18 s later; its
// opening then blocks the back control for 1.5 s.
TEST(WallTurns, AWallNamedButNotYetShownHasNoTurnControls) {
  RealGame game;
  enterNewRoom(game);
  putOnScreen(game, "OREPASS");
  for (const char* wheel : {"1", "2", "2", "2", "3", "3", "3"})
    game("press OREPASS_Wheel" + std::string(wheel));
  game.expect({{"press OREPASS_Wheel4", "ok"},
               {"get MoveManager wallNo", "\"USIRO\""},
               {"shown TurnLeftButton", "0"},
               {"wait 0.2", "ok"},
               {"shown TurnLeftButton", "1"},
               {"picture BackButton", "\"ui/back_turn_round\""}});
  EXPECT_TRUE(turnControls(game).empty());
  game("wait 1.5");
  EXPECT_EQ(turnControls(game).size(), 2u);
}

// While the back control is blocked the turn controls show greyed and swallow taps: the
// cabinet's opening (1.5 s) and a transition fade.
TEST(WallTurns, TheyRefuseTapsWhileTheBackControlIsBlocked) {
  RealGame game;
  enterNewRoom(game);
  putOnScreen(game, "USIRO");
  const std::string left = find(turnControls(game), "TurnLeft")->tap();
  for (const char* blocker : {"set MoveManager NoBack_In 1", "set ItemManager NoBack_In 1",
                              "call MoveManager AAAFADE_0"}) {
    SCOPED_TRACE(blocker);
    putOnScreen(game, "USIRO");
    game(blocker);
    game("frames 1");
    EXPECT_EQ(game("shown TurnLeftButton"), "1");
    EXPECT_TRUE(turnControls(game).empty());
    EXPECT_EQ(game(left), "null");
    EXPECT_EQ(game("get MoveManager wallNo"), "\"USIRO\"");
    game("set MoveManager NoBack_In 0");
    game("set ItemManager NoBack_In 0");
    game("wait 1");
    EXPECT_EQ(turnControls(game).size(), 2u);
  }
}

TEST(WallTurns, TheBackControlShowsWhereItLeads) {
  const std::pair<const char*, const char*> cases[] = {
      {"USIRO", "ui/back_turn_round"},
      {"MAE", "ui/back_turn_round"},
      {"HIDARI", "ui/back_turn_right"},
      {"MIGI", "ui/back_turn_left"},
      {"DROOM3", "ui/back_turn_round"},
      {"DROOM4", "ui/back_turn_round"},
      {"OTANA", "ui/back"},
      {"JU", "ui/back"},
      {"KOBEYA", "ui/back"},
      {"SOTO", "ui/back"},
  };
  RealGame game;
  enterNewRoom(game);
  for (auto [view, picture] : cases) {
    putOnScreen(game, view);
    EXPECT_EQ(game("picture BackButton"), "\"" + std::string(picture) + "\"") << view;
  }
  // A tap that moves the player changes the look before the next frame.
  putOnScreen(game, "USIRO");
  game(find(turnControls(game), "TurnLeft")->tap());
  EXPECT_EQ(game("picture BackButton"), "\"ui/back_turn_left\"");
}

}  // namespace
}  // namespace er::test
