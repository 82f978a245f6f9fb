/*
 * Turns the advert state held by AdNetwork into draw items, and turns taps and back presses into
 * the calls that close an advert. The code keeps no state of its own: the advert list is reread on
 * each call, and the countdown comes from the clock value the caller passes in. Input and queries
 * pick the advert through topFullScreen, while secondsLeft decides for drawing and closing alike
 * whether a rewarded advert has been watched.
 */
#include "app/advert_overlay.hpp"

#include "app/generated_pictures.hpp"
#include "engine/ads.hpp"
#include "engine/assets.hpp"

namespace er::adverts {

namespace {

constexpr ScreenRect kFullScreen{0, 0, kScreenWidth, kScreenHeight};

bool fullScreen(const AdNetwork::Advert& a) {
  return a.kind != AdKind::Banner && a.state == AdState::Showing;
}

// The top-most full-screen advert, or null.
const AdNetwork::Advert* topFullScreen(const AdNetwork& ads) {
  const AdNetwork::Advert* top = nullptr;
  // There is no early exit, because append draws in list order and the last match therefore lies
  // on top.
  for (const AdNetwork::Advert& a : ads.adverts())
    if (fullScreen(a)) top = &a;
  return top;
}

void push(DrawList& out, const Picture* picture, ScreenRect rect) {
  DrawItem item;
  item.picture = picture;
  item.rect = rect;
  out.push_back(item);
}

}  // namespace

int secondsLeft(std::int64_t shownAt, std::int64_t nowMicros) {
  std::int64_t left = kRewardedWatchMicros - (nowMicros - shownAt);
  if (left <= 0) return 0;
  // Rounds up, so 0 appears only once the whole time has passed: 4,000,001 microseconds left give
  // 5, and exactly 4,000,000 give 4.
  return static_cast<int>((left + 999'999) / 1'000'000);
}

void append(const AdNetwork& ads, std::int64_t nowMicros, AssetRegistry& assets, DrawList& out) {
  // Banners get their own pass first, so a full-screen advert covers them wherever it stands in
  // the list.
  for (const AdNetwork::Advert& a : ads.adverts())
    if (a.kind == AdKind::Banner && a.visible)
      push(out, assets.picture("ui/ad_banner_sample"), kBannerRect);
  for (const AdNetwork::Advert& a : ads.adverts()) {
    if (!fullScreen(a)) continue;
    if (a.kind == AdKind::Interstitial) {
      push(out, assets.picture("ui/ad_interstitial_sample"), kFullScreen);
      continue;
    }
    push(out, assets.picture("ui/ad_rewarded_sample"), kFullScreen);
    int left = secondsLeft(a.shownAt, nowMicros);
    push(out, assets.picture(left > 0 ? countdownPictureId(left) : std::string(kAdvertCloseMarkId)),
         kRewardedBox);
  }
}

bool fullScreenShowing(const AdNetwork& ads) {
  return topFullScreen(ads) != nullptr;
}

bool covers(const AdNetwork& ads, Vec2 point) {
  if (topFullScreen(ads)) return true;
  for (const AdNetwork::Advert& a : ads.adverts())
    if (a.kind == AdKind::Banner && a.visible && kBannerRect.contains(point)) return true;
  return false;
}

std::optional<AdKind> fullScreenKind(const AdNetwork& ads) {
  const AdNetwork::Advert* top = topFullScreen(ads);
  if (!top) return std::nullopt;
  return top->kind;
}

std::optional<ScreenRect> closeMark(const AdNetwork& ads, std::int64_t nowMicros) {
  const AdNetwork::Advert* top = topFullScreen(ads);
  if (!top) return std::nullopt;
  if (top->kind == AdKind::Interstitial) return kInterstitialClose;
  if (secondsLeft(top->shownAt, nowMicros) == 0) return kRewardedBox;
  return std::nullopt;
}

bool tap(AdNetwork& ads, std::int64_t nowMicros, Vec2 point) {
  const AdNetwork::Advert* top = topFullScreen(ads);
  // Without a full-screen advert only a visible banner can take the tap, and it swallows it
  // without any further effect.
  if (!top) return covers(ads, point);
  if (top->kind == AdKind::Interstitial) {
    if (kInterstitialClose.contains(point)) ads.closeInterstitial();
  } else if (kRewardedBox.contains(point) && secondsLeft(top->shownAt, nowMicros) == 0) {
    ads.finishRewarded(top->handle, true);
  }
  // Taps beside the close mark, or during the countdown, count as taken too, so they don't fall
  // through to the game.
  return true;
}

bool back(AdNetwork& ads, std::int64_t nowMicros) {
  const AdNetwork::Advert* top = topFullScreen(ads);
  if (!top) return false;
  // A rewarded advert ends at once on back. The flag tells whether it was watched: after 3 of the
  // 5 seconds 2 are left, so it is false.
  if (top->kind == AdKind::Interstitial)
    ads.closeInterstitial();
  else
    ads.finishRewarded(top->handle, secondsLeft(top->shownAt, nowMicros) == 0);
  return true;
}

}  // namespace er::adverts
