/*
 * Types commands into the text console and checks both the answers and what the commands do to the
 * game. Most tests make a RealGame and give run() a transcript; its lines act on one live game in
 * order, so a later answer can depend on an earlier command. Some tests also reach past the
 * console, to the runtime, the scene objects or the durable store, to arrange a state or confirm
 * an effect. Screenshots and exit status are checked by running the built program with its input
 * text, and the parsing of seconds by calling parseSeconds() directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/scene_loader.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

// Runs a transcript: an expected answer "error: ~PHRASE" stands for any error that
// mentions PHRASE; any other is matched exactly.
void run(RealGame& game, const std::vector<std::pair<std::string, std::string>>& transcript) {
  const std::string anyError = "error: ~";
  for (const auto& [command, expected] : transcript) {
    std::string answer = game(command);
    // rfind with position 0 can match only at the start, so this asks whether `expected` begins
    // with the marker. For "error: ~SECONDS" the answer must begin with "error: " and hold
    // "SECONDS" somewhere. Without the tilde, as in "error: missing SECONDS", the whole answer
    // must match. A mismatch does not stop the transcript, so later failures may follow from the
    // first.
    if (expected.rfind(anyError, 0) == 0) {
      EXPECT_EQ(answer.rfind("error: ", 0), 0u) << command << " -> " << answer;
      EXPECT_NE(answer.find(expected.substr(anyError.size())), std::string::npos)
          << command << " -> " << answer;
    } else {
      EXPECT_EQ(answer, expected) << command;
    }
  }
}

// Parses without exceptions and writes the value out again: any extra space makes the two texts
// differ, so {"a": 1} fails where {"a":1} passes. The ordered type matters, because plain
// nlohmann::json sorts its keys and would turn down a right answer such as
// {"object":..,"name":..}.
bool compactJson(const std::string& text) {
  auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  return !j.is_discarded() && j.dump() == text;
}

TEST(Console, TimeAndFramesAndCommentsAndUnknownCommands) {
  RealGame game;
  // Blank lines and comments must give no answer at all, which `answered` tells apart from an
  // answer that is empty.
  for (const char* silent : {"", "   ", "# a comment", "  # indented comment"}) {
    Console::Result r = game.console.execute(silent);
    EXPECT_FALSE(r.answered) << '"' << silent << '"';
  }
  run(game, {{"scene", "\"TitleScene\""},
             {"frames 3", "ok"},
             {"frames x", "error: ~N must be a whole number"},
             {"bogus 1 2", "error: unknown command 'bogus'"},
             {"scene extra", "error: ~unexpected 'extra'"},
             {"scene", "\"TitleScene\""}});
  EXPECT_EQ(game.rt().frameCount(), 3u);
  // Read after the frames above, so that the difference below measures the waits alone.
  std::int64_t before = game.rt().now();
  run(game, {{"wait 0.26", "ok"},
             {"wait", "error: missing SECONDS"},
             {"wait -1", "error: ~SECONDS"},
             {"wait 1e-3", "error: ~SECONDS"},
             {"wait 86400.000001", "error: ~at most 86400"},
             {"wait 9999999999", "error: ~at most 86400"}});
  // 0.26 s is 15.6 frames; whole frames would give 250,000 or about 266,667 microseconds. The
  // refused waits lie in the same span, so this also shows that they moved no time.
  EXPECT_EQ(game.rt().now() - before, 260000);  // exactly, with frames of 1/60 s
  Console::Result quit = game.console.execute("quit");
  EXPECT_TRUE(quit.quit);
  EXPECT_EQ(quit.answer, "");
}

TEST(Console, HandlersButtonsAndTaps) {
  RealGame game;
  // `press` names a button and gives an error for each reason it cannot be pressed: no such
  // object, no button on it, taps refused, not shown. `tap` names a point, and a point where no
  // button takes the tap is no error but the answer null.
  run(game, {{"frames 1", "ok"},
             {"call TitleManager FadeinDelete", "ok"},
             {"active Fadeinwall", "0"},
             {"call TitleManager Nope", "error: ~handler 'Nope'"},
             {"call Ghost FadeinDelete", "error: no object named 'Ghost'"},
             {"call TitleManager", "error: missing HANDLER"},
             {"press Ghost", "error: no object named 'Ghost'"},
             {"press TitleManager", "error: ~has no button"},
             {"press ContinueButton", "error: ~refuses taps"},
             {"press NewGameCheckYes", "error: ~not shown"},
             {"tap 1 1", "null"},
             {"tap 1", "error: missing Y"},
             {"tap x 1", "error: ~X must be a number"}});
  std::string buttons = game("buttons");
  // Has to hold before the next line, whose parse throws on text that is not JSON.
  ASSERT_TRUE(compactJson(buttons)) << buttons;
  auto list = nlohmann::json::parse(buttons);
  ASSERT_FALSE(list.empty());
  for (const auto& b : list) {
    SCOPED_TRACE(b.dump());
    ASSERT_EQ(b.size(), 3u);
    ASSERT_EQ(b["rect"].size(), 4u);
    ASSERT_FALSE(b["handlers"].empty());
    for (const auto& h : b["handlers"])
      EXPECT_NE(h.get<std::string>().find('.'), std::string::npos);
    // A tap at the centre reaches the button; it is only looked at, not tapped, for those
    // that would start something.
    float x = b["rect"][0].get<float>() + b["rect"][2].get<float>() / 2;
    // A rect is corner then size, so the centre is the corner plus half the size: [600,16,110,110]
    // would give (655, 71).
    float y = b["rect"][1].get<float>() + b["rect"][3].get<float>() / 2;
    bool accepted = false;
    // `accepted` starts as false, so the last check passes only if hit() sets it. A listed button
    // must be the object found at its own centre and must take taps there as well.
    const SceneObject* hit = game.rt().hit({x, y}, &accepted);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, b["object"].get<std::string>());
    EXPECT_TRUE(accepted);
  }
}

// describe, focus, key and captions: their answers' form, on the title and in the room.
TEST(Console, KeyboardAndScreenReaderCommands) {
  RealGame game;
  // Nothing has the focus until the first Tab. The refused keys after it must leave the focus
  // alone, since the Enter further down still has to press NewGameButton.
  run(game, {{"focus", "null"},
             {"key Tab", "ok"},
             {"focus", R"({"object":"NewGameButton","name":"New game"})"},
             {"key Nope", "error: ~unknown key \"Nope\""},
             {"key", "error: missing KEY"},
             {"describe x", "error: ~unexpected 'x'"},
             {"frames 2", "ok"},
             {"captions", "[]"}});
  std::string described = game("describe");
  ASSERT_TRUE(compactJson(described)) << described;
  auto d = nlohmann::json::parse(described);
  EXPECT_EQ(d["view"], "TitleScene");
  EXPECT_NE(d["description"].get<std::string>().find("Cosy Cat Cabin"), std::string::npos);
  ASSERT_FALSE(d["buttons"].empty());
  for (const auto& b : d["buttons"]) {
    EXPECT_EQ(b.size(), 3u) << b.dump();
    EXPECT_EQ(b["rect"].size(), 4u) << b.dump();
  }
  // The first button described is also the one that the first Tab reached.
  EXPECT_EQ(d["buttons"][0]["name"], "New game");

  // Enter answers as a tap does: the object whose button took it, null when an advert did;
  // the advert's close mark is a button of its own.
  run(game, {{"key Enter", "\"NewGameButton\""},
             {"wait 7", "ok"},
             {"describe",
              R"({"view":"USIRO","description":"An advert covers the screen. Close it with the )"
              R"(cross at its top right, or with Escape.","buttons":[{"object":":advert",)"
              R"("name":"close the advert","rect":[600,16,110,110]}]})"},
             {"focus", R"({"object":":advert","name":"close the advert"})"},
             {"key Enter", "null"},
             {"captions", R"(["[two knocks on wood, a rising marimba]"])"},
             {"captions", "[]"}});
  // With the advert closed, the same view now answers with the room's own text. Only its opening
  // words are checked, which leaves the rest free to change.
  auto room = nlohmann::json::parse(game("describe"));
  EXPECT_EQ(room["view"], "USIRO");
  EXPECT_EQ(room["description"].get<std::string>().rfind("The back wall.", 0), 0u);
  // Space presses as Enter does, and again no Tab was needed first. A digit is accepted as a key
  // even though no button is named in the answer.
  run(game, {{"key Space", "\"USIRO_Knot1\""}, {"key 5", "ok"}});
}

TEST(Console, FieldsObjectsAndPictures) {
  RealGame game;
  // A test-only component beside the title's, for list and text fields.
  Probe probe;
  SceneObject& manager = *game.rt().find("TitleManager");
  SceneLoader::attach(probe, manager);
  // The manager now holds a pointer to a local variable that is destroyed before `game`. It must
  // come off again at the end of the test, so nothing in between may return early, as a failing
  // ASSERT would. Being last in the list, it is the one that pop_back removes.
  manager.components.push_back(&probe);
  probe.list_In = {4, 5, 6};

  SceneObject& button = *game.rt().find("NewGameButton");
  // Chosen for how numbers are written: 12.5 keeps its fraction while -252 and 3 show none. The
  // alpha below is under 0 to show that `alpha` answers the stored value unclamped.
  button.localPosition = {12.5f, -252, 3};
  button.image->picture = game.app.assets().picture("test/face");
  game.rt().find("NewGameCheck")->image->color.a = -0.25f;

  // Integers must be refused, not cut: 4294967296 would become 0 and 18446744073709551615 would
  // become -1, while -2147483648 is the smallest that fits. VALUE is read as JSON, so text needs
  // its quotes and a bare USIRO is refused. A field that points to an object reads as that
  // object's name. NewGameCheckYes is active yet not shown, so those two commands answer different
  // questions.
  run(game, {{"get TitleManager Date2", "0"},
             {"set TitleManager Date2 1", "ok"},
             {"get TitleManager Date2", "1"},
             {"set TitleManager Date2 4294967296", "error: ~32-bit"},
             {"set TitleManager Date2 18446744073709551615", "error: ~32-bit"},
             {"set TitleManager Date2 -2147483648", "ok"},
             {"get TitleManager Date2", "-2147483648"},
             {"set TitleManager Date2 \"one\"", "error: ~integer"},
             {"set TitleManager Date2 1", "ok"},
             {"set TitleManager Date2", "error: missing VALUE"},
             {"get TitleManager Fadewall", "\"Fadewall\""},
             {"get TitleManager continuity_Go", "\"ContinueButton\""},
             {"get TitleManager GAME", "\"GAME\""},
             {"get TitleManager nope", "error: ~field 'nope'"},
             {"set TitleManager Fadewall \"Fadeinwall\"", "error: ~only integer and text"},
             {"get Fadewall fadetime", "4"},
             {"set Fadewall fadetime 2.5", "ok"},
             {"get Fadewall fadetime", "2.5"},
             {"get TitleManager list_In", "[4,5,6]"},
             {"set TitleManager list_In[1] 9", "ok"},
             {"get TitleManager list_In[1]", "9"},
             {"get TitleManager list_In", "[4,9,6]"},
             {"set TitleManager list_In[0] 4294967296", "error: ~32-bit"},
             {"get TitleManager list_In[3]", "error: list_In has 3 entries"},
             {"set TitleManager list_In[3] 1", "error: list_In has 3 entries"},
             {"set TitleManager list_In[x] 1", "error: ~I must be a whole number"},
             {"set TitleManager list_In[1 1", "error: ~closing ]"},
             {"get TitleManager Date2[0]", "error: Date2 is not a list"},
             {"set TitleManager Date2[0] 1", "error: Date2 is not an integer list"},
             {"get TitleManager next", "\"\""},
             {"set TitleManager next \"US \\\"IRO\\\"\"", "ok"},
             {"get TitleManager next", "\"US \\\"IRO\\\"\""},
             {"set TitleManager next USIRO", "error: ~VALUE"},
             {"active NewGameCheck", "0"},
             {"active NewGameCheckYes", "1"},
             {"shown NewGameCheckYes", "0"},
             {"active Ghost", "error: no object named 'Ghost'"},
             {"pos NewGameButton", "12.5 -252 3"},
             {"picture NewGameButton", "\"test/face\""},
             {"picture Fadewall", "null"},
             {"picture TitleManager", "error: object 'TitleManager' has no image"},
             {"alpha NewGameCheck", "-0.25"}});
  // Only the set of list_In[1] went through; the refused ones, with a bad value or a bad index,
  // left no trace.
  EXPECT_EQ(probe.list_In, (std::vector<std::int32_t>{4, 9, 6}));
  manager.components.pop_back();
}

TEST(Console, StoreSoundsPagesAndAdverts) {
  RealGame game;
  // An unset key reads as absent rather than 0. 2147483648 is one past the largest 32-bit integer,
  // and neither refused KEY_B turns up in store-keys. `sounds` and `urls` report what came since
  // they were last asked, so the second asking gives [].
  run(game, {{"store KEY_DATE2", "absent"},
             {"store-keys", "[]"},
             {"store-set KEY_DATE2 1", "ok"},
             {"store-set KEY_A -5", "ok"},
             {"store-set KEY_B 2147483648", "error: ~VALUE"},
             {"store-set KEY_B x", "error: ~VALUE"},
             {"store KEY_DATE2", "1"},
             {"get TitleManager Date2", "0"},  // the game's fields are not touched
             {"store-keys", "[\"KEY_A\",\"KEY_DATE2\"]"},
             {"set TitleManager Date2 1", "ok"},
             {"sounds", "[]"},
             {"press NewGameButton", "ok"},
             {"sounds", "[\"TitleManager:push2\"]"},
             {"sounds", "[]"},
             {"music", "0"},
             {"urls", "[]"},
             {"press PrivacyButton", "ok"},
             {"urls", "[\"" + game.app.settings().privacyPolicyUrl + "\"]"},
             {"urls", "[]"},
             {"log", "[]"},
             {"ad-network sometimes", "error: MODE must be fill, nofill or noshow"},
             {"ad-network nofill", "ok"},
             {"ad-network fill", "ok"},
             {"ad-finish TitleManager maybe", "error: say earned or skipped"},
             {"ad-finish TitleManager earned", "error: 'TitleManager' shows no rewarded advert"},
             {"ad-close", "error: no interstitial advert is showing"}});
  std::string ads = game("ads");
  // Only the form is checked, not the content. compactJson() comes first, so text that does not
  // parse never reaches the parse that would throw.
  EXPECT_TRUE(compactJson(ads) && nlohmann::json::parse(ads).is_object()) << ads;
}

// Every answer is valid UTF-8 and every JSON answer valid JSON, whatever bytes the store file
// or the typed line held: bytes that start no character come back as U+FFFD in JSON and as
// \xNN escapes in error messages; whole characters come back as they are.
TEST(Console, AnswersAreValidTextWhateverTheStoreOrTheLineHeld) {
  // The second key ends in two stray bytes. The third ends in the three-byte form of U+D800, a
  // surrogate, which UTF-8 does not allow.
  RealGame game({{"KEY_caf\xc3\xa9", 1}, {"KEY_\xae\xff", 1}, {"KEY_\xed\xa0\x80", 1}});
  const std::string keys = game("store-keys");
  // One replacement stands for each bad byte, hence two and then three, written as JSON escapes
  // while the é stays as raw bytes. The keys come in byte order: c, then 0xae, then 0xed.
  EXPECT_EQ(keys, "[\"KEY_caf\xc3\xa9\",\"KEY_\\ufffd\\ufffd\",\"KEY_\\ufffd\\ufffd\\ufffd\"]");
  EXPECT_FALSE(nlohmann::json::parse(keys, nullptr, false).is_discarded()) << keys;
  // In an error message the stray byte becomes the four characters \xae, and the whole character
  // before it is left alone.
  EXPECT_EQ(game("get \xc3\xa9\xae Date2"), "error: no object named '\xc3\xa9\\xae'");
}

TEST(Console, BackgroundRelaunchCrashAndShot) {
  RealGame game;
  // A baseline, since only the saves that the next commands cause are of interest.
  const int saves = game.durable.saves();
  run(game, {{"store-set KEY_DATE2 1", "ok"}, {"background", "ok"}, {"foreground", "ok"}});
  // One save for the three commands together: going to the background writes the store once, with
  // the key set just before.
  EXPECT_EQ(game.durable.saves(), saves + 1);
  EXPECT_EQ(game.durable.load(), (StoreSnapshot{{"KEY_DATE2", 1}}));
  // KEY_T1OPEN is set before the relaunch and outlives the later crash; KEY_T2OPEN is set after it
  // and is lost. The ten frames are there for the last check, which could not tell a new app from
  // one that had never run a frame.
  run(game, {{"frames 10", "ok"},
             {"store-set KEY_T1OPEN 1", "ok"},
             {"relaunch", "ok"},  // closed normally: made durable
             {"scene", "\"TitleScene\""},
             {"get TitleManager Date2", "1"},
             {"store-set KEY_T2OPEN 1", "ok"},
             {"crash", "ok"},  // nothing more is made durable
             {"scene", "\"TitleScene\""},
             {"store KEY_T1OPEN", "1"},
             {"store KEY_T2OPEN", "absent"},
             {"relaunch now", "error: ~unexpected"},
             {"shot", "error: missing PATH"}});
  EXPECT_EQ(game.rt().frameCount(), 0u);  // a fresh app
}

TEST(Console, ShotWritesAPictureOrSaysTheBuildHasNoRenderer) {
  TempDir dir;
  std::string png = dir.path("screen.png");
  // The frame before the shot answers its own "ok", so the first line of output is the same in
  // both kinds of build and only the second differs.
  ProgramRun r = runProgram({ER_BINARY, "console", "--store", ":memory:", "--assets", assetsDir()},
                            "frames 1\nshot " + png + "\n");
#ifdef ER_HAVE_RENDERER
  EXPECT_EQ(r.out, "ok\nok\n") << r.err;
  // A PNG begins with the byte 0x89 and the letters PNG, which is enough to tell a picture was
  // written without comparing pixels.
  EXPECT_EQ(readAll(png).substr(0, 4), "\x89PNG");
#else
  EXPECT_EQ(r.out, "ok\nerror: this build has no renderer\n") << r.err;
  // A refused shot must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(png));
#endif
}

TEST(Console, StrictExitsOneAfterAnErrorAndQuitEndsTheInput) {
  struct Case {
    const char* what;
    bool strict;
    std::string input, out;
    int status;
  };
  // The first two rows share input and output and differ in status alone: strict changes nothing
  // about how lines are answered. An error before `quit` still counts, so that row ends with 1,
  // while the line after `quit` is never run and leaves no answer.
  const std::vector<Case> cases = {
      {"an error goes on to the next line", false, "scene\nbogus\nscene\n",
       "\"TitleScene\"\nerror: unknown command 'bogus'\n\"TitleScene\"\n", 0},
      {"strict: the same, then status 1", true, "scene\nbogus\nscene\n",
       "\"TitleScene\"\nerror: unknown command 'bogus'\n\"TitleScene\"\n", 1},
      {"strict without an error", true, "# only a comment\n\nscene\n", "\"TitleScene\"\n", 0},
      {"quit answers nothing and ends the input", true, "bogus\nquit\nscene\n",
       "error: unknown command 'bogus'\n", 1},
      {"quit without an error", true, "scene\nquit\nbogus\n", "\"TitleScene\"\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {ER_BINARY,  "console",  "--store",
                                     ":memory:", "--assets", assetsDir()};
    if (c.strict) args.push_back("--strict");
    ProgramRun r = runProgram(args, c.input);
    EXPECT_EQ(r.out, c.out) << r.err;
    EXPECT_EQ(r.status, c.status);
  }
}

TEST(Console, SecondsAreParsedIntoWholeMicroseconds) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t micros;
  };
  // The 1,000,000,000 s accepted here show that the limit of 86400 belongs to the `wait` command,
  // not to the parser. 99999999999999999999 s is refused because that many microseconds do not fit
  // in 64 bits.
  const std::vector<Case> cases = {
      {"5", true, 5000000},
      {"0.26", true, 260000},
      {"0.02", true, 20000},
      {".5", true, 500000},
      {"5.", true, 5000000},
      {"0", true, 0},
      {"0.000001", true, 1},
      {"0.0000019", true, 1},  // past a microsecond is cut off
      {"1000000000", true, 1000000000000000},
      {"", false, 0},
      {".", false, 0},
      {"-1", false, 0},
      {"+1", false, 0},
      {"1e-3", false, 0},
      {" 5", false, 0},
      {"5 ", false, 0},
      {"1.2.3", false, 0},
      {"abc", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    // No case expects -7, so a parse that reports success without storing a result is caught, even
    // for "0".
    std::int64_t micros = -7;
    EXPECT_EQ(parseSeconds(c.text, micros), c.ok) << '"' << c.text << '"';
    // What a refused text leaves in `micros` is not checked, so callers should look at the return
    // value first.
    if (c.ok) {
      EXPECT_EQ(micros, c.micros) << '"' << c.text << '"';
    }
  }
}

// `hint`: the current goal with its three texts and the tap toward it; after the end screen,
// no goal. The keys come in their documented order, the answer is compact JSON.
TEST(Console, HintNamesTheGoalAndTheTapTowardIt) {
  RealGame game;
  // Asks afresh at each call, because the answer follows the game's state. It parses into the
  // ordered type, as otherwise keys() would see the names sorted rather than as they were written.
  auto hint = [&] {
    std::string answer = game("hint");
    EXPECT_TRUE(compactJson(answer)) << answer;
    return nlohmann::ordered_json::parse(answer);
  };
  auto keys = [](const nlohmann::ordered_json& j) {
    std::vector<std::string> out;
    for (const auto& [k, v] : j.items()) out.push_back(k);
    return out;
  };
  const std::vector<std::string> kKeys = {"goal", "nudge", "clue", "answer", "next", "wait"};
  nlohmann::ordered_json h = hint();
  EXPECT_EQ(keys(h), kKeys);
  EXPECT_EQ(h["goal"], "brass-key");
  EXPECT_FALSE(h["nudge"].get<std::string>().empty());
  EXPECT_EQ(h["next"], "NewGameButton");
  EXPECT_EQ(h["wait"], false);
  run(game,
      {{"hint extra", "error: ~unexpected 'extra'"}, {"call TitleManager PushNewGame", "ok"}});
  h = hint();
  // Comparing with nullptr tests for a JSON null. No tap is offered while `wait` is true.
  EXPECT_EQ(h["next"], nullptr);  // the game is starting
  EXPECT_EQ(h["wait"], true);
  run(game, {{"wait 6", "ok"}, {"scene", "\"GameScene\""}});
  h = hint();
  EXPECT_EQ(h["goal"], "brass-key");
  // The goal is the same as on the title, but the tap toward it has moved from the menu to the
  // room.
  EXPECT_EQ(h["next"], "USIRO_BrassKey");
  // The exit key (as the hidden shortcut gives it) opens the door; the ending plays, then the
  // end screen leaves no goal.
  run(game, {{"set ItemManager haveItem21 1", "ok"},
             {"set ItemManager item_Flame_Set 1", "ok"},
             {"call MoveManager AApushButton_Door", "ok"},
             {"call MoveManager AApushButton_Door", "ok"}});
  EXPECT_EQ(hint()["wait"], true);
  run(game, {{"wait 12", "ok"}, {"shown OPENURL_Gamen", "1"}});
  // Compared as a whole string, so all six keys must stay, in their order, when there is no goal;
  // `wait` is then false rather than null.
  EXPECT_EQ(game("hint"),
            "{\"goal\":null,\"nudge\":null,\"clue\":null,\"answer\":null,\"next\":null,"
            "\"wait\":false}");
}

}  // namespace
}  // namespace er::test
