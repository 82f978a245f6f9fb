#include "native/sqlite_store.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace er {

namespace {
// Marks the file as ours: "ERm1".
constexpr int kApplicationId = 0x45526d31;

bool exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  std::fprintf(stderr, "escape-room: store: %s\n", message ? message : "error");
  sqlite3_free(message);
  return false;
}

int pragmaInt(sqlite3* db, const char* sql, bool& ok) {
  sqlite3_stmt* st = nullptr;
  int value = 0;
  ok = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK;
  if (ok) {
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
      value = sqlite3_column_int(st, 0);
    else
      ok = rc == SQLITE_DONE;
  }
  sqlite3_finalize(st);
  return value;
}
// The record's table, as SQLite keeps its definition.
constexpr const char* kCreateProgress =
    "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

// Whether the record's table is the one the game made: a file with our mark but a table of
// another shape would load and then refuse every save.
bool progressTableIsOurs(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  bool ours =
      sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE name = 'progress'", -1, &st,
                         nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) &&
      std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), kCreateProgress) == 0;
  sqlite3_finalize(st);
  return ours;
}

// Whether the file is missing, empty or starts as an SQLite database. SQLite itself takes a
// one-byte file for a new empty database and would write over it.
bool emptyOrDatabase(const std::string& path) {
  static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: the header's 16 bytes
  std::ifstream in(path, std::ios::binary);
  char head[sizeof kMagic] = {};
  if (!in.read(head, sizeof head)) return in.gcount() == 0;
  return std::memcmp(head, kMagic, sizeof kMagic) == 0;
}

bool quickCheckOk(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  sqlite3_finalize(st);
  return ok;
}
}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
  close();
}

void SqliteStore::close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SqliteStore::moveAside(const std::string& why) {
  close();
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
  // Never onto an earlier file set aside: two bad files within one second keep both.
  std::string base = path_ + ".unreadable-" + std::to_string(stamp);
  std::string aside = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(path_, aside, ec);
  for (const char* extra : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (std::filesystem::exists(path_ + extra))
      std::filesystem::rename(path_ + extra, aside + extra, ignored);
  }
  if (ec) {
    std::fprintf(stderr,
                 "escape-room: the progress store %s cannot be used (%s) and could not be moved "
                 "aside (%s); progress will not be saved this time\n",
                 path_.c_str(), why.c_str(), ec.message().c_str());
    return;
  }
  setAside_ = aside;
  std::fprintf(stderr,
               "escape-room: the progress store %s cannot be used (%s); it was kept as %s and "
               "the game starts from an empty record\n",
               path_.c_str(), why.c_str(), aside.c_str());
}

bool SqliteStore::open() {
  if (db_) return true;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    std::string why = db_ ? sqlite3_errmsg(db_) : "cannot open";
    close();
    std::fprintf(stderr, "escape-room: cannot open the progress store %s: %s\n", path_.c_str(),
                 why.c_str());
    return false;
  }
  sqlite3_busy_timeout(db_, 1000);
  return true;
}

bool SqliteStore::readAll(StoreSnapshot& out) {
  bool ok = true;
  int appId = pragmaInt(db_, "PRAGMA application_id", ok);
  if (!ok) return false;
  int tables = pragmaInt(db_, "SELECT count(*) FROM sqlite_schema", ok);
  if (!ok) return false;
  if (tables == 0 && appId == 0) {
    if (!emptyOrDatabase(path_)) return false;
    // A new file: make it ours in one transaction, so that a file which only looked empty
    // and refuses the writes is left exactly as it was when it is set aside.
    if (!exec(db_, "BEGIN IMMEDIATE")) return false;
    if (exec(db_, "PRAGMA application_id=1163029809") && exec(db_, kCreateProgress) &&
        exec(db_, "COMMIT"))
      return true;
    exec(db_, "ROLLBACK");
    return false;
  }
  if (appId != kApplicationId) return false;
  if (!quickCheckOk(db_) || !progressTableIsOurs(db_)) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM progress", -1, &st, nullptr) != SQLITE_OK)
    return false;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(st, 0);
    if (!key || sqlite3_column_type(st, 1) != SQLITE_INTEGER) continue;
    sqlite3_int64 v = sqlite3_column_int64(st, 1);
    if (v < INT32_MIN || v > INT32_MAX) continue;
    out[reinterpret_cast<const char*>(key)] = static_cast<std::int32_t>(v);
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

StoreSnapshot SqliteStore::load() {
  StoreSnapshot out;
  saved_.clear();
  if (!open()) return out;
  bool read = readAll(out);
  // A file SQLite reads but will not write (a damaged header, a write-protected file) would
  // refuse every save of this game.
  bool writable = read && sqlite3_db_readonly(db_, "main") == 0;
  if (!writable) {
    std::string why = read ? "it cannot be written" : sqlite3_errmsg(db_);
    if (why == "not an error") why = "not a progress store of this game";
    out.clear();
    moveAside(why);
    if (!open() || !readAll(out)) {
      close();
      return {};
    }
  }
  // Only a file the game keeps is switched to its journal mode; one set aside stays as it was.
  exec(db_, "PRAGMA journal_mode=WAL");
  saved_ = out;
  loaded_ = true;
  return out;
}

bool SqliteStore::save(const StoreSnapshot& snapshot) {
  if (!loaded_) load();
  if (!db_) return false;
  static_assert(kApplicationId == 1163029809);
  if (!exec(db_, "BEGIN IMMEDIATE")) return false;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  bool ok =
      sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO progress(key, value) VALUES(?, ?)", -1, &put,
                         nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db_, "DELETE FROM progress WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
  for (auto it = snapshot.begin(); ok && it != snapshot.end(); ++it) {
    auto old = saved_.find(it->first);
    if (old != saved_.end() && old->second == it->second) continue;
    sqlite3_bind_text(put, 1, it->first.c_str(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    sqlite3_bind_int(put, 2, it->second);
    ok = sqlite3_step(put) == SQLITE_DONE;
    sqlite3_reset(put);
  }
  for (auto it = saved_.begin(); ok && it != saved_.end(); ++it) {
    if (snapshot.count(it->first)) continue;
    sqlite3_bind_text(del, 1, it->first.c_str(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    ok = sqlite3_step(del) == SQLITE_DONE;
    sqlite3_reset(del);
  }
  sqlite3_finalize(put);
  sqlite3_finalize(del);
  if (!ok || !exec(db_, "COMMIT")) {
    exec(db_, "ROLLBACK");
    return false;
  }
  saved_ = snapshot;
  return true;
}

}  // namespace er
