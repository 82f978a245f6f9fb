#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/paths.hpp"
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

}  // namespace
}  // namespace er::test
