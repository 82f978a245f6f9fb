#pragma once

#include <string>

#include "engine/player_settings.hpp"
#include "engine/progress_store.hpp"

namespace er {

// The progress record in the page's localStorage: one entry holding a JSON object of
// integers, replaced whole on each save (setItem is atomic). A value that is not such an
// object is copied aside under "<key>.unreadable" with a message on the browser's console,
// and the game starts from an empty record: it is never overwritten unseen.
class LocalStorageStore : public DurableStore {
 public:
  explicit LocalStorageStore(std::string key) : key_(std::move(key)) {}

  StoreSnapshot load() override;
  bool save(const StoreSnapshot& snapshot) override;

 private:
  std::string key_;
  bool warned_ = false;  // a failing storage is reported once, not every frame
};

// The player's settings in an entry of their own, apart from the record: a JSON text,
// replaced whole at each change.
class LocalStorageSettings : public SettingsBacking {
 public:
  explicit LocalStorageSettings(std::string key) : key_(std::move(key)) {}
  std::optional<std::string> read() override;
  bool write(const std::string& text) override;

 private:
  std::string key_;
};

// Reads the record's JSON text; false if it is not an object of 32-bit integers.
bool parseStoreRecord(const std::string& text, StoreSnapshot& out);
std::string storeRecordText(const StoreSnapshot& snapshot);

}  // namespace er
