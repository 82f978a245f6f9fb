#include "native/open_store.hpp"

#include "native/sqlite_store.hpp"

namespace er {

std::unique_ptr<DurableStore> openDurableStore(const std::string& path) {
  if (path == ":memory:") return std::make_unique<MemoryDurableStore>();
  return std::make_unique<SqliteStore>(path);
}

}  // namespace er
