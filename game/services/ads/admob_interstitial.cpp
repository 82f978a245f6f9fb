#include "game/services/ads/admob_interstitial.hpp"

#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/shell/title_manager.hpp"

namespace er {

namespace {
constexpr float kShowDelay = 4.5f;  // the room loads 5 s after the tap
}

const ComponentType& AdMobinterstitial::staticType() {
  static const ComponentType t =
      TypeBuilder<AdMobinterstitial>("AdMobinterstitial")
          .field<&AdMobinterstitial::conect>("conect")
          .field<&AdMobinterstitial::Android_Interstitial>("Android_Interstitial")
          .handler<&AdMobinterstitial::RequestInterstitial>("RequestInterstitial")
          .handler<&AdMobinterstitial::Push_Interstitial>("Push_Interstitial")
          .handler<&AdMobinterstitial::Push_Interstitial_2>("Push_Interstitial_2")
          .handler<&AdMobinterstitial::INTER>("INTER")
          .build();
  return t;
}

AdMobinterstitial::~AdMobinterstitial() {
  if (ads_ && interstitial) ads_->destroy(interstitial);
}

void AdMobinterstitial::start() {
  RequestInterstitial();
  conect = find("TitleManager");
}

void AdMobinterstitial::RequestInterstitial() {
  ads_ = &runtime().ads();
  if (interstitial) ads_->destroy(interstitial);  // one interstitial per component
  interstitial = ads_->createInterstitial(Android_Interstitial, gameObject().name);
  ads_->load(interstitial, ads_->defaultRequest());
}

int AdMobinterstitial::titleDate2() const {
  const TitleManager* title = conect ? conect->component<TitleManager>() : nullptr;
  return title ? title->Date2 : -1;
}

// New game starts at once only without a stored game; Continue and the confirmation's yes
// start one only with a stored game. Each start button carries the handler of its state.
void AdMobinterstitial::Push_Interstitial() {
  if (titleDate2() == 0) invoke("INTER", kShowDelay);
}

void AdMobinterstitial::Push_Interstitial_2() {
  if (titleDate2() == 1) invoke("INTER", kShowDelay);
}

void AdMobinterstitial::INTER() {
  if (ads_ && interstitial && ads_->isLoaded(interstitial)) ads_->show(interstitial);
}

}  // namespace er
