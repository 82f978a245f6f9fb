// The pictures and sounds are checked against the assets folder's list at launch: a missing
// or damaged file gives a screen that names it and says how to repair the install (and a
// line on standard error), never a black screen, and the saved game is left as it was.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/install_check.hpp"
#include "app/install_screen.hpp"
#include "app/paths.hpp"
#include "native/sqlite_store.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

namespace fs = std::filesystem;

// The build's list, beside the program.
TEST(InstallCheck, TheBuildsListNamesEveryPictureAndSoundAsItIs) {
  EXPECT_TRUE(checkInstall(assetsDir(), ER_ASSET_LIST).empty())
      << installProblemLine(checkInstall(assetsDir(), ER_ASSET_LIST).front())
      << "\n(the build's list is stale: build again)";
  const std::string list = readAll(ER_ASSET_LIST);
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(assetsDir())) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".svg" && ext != ".ogg")) continue;
    ++files;
    const std::string rel = fs::relative(e.path(), assetsDir()).string();
    EXPECT_NE(list.find(" " + rel + "\n"), std::string::npos)
        << rel << " is not listed: build again";
  }
  EXPECT_GT(files, 400);
}

// An installed game: a copy of the real assets folder that carries the list of its files,
// with one file then changed.
class BrokenInstall {
 public:
  BrokenInstall() {
    fs::copy(assetsDir(), root(), fs::copy_options::recursive);
    fs::copy_file(ER_ASSET_LIST, root() + "/manifest.txt");
  }
  std::string root() const { return dir_.path("assets"); }
  std::string file(const std::string& rel) const { return root() + "/" + rel; }

 private:
  TempDir dir_;
};

TEST(InstallCheck, AMissingOrDamagedPictureOrSoundGivesTheScreenAndLeavesTheRecord) {
  struct Case {
    const char* what;
    std::string file;
    bool missing;
  };
  const std::vector<Case> cases = {
      {"a missing room picture", "pictures/views/USIRO.svg", true},
      {"a damaged room picture", "pictures/views/USIRO.svg", false},
      {"missing music", "sounds/BGM.ogg", true},
      {"a damaged sound", "sounds/BGM.ogg", false},
  };
  TempDir stores;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BrokenInstall install;
    if (c.missing) {
      fs::remove(install.file(c.file));
    } else {
      // One byte in the middle: the file keeps its size and its header looks fine.
      std::string bytes = readAll(install.file(c.file));
      bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
      writeAll(install.file(c.file), bytes);
    }
    const std::string store = stores.path(std::string(c.what) + ".sqlite");
    {
      SqliteStore seed(store);
      seed.load();
      ASSERT_TRUE(seed.save({{"KEY_DATE2", 1}, {"KEY_HAVEITEM3", 1}}));
    }
    const std::string before = readAll(store);
    {
      SqliteStore durable(store);
      AppConfig config;
      config.assetRoot = install.root();
      config.checkInstall = true;
      config.assetList = install.root() + "/manifest.txt";
      App app(config, durable);
      std::vector<std::string> errors;
      EXPECT_FALSE(app.start(errors));
      ASSERT_FALSE(errors.empty());
      EXPECT_NE(errors.front().find(c.file), std::string::npos) << errors.front();
      EXPECT_NE(errors.back().find("install the game again"), std::string::npos);
      // The screen names the file, over everything; no game runs under it.
      DrawList list;
      app.drawList(list);
      ASSERT_EQ(list.size(), 1u);
      const std::vector<std::string> lines = installScreenLines(list[0].picture->id);
      std::string text;
      for (const std::string& l : lines) text += l + "\n";
      EXPECT_NE(text.find(c.file), std::string::npos) << text;
      EXPECT_NE(text.find(c.missing ? "missing" : "damaged"), std::string::npos) << text;
      for (int i = 0; i < 120; ++i) app.runtime().frame(16667);
      EXPECT_EQ(app.runtime().sceneName(), "");
    }
    EXPECT_TRUE(readAll(store) == before) << "the saved game was touched";
  }
}

// The program checks the folder it plays from against that folder's own list, or against the
// build's list when it plays from the folder the build listed; another folder without a list
// of its own (an older copy of the assets, say) is not held against the build's.
TEST(InstallCheck, TheProgramChecksTheFolderItPlaysFromAgainstItsOwnList) {
  EXPECT_EQ(defaultAssetList(nullptr, assetsDir()), ER_ASSET_LIST);
  BrokenInstall install;
  EXPECT_EQ(defaultAssetList(nullptr, install.root()), install.root() + "/manifest.txt");
  fs::remove(install.root() + "/manifest.txt");
  EXPECT_EQ(defaultAssetList(nullptr, install.root()), "");
}

// A folder whose list was made after a picture of the room went (a developer's tree, built
// again): the scenes still name the picture, and the launch finds it missing.
TEST(InstallCheck, APictureTheRoomNamesIsFoundMissingAtLaunchWhateverTheList) {
  BrokenInstall install;
  fs::remove(install.root() + "/manifest.txt");
  fs::remove(install.file("pictures/views/USIRO.svg"));
  MemoryDurableStore durable;
  AppConfig config;
  config.assetRoot = install.root();
  config.checkInstall = true;
  App app(config, durable);
  std::vector<std::string> errors;
  EXPECT_FALSE(app.start(errors));
  ASSERT_FALSE(app.installProblems().empty());
  EXPECT_EQ(app.installProblems().front().file, "pictures/views/USIRO.svg");
  EXPECT_TRUE(durable.load().empty());
}

TEST(InstallCheck, TheProgramSaysWhichFileAndExitsWithAnError) {
  BrokenInstall install;
  fs::remove(install.file("sounds/BGM.ogg"));
  ProgramRun run = runProgram(
      {ER_BINARY, "console", "--store", ":memory:", "--assets", install.root()}, "scene\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("sounds/BGM.ogg is missing"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace er::test
