#pragma once

// The files around the SQLite store: the lock that lets one game at a time write it, the
// previous generation of the record, setting a file aside, and what a system error means
// for the player.

#include <sys/types.h>
#include <string>

#include "engine/progress_store.hpp"
#include "engine/store_status.hpp"

namespace er {

// An advisory lock on "<store>.lock": the game that holds it is the only one that writes the
// store. The system drops it when the process ends, however it ends.
class GameLock {
 public:
  explicit GameLock(std::string path) : path_(std::move(path)) {}
  ~GameLock();
  GameLock(const GameLock&) = delete;
  GameLock& operator=(const GameLock&) = delete;

  enum class Result { Held, OtherGame, Failed };
  // Takes the lock if this game does not hold it already, or holds it on a lock file that is
  // no longer at its path (its folder was removed). On Failed, `error()` is the errno.
  Result take();
  int error() const { return error_; }

 private:
  void release();

  std::string path_;
  int fd_ = -1;
  int error_ = 0;
};

// Which file a path names now (device and inode), to notice a file removed or replaced under
// an open connection; {0, 0} when there is none.
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FileId&) const = default;
};
FileId fileIdOf(const std::string& path);

// Whether the path's bytes could start an SQLite database: missing, empty, or with SQLite's
// header. Proven not to be (`false`, errno 0), or unreadable (`false` with the errno).
bool mayBeDatabase(const std::string& path, int& error);

// Renames `path` (and its -wal, -shm and -journal files) to "<path>.unreadable-<time>", never
// onto an earlier file set aside; the new name, or empty with the errno in `error`.
std::string setFileAside(const std::string& path, int& error);

// Replaces `path` by `bytes` atomically: written beside it, synced, renamed over it. False
// with the errno on failure, leaving the old file as it was.
bool replaceFile(const std::string& path, const std::string& bytes, int& error);

// The previous generation of the record, "<store>.previous" (a checked text): true and the
// record if the file is there and whole.
bool readPreviousRecord(const std::string& storePath, StoreSnapshot& out);
std::string previousPath(const std::string& storePath);

// The errno of opening `path` with `flags` (O_RDONLY, O_RDWR) now, or 0 when it opens: what
// this process may do with the file, whatever its own powers.
int openError(const std::string& path, int flags);

// Gives SQLite's side files (-wal, -shm) the permissions of the store itself where they lag
// behind it: a reader that opened a read-only store left them read-only, and they would
// refuse every save after the store became writable again.
void matchSideFiles(const std::string& path);

// What an errno (or SQLite's answer) at the store's path means for the player. The folder
// and the file are looked at to tell a read-only file from a read-only folder.
StoreTrouble troubleAt(const std::string& path, int sqliteCode, int error);

}  // namespace er
