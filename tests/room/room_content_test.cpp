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

// One line of a layout changed on a copy of the room, and the fault check-room names.
TEST(RoomContent, AnEditedLayoutIsRefusedWithItsFault) {
  struct Case {
    const char* layout;
    const char* from;
    const char* to;
    const char* fault;
  };
  const Case cases[] = {
      // A pickup may lie over a button (its overlay is drawn above), but the button must keep
      // a whole tap area beside it: the brass key laid over the puzzle box leaves it two thin
      // strips.
      {"USIRO", "\"name\": \"USIRO_BrassKey\",\n      \"rect\": [390, 276, 80, 80]",
       "\"name\": \"USIRO_BrassKey\",\n      \"rect\": [460, 140, 80, 80]",
       "USIRO_PuzzleBox: while ItemManager.Item1_Ari shows, its buttons leave less than a 80×80 "
       "tap area of this one"},
      // What a layout may place of a lock comes from the game's lock tables: a dial lock has
      // one wheel object per control, so a fourth wheel on the three-wheel pot box is refused.
      {"PHOTOPASS", "\"ButtonPassManager.Change2_Go[2]\"", "\"ButtonPassManager.Change2_Go[3]\"",
       "Change2_Go has entries 0 to 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    TempDir dir;
    copyRoom(dir);
    ASSERT_TRUE(replaceInFile(dir.path("assets/room/views/") + c.layout + ".json", c.from, c.to))
        << "the case expects the line as the layout has it";
    ProgramRun run = checkRoom(dir.path(""));
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(c.fault), std::string::npos) << run.out;
  }
}

// The design lays out exactly the views of the game's view table: a design that lost the
// storeroom's chart is told so, and its layout is no view of the design's room.
TEST(RoomContent, TheDesignHasEveryViewOfTheGamesViewTable) {
  const std::string design = readAll(ER_SOURCE_DIR "/tools/check-room-design.json");
  const std::string chart = "\"TE\": {";
  ASSERT_NE(design.find(chart), std::string::npos) << "the case expects the chart in the design";
  TempDir dir;
  writeAll(dir.path("design.json"),
           std::string(design).replace(design.find(chart), chart.size(), "\"TE_GONE\": {"));
  ProgramRun run = runProgram({"/usr/bin/env", "python3", ER_SOURCE_DIR "/tools/check-room",
                               "--design", dir.path("design.json")});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  for (const char* fault : {"the game's view table has TE; the design does not",
                            "TE_GONE is no view of the game's view table"})
    EXPECT_NE(run.out.find(fault), std::string::npos) << fault << "\n" << run.out;
}

// The room's own sounds: a cue no control plays, and one whose clip was never made, are named.
TEST(RoomContent, EverySoundCueIsPlayedByAControlAndHasItsClip) {
  TempDir dir;
  copyRoom(dir);
  writeAll(dir.path("assets/room/sounds.json"),
           R"([{"name": "Cue_Stove", "clip": "fire_Oto"}, {"name": "Cue_Hum", "clip": "hum"}])");

  ProgramRun run = checkRoom(dir.path(""));
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  for (const char* fault :
       {"the cue Cue_Stove is bound to no button", "Cue_Hum: no clip assets/sounds/hum.ogg"})
    EXPECT_NE(run.out.find(fault), std::string::npos) << fault << "\n" << run.out;
}

// The player's words and the tap targets, each fault on a copy of the real scenes and words
// with one thing changed: the check names what is missing.
TEST(RoomContent, EveryReachableThingHasWordsAndABigEnoughTarget) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* file;  // below assets/
    const char* from;
    const char* to;
    const char* fault;
  };
  const Case cases[] = {
      {"a button without a name", "words/en/buttons.json",
       "\"USIRO_CatCorner\": \"cat corner with three bowls\",", "",
       "GameScene.json USIRO_CatCorner: no accessible name (MoveManager.AAAAAEsa)"},
      {"two buttons of one view with one name", "words/en/buttons.json",
       "\"USIRO_Counter2\": \"counter, middle section, coasters 3 and 4\"",
       "\"USIRO_Counter2\": \"counter, left section, coasters 1 and 2\"",
       "view USIRO: USIRO_Counter1 and USIRO_Counter2 are both called"},
      {"a name by a handler rule that is gone", "words/en/buttons.json",
       "\"ItemManager.APush_Item*Get\": \"pick up\",", "",
       "USIRO_BrassKey: no accessible name (ItemManager.APush_Item1Get)"},
      {"a view without a description", "words/en/views.json",
       "\"NE\": ", "\"NE-gone\": ", "no description of the view NE"},
      {"a clip without a caption", "words/en/clips.json",
       "\"Kusa_Oto\": ", "\"Kusa-gone\": ", "no caption for the clip Kusa_Oto"},
      {"a lock face without a word", "words/en/states.json", "\"locks/last_face_bell\": ",
       "\"locks/last_face_bell-gone\": ", "no word for the lock face locks/last_face_bell"},
      {"an item without words", "words/en/items.json", "\"9\": {\"name\"", "\"9-gone\": {\"name\"",
       "item 9 (picked up on PAZURU2) needs a name and a description"},
      {"a tap target too small for a finger", "scenes/GameScene.json",
       "\"name\": \"MenuButton\",\n      \"pos\": [-240, -450],\n      \"size\": [140, 90]",
       "\"name\": \"MenuButton\",\n      \"pos\": [-240, -450],\n      \"size\": [140, 40]",
       "MenuButton: tap target 140×40 is 76×22 CSS pixels"},
  };
  const fs::path source(ER_SOURCE_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directories(dir.path("assets"));
    for (const char* shared : {"room", "pictures", "sounds"})
      fs::create_directory_symlink(source / "assets" / shared, dir.path("assets/") + shared);
    for (const char* copied : {"words", "scenes"})
      fs::copy(source / "assets" / copied, dir.path("assets/") + copied,
               fs::copy_options::recursive);
    const std::string file = dir.path("assets/") + c.file;
    std::string text = readAll(file);
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << "the fixture expects " << c.from << " in " << c.file;
    text.replace(at, std::string(c.from).size(), c.to);
    writeAll(file, text);

    ProgramRun run = checkRoom(dir.path(""));
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(c.fault), std::string::npos) << run.out;
  }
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
