#pragma once

#include <string>

#include "engine/player_settings.hpp"

namespace er {

// The player's settings in a localStorage entry of their own, apart from the progress record
// (which lives in IndexedDB): a JSON text, replaced whole at each change. A browser that keeps
// no storage for the page keeps them for this visit only.
class LocalStorageSettings : public SettingsBacking {
 public:
  explicit LocalStorageSettings(std::string key) : key_(std::move(key)) {}
  std::optional<std::string> read() override;
  bool write(const std::string& text) override;

 private:
  std::string key_;
};

}  // namespace er
