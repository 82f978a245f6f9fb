/*
 * Feeds scene texts to buildScene and to the check-scene program, and checks that faulty ones are
 * refused with a message that leads to the fault. Small helpers wrap one faulty fragment in an
 * otherwise complete scene, and brokenScenes() pairs the resulting texts with the phrases their
 * message must hold. One test runs the whole table in process; another writes three of its rows to
 * disk for the binary, so both judge the same texts. Pictures and clips are looked up in a
 * temporary assets folder shared by the tests, except where the binary is given the real scenes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

// An assets folder with two pictures and one clip.
class FakeAssets {
 public:
  FakeAssets() {
    std::filesystem::create_directories(dir_.path("pictures/p"));
    std::filesystem::create_directories(dir_.path("sounds"));
    // Scenes name these files without folder or extension: "p/one" is pictures/p/one.svg and
    // "beep" is sounds/beep.ogg. Moving or renaming one breaks the cases that use its id.
    writeAll(dir_.path("pictures/p/one.svg"), "<svg/>");
    writeAll(dir_.path("pictures/p/two.svg"), "<svg/>");
    // Empty on purpose of the tests' needs: a scene that names "beep" must build from the file
    // being there, not from sound inside it.
    writeAll(dir_.path("sounds/beep.ogg"), "");
  }
  std::string root() const { return dir_.path(""); }

 private:
  TempDir dir_;
};

std::string fakeAssets() {
  // Made at the first call and kept until the program ends, so the files are written once and
  // every caller gets the same root.
  static FakeAssets assets;
  return assets.root();
}

// A scene text with one object "Holder" whose entries are `holder`, beside a few others.
std::string holderScene(const std::string& holder) {
  // `holder` is pasted in raw after a comma, so it must be at least one whole "key": value pair
  // with no comma at its end. An empty string would leave a dangling comma and turn any case into
  // a JSON error.
  return R"({"scene": "S", "objects": [
    {"name": "A", "size": [10, 10], "image": {"picture": "p/one"}},
    {"name": "B"},
    {"name": "Holder", )" +
         holder + R"(}
  ]})";
}

// Needy refuses a scene without target_Go or with fewer than two entries in list_Go. A case about
// another field therefore has to supply both, or it would fail for the wrong reason.
std::string needy(const std::string& fields) {
  return holderScene(R"("components": [{"type": "Needy", "fields": {)" + fields + "}}]");
}

// Objects nested `depth` deep, one in the other.
std::string nested(int depth) {
  // Each level opens an object and its children list, and the second loop closes both once per
  // level. With depth 2, n0 holds n1 and n1's list stays empty. Loops rather than recursion keep
  // the helper itself fit for a depth of 20,000.
  std::string text = R"({"scene": "S", "objects": [)";
  for (int i = 0; i < depth; ++i)
    text += R"({"name": "n)" + std::to_string(i) + R"(", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

struct Broken {
  // Names the case in a failure, and is also the key by which the check-scene test picks its rows
  // and names their files. Renaming a row used there means changing that test too.
  const char* what;
  std::string text;
  std::vector<std::string> says;  // all in one message, beside the file's name
};

const std::vector<Broken>& brokenScenes() {
  // The numbers sit just past a limit. 4294967296 is 2^32, which would become 0 if cut to 32 bits,
  // and -2147483649 is one below the smallest 32-bit integer. Counting from n0, n63 is the 64th
  // level, so its children would be the first ones too deep.
  static const std::vector<Broken> cases = {
      {"bad JSON", R"({"scene": "S", "objects": [)", {"not valid JSON", "line 1"}},
      {"unknown component",
       holderScene(R"("components": [{"type": "Nope"}])"),
       {"'Holder'", "unknown component type 'Nope'"}},
      {"unknown field",
       holderScene(R"("components": [{"type": "Probe", "fields": {"cuont": 1}}])"),
       {"'Holder'", "Probe", "'cuont'"}},
      {"wrong kind",
       holderScene(R"("components": [{"type": "Probe", "fields": {"count": "3"}}])"),
       {"'Holder'", "Probe.count", "integer"}},
      {"integer past 32 bits",
       holderScene(R"("components": [{"type": "Probe", "fields": {"count": 4294967296}}])"),
       {"'Holder'", "Probe.count", "integer"}},
      {"list entry past 32 bits",
       holderScene(R"("components": [{"type": "Probe", "fields": {"list_In": [1, -2147483649]}}])"),
       {"'Holder'", "Probe.list_In", "integer"}},
      {"missing required field",
       needy(R"("list_Go": ["A", "B"])"),
       {"'Holder'", "Needy.target_Go", "must supply"}},
      {"list too short",
       needy(R"("target_Go": "A", "list_Go": ["A"])"),
       {"'Holder'", "Needy.list_Go", "at least 2", "has 1"}},
      {"field naming a missing object",
       needy(R"("target_Go": "Ghost", "list_Go": ["A", "B"])"),
       {"'Holder'", "Needy.target_Go", "'Ghost'"}},
      {"unknown handler",
       holderScene(R"("size": [10, 10], "image": {}, "components": [{"type": "Probe"}],
                      "button": {"handlers": ["Holder.Tap", "Holder.Nope"]})"),
       {"'Holder'", "'Holder.Nope'", "handler 'Nope'"}},
      {"handler on a missing object",
       holderScene(R"("size": [10, 10], "image": {}, "button": {"handlers": ["Ghost.Tap"]})"),
       {"'Holder'", "'Ghost.Tap'", "no object named 'Ghost'"}},
      {"duplicate names", holderScene(R"("children": [{"name": "A"}])"), {"'A'", "used twice"}},
      {"missing picture file",
       holderScene(R"("image": {"picture": "shell/no_such_picture"})"),
       {"'Holder'", "image", "shell/no_such_picture"}},
      {"missing picture in a list",
       needy(R"("target_Go": "A", "list_Go": ["A", "B"],
                "face_Sp": ["p/one", "shell/no_such_face"])"),
       {"'Holder'", "Needy.face_Sp[1]", "shell/no_such_face"}},
      {"missing clip file",
       needy(R"("target_Go": "A", "list_Go": ["A", "B"], "sound_Oto": "no_such_clip")"),
       {"'Holder'", "Needy.sound_Oto", "no_such_clip"}},
      {"fadetime 0",
       holderScene(R"("image": {}, "components": [{"type": "fadein", "fields": {"fadetime": 0}}])"),
       {"'Holder'", "fadein", "fadetime"}},
      {"unknown object entry", holderScene(R"("colour": "#ffffff")"), {"'Holder'", "\"colour\""}},
      // Names the system refuses to look up, and a tree deeper than any stack.
      {"a picture id with a part over 255 bytes",
       holderScene(R"("image": {"picture": "p/)" + std::string(300, 'a') + R"("})"),
       {"'Holder'", "image", "cannot be looked up", "File name too long"}},
      {"a clip id with a part over 255 bytes",
       needy(R"("target_Go": "A", "list_Go": ["A", "B"], "sound_Oto": ")" + std::string(300, 'b') +
             R"(")"),
       {"'Holder'", "Needy.sound_Oto", "cannot be looked up", "File name too long"}},
      {"objects nested 20,000 deep", nested(20000), {"children of 'n63'", "more than 64 deep"}},
  };
  return cases;
}

TEST(SceneLoader, ABrokenSceneIsRefusedWithFileObjectAndField) {
  for (const Broken& b : brokenScenes()) {
    SCOPED_TRACE(b.what);
    std::vector<std::string> errors;
    EXPECT_EQ(buildScene(b.text, errors, "scenes/broken.json", fakeAssets()), nullptr);
    // Stops the test when there is no message, since errors.front() below needs one.
    ASSERT_FALSE(errors.empty());
    bool found = false;
    // A scene may bring several messages. One that starts with the file's name and holds every
    // phrase is enough, but phrases spread over different messages do not count.
    for (const std::string& e : errors) {
      bool all = e.find("scenes/broken.json: ") == 0;
      for (const std::string& s : b.says) all = all && e.find(s) != std::string::npos;
      found = found || all;
    }
    EXPECT_TRUE(found) << "got: " << errors.front();
  }
}

TEST(SceneLoader, AWellFormedSceneBuildsWithItsBindings) {
  std::vector<std::string> errors;
  auto scene =
      buildScene(needy(R"("target_Go": "B", "list_Go": ["A", "B", "A"], "face_Sp": ["p/one"],
               "sound_Oto": "beep", "count_In": -3)"),
                 errors, "ok.json", fakeAssets());
  // The streamed text is evaluated only on failure, so errors.front() is not touched when the
  // scene builds and the list is empty.
  ASSERT_NE(scene, nullptr) << errors.front();
  auto& n = *scene->find("Holder")->component<Needy>();
  EXPECT_EQ(n.target_Go, scene->find("B"));
  // "A" is named twice in the text: the list must keep both the order and the repeat, with each
  // name resolved to the object itself.
  EXPECT_EQ(n.list_Go,
            (std::vector<SceneObject*>{scene->find("A"), scene->find("B"), scene->find("A")}));
  EXPECT_EQ(n.face_Sp.at(0), scene->find("A")->image->picture);  // one picture, one identity
  EXPECT_EQ(n.count_In, -3);
}

TEST(CheckScene, ExitsNonZeroWithTheMessagesAndZeroOnTheRealScenes) {
  TempDir dir;
  std::vector<std::string> args = {ER_BINARY, "check-scene", "--assets", fakeAssets()};
  // Cases that need no test-only component.
  for (const Broken& b : brokenScenes()) {
    // Copied into a std::string so that the comparisons below look at the text; on the bare const
    // char* they would compare addresses.
    std::string what = b.what;
    if (what != "unknown component" && what != "missing picture file" && what != "fadetime 0")
      continue;
    std::string path = dir.path(what + ".json");
    writeAll(path, b.text);
    args.push_back(path);
  }
  // All the faulty files go into one run, so the program must go on after the first bad scene for
  // the three messages to appear.
  ProgramRun bad = runProgram(args);
  EXPECT_NE(bad.status, 0);
  for (const char* message :
       {"unknown component.json: object 'Holder': unknown component type 'Nope'",
        "missing picture file.json: object 'Holder': image: picture "
        "'shell/no_such_picture'",
        "fadetime 0.json: object 'Holder': fadein: fadetime"})
    EXPECT_NE(bad.err.find(message), std::string::npos) << message << "\n" << bad.err;

  std::vector<std::string> real = {ER_BINARY, "check-scene", "--assets", assetsDir()};
  for (const auto& f : std::filesystem::directory_iterator(assetsDir() + "/scenes"))
    if (f.path().extension() == ".json") real.push_back(f.path().string());
  // Four arguments are there before any scene is added, so more than four means at least one scene
  // was found. An empty folder cannot pass as success.
  ASSERT_GT(real.size(), 4u);
  ProgramRun good = runProgram(real);
  EXPECT_EQ(good.status, 0) << good.err;
}

}  // namespace
}  // namespace er::test
