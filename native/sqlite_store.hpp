#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/progress_store.hpp"
#include "native/sqlite_record.hpp"
#include "native/store_files.hpp"

struct sqlite3;

namespace er {

// The progress record in an SQLite file, with the checksum of the whole record beside it.
//
// - One game per store: a lock file beside the store lets one game at a time write it; a
//   second game reads the record and plays, but never writes while the first runs.
// - Saves from frames run on a thread of the store's own and replace the whole record in one
//   transaction, so a frame never waits for the disk and a file on disk always holds a record
//   the game held. Before each save the record being replaced is kept in "<store>.previous".
// - Trouble that is not the file's fault (no room, no permission, a lock, an input or output
//   error) never moves the file: the record is read even from a file that cannot be written
//   (Continue works), the game plays on with its changes in memory, `status` says why they
//   cannot be saved, and the store saves everything as soon as it can.
// - Only a file proven not to be a whole store of ours (another program's, not a database,
//   damaged, failing its checksum) is renamed aside, once, and the game goes back to the
//   previous generation when there is one.
class SqliteStore : public DurableStore {
 public:
  explicit SqliteStore(std::string path);
  // Gives what is not yet durable a last chance of about two seconds.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  StoreSnapshot load() override;
  bool save(const StoreSnapshot& snapshot) override;
  bool saveSoon(StoreSnapshot snapshot) override;
  StoreStatus status() const override;

  const std::string& path() const { return path_; }
  // Where a file that was not a whole store of ours was moved, or empty.
  std::string setAside() const;
  void settle() override;

  static constexpr int kLoadBusyMillis = 300;  // at launch another program may finish first
  static constexpr int kSaveBusyMillis = 100;  // off the frame, or while closing
  static constexpr std::chrono::milliseconds kRetry{1000};
  static constexpr std::chrono::milliseconds kLastChance{2000};

 private:
  struct Attempt {
    bool ok = false;
    StoreTrouble trouble = StoreTrouble::None;
    std::string detail;  // what the system said, for the log
  };
  using Clock = std::chrono::steady_clock;

  // Under fileMutex_.
  RecordRead readFile();
  Attempt attempt(const StoreSnapshot& record, std::uint64_t ticket, bool again = false);
  Attempt openWriter();
  void closeWriter();
  Attempt troubleFrom(const std::string& at, int sqliteCode, int error, const std::string& said);
  bool moveAside(const std::string& why, int& error);

  // Under slotMutex_.
  void publish(StoreTrouble trouble, const std::string& detail);
  void startWorker();
  void work();

  const std::string path_;
  GameLock lock_;

  mutable std::mutex fileMutex_;  // the connection and the files beside it
  sqlite3* db_ = nullptr;         // the writing connection
  FileId dbFile_;                 // the file it has open
  bool asidePending_ = false;     // the file at the path is not ours and waits to go aside
  std::string setAside_;
  std::string previousKept_;  // the text "<store>.previous" holds
  std::uint64_t writtenTicket_ = 0;

  mutable std::mutex slotMutex_;  // what waits to be saved, and the status
  std::condition_variable wake_, settled_;
  std::optional<StoreSnapshot> pending_;
  std::uint64_t pendingTicket_ = 0, tickets_ = 0;
  bool attempting_ = false;
  Clock::time_point retryAt_{}, stopBy_{};
  bool stop_ = false;
  StoreStatus status_;
  std::thread worker_;
};

}  // namespace er
