#pragma once

#include <memory>
#include <string>

#include "engine/player_settings.hpp"

namespace er {

// The player's settings in a JSON file, replaced atomically: the new text goes to a file
// beside it, is flushed to the disk, then renamed over the old one, so that a crash leaves
// either the old settings or the new ones, never half of them.
class SettingsFile : public SettingsBacking {
 public:
  explicit SettingsFile(std::string path) : path_(std::move(path)) {}
  std::optional<std::string> read() override;
  bool write(const std::string& text) override;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The settings the native frontends use: ":memory:" keeps them in memory only (tests, the
// console by default), any other path names a settings file.
std::unique_ptr<SettingsBacking> openSettingsBacking(const std::string& path);

}  // namespace er
