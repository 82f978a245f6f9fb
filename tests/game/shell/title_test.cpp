/*
 * Plays the title screen through text commands to the console and checks the answers. `Title`
 * finds a button by its handler, taps its centre, and turns TitleManager field names into object
 * or clip names for further commands. The tests seed a store, then follow the new game, confirm
 * and continue paths through the five seconds before the room loads. Commands such as `wait` and
 * `frames` advance the game, and reading `sounds` empties its list, so the order of commands
 * matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

// The title screen as a player meets it: buttons are found by what they are bound to and
// tapped at the centre the console reports, so that what the walls and the dialog cover
// counts.
class Title {
 public:
  explicit Title(const StoreSnapshot& seed = {}, std::int64_t frameMicros = 16667)
      : game(seed, frameMicros) {}

  // The object of the reachable button bound to `handler`, or "" if none can be tapped.
  std::string reachable(const std::string& handler) {
    // The first entry that lists the handler wins, in the order the console reports the buttons.
    for (const auto& b : nlohmann::json::parse(game("buttons")))
      for (const auto& h : b["handlers"])
        if (h == handler) return b["object"];
    return "";
  }
  // Taps the centre of the button bound to `handler`; the console's answer.
  std::string tap(const std::string& handler) {
    for (const auto& b : nlohmann::json::parse(game("buttons")))
      for (const auto& h : b["handlers"])
        if (h == handler) {
          // The rect is x, y, width, height: [100, 200, 300, 80] gives a tap at 250, 240.
          const auto& r = b["rect"];
          float x = r[0].get<float>() + r[2].get<float>() / 2;
          float y = r[1].get<float>() + r[3].get<float>() / 2;
          return game("tap " + std::to_string(x) + " " + std::to_string(y));
        }
    return "nothing to tap for " + handler;
  }
  // The name of the object a TitleManager field refers to.
  std::string field(const std::string& name) {
    // The answer is a quoted JSON string; parsing strips the quotes so the name can go straight
    // into another command.
    return nlohmann::json::parse(game("get TitleManager " + name)).get<std::string>();
  }
  std::string shown(const std::string& fieldName) { return game("shown " + field(fieldName)); }
  // Keeps the quotes, unlike `field`, because the result is compared with an element of the
  // `sounds` array.
  std::string clip(const std::string& fieldName) {
    return "\"TitleManager:" + field(fieldName) + "\"";
  }

  RealGame game;
};

// KEY_DATE2 at 1 makes this a game to continue; the other two keys show whether a wipe takes
// everything or nothing.
const StoreSnapshot kStoredGame = {{"KEY_DATE2", 1}, {"KEY_T3OPEN", 1}, {"KEY_HAVEITEM7", 1}};

TEST(TitleScreen, WithNoGameStoredContinueIsRefusedAndNewGameStartsAtOnce) {
  struct Case {
    const char* what;
    StoreSnapshot seed;
  };
  // The second case stores keys too, so it is the value 1 under KEY_DATE2 that counts, not its
  // presence.
  const std::vector<Case> cases = {
      {"first run: nothing stored", {}},
      {"a stored 2 is no game", {{"KEY_DATE2", 2}, {"KEY_T1OPEN", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Title title(c.seed);
    EXPECT_EQ(title.game("frames 1"), "ok");
    EXPECT_EQ(title.reachable("TitleManager.PushLoadGame"), "");
    // `press` names the object directly, so the refusal comes from the button itself and not from
    // something covering it.
    std::string refused = title.game("press " + title.field("continuity_Go"));
    EXPECT_NE(refused.find("refuses taps"), std::string::npos) << refused;

    EXPECT_EQ(title.tap("TitleManager.PushNewGame"),
              '"' + title.reachable("TitleManager.PushNewGame") + '"');
    EXPECT_EQ(title.shown("NewGameCheck"), "0");
    EXPECT_EQ(title.shown("Fadewall"), "1");
    EXPECT_EQ(title.game("sounds"), "[" + title.clip("GAME") + "]");
    EXPECT_EQ(title.game("store-keys"), "[]");  // wiped at the tap
    // The two waits add up to exactly 5 s, with the load due on the last microsecond. KEY_DATE2
    // stays absent until then, so its 1 comes with the load and not from the tap.
    title.game.expect({{"wait 4.999999", "ok"},
                       {"scene", "\"TitleScene\""},
                       {"store KEY_DATE2", "absent"},
                       {"wait 0.000001", "ok"},
                       {"scene", "\"GameScene\""},
                       {"store-keys", "[\"KEY_DATE2\"]"},
                       {"store KEY_DATE2", "1"}});
  }
}

TEST(TitleScreen, NewGameOverAStoredGameAsksFirstAndWipesOnlyOnYes) {
  Title title(kStoredGame);
  const std::string stored = R"(["KEY_DATE2","KEY_HAVEITEM7","KEY_T3OPEN"])";
  title.game("frames 1");
  title.tap("TitleManager.PushNewGame");
  EXPECT_EQ(title.shown("NewGameCheck"), "1");
  EXPECT_EQ(title.game("sounds"), "[" + title.clip("push2") + "]");
  // Six seconds outlast the five of a start, so a load begun by the first tap would show here.
  title.game.expect({{"wait 6", "ok"}, {"scene", "\"TitleScene\""}, {"store-keys", stored}});
  EXPECT_EQ(title.shown("Fadewall"), "0");

  EXPECT_NE(title.tap("TitleManager.NewGameCheck_No"), "null");
  EXPECT_EQ(title.shown("NewGameCheck"), "0");
  EXPECT_EQ(title.game("sounds"), "[" + title.clip("push2") + "]");
  title.game.expect({{"store-keys", stored}, {"background", "ok"}});
  EXPECT_EQ(title.game.durable.load(), kStoredGame);

  title.tap("TitleManager.PushNewGame");
  // Empties the list of the push2 sound, so that the check after Yes sees GAME alone.
  title.game("sounds");
  EXPECT_NE(title.tap("TitleManager.NewGameCheck_Yes"), "null");
  EXPECT_EQ(title.game("store-keys"), "[]");  // every key, before the load
  EXPECT_EQ(title.shown("NewGameCheck"), "0");
  EXPECT_EQ(title.shown("Fadewall"), "1");
  EXPECT_EQ(title.game("sounds"), "[" + title.clip("GAME") + "]");
  title.game.expect({{"wait 5", "ok"},
                     {"scene", "\"GameScene\""},
                     {"store-keys", "[\"KEY_DATE2\"]"},
                     {"store KEY_DATE2", "1"}});
}

TEST(TitleScreen, ClosingTheAppBetweenTheWipeAndTheLoadLeavesNoGameToContinue) {
  Title title(kStoredGame);
  title.game("frames 1");
  title.tap("TitleManager.PushNewGame");
  title.tap("TitleManager.NewGameCheck_Yes");
  // Four of the five seconds: the wipe has happened, but the load that writes KEY_DATE2 again has
  // not.
  title.game.expect({{"wait 4", "ok"}, {"relaunch", "ok"}, {"frames 1", "ok"}});
  EXPECT_TRUE(title.game.durable.load().empty());
  EXPECT_EQ(title.reachable("TitleManager.PushLoadGame"), "");
  title.tap("TitleManager.PushNewGame");
  EXPECT_EQ(title.shown("NewGameCheck"), "0");  // no game: no question either
}

TEST(TitleScreen, ASecondTapDuringTheStartStillLoadsTheRoomOnce) {
  Title title;
  title.game("frames 1");
  title.tap("TitleManager.PushNewGame");
  title.game("wait 1");
  EXPECT_NE(title.tap("TitleManager.PushNewGame"), "null");  // still live behind the wall
  // The first start loads at 1 + 4 = 5 s; one begun by the second tap would be due at 6 s. The 7
  // is a marker that no start writes, and the wait up to 7 s passes that moment.
  title.game.expect({{"wait 4", "ok"},
                     {"scene", "\"GameScene\""},
                     // Had the second start survived the load, it would write 1 again.
                     {"store-set KEY_DATE2 7", "ok"},
                     {"wait 2", "ok"},
                     {"store KEY_DATE2", "7"}});
}

TEST(TitleScreen, ThePrivacyPageOpensInEveryState) {
  Title title(kStoredGame);
  const std::string page = "[\"" + title.game.app.settings().privacyPolicyUrl + "\"]";
  title.game("frames 1");
  // The name is taken once, while the button can be reached; the later states press it by name, as
  // a wall or the dialog may cover it.
  std::string privacy = title.reachable("TitleManager.AAPush_Puraibasi");
  ASSERT_NE(privacy, "");
  auto opens = [&](const char* state) {
    SCOPED_TRACE(state);
    EXPECT_EQ(title.game("press " + privacy), "ok");
    EXPECT_EQ(title.game("urls"), page);
  };
  opens("opening");
  // Goes past 2.5 s, when the opening wall is taken away.
  title.game("wait 3");
  opens("idle");
  title.tap("TitleManager.PushNewGame");
  opens("confirming");
  title.tap("TitleManager.NewGameCheck_Yes");
  opens("starting");
  // The full five seconds from Yes: opening the page meanwhile must not hold up the start.
  title.game("wait 5");
  EXPECT_EQ(title.game("scene"), "\"GameScene\"");
}

TEST(TitleScreen, TheOpeningWallGoesAtTwoAndAHalfSecondsWhateverTheFrameLength) {
  // Neither length divides 2.5 s. Whole frames of 0.7 s would end at 2.1 and 2.8 s, so the wall's
  // moment must not be rounded to a frame.
  for (std::int64_t dt : {std::int64_t{16667}, std::int64_t{700000}}) {
    SCOPED_TRACE(dt);
    Title title({}, dt);
    std::string wall = title.field("Fadeinwall");
    title.game.expect({{"active " + wall, "1"},
                       {"wait 2.499999", "ok"},
                       {"active " + wall, "1"},
                       {"wait 0.000001", "ok"},
                       {"active " + wall, "0"}});
  }
}

TEST(TitleScreen, AfterARelaunchContinueResumesWithoutWiping) {
  Title title;
  title.game("frames 1");
  title.tap("TitleManager.PushNewGame");
  // KEY_T9OPEN is set once the room has loaded, as a witness: a wipe on Continue would lose its 1.
  title.game.expect({{"wait 5", "ok"}, {"store-set KEY_T9OPEN 1", "ok"}});
  // Drops the sound of the new game, so that only what follows is heard in the later checks.
  title.game("sounds");
  EXPECT_EQ(title.game("relaunch"), "ok");
  title.game.expect({{"scene", "\"TitleScene\""}, {"frames 1", "ok"}, {"sounds", "[]"}});
  EXPECT_EQ(title.tap("TitleManager.PushLoadGame"), '"' + title.field("continuity_Go") + '"');
  EXPECT_EQ(title.game("sounds"), "[" + title.clip("GAME") + "]");
  EXPECT_EQ(title.shown("Fadewall"), "1");
  EXPECT_EQ(title.shown("NewGameCheck"), "0");
  title.game.expect({{"wait 5", "ok"},
                     {"scene", "\"GameScene\""},
                     {"store KEY_T9OPEN", "1"},
                     {"store KEY_DATE2", "1"}});
}

}  // namespace
}  // namespace er::test
