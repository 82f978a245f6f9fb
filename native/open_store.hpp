#pragma once

#include <memory>
#include <string>

#include "engine/progress_store.hpp"

namespace er {

// The durable store the native frontends keep the record in: ":memory:" keeps it in memory
// only (tests, tools), any other path names an SQLite file.
std::unique_ptr<DurableStore> openDurableStore(const std::string& path);

}  // namespace er
