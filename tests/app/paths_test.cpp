#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/paths.hpp"
#include "app/startup.hpp"
#include "tests/support/as_a_player.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

namespace fs = std::filesystem;

// Where the program finds its assets, for the layouts it is run from: an installed tree
// (bin/ beside share/), a build folder inside the source tree, a program copied beside its
// assets. Each case lays out the settings files it names in a new folder.
TEST(Paths, TheProgramFindsItsAssetsInstalledAndInTheBuildTree) {
  const std::string installed = "../share/escape-room";
  struct Case {
    const char* what;
    std::vector<std::string> settings;  // folders holding a settings.json
    const char* exe;
    const char* expected;  // relative to the case's folder; "" for none
  };
  const Case cases[] = {
      {"installed", {"usr/share/escape-room"}, "usr/bin/escape-room", "usr/share/escape-room"},
      {"build tree", {"src/assets"}, "src/build/escape-room", "src/assets"},
      {"beside the program", {"game/assets"}, "game/escape-room", "game/assets"},
      {"the installed folder comes first",
       {"usr/share/escape-room", "usr/assets"},
       "usr/bin/escape-room",
       "usr/share/escape-room"},
      {"a share folder without settings is not the game's",
       {"usr/assets"},
       "usr/bin/escape-room",
       "usr/assets"},
      {"nothing", {}, "usr/bin/escape-room", ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::path root = dir.path("case");
    fs::create_directories(root / "usr/share/escape-room");  // an empty one for every case
    for (const std::string& folder : c.settings) {
      fs::create_directories(root / folder);
      writeAll((root / folder / "settings.json").string(), "{}");
    }
    std::string expected = *c.expected ? (root / c.expected).string() : "";
    EXPECT_EQ(findAssetRoot(root / c.exe, installed), expected) << c.what;
  }
}

// A folder on the way that may not be searched is passed by with the others, never thrown at
// the player; told plainly when it is the assets folder itself.
TEST(Paths, AFolderThatMayNotBeSearchedIsPassedBy) {
  TempDir dir;
  fs::create_directories(dir.path("game/bin/assets"));
  fs::create_directories(dir.path("game/assets/scenes"));
  fs::create_directories(dir.path("game/assets/pictures"));
  writeAll(dir.path("game/assets/settings.json"), "{}");
  fs::permissions(dir.path("game/bin/assets"), fs::perms::none);
  std::string beside, problem, locked;
  {
    AsAPlayer player;
    beside = findAssetRoot(dir.path("game/bin/escape-room"), "");
    problem = assetsProblem(dir.path("game/assets"));
    locked = assetsProblem(dir.path("game/bin/assets"));
  }
  fs::permissions(dir.path("game/bin/assets"), fs::perms::owner_all);
  EXPECT_EQ(beside, dir.path("game/assets"));
  EXPECT_EQ(problem, "");
  EXPECT_NE(locked.find("cannot be searched"), std::string::npos) << locked;
}

}  // namespace
}  // namespace er::test
