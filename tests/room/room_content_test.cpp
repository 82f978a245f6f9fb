// The room's drawn content against its design table: buttons per view, objects, lock faces,
// hit areas, picture sizes and SVG rules, and the clue audit against the locks the room
// places (tools/check-room says what it checks).

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

ProgramRun checkRoom(const std::string& root) {
  return runProgram({"/usr/bin/env", "python3", ER_SOURCE_DIR "/tools/check-room", "--root", root});
}

TEST(RoomContent, LayoutsAndPicturesFollowTheRoomDesign) {
  ProgramRun run = checkRoom(ER_SOURCE_DIR);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

// A pickup may lie over a button (its overlay is drawn above), but the button must keep a
// whole tap area beside it: the brass key laid over the puzzle box leaves it two thin strips.
TEST(RoomContent, APickupOverAButtonMustNotLeaveItASliver) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path source(ER_SOURCE_DIR);
  fs::create_directories(dir.path("assets"));
  fs::copy(source / "assets/room", dir.path("assets/room"), fs::copy_options::recursive);
  fs::create_directory_symlink(source / "assets/pictures", dir.path("assets/pictures"));
  const std::string usiro = dir.path("assets/room/views/USIRO.json");
  std::string layout = readAll(usiro);
  const std::string key = "\"name\": \"USIRO_BrassKey\",\n      \"rect\": [390, 276, 80, 80]";
  const auto at = layout.find(key);
  ASSERT_NE(at, std::string::npos) << "the fixture expects the key's rect as the layout has it";
  layout.replace(at, key.size(),
                 "\"name\": \"USIRO_BrassKey\",\n      \"rect\": [460, 140, 80, 80]");
  writeAll(usiro, layout);

  ProgramRun run = checkRoom(dir.path(""));
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("USIRO_PuzzleBox: while ItemManager.Item1_Ari shows, its buttons leave "
                         "less than a 80×80 tap area of this one"),
            std::string::npos)
      << run.out;
}

// What a layout may place of a lock comes from the game's lock tables: a dial lock has one
// wheel object per control, so a fourth wheel on the three-wheel pot box is refused.
TEST(RoomContent, ALocksObjectsAreTheOnesItsTableGivesIt) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path source(ER_SOURCE_DIR);
  fs::create_directories(dir.path("assets"));
  fs::copy(source / "assets/room", dir.path("assets/room"), fs::copy_options::recursive);
  fs::create_directory_symlink(source / "assets/pictures", dir.path("assets/pictures"));
  const std::string photopass = dir.path("assets/room/views/PHOTOPASS.json");
  std::string layout = readAll(photopass);
  const std::string wheel = "\"ButtonPassManager.Change2_Go[2]\"";
  const auto at = layout.find(wheel);
  ASSERT_NE(at, std::string::npos) << "the fixture expects the third wheel on PHOTOPASS";
  layout.replace(at, wheel.size(), "\"ButtonPassManager.Change2_Go[3]\"");
  writeAll(photopass, layout);

  ProgramRun run = checkRoom(dir.path(""));
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("Change2_Go has entries 0 to 2"), std::string::npos) << run.out;
}

// The room's own sounds: a cue no control plays, and one whose clip was never made, are named.
TEST(RoomContent, EverySoundCueIsPlayedByAControlAndHasItsClip) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path source(ER_SOURCE_DIR);
  fs::create_directories(dir.path("assets"));
  fs::copy(source / "assets/room", dir.path("assets/room"), fs::copy_options::recursive);
  fs::create_directory_symlink(source / "assets/pictures", dir.path("assets/pictures"));
  fs::create_directory_symlink(source / "assets/sounds", dir.path("assets/sounds"));
  writeAll(dir.path("assets/room/sounds.json"),
           R"([{"name": "Cue_Stove", "clip": "fire_Oto"}, {"name": "Cue_Hum", "clip": "hum"}])");

  ProgramRun run = checkRoom(dir.path(""));
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  for (const char* fault :
       {"the cue Cue_Stove is bound to no button", "Cue_Hum: no clip assets/sounds/hum.ogg"})
    EXPECT_NE(run.out.find(fault), std::string::npos) << fault << "\n" << run.out;
}

// The audit as the room's docs have it, with one lock's row gone, a row for a lock that no
// view places in its stead, and a wrong place number: each is named.
TEST(RoomContent, TheClueAuditMustMatchTheLocksTheRoomPlaces) {
  std::istringstream in(readAll(ER_SOURCE_DIR "/docs/room/clue-audit.md"));
  std::string edited, line;
  while (std::getline(in, line)) {
    if (line.rfind("| `Tika3` |", 0) == 0)
      line = "| `Change5` | — | the placeholder cell | 5 5 5 5 | none | none | none |";
    else if (line.rfind("| `Button2` | 13 |", 0) == 0)
      line.replace(0, 18, "| `Button2` | 14 |");
    edited += line + "\n";
  }
  TempDir dir;
  writeAll(dir.path("audit.md"), edited);

  ProgramRun run = runProgram({"/usr/bin/env", "python3", ER_SOURCE_DIR "/tools/check-room",
                               "--audit", dir.path("audit.md")});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("no row for Tika3, placed on OBPASS"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Change5 is not placed in the room"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Button2: place '14', its controls open place 13"), std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace er::test
