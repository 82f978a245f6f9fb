#include "native/sqlite_record.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

#include "engine/record_text.hpp"

namespace er {

namespace {

// Marks the file as ours: "ERm1".
constexpr int kApplicationId = 0x45526d31;

// The tables, as SQLite keeps their definitions.
constexpr const char* kCreateProgress =
    "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kCreateSeal =
    "CREATE TABLE seal(id INTEGER PRIMARY KEY CHECK (id = 1), checksum INTEGER NOT NULL)";

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) st_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return st_ != nullptr; }
  sqlite3_stmt* get() const { return st_; }
  int step() { return st_ ? sqlite3_step(st_) : SQLITE_ERROR; }

 private:
  sqlite3_stmt* st_ = nullptr;
};

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void rollback(sqlite3* db) {
  if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
}

// One integer from a query; false with SQLite's failure otherwise.
bool queryInt(sqlite3* db, const char* sql, sqlite3_int64& out) {
  Statement st(db, sql);
  if (!st) return false;
  int rc = st.step();
  out = rc == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : 0;
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// The definition of a table, or "" when there is none; false on failure.
bool tableSql(sqlite3* db, const char* name, std::string& out) {
  Statement st(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?");
  if (!st) return false;
  sqlite3_bind_text(st.get(), 1, name, -1, SQLITE_STATIC);
  int rc = st.step();
  out.clear();
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(st.get(), 0);
    if (text) out = reinterpret_cast<const char*>(text);
    return true;
  }
  return rc == SQLITE_DONE;
}

bool quickCheckOk(sqlite3* db, std::string& says) {
  Statement st(db, "PRAGMA quick_check");
  if (!st || st.step() != SQLITE_ROW) return false;
  const unsigned char* text = sqlite3_column_text(st.get(), 0);
  says = text ? reinterpret_cast<const char*>(text) : "";
  return true;
}

// What the failure of the last call on `db` says about the file: proof that it is not a
// database (or not a whole one), or only that it could not be read now.
RecordRead failed(sqlite3* db) {
  RecordRead r;
  r.failure = failureOf(db);
  switch (r.failure.code & 0xff) {
    case SQLITE_NOTADB:
      r.kind = StoreFileKind::Foreign;
      r.why = "it is not a database";
      break;
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // the game's own statements on its own tables: the file's bytes are off
      r.kind = StoreFileKind::Damaged;
      r.why = "it is damaged (" + r.failure.message + ")";
      break;
    default:
      r.kind = StoreFileKind::Unreadable;
      break;
  }
  return r;
}

RecordRead proven(StoreFileKind kind, std::string why) {
  RecordRead r;
  r.kind = kind;
  r.why = std::move(why);
  return r;
}

// Whether the record's tables are the game's (a file with our mark but tables of another
// shape would load and then refuse every save); inside a transaction. `sealed` is false for
// a file of an earlier build, which has no seal table.
RecordRead checkTables(sqlite3* db, bool& sealed) {
  std::string progressSql, sealSql;
  if (!tableSql(db, "progress", progressSql) || !tableSql(db, "seal", sealSql)) return failed(db);
  if (progressSql != kCreateProgress)
    return proven(StoreFileKind::Damaged, "its record table is not the game's");
  if (!sealSql.empty() && sealSql != kCreateSeal)
    return proven(StoreFileKind::Damaged, "its seal table is not the game's");
  sealed = !sealSql.empty();
  return proven(StoreFileKind::Record, {});
}

// The rows, checked against the seal when there is one; inside a transaction.
RecordRead readRows(sqlite3* db, bool sealed) {
  RecordRead r;
  r.kind = StoreFileKind::Record;
  bool strayRow = false;
  {
    Statement st(db, "SELECT key, value FROM progress");
    if (!st) return failed(db);
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
      const unsigned char* key = sqlite3_column_text(st.get(), 0);
      sqlite3_int64 v = sqlite3_column_int64(st.get(), 1);
      if (!key || sqlite3_column_type(st.get(), 1) != SQLITE_INTEGER || v < INT32_MIN ||
          v > INT32_MAX) {
        strayRow = true;  // never written by the game
        continue;
      }
      std::string name(reinterpret_cast<const char*>(key),
                       static_cast<std::size_t>(sqlite3_column_bytes(st.get(), 0)));
      r.record[name] = static_cast<std::int32_t>(v);
    }
    if (rc != SQLITE_DONE) return failed(db);
  }
  if (!sealed) return r;  // an earlier build's file: rows that are not integers were skipped
  if (strayRow) return proven(StoreFileKind::Damaged, "a row of its record is not an integer");
  Statement seal(db, "SELECT checksum FROM seal WHERE id = 1");
  if (!seal) return failed(db);
  int rc = seal.step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed(db);
  if (rc == SQLITE_DONE) return proven(StoreFileKind::Damaged, "its seal is missing");
  if (static_cast<std::uint32_t>(sqlite3_column_int64(seal.get(), 0)) != recordChecksum(r.record))
    return proven(StoreFileKind::Damaged, "its record does not match its checksum");
  return r;
}

// Whether the file is marked as ours, new, or another program's; inside a transaction.
RecordRead whose(sqlite3* db) {
  sqlite3_int64 appId = 0, tables = 0;
  if (!queryInt(db, "PRAGMA application_id", appId)) return failed(db);
  if (!queryInt(db, "SELECT count(*) FROM sqlite_schema", tables)) return failed(db);
  if (tables == 0 && appId == 0) return proven(StoreFileKind::New, {});
  if (appId != kApplicationId)
    return proven(StoreFileKind::Foreign, "it is another program's database");
  return proven(StoreFileKind::Record, {});
}

}  // namespace

SqliteFailure failureOf(sqlite3* db) {
  SqliteFailure f;
  f.code = db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN;
  if (f.code == SQLITE_OK) f.code = SQLITE_ERROR;
  f.sysErrno = db ? sqlite3_system_errno(db) : 0;
  f.message = db ? sqlite3_errmsg(db) : "cannot open";
  return f;
}

RecordRead readRecord(sqlite3* db) {
  if (!exec(db, "BEGIN")) return failed(db);
  RecordRead r = whose(db);
  if (r.kind == StoreFileKind::Record) {
    std::string says;
    if (!quickCheckOk(db, says))
      r = failed(db);
    else if (says != "ok")
      r = proven(StoreFileKind::Damaged, "SQLite's check found damage (" + says + ")");
    else {
      bool sealed = false;
      r = checkTables(db, sealed);
      if (r.kind == StoreFileKind::Record) r = readRows(db, sealed);
    }
  }
  rollback(db);
  return r;
}

RecordWrite writeRecord(sqlite3* db, const StoreSnapshot& record,
                        const std::function<SqliteFailure(const StoreSnapshot&)>& keepPrevious) {
  RecordWrite w;
  auto give = [&](const RecordRead& r) {
    rollback(db);
    if (r.kind == StoreFileKind::Foreign || r.kind == StoreFileKind::Damaged) w.found = r.kind;
    w.why = r.why;
    w.failure = r.failure;
    return w;
  };
  if (!exec(db, "BEGIN IMMEDIATE")) return give(failed(db));
  RecordRead mark = whose(db);
  if (mark.kind == StoreFileKind::New) {
    static_assert(kApplicationId == 1163029809);
    if (!exec(db, "PRAGMA application_id=1163029809") || !exec(db, kCreateProgress) ||
        !exec(db, kCreateSeal))
      return give(failed(db));
    // A file with no tables yet can still carry a header that no table fits in (a vacuum
    // setting with no root page for it, say): SQLite's check of the new tables tells, and
    // such a file goes aside as it was rather than becoming a damaged store.
    std::string says;
    if (!quickCheckOk(db, says)) return give(failed(db));
    if (says != "ok")
      return give(proven(StoreFileKind::Damaged, "its header does not fit a store (" + says + ")"));
  } else if (mark.kind != StoreFileKind::Record) {
    return give(mark);
  } else {
    bool sealed = false;
    if (RecordRead tables = checkTables(db, sealed); tables.kind != StoreFileKind::Record)
      return give(tables);  // tables of another shape: the file goes aside, not over
    RecordRead old = readRows(db, sealed);
    if (old.kind == StoreFileKind::Unreadable) return give(old);
    // A record that no longer matches its seal is simply replaced by the one the game holds;
    // only a whole one is worth keeping as the previous generation.
    if (old.kind == StoreFileKind::Record) {
      if (SqliteFailure f = keepPrevious(old.record); f.failed()) {
        rollback(db);
        w.failure = f;
        return w;
      }
    }
    if (!sealed && !exec(db, kCreateSeal)) return give(failed(db));  // an earlier build's file
  }
  if (!exec(db, "DELETE FROM progress") || !exec(db, "DELETE FROM seal")) return give(failed(db));
  {
    Statement put(db, "INSERT INTO progress(key, value) VALUES(?, ?)");
    if (!put) return give(failed(db));
    for (const auto& [key, value] : record) {
      sqlite3_bind_text(put.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(put.get(), 2, value);
      if (put.step() != SQLITE_DONE) return give(failed(db));
      sqlite3_reset(put.get());
    }
    Statement seal(db, "INSERT INTO seal(id, checksum) VALUES(1, ?)");
    if (!seal) return give(failed(db));
    sqlite3_bind_int64(seal.get(), 1, recordChecksum(record));
    if (seal.step() != SQLITE_DONE) return give(failed(db));
  }
  if (!exec(db, "COMMIT")) return give(failed(db));
  w.ok = true;
  return w;
}

}  // namespace er
