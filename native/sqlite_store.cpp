#include "native/sqlite_store.hpp"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/record_text.hpp"

namespace er {

namespace fs = std::filesystem;

namespace {

// "file:" address of a path for SQLite, with the characters an address gives meaning escaped.
std::string fileUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02x", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri;
}

sqlite3* openDb(const std::string& name, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

std::string textFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return text.str();
}

std::string errnoText(int error) {
  return error ? std::strerror(error) : "";
}

}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)), lock_(path_ + ".lock") {}

SqliteStore::~SqliteStore() {
  {
    std::lock_guard slot(slotMutex_);
    stop_ = true;
    stopBy_ = Clock::now() + kLastChance;
    retryAt_ = Clock::now();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  std::lock_guard file(fileMutex_);
  closeWriter();
}

void SqliteStore::closeWriter() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  dbFile_ = {};
}

std::string SqliteStore::setAside() const {
  std::lock_guard file(fileMutex_);
  return setAside_;
}

StoreStatus SqliteStore::status() const {
  std::lock_guard slot(slotMutex_);
  return status_;
}

// ---- reading ---------------------------------------------------------------------------

RecordRead SqliteStore::readFile() {
  RecordRead r;
  std::error_code ec;
  const bool link = fs::is_symlink(path_, ec);
  int error = 0;
  if (!mayBeDatabase(path_, error)) {
    if (error) {
      r.kind = StoreFileKind::Unreadable;
      r.failure = {SQLITE_CANTOPEN, error, errnoText(error)};
    } else {
      r.kind = StoreFileKind::Foreign;
      r.why = "it is not a database";
    }
    return r;
  }
  if (!fs::exists(path_, ec)) {
    // A link that leads nowhere would have SQLite make a file wherever it points.
    if (link) r = {StoreFileKind::Foreign, {}, "it is a link to a file that does not exist", {}};
    return r;
  }
  // A file the game may not write is read as it lies on disk unless a log beside it holds
  // more: SQLite would make its side files with the file's own permissions, and they would
  // stay read-only after the file is writable again.
  const bool mayWrite = openError(path_, O_RDWR) == 0;
  sqlite3* db = nullptr;
  if (mayWrite || fs::exists(path_ + "-wal", ec))
    db = openDb(path_, mayWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
  if (db) {
    sqlite3_busy_timeout(db, kLoadBusyMillis);
    r = readRecord(db);
    // A file the system lets us write but SQLite will not (its header asks for a newer
    // SQLite) would refuse every save, whether it holds a record or no table yet: its own
    // bytes prove it is not a store we can keep.
    if ((r.kind == StoreFileKind::Record || r.kind == StoreFileKind::New) && mayWrite &&
        sqlite3_db_readonly(db, "main") == 1)
      r = {StoreFileKind::Damaged, {}, "its header does not let it be written", {}};
  } else {
    r.kind = StoreFileKind::Unreadable;
    const int e = mayWrite ? errno : openError(path_, O_RDWR);
    r.failure = {mayWrite ? SQLITE_CANTOPEN : SQLITE_READONLY, e, errnoText(e)};
  }
  sqlite3_close(db);
  if (r.kind == StoreFileKind::Unreadable) {
    // Locked, or unreadable where SQLite would have to make files beside it: the bytes as
    // they are on disk, without locks and without the write-ahead log, may still hold a whole
    // record, and the checksum says whether they do. What this read finds is never a reason
    // to move the file.
    sqlite3* still =
        openDb(fileUri(path_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (still) {
      RecordRead copy = readRecord(still);
      if (copy.kind == StoreFileKind::Record) {
        copy.failure = r.failure;  // read, but only as it lay on disk
        r = std::move(copy);
      }
    }
    sqlite3_close(still);
  }
  // A link is followed only to a store of ours: never make our file inside someone else's.
  if (link && r.kind == StoreFileKind::New) r.why = "it is a link to a file that is not a save";
  if (link && r.kind == StoreFileKind::New) r.kind = StoreFileKind::Foreign;
  return r;
}

bool SqliteStore::moveAside(const std::string& why, int& error) {
  closeWriter();
  std::string aside = setFileAside(path_, error);
  if (aside.empty()) {
    asidePending_ = true;
    std::fprintf(stderr,
                 "escape-room: the progress store %s cannot be used (%s) and could not be moved "
                 "aside (%s); it is left as it is and nothing is saved over it\n",
                 path_.c_str(), why.c_str(), errnoText(error).c_str());
    return false;
  }
  asidePending_ = false;
  setAside_ = aside;
  std::fprintf(stderr,
               "escape-room: the progress store %s cannot be used (%s); it was kept as %s\n",
               path_.c_str(), why.c_str(), aside.c_str());
  return true;
}

StoreSnapshot SqliteStore::load() {
  std::lock_guard file(fileMutex_);
  {
    // What was handed over and not yet saved is forgotten, as a crash forgets it.
    std::lock_guard slot(slotMutex_);
    pending_.reset();
    writtenTicket_ = tickets_;
  }
  GameLock::Result held = lock_.take();
  previousKept_ = textFile(previousPath(path_));
  RecordRead r = readFile();
  StoreSnapshot record;
  StoreNotice notice = StoreNotice::None;
  Attempt trouble;
  auto fallBack = [&](StoreNotice told) {
    StoreSnapshot previous;
    if (!readPreviousRecord(path_, previous)) return false;
    record = std::move(previous);
    notice = told;
    std::fprintf(stderr, "escape-room: the game goes on from the record saved before (%s)\n",
                 previousPath(path_).c_str());
    return true;
  };
  switch (r.kind) {
    case StoreFileKind::Record:
      record = std::move(r.record);
      if (r.failure.failed())
        trouble = troubleFrom(path_, r.failure.code, r.failure.sysErrno, r.failure.message);
      break;
    case StoreFileKind::New:
      break;
    case StoreFileKind::Foreign:
    case StoreFileKind::Damaged: {
      int error = 0;
      if (!moveAside(r.why, error)) trouble = troubleFrom(path_, 0, error, errnoText(error));
      if (!fallBack(StoreNotice::WentBack))
        notice =
            r.kind == StoreFileKind::Damaged ? StoreNotice::StartedAfresh : StoreNotice::NotASave;
      break;
    }
    case StoreFileKind::Unreadable:
      trouble = troubleFrom(path_, r.failure.code, r.failure.sysErrno, r.failure.message);
      fallBack(StoreNotice::ShowingPrevious);
      break;
  }
  if (trouble.trouble == StoreTrouble::None) {
    // Trouble a save would meet, told at once rather than at the first save.
    std::error_code ec;
    if (held == GameLock::Result::OtherGame)
      trouble = {false, StoreTrouble::OtherWindow, path_ + ".lock: held by another game"};
    else if (held == GameLock::Result::Failed)
      trouble = troubleFrom(path_ + ".lock", 0, lock_.error(), errnoText(lock_.error()));
    else if (int e = fs::exists(path_, ec) ? openError(path_, O_RDWR) : 0; e != 0)
      trouble = troubleFrom(path_, SQLITE_READONLY, e, errnoText(e));
  }
  std::lock_guard slot(slotMutex_);
  if (notice != status_.notice) {
    status_.notice = notice;
    ++status_.serial;
  }
  publish(trouble.trouble, trouble.detail);
  return record;
}

// ---- writing ---------------------------------------------------------------------------

SqliteStore::Attempt SqliteStore::troubleFrom(const std::string& at, int sqliteCode, int error,
                                              const std::string& said) {
  Attempt a;
  a.trouble = troubleAt(at, sqliteCode, error);
  a.detail = at + ": " + said;
  if (error && said != errnoText(error)) a.detail += " (" + errnoText(error) + ")";
  return a;
}

SqliteStore::Attempt SqliteStore::openWriter() {
  if (db_ && (fileIdOf(path_) != dbFile_ || sqlite3_db_readonly(db_, "main") != 0))
    closeWriter();  // the file was removed or replaced under the connection, or it only reads
  if (db_) return {true, StoreTrouble::None, {}};
  int error = 0;
  if (!mayBeDatabase(path_, error)) {
    if (error) return troubleFrom(path_, 0, error, "cannot read the file");
    if (!moveAside("it is not a database", error))
      return troubleFrom(path_, 0, error, errnoText(error));
  }
  std::error_code ec;
  const fs::path folder = fs::path(path_).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) return troubleFrom(path_, 0, ec.value(), ec.message());
  matchSideFiles(path_);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK || sqlite3_db_readonly(db, "main") != 0) {
    SqliteFailure f = failureOf(db);
    if (rc == SQLITE_OK) f = {SQLITE_READONLY, EACCES, "the file can only be read"};
    sqlite3_close(db);
    return troubleFrom(path_, f.code, f.sysErrno, f.message);
  }
  db_ = db;
  dbFile_ = fileIdOf(path_);
  // The write-ahead log lets a save append instead of rewriting pages. A file another program
  // holds locked stays as it is; saves work in either mode.
  sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  return {true, StoreTrouble::None, {}};
}

SqliteStore::Attempt SqliteStore::attempt(const StoreSnapshot& record, std::uint64_t ticket,
                                          bool again) {
  if (ticket <= writtenTicket_) return {true, StoreTrouble::None, {}};  // a newer one is saved
  switch (lock_.take()) {
    case GameLock::Result::Held:
      break;
    case GameLock::Result::OtherGame:
      return {false, StoreTrouble::OtherWindow, path_ + ".lock: held by another game"};
    case GameLock::Result::Failed:
      return troubleFrom(path_ + ".lock", 0, lock_.error(), errnoText(lock_.error()));
  }
  if (asidePending_) {
    int error = 0;
    if (!moveAside("it is not a save of this game", error))
      return troubleFrom(path_, 0, error, errnoText(error));
  }
  if (Attempt opened = openWriter(); !opened.ok) return opened;
  sqlite3_busy_timeout(db_, kSaveBusyMillis);
  auto keepPrevious = [this](const StoreSnapshot& old) -> SqliteFailure {
    if (old.empty()) return {};
    std::string text = sealedRecordText(old);
    if (text == previousKept_) return {};
    int error = 0;
    if (!replaceFile(previousPath(path_), text, error))
      return {SQLITE_IOERR, error, "cannot keep the previous record: " + errnoText(error)};
    previousKept_ = std::move(text);
    return {};
  };
  RecordWrite w = writeRecord(db_, record, keepPrevious);
  if (w.ok) {
    writtenTicket_ = ticket;
    return {true, StoreTrouble::None, {}};
  }
  if ((w.found == StoreFileKind::Foreign || w.found == StoreFileKind::Damaged) && !again) {
    int error = 0;
    if (!moveAside(w.why, error)) return troubleFrom(path_, 0, error, errnoText(error));
    return attempt(record, ticket, true);
  }
  Attempt a = troubleFrom(path_, w.failure.code, w.failure.sysErrno, w.failure.message);
  closeWriter();  // opened afresh next time: the permission or the file may have changed
  return a;
}

// ---- the store's own thread ------------------------------------------------------------

void SqliteStore::publish(StoreTrouble trouble, const std::string& detail) {
  if (trouble == status_.trouble) return;
  const bool wasSaving = status_.saving();
  status_.trouble = trouble;
  ++status_.serial;
  if (trouble != StoreTrouble::None)
    std::fprintf(stderr, "escape-room: progress cannot be saved right now: %s (%s)\n",
                 troubleWords(trouble), detail.c_str());
  else if (!wasSaving)
    std::fprintf(stderr, "escape-room: progress is saved again (%s)\n", path_.c_str());
}

void SqliteStore::startWorker() {
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
}

bool SqliteStore::saveSoon(StoreSnapshot snapshot) {
  {
    // Only the record's handle changes hands here: the frame never copies under the lock.
    std::lock_guard slot(slotMutex_);
    pending_ = std::move(snapshot);
    pendingTicket_ = ++tickets_;
    startWorker();
  }
  wake_.notify_one();
  return true;
}

bool SqliteStore::save(const StoreSnapshot& snapshot) {
  std::uint64_t ticket;
  {
    std::lock_guard slot(slotMutex_);
    ticket = ++tickets_;
  }
  Attempt a;
  {
    std::lock_guard file(fileMutex_);
    a = attempt(snapshot, ticket);
  }
  {
    std::lock_guard slot(slotMutex_);
    if (a.ok) {
      if (pending_ && pendingTicket_ < ticket) pending_.reset();
    } else if (!pending_ || pendingTicket_ < ticket) {
      // The store's own thread keeps trying, also after the game has gone.
      pending_ = snapshot;
      pendingTicket_ = ticket;
      retryAt_ = Clock::now() + kRetry;
      startWorker();
    }
    publish(a.trouble, a.detail);
  }
  settled_.notify_all();
  return a.ok;
}

void SqliteStore::settle() {
  std::unique_lock slot(slotMutex_);
  settled_.wait(slot, [&] { return !attempting_ && (!pending_ || retryAt_ > Clock::now()); });
}

void SqliteStore::work() {
  std::unique_lock slot(slotMutex_);
  for (;;) {
    if (!pending_) {
      if (stop_) return;
      wake_.wait(slot);
      continue;
    }
    const auto now = Clock::now();
    if (stop_ && now >= stopBy_) {
      std::fprintf(stderr,
                   "escape-room: the latest progress could not be saved before the game closed: "
                   "%s\n",
                   troubleWords(status_.trouble));
      return;
    }
    if (now < retryAt_) {
      wake_.wait_until(slot, stop_ ? std::min(retryAt_, stopBy_) : retryAt_);
      continue;
    }
    StoreSnapshot record = std::move(*pending_);
    const std::uint64_t ticket = pendingTicket_;
    pending_.reset();
    attempting_ = true;
    slot.unlock();
    Attempt a;
    {
      std::lock_guard file(fileMutex_);
      a = attempt(record, ticket);
    }
    slot.lock();
    attempting_ = false;
    if (!a.ok) {
      if (!pending_) {
        // Nothing newer came meanwhile: this record is the one to try again.
        pending_ = std::move(record);
        pendingTicket_ = ticket;
      }
      retryAt_ = Clock::now() + (stop_ ? std::chrono::milliseconds(200) : kRetry);
    }
    publish(a.trouble, a.detail);
    settled_.notify_all();
  }
}

}  // namespace er
