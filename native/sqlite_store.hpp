#pragma once

#include <string>

#include "engine/progress_store.hpp"

struct sqlite3;

namespace er {

// The progress record in an SQLite file: one table of key and integer value. Each save is
// one transaction that writes only what changed since the last save. A file that is not
// ours, or that SQLite cannot read or will not write, is renamed aside with a message on
// standard error and the game starts from an empty record.
class SqliteStore : public DurableStore {
 public:
  explicit SqliteStore(std::string path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  StoreSnapshot load() override;
  bool save(const StoreSnapshot& snapshot) override;

  const std::string& path() const { return path_; }
  // Where an unreadable file was moved, or empty.
  const std::string& setAside() const { return setAside_; }
  bool ok() const { return db_ != nullptr; }

 private:
  bool open();
  void close();
  bool readAll(StoreSnapshot& out);
  void moveAside(const std::string& why);

  std::string path_;
  std::string setAside_;
  sqlite3* db_ = nullptr;
  StoreSnapshot saved_;  // what the file holds
  bool loaded_ = false;
};

}  // namespace er
