/*
 * Flattens the adverts on screen into a run of integers for the page's script, and hands a close
 * back to the network by the handle exported there. A pointer from data() is good only until the
 * next pack, which refills the same vector.
 */
#include "app/web/advert_export.hpp"

#include "platform/ads.hpp"

namespace er {

int AdvertExport::pack(const AdNetwork& ads, std::int64_t nowMicros) {
  items_.clear();
  for (const AdNetwork::Advert& a : ads.adverts()) {
    bool onScreen = a.kind == AdKind::Banner ? a.visible : a.state == AdState::Showing;
    if (!onScreen) continue;
    // Microseconds become whole milliseconds: shown at 2,000,000 and now 3,500,000 gives 1500.
    std::int64_t shownFor = a.kind == AdKind::Banner ? 0 : (nowMicros - a.shownAt) / 1000;
    items_.push_back(static_cast<std::int32_t>(a.kind));
    items_.push_back(a.handle);
    items_.push_back(static_cast<std::int32_t>(shownFor));
  }
  // Counts adverts, not integers: six integers give 2.
  return static_cast<int>(items_.size() / kStride);
}

bool closeAdvert(AdNetwork& ads, int handle, bool earned) {
  for (const AdNetwork::Advert& a : ads.adverts()) {
    if (a.handle != handle || a.state != AdState::Showing) continue;
    if (a.kind == AdKind::Rewarded) return ads.finishRewarded(handle, earned);
    if (a.kind == AdKind::Interstitial) return ads.closeInterstitial();
  }
  return false;
}

}  // namespace er
