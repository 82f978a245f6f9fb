#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace er {

// Why progress cannot be made durable right now. The store keeps the record in memory
// meanwhile and saves it as soon as the trouble ends.
enum class StoreTrouble {
  None,
  DiskFull,        // no room left on the device (or the browser's quota is used up)
  ReadOnlyFile,    // the save file may be read but not written
  ReadOnlyFolder,  // the folder (or the whole disk) does not take new files
  NoAccess,        // the save file may not even be read
  Locked,          // another program holds a lock on the save file
  OtherWindow,     // another copy of the game has this save open and saves it
  FolderGone,      // the save's folder was removed and cannot be made again
  DiskError,       // the device reported an input or output error
  StorageRefused,  // the browser keeps nothing for the page (private browsing, storage off)
};

// What happened to the saved game when the store opened it, said to the player once.
enum class StoreNotice {
  None,
  WentBack,         // the saved game was damaged: the game goes on from the record before it
  StartedAfresh,    // the saved game was damaged and there was nothing before it
  NotASave,         // the file in the save's place was not a save: kept aside, a new game
  ShowingPrevious,  // the saved game cannot be read now: the record before it is shown
};

// A short stable name ("disk-full", "went-back"), for the console and logs.
const char* troubleCode(StoreTrouble t);
const char* noticeCode(StoreNotice n);
// The trouble or notice of a code (None for a code that names none).
StoreTrouble troubleOfCode(std::string_view code);
StoreNotice noticeOfCode(std::string_view code);
// The reason in the player's words ("there is no room left on the device").
const char* troubleWords(StoreTrouble t);

// What the store can tell the player. `serial` changes whenever `trouble` or `notice` does,
// so that a caller tells the player once per change.
struct StoreStatus {
  StoreTrouble trouble = StoreTrouble::None;
  StoreNotice notice = StoreNotice::None;
  std::uint32_t serial = 0;

  bool saving() const { return trouble == StoreTrouble::None; }
  // "Progress cannot be saved right now: the disk is full. ...", or empty while saving.
  std::string troubleText() const;
  // The notice in the player's words, or empty.
  std::string noticeText() const;
};

}  // namespace er
