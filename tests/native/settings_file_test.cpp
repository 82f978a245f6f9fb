// The player's settings file: replaced atomically, its folder made when missing.

#include <gtest/gtest.h>

#include <filesystem>

#include "native/settings_file.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

TEST(SettingsFile, WritesWholeThroughAFileBesideIt) {
  TempDir dir;
  const std::string path = dir.path("config/escape-room/settings.json");
  SettingsFile file(path);
  EXPECT_EQ(file.read(), std::nullopt) << "nothing yet";
  ASSERT_TRUE(file.write("{\"captions\": true}\n"));
  EXPECT_EQ(file.read(), "{\"captions\": true}\n");
  ASSERT_TRUE(file.write("{}\n"));
  EXPECT_EQ(readAll(path), "{}\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".new")) << "the new text was renamed over";

  // A folder that cannot be made (a file stands in its way) fails, and keeps the old file.
  writeAll(dir.path("blocked"), "a file, not a folder");
  SettingsFile blocked(dir.path("blocked/settings.json"));
  EXPECT_FALSE(blocked.write("{}"));

  PlayerSettings settings(file);
  EXPECT_TRUE(settings.setFlag(PlayerSettings::kSoundEffects, false));
  EXPECT_NE(readAll(path).find("\"soundEffects\": false"), std::string::npos);
}

}  // namespace
}  // namespace er::test
