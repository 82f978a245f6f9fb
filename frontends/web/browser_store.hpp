#pragma once

#include <string>

#include "engine/progress_store.hpp"

namespace er {

// The progress record in the page's IndexedDB (frontends/web/shell/store.js): the record as
// a self-checking text (its checksum on its last line) under "progress", and the record it
// replaced under "previous", both written in one transaction of strict durability, so that
// what the page said was saved is on disk when the browser is killed a moment later.
//
// The page reads both before the game starts. A record that fails its checksum is set aside
// under a key of its own and the game goes back to the previous one. A record of an earlier
// build in localStorage (a JSON object of integers) is read when IndexedDB holds none and is
// moved into IndexedDB at once. Saves are handed to the page without delay and made durable
// by it; a save that fails (no room left, storage refused) is retried by the page and told
// to the player through `status`.
class BrowserStore : public DurableStore {
 public:
  StoreSnapshot load() override;
  bool save(const StoreSnapshot& snapshot) override;
  StoreStatus status() const override;
  std::int64_t saveDelay() const override { return 0; }

 private:
  StoreNotice notice_ = StoreNotice::None;
  std::uint32_t noticeSerial_ = 0;
};

// Reads the JSON text of an earlier build's record; false if it is not an object of 32-bit
// integers.
bool parseStoreRecord(const std::string& text, StoreSnapshot& out);

}  // namespace er
