// The random player's own proof: each rule it checks fires on the real room when the room is
// put in the state the rule forbids (and stays quiet through a fade, which blocks the back
// control for a moment), and a seed plays the same game twice and through its transcript.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/services/walkthrough.hpp"
#include "tests/support/fixture.hpp"
#include "tools/random-play/random_player.hpp"
#include "tools/random-play/room_invariants.hpp"

namespace er::test {
namespace {

// The real game in the room, with the invariants checked around every frame.
class CheckedRoom {
 public:
  CheckedRoom() {
    game("call TitleManager PushNewGame");
    if (auto fault = frames(6 * 60)) ADD_FAILURE() << "a new game broke a rule: " << *fault;
  }
  std::optional<std::string> frames(int n) {
    for (int i = 0; i < n; ++i) {
      invariants.beforeFrame(game.rt());
      game.rt().frame(16667);
      if (auto fault = invariants.afterFrame(game.rt())) return fault;
    }
    return std::nullopt;
  }

  RealGame game;
  RoomInvariants invariants{game.app.store()};
};

struct Breach {
  const char* what;
  std::vector<std::string> commands;  // between two frames
  int frames;
  const char* fault;  // a piece of the report, or "" when no rule may break
};

TEST(RandomPlayInvariants, EachRuleFiresOnTheStateItForbids) {
  const std::vector<Breach> breaches = {
      {"a view name in lower case", {"set MoveManager wallNo \"usiro\""}, 1, "names no view"},
      {"a saved flag at 2", {"set ItemManager haveItem3 2"}, 1, "haveItem3 of ItemManager holds 2"},
      {"a panel element at 2", {"set ItemManager PanelB_In[2] 2"}, 1, "PanelB_In[2]"},
      {"the exit door's flag at 2", {"set MoveManager door 2"}, 1, "door of MoveManager holds 2"},
      {"a walkthrough page past the last",
       {"set MoveManager KouryakuPage_In " + std::to_string(walkthrough::kPages)},
       1,
       "KouryakuPage_In"},
      {"the room's blocker left set",
       {"set MoveManager NoBack_In 1"},
       5 * 60 + 10,
       "stayed blocked"},
      {"the inventory's blocker left set",
       {"set ItemManager NoBack_In 1"},
       5 * 60 + 10,
       "stayed blocked"},
      {"a transition fade", {"call MoveManager AAAFADE_0"}, 8 * 60, ""},
      {"the wall cabinet's lock opening (1.5 s)",
       {"set MoveManager wallNo \"OREPASS\"", "call MoveManager Display", "press OREPASS_Wheel1",
        "press OREPASS_Wheel2", "press OREPASS_Wheel2", "press OREPASS_Wheel2",
        "press OREPASS_Wheel3", "press OREPASS_Wheel3", "press OREPASS_Wheel3",
        "press OREPASS_Wheel4"},
       8 * 60,
       ""},
  };
  for (const Breach& b : breaches) {
    SCOPED_TRACE(b.what);
    CheckedRoom room;
    for (const std::string& c : b.commands) ASSERT_EQ(room.game(c), "ok") << c;
    std::optional<std::string> fault = room.frames(b.frames);
    if (*b.fault == '\0') {
      EXPECT_FALSE(fault) << *fault;
      // The sequence did block the back control for a while, and let it go.
      EXPECT_GT(room.invariants.longestBlock(), 400'000);
      EXPECT_EQ(room.game("shown No_Back"), "0");
    } else {
      ASSERT_TRUE(fault);
      EXPECT_NE(fault->find(b.fault), std::string::npos) << *fault;
    }
  }
}

TEST(RandomPlayInvariants, TheRecordMustHoldWhatTheFrameSaved) {
  CheckedRoom room;
  room.invariants.beforeFrame(room.game.rt());
  room.game.rt().frame(16667);
  // Another writer changes the record after the frame's save: the check must notice.
  room.game("store-set KEY_T4OPEN 1");
  std::optional<std::string> fault = room.invariants.afterFrame(room.game.rt());
  ASSERT_TRUE(fault);
  EXPECT_NE(fault->find("KEY_T4OPEN holds 1"), std::string::npos) << *fault;
  EXPECT_NE(fault->find("t4open of MoveManager was 0"), std::string::npos) << *fault;
}

TEST(RandomPlay, ASeedPlaysTheSameGameAgainAndThroughItsTranscript) {
  TempDir dir;
  RandomPlayOptions options;
  options.seed = 7;
  options.gameMicros = 60'000'000;
  options.progress = 0.5;
  options.assetRoot = assetsDir();
  options.transcriptPath = dir.path("run.txt");
  RandomPlayReport first = playRandomly(options);
  ASSERT_FALSE(first.fault) << describe(first);
  EXPECT_GT(first.tapsTaken, 50u);

  options.transcriptPath.clear();
  RandomPlayReport again = playRandomly(options);
  EXPECT_EQ(describe(again), describe(first));
  EXPECT_EQ(again.record, first.record);

  // The console, fed the transcript, ends on the same record.
  RealGame console;
  std::istringstream script(readAll(dir.path("run.txt")));
  std::string line;
  int commands = 0;
  while (std::getline(script, line)) {
    if (line.empty() || line[0] == '#') continue;
    ++commands;
    ASSERT_NE(console(line).rfind("error", 0), 0u) << line;
  }
  EXPECT_GT(commands, 100);
  StoreSnapshot replayed;
  for (const std::string& key : console.app.store().keys())
    replayed[key] = *console.app.store().get(key);
  EXPECT_EQ(replayed, first.record);
}

}  // namespace
}  // namespace er::test
