// The next press on each kind of lock in the real room, from the state the lock shows: the
// first wheel still wrong, a free wheel once the answer is set, the first lamp wrong, the
// key that restarts a sequence after a wrong one, a wrong coin taken back first.

#include <gtest/gtest.h>

#include "engine/scene_object.hpp"
#include "game/hints/advice.hpp"
#include "game/hints/goals.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

// Brings a real game to a lock in a chosen state and checks which object the advice names next. A
// case's saved record decides what is already open or held, its commands then work the lock as a
// player would, and adviseFor is asked about one goal. The advice has to come from what the lock
// shows at that moment, so the commands and their waits matter as much as the record. The goal
// table is read once and shared, while each case gets a game of its own.
struct Case {
  const char* what;
  StoreSnapshot record;
  const char* view;
  std::vector<std::string> commands;  // what the player did there
  const char* goal;
  const char* next;  // the object to tap next, or "wait"
};

TEST(LockMoves, TheNextPressComesFromTheLocksState) {
  std::vector<std::string> errors;
  const std::optional<hint::GoalTable> goals =
      hint::loadGoals(assetsDir() + "/" + std::string(hint::kGoalsFile), errors);
  ASSERT_TRUE(goals);
  const StoreSnapshot started = {{"KEY_DATE2", 1}};
  // Builds a record from a copy of started, so the keys one case adds don't reach another. A key
  // given here replaces one of the same name.
  auto with = [&](std::initializer_list<std::pair<const char*, std::int32_t>> keys) {
    StoreSnapshot r = started;
    for (auto [k, v] : keys) r[k] = v;
    return r;
  };
  // The number of presses is what sets a wheel. In the second case wheels 1, 2 and 3 get 1, 3 and
  // 3 presses, which leaves wheel 4 as the first wrong one. In the third they get 1, 6 and 8, and
  // cat1_In is set only afterwards, so the digits already stand when the flag arrives. For the
  // keys, "wait 0.25" lets a pressed key come up again; without it the expected advice is "wait".
  const Case cases[] = {
      {"a wheel turned right, the next one",
       started,
       "OREPASS",
       {"press OREPASS_Wheel1"},
       "wall-cabinet",
       "OREPASS_Wheel2"},
      {"three wheels right, the last one",
       started,
       "OREPASS",
       {"press OREPASS_Wheel1", "press OREPASS_Wheel2", "press OREPASS_Wheel2",
        "press OREPASS_Wheel2", "press OREPASS_Wheel3", "press OREPASS_Wheel3",
        "press OREPASS_Wheel3"},
       "wall-cabinet",
       "OREPASS_Wheel4"},
      {"the tag's digits set before Tora came: the free wheel checks them at once",
       started,
       "OTANAPASS",
       {"press OTANAPASS_Wheel1", "press OTANAPASS_Wheel2", "press OTANAPASS_Wheel2",
        "press OTANAPASS_Wheel2", "press OTANAPASS_Wheel2", "press OTANAPASS_Wheel2",
        "press OTANAPASS_Wheel2", "press OTANAPASS_Wheel3", "press OTANAPASS_Wheel3",
        "press OTANAPASS_Wheel3", "press OTANAPASS_Wheel3", "press OTANAPASS_Wheel3",
        "press OTANAPASS_Wheel3", "press OTANAPASS_Wheel3", "press OTANAPASS_Wheel3",
        "set MoveManager cat1_In 1"},
       "cupboard-top",
       "OTANAPASS_Wheel4"},
      {"a lamp lit that must stay dark",
       with({{"KEY_T5OPEN", 1}}),
       "DRINKPASS",
       {"press DRINKPASS_Toggle1", "press DRINKPASS_Toggle2", "press DRINKPASS_Toggle3"},
       "mini-bar",
       "DRINKPASS_Toggle3"},
      {"the first key of the code",
       with({{"KEY_T1OPEN", 1}}),
       "DOORPASS",
       {},
       "storeroom-door",
       "DOORPASS_KeyMouse"},
      {"a key still down",
       with({{"KEY_T1OPEN", 1}}),
       "DOORPASS",
       {"press DOORPASS_KeyMouse"},
       "storeroom-door",
       "wait"},
      {"the right key after the first",
       with({{"KEY_T1OPEN", 1}}),
       "DOORPASS",
       {"press DOORPASS_KeyMouse", "wait 0.25"},
       "storeroom-door",
       "DOORPASS_KeyFish"},
      {"a wrong key: the code starts again",
       with({{"KEY_T1OPEN", 1}}),
       "DOORPASS",
       {"press DOORPASS_KeyMouse", "wait 0.25", "press DOORPASS_KeyBird", "wait 0.25"},
       "storeroom-door",
       "DOORPASS_KeyMouse"},
      {"a cap flashed right, the next one",
       with({{"KEY_T5OPEN", 1}}),
       "CAPPASS",
       {"press CAPPASS_Cap2", "wait 0.25"},
       "cap-box",
       "CAPPASS_Cap1"},
      {"a token to lay: its slot first",
       with({{"KEY_HAVEITEM7", 1}, {"KEY_HAVEITEM8", 1}, {"KEY_HAVEITEM9", 1}, {"KEY_T6OPEN", 1}}),
       "PANEL",
       {},
       "balcony-grille",
       "Item_Icon9"},
      {"the token's slot selected: its socket",
       with({{"KEY_HAVEITEM7", 1}, {"KEY_HAVEITEM8", 1}, {"KEY_HAVEITEM9", 1}, {"KEY_T6OPEN", 1}}),
       "PANEL",
       {"press Item_Icon9"},
       "balcony-grille",
       "PANEL_Socket1"},
      {"a wrong token in the socket: taken back first",
       with({{"KEY_HAVEITEM7", 1}, {"KEY_HAVEITEM8", 1}, {"KEY_HAVEITEM9", 1}, {"KEY_T6OPEN", 1}}),
       "PANEL",
       {"press Item_Icon7", "press PANEL_Socket1", "frames 1"},
       "balcony-grille",
       "PANEL_Socket1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RealGame game(c.record);
    // The order matters: the saved game is loaded and given time to start before the view is
    // chosen, since wallNo belongs to the running room. Setting wallNo alone is followed by
    // Display and one frame, so that the view is in place before the first press.
    game.expect({{"call TitleManager PushLoadGame", "ok"},
                 {"wait 6", "ok"},
                 {std::string("set MoveManager wallNo \"") + c.view + "\"", "ok"},
                 {"call MoveManager Display", "ok"},
                 {"frames 1", "ok"}});
    // rfind with position 0 matches only at the very start, so a reply counts when it begins with
    // "ok", whatever follows. A refused command stops the test, because the lock would then not be
    // in the state the case describes.
    for (const std::string& command : c.commands)
      ASSERT_NE(game(command).rfind("ok", 0), std::string::npos) << command;
    // The result of find is dereferenced unchecked, so a case's goal has to be an id of the room's
    // own table.
    const hint::Advice a = hint::adviseFor(game.rt(), *goals, *goals->find(c.goal));
    // A wait outranks a next object. With neither, the text "nothing" takes the name's place, so a
    // mismatch reads clearly and no null object is touched.
    EXPECT_EQ(a.wait ? "wait" : a.next ? a.next->name : "nothing", std::string(c.next));
  }
}

}  // namespace
}  // namespace er::test
