#include "game/services/ads/admob_banner.hpp"

#include "engine/runtime.hpp"

namespace er {

const ComponentType& AdMobBanner::staticType() {
  static const ComponentType t = TypeBuilder<AdMobBanner>("AdMobBanner")
                                     .field<&AdMobBanner::Android_Banner>("Android_Banner")
                                     .handler<&AdMobBanner::PushdestroyButton>("PushdestroyButton")
                                     .handler<&AdMobBanner::PushStartButton>("PushStartButton")
                                     .build();
  return t;
}

AdMobBanner::~AdMobBanner() {
  if (ads_ && bannerView) ads_->destroy(bannerView);
}

void AdMobBanner::awake() {
  // The title scene carries the banner and is entered again after every game. The banner
  // kept alive from the first visit stays the only one: a later copy makes no advert, so a
  // banner removed at the door stays removed until the app is started again.
  if (!runtime().keepAlive(gameObject())) return;
  ads_ = &runtime().ads();
  // The network makes banners of the standard size at the top edge of the screen.
  bannerView = ads_->createBanner(Android_Banner, gameObject().name);
  ads_->load(bannerView, ads_->defaultRequest());
}

void AdMobBanner::PushdestroyButton() {
  if (!ads_ || !bannerView) return;
  ads_->destroy(bannerView);
  bannerView = 0;
}

void AdMobBanner::PushStartButton() {
  if (ads_ && bannerView) ads_->show(bannerView);
}

}  // namespace er
