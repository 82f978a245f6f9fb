#pragma once

#include <cstdint>
#include <optional>

#include "engine/ads.hpp"
#include "engine/draw_list.hpp"
#include "engine/geometry.hpp"

namespace er {

class AssetRegistry;

// How the simulated adverts look on screen, above the game, and how the player closes them:
// the banner is a strip at the top; the interstitial covers the screen until its close mark
// is tapped; the rewarded advert counts down the seconds to watch in its corner box, which
// then becomes a close mark that grants the reward. Back (Escape) closes the interstitial and
// skips a rewarded advert, without the reward while the countdown runs.
namespace adverts {

inline constexpr std::int64_t kRewardedWatchMicros = 5'000'000;
inline constexpr ScreenRect kBannerRect{0, 0, 720, 112};
inline constexpr ScreenRect kInterstitialClose{600, 16, 110, 110};
inline constexpr ScreenRect kRewardedBox{540, 24, 156, 100};

// Appends what the adverts on screen draw, bottom first, to `out`.
void append(const AdNetwork& ads, std::int64_t nowMicros, AssetRegistry& assets, DrawList& out);
// Whether a full-screen advert shows: the game under it takes no taps.
bool fullScreenShowing(const AdNetwork& ads);
// Whether an advert on screen would take a tap at the point (it covers the game there).
bool covers(const AdNetwork& ads, Vec2 point);
// What a full-screen advert on screen is, if one is: an interstitial, or a rewarded advert.
std::optional<AdKind> fullScreenKind(const AdNetwork& ads);
// Where a tap closes the full-screen advert on screen now: the interstitial's cross, or the
// rewarded advert's box once it has been watched; none while it must still be watched.
std::optional<ScreenRect> closeMark(const AdNetwork& ads, std::int64_t nowMicros);
// A tap at a screen point; true if an advert took it.
bool tap(AdNetwork& ads, std::int64_t nowMicros, Vec2 point);
// The back key; true if an advert took it.
bool back(AdNetwork& ads, std::int64_t nowMicros);
// Seconds left to watch the rewarded advert shown since `shownAt`; 0 once it is watched.
int secondsLeft(std::int64_t shownAt, std::int64_t nowMicros);

}  // namespace adverts
}  // namespace er
