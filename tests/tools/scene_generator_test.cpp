// The scene generator refuses a room whose locks are bound in a way that cannot open their
// places: which lock opens which place is read from the layouts' bindings, so each fault is
// shown on a copy of the room with one switch of the mini-bar's lamp lock bound wrongly.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

// The generator's refusal (or "ok") for the room below `root`.
std::string generate(const std::string& root) {
  const std::string script =
      "import pathlib, sys\n"
      "sys.dont_write_bytecode = True\n"
      "sys.path.insert(0, '" ER_SOURCE_DIR
      "/tools/scene')\n"
      "import build_game_scene\n"
      "from scene_model import SceneError\n"
      "try:\n"
      "    build_game_scene.build(pathlib.Path(sys.argv[1]))\n"
      "    print('ok')\n"
      "except SceneError as e:\n"
      "    print(e)\n";
  ProgramRun run = runProgram({"/usr/bin/env", "python3", "-c", script, root});
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

TEST(SceneGenerator, RefusesALockControlWithoutItsPlacesOpenerOrAnOpenerOfAnotherLock) {
  const std::string toggle =
      "\"handlers\": [\n"
      "        \"ButtonPassManager.APush_Tentou1_3\",\n"
      "        \"MoveManager.AButton_Pass_Open7\"\n"
      "      ]";
  struct Case {
    const char* handlers;  // what the third switch binds instead
    const char* refusal;
  };
  const Case cases[] = {
      {R"("handlers": ["ButtonPassManager.APush_Tentou1_3"])",
       "DRINKPASS_Toggle3: ButtonPassManager.APush_Tentou1_3 needs "
       "MoveManager.AButton_Pass_Open7 bound behind it"},
      {R"("handlers": ["MoveManager.AButton_Pass_Open7", "ButtonPassManager.APush_Tentou1_3"])",
       "DRINKPASS_Toggle3: MoveManager.AButton_Pass_Open7 is bound before or without a lock's "
       "control"},
      {R"("handlers": ["ButtonPassManager.APush_Tentou1_3", "MoveManager.AButton_Pass_Open8"])",
       "place 8 is opened by Tika1 and by Tentou1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    TempDir dir;
    copyRoom(dir);
    ASSERT_TRUE(replaceInFile(dir.path("assets/room/views/DRINKPASS.json"), toggle, c.handlers))
        << "the fixture expects the third switch as the layout has it";
    EXPECT_NE(generate(dir.path("")).find(c.refusal), std::string::npos);
  }
  EXPECT_EQ(generate(ER_SOURCE_DIR), "ok\n");
}

}  // namespace
}  // namespace er::test
