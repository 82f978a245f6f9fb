#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/store_status.hpp"

namespace er {

class AssetRegistry;

// Tells the player on screen, once for each change, what the progress store says: that
// progress cannot be saved right now and why, that it is saved again, or what happened to
// the saved game when it was opened. A strip under the banner for a few seconds, over
// everything and taking no taps, so the game goes on under it.
class SaveNotice {
 public:
  // Follows the store's status at the game time `nowMicros`.
  void follow(const StoreStatus& status, std::int64_t nowMicros);
  // Appends the strip while it shows.
  void append(std::int64_t nowMicros, AssetRegistry& assets, DrawList& out) const;
  // The id of the strip's picture while it shows at `nowMicros`, else empty.
  std::string showing(std::int64_t nowMicros) const;

  static constexpr std::int64_t kShowMicros = 8'000'000;

 private:
  std::uint32_t serial_ = 0;
  bool saving_ = true;
  std::string picture_;
  std::int64_t since_ = 0;
};

// The strip's picture for a status (":save_notice/TROUBLE/NOTICE", "saved-again" for a store
// that saves again after trouble), its lines of text, and its SVG.
std::string saveNoticePictureId(const StoreStatus& status, bool savedAgain);
std::vector<std::string> saveNoticeLines(std::string_view id);
std::string saveNoticeSvg(std::string_view id);
// Where the strip with `lines` lines is drawn, in screen reference pixels.
ScreenRect saveNoticeRect(std::size_t lines);

}  // namespace er
