// The room on the real GameScene, driven through the console as a player or a tool would:
// the generated scene file, its bindings, and the room's main paths end to end.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

// Checks the room from outside, in two ways. Three tests run the scene generator or the game
// binary as a separate process and judge it by exit status or output. The rest start a RealGame,
// call enterRoom to begin a new game and reach GameScene, then compare objects or console replies
// with what is expected. Commands in an expect list build on one another, so their order matters:
// state is set, time or frames pass, and the result is read.
void enterRoom(RealGame& game) {
  game.expect(
      {{"call TitleManager PushNewGame", "ok"}, {"wait 5", "ok"}, {"scene", "\"GameScene\""}});
}

TEST(NavigationRoom, TheSceneFileIsWhatTheGeneratorMakes) {
  ProgramRun run =
      runProgram({"/usr/bin/env", "python3", ER_SOURCE_DIR "/tools/scene/build_game_scene.py",
                  "--check", "--quiet"});
  EXPECT_EQ(run.status, 0) << run.err;
}

// The tools read the game's tables from tools/scene/game-tables.json: it must be what the
// program prints, or the generator and the checks would work from stale facts.
TEST(NavigationRoom, TheToolsReadTheGamesOwnTables) {
  ProgramRun run = runProgram({ER_BINARY, "types"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out == readAll(ER_SOURCE_DIR "/tools/scene/game-tables.json"))
      << "tools/scene/game-tables.json is stale: run build/escape-room types > "
         "tools/scene/game-tables.json, then python3 tools/scene/build_game_scene.py";
}

TEST(NavigationRoom, TheSceneFilePassesTheLoadersChecks) {
  ProgramRun run = runProgram(
      {ER_BINARY, "check-scene", "--assets", assetsDir(), assetsDir() + "/scenes/GameScene.json"});
  EXPECT_EQ(run.status, 0) << run.err;
}

// Every handler of the room's managers that a layout binds is bound in the scene, in order:
// the generator's lists of published handlers keep up with the managers' tables.
TEST(NavigationRoom, EveryLayoutBindingToTheRoomsManagersIsInTheScene) {
  RealGame game;
  enterRoom(game);
  const std::pair<const char*, const ComponentType*> managers[] = {
      {"MoveManager", &MoveManager::staticType()}, {"ItemManager", &ItemManager::staticType()}};
  int checked = 0;
  // A lambda can't name itself, so it is handed itself to walk the children, and the recursion
  // needs the return type written out. The ASSERT inside leaves just the current node; its
  // siblings are still visited.
  auto visit = [&](auto& self, const nlohmann::json& node) -> void {
    if (node.contains("handlers")) {
      std::vector<std::string> published;
      for (const auto& h : node["handlers"]) {
        std::string ref = h.get<std::string>();
        // For "MoveManager.AAMigi" the prefix with its dot matches, and "AAMigi" is looked up in
        // the type's table. A name the table doesn't hold gives a negative index and is left out
        // of the expected list.
        for (auto [object, type] : managers)
          if (ref.rfind(std::string(object) + ".", 0) == 0 &&
              type->handlerIndex(ref.substr(ref.find('.') + 1)) >= 0)
            published.push_back(ref);
      }
      const SceneObject* o = game.rt().find(node["name"].get<std::string>());
      ASSERT_TRUE(o) << node["name"];
      std::vector<std::string> bound;
      if (o->button)
        for (const Button::Binding& b : o->button->onClick) {
          std::string ref = b.target->gameObject().name + "." +
                            b.target->type().handlers[static_cast<std::size_t>(b.handler)].name;
          // Here the object's name alone decides, so an extra binding to a manager in the scene
          // makes the lists differ, while bindings to other objects are ignored.
          for (auto [object, type] : managers)
            if (b.target->gameObject().name == object) bound.push_back(ref);
        }
      EXPECT_EQ(bound, published) << node["name"];
      checked += static_cast<int>(published.size());
    }
    if (node.contains("children"))
      for (const auto& c : node["children"]) self(self, c);
  };
  for (const auto& entry :
       std::filesystem::directory_iterator(ER_SOURCE_DIR "/assets/room/views")) {
    auto layout = nlohmann::json::parse(readAll(entry.path().string()));
    for (const auto& n : layout["nodes"]) visit(visit, n);
  }
  for (const auto& g : nlohmann::json::parse(readAll(ER_SOURCE_DIR "/assets/room/groups.json")))
    visit(visit, g);
  // Without a floor the test would pass with nothing compared, for example if the layouts no
  // longer used the key "handlers".
  EXPECT_GT(checked, 100);
}

TEST(NavigationRoom, StartsOnTheBackWallAndShowsAnyCell) {
  RealGame game;
  enterRoom(game);
  // Display does the moving, from the name in wallNo. "usiro" differs from the view's name in
  // case, so Display finds no cell and the canvas keeps the -11200 3716 it got from "7_17".
  game.expect({{"get MoveManager move", "\"RoomCanvas\""},
               {"pos RoomCanvas", "-1400 0 0"},
               {"set MoveManager wallNo \"7_17\"", "ok"},
               {"call MoveManager Display", "ok"},
               {"pos RoomCanvas", "-11200 3716 0"},
               {"set MoveManager wallNo \"usiro\"", "ok"},
               {"call MoveManager Display", "ok"},
               {"pos RoomCanvas", "-11200 3716 0"}});
}

TEST(NavigationRoom, GoesThroughTheStoreroomDoorUnderTheFade) {
  RealGame game;
  enterRoom(game);
  // With t2open set the button starts the fade instead of showing DOORPASS. Reading the sounds
  // empties the list, so the title clip is gone at the second read. The waits add up: the view is
  // still DOOR at 0.24 s and KOBEYA at 0.26 s; No_Back is up at 0.51 s and gone at 0.52 s.
  game.expect({{"set MoveManager wallNo \"DOOR\"", "ok"},
               {"set MoveManager t2open 1", "ok"},
               {"sounds", "[\"TitleManager:GAME\"]"},
               {"call MoveManager AADoorPass", "ok"},
               {"sounds", "[\"MoveManager:door_Oto\"]"},
               {"frames 1", "ok"},
               {"shown No_Back", "1"},
               {"wait 0.24", "ok"},
               {"get MoveManager wallNo", "\"DOOR\""},
               {"wait 0.02", "ok"},
               {"get MoveManager wallNo", "\"KOBEYA\""},
               {"picture Fade_Go", "\"fade/fade_13\""},
               {"wait 0.25", "ok"},
               {"shown No_Back", "1"},
               {"wait 0.01", "ok"},
               {"shown No_Back", "0"},
               {"picture Fade_Go", "\"fade/fade_00\""}});
}

TEST(NavigationRoom, BackWalksFromTheMiniBarPlateToTheFrontWall) {
  RealGame game;
  enterRoom(game);
  game("set MoveManager wallNo \"DRINKPASSUP\"");
  for (const char* view : {"DRINKPASS", "OTANAOPEN", "OTANA", "MAE"}) {
    game.expect(
        {{"press BackButton", "ok"}, {"get MoveManager wallNo", std::string("\"") + view + "\""}});
  }
}

TEST(NavigationRoom, TheBackControlClearsTheLockCodeAndIsCoveredWhileAFadeRuns) {
  RealGame game;
  enterRoom(game);
  // A tap goes by screen position and answers with the object it hit, so null shows that the
  // control is covered. The 0.52 s wait outlasts the fade, and the same point then reaches
  // BackButton again and leads from MAE to USIRO.
  game.expect({{"frames 1", "ok"},
               {"set ButtonPassManager buttonNo 5", "ok"},
               {"tap 360 810", "\"BackButton\""},
               {"get ButtonPassManager buttonNo", "0"},
               {"get MoveManager wallNo", "\"MAE\""},
               {"call MoveManager AAAFADE_0", "ok"},
               {"frames 1", "ok"},
               {"tap 360 810", "null"},
               {"get MoveManager wallNo", "\"MAE\""},
               {"wait 0.52", "ok"},
               {"tap 360 810", "\"BackButton\""},
               {"get MoveManager wallNo", "\"USIRO\""}});
}

TEST(NavigationRoom, ALaterItemTakesTheSlotAtTheNextFrame) {
  RealGame game;
  enterRoom(game);
  // Item 11 is drawn on the icon object of item 1. The picture is read on both sides of the frame
  // to show that the change waits for it, while haveItem1 and the selection stay at 1.
  game.expect({{"call ItemManager APush_Item1Get", "ok"},
               {"frames 1", "ok"},
               {"picture Item_Icon1", "\"items/slot_1\""},
               {"press Item_Icon1", "ok"},
               {"pos Item_Flame", "-143 -264 0"},
               {"call ItemManager APush_Item11Get", "ok"},
               {"picture Item_Icon1", "\"items/slot_1\""},
               {"frames 1", "ok"},
               {"picture Item_Icon1", "\"items/slot_11\""},
               {"get ItemManager haveItem1", "1"},
               {"get ItemManager item_Flame_Set", "1"}});
}

TEST(NavigationRoom, TheStoreKeepsFlagsButNotTheDoorTheDarkRoomOrTheSelection) {
  RealGame game;
  enterRoom(game);
  game("frames 1");
  EXPECT_EQ(nlohmann::json::parse(game("store-keys")).size(), 109u);
  // AAAAAYukaopen sets kakure_In because item 10 is selected by then. The store still reads 0 for
  // it until a frame has run, so the frame before the relaunch is what saves the progress.
  game.expect({{"call MoveManager AAAAAJu", "ok"},
               {"call ItemManager APush_Item10Get", "ok"},
               {"press Item_Icon10", "ok"},
               {"frames 1", "ok"},
               {"press Item_Icon10", "ok"},
               {"call MoveManager AAAAAYuka", "ok"},
               {"call MoveManager AAAAAYukaopen", "ok"},
               {"call MoveManager AAAADroom1", "ok"},
               {"set MoveManager door 1", "ok"},
               {"store KEY_KAKURE", "0"},
               {"frames 1", "ok"},
               {"store KEY_KAKURE", "1"},
               {"store KEY_HAVEITEM10", "1"},
               {"relaunch", "ok"},
               {"call TitleManager PushLoadGame", "ok"},
               {"wait 5", "ok"}});
  // Both door and Droom_In were set before that same frame, so their 0 here shows that they aren't
  // stored, not that they came too late.
  game.expect({{"get MoveManager kakure_In", "1"},
               {"get ItemManager haveItem10", "1"},
               {"get MoveManager door", "0"},
               {"get MoveManager Droom_In", "0"},
               {"get ItemManager item_Flame_Set", "0"},
               {"get MoveManager wallNo", "\"USIRO\""}});
}

}  // namespace
}  // namespace er::test
