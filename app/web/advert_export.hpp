#pragma once

#include <cstdint>
#include <vector>

namespace er {

class AdNetwork;

// The adverts the page draws over the game, for its script: kStride integers per advert on
// screen: kind (0 banner, 1 interstitial, 2 rewarded), the network's handle, and the
// milliseconds of game time since it was shown (0 for a banner).
class AdvertExport {
 public:
  static constexpr int kStride = 3;

  int pack(const AdNetwork& ads, std::int64_t nowMicros);
  const std::int32_t* data() const { return items_.data(); }

 private:
  std::vector<std::int32_t> items_;
};

// The player closes the advert with this handle: a rewarded one with its reward when it was
// watched to the end. False if that advert is not showing.
bool closeAdvert(AdNetwork& ads, int handle, bool earned);

}  // namespace er
