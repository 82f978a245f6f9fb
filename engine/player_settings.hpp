#pragma once

// The player's own settings, kept apart from the progress record (whose keys and order are
// the game's): captions, sound effects, and what later features add (a language, the advert
// consent, hint statistics). A small JSON object of named values, written whole through a
// backing at every change: settings change only when the player asks, so nothing waits.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace er {

// Where the settings' text is kept: a file, a browser's localStorage entry, memory.
class SettingsBacking {
 public:
  virtual ~SettingsBacking() = default;
  // The stored text, or none when nothing is stored yet.
  virtual std::optional<std::string> read() = 0;
  // Replaces the stored text whole; false if it could not be kept.
  virtual bool write(const std::string& text) = 0;
};

class MemorySettingsBacking : public SettingsBacking {
 public:
  std::optional<std::string> read() override { return text_; }
  bool write(const std::string& text) override {
    text_ = text;
    return true;
  }

 private:
  std::optional<std::string> text_;
};

class PlayerSettings {
 public:
  // The settings the game itself reads.
  static constexpr std::string_view kCaptions = "captions";          // default off
  static constexpr std::string_view kSoundEffects = "soundEffects";  // default on

  // Reads what the backing holds; a text that is no JSON object counts as no settings (it is
  // replaced at the next change).
  explicit PlayerSettings(SettingsBacking& backing);
  ~PlayerSettings();
  PlayerSettings(const PlayerSettings&) = delete;
  PlayerSettings& operator=(const PlayerSettings&) = delete;

  bool flag(std::string_view key, bool fallback) const;
  std::optional<std::int64_t> number(std::string_view key) const;
  std::optional<std::string> text(std::string_view key) const;
  // Each setter writes the whole object through at once; false if the backing failed (the
  // value is kept for this run all the same).
  bool setFlag(std::string_view key, bool value);
  bool setNumber(std::string_view key, std::int64_t value);
  bool setText(std::string_view key, std::string_view value);

  bool captions() const { return flag(kCaptions, false); }
  bool soundEffects() const { return flag(kSoundEffects, true); }

 private:
  struct Values;
  bool save();
  SettingsBacking& backing_;
  std::unique_ptr<Values> values_;
};

}  // namespace er
