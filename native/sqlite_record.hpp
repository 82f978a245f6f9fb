#pragma once

// The progress record inside an SQLite file: reading it whole and checked, and replacing it
// whole in one transaction. The file holds the table `progress` (key, integer value) and the
// table `seal` with the checksum of the whole record, so that a changed byte is found on the
// next read instead of being taken for the record (files of earlier builds have no seal and
// get one at their first save).

#include <functional>
#include <string>

#include "engine/progress_store.hpp"

struct sqlite3;

namespace er {

// What SQLite answered when something failed: its result code, the system's errno of the
// failing call, and its message.
struct SqliteFailure {
  int code = 0;
  int sysErrno = 0;
  std::string message;
  bool failed() const { return code != 0; }
};
SqliteFailure failureOf(sqlite3* db);

// What a file holds, as far as reading it told.
enum class StoreFileKind {
  Record,      // a record of ours, checked
  New,         // nothing yet: no file, an empty file or a database without tables
  Foreign,     // readable and proven not a store of this game
  Damaged,     // marked as ours but not whole (SQLite's check, the seal, a table's shape)
  Unreadable,  // could not be read now (a lock, permissions, an input or output error)
};

struct RecordRead {
  StoreFileKind kind = StoreFileKind::New;
  StoreSnapshot record;
  std::string why;        // for Foreign and Damaged, in words for the log
  SqliteFailure failure;  // for Unreadable
};

// Reads the record of an open connection in one read transaction and checks it.
RecordRead readRecord(sqlite3* db);

struct RecordWrite {
  bool ok = false;
  StoreFileKind found = StoreFileKind::Record;  // Foreign or Damaged: the file must go aside
  std::string why;
  SqliteFailure failure;  // when it failed for another reason
};

// Replaces the whole record in one write transaction. Before the old record is replaced,
// `keepPrevious` gets it (when it checks out) and may keep a copy; a failure it returns
// abandons the save.
RecordWrite writeRecord(sqlite3* db, const StoreSnapshot& record,
                        const std::function<SqliteFailure(const StoreSnapshot&)>& keepPrevious);

}  // namespace er
