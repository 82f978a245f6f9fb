#pragma once

// Captions for the sound effects: every clip a manager starts is noted here, whether the
// player hears it or not, for the console's `captions`, the strip above the item bar and the
// screen reader. The music is no effect and gets none.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.hpp"
#include "engine/draw_list.hpp"

namespace er {

class AssetRegistry;
struct Words;

class CaptionLog : public AudioOut {
 public:
  void playClip(std::string_view source, const Clip& clip) override;
  void setMusic(const Clip*) override {}

  // The clips started since the last call of each, oldest first. Each keeps at most
  // kKept clips that nobody has asked for.
  std::vector<std::string> takeForConsole() { return take(console_); }
  std::vector<std::string> takeForScreen() { return take(screen_); }
  static constexpr std::size_t kKept = 512;

 private:
  static std::vector<std::string> take(std::deque<std::string>& q);
  std::deque<std::string> console_;
  std::deque<std::string> screen_;
};

// The strip that shows the latest caption for a while, over a part of the screen where no
// control lies.
class CaptionStrip {
 public:
  static constexpr std::int64_t kShownMicros = 2'000'000;
  static constexpr float kHeight = 64.0f;

  void show(std::string text, std::int64_t nowMicros);
  // Appends the strip while it shows, placed in the first of its places that no button's
  // rectangle touches.
  void draw(std::int64_t nowMicros, const std::vector<ScreenRect>& buttons, AssetRegistry& assets,
            DrawList& out) const;
  const std::string& text() const { return text_; }
  bool showing(std::int64_t nowMicros) const {
    return !text_.empty() && nowMicros >= shownAt_ && nowMicros - shownAt_ < kShownMicros;
  }

 private:
  std::string text_;
  std::int64_t shownAt_ = 0;
};

// The caption of a clip, or none.
std::optional<std::string> captionOf(const Words& words, std::string_view clipId);

}  // namespace er
