#pragma once

#include <string>

#include "engine/ads.hpp"
#include "engine/component.hpp"

namespace er {

// The banner at the top of the screen. Its object outlives scene loads, so one banner runs
// from the app's start until the exit door opens, and then never again.
class AdMobBanner : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  AdMobBanner() = default;
  ~AdMobBanner() override;

  std::string Android_Banner;
  AdNetwork::Handle bannerView = 0;

  void awake() override;

  void PushdestroyButton();
  void PushStartButton();

 private:
  AdNetwork* ads_ = nullptr;  // kept so the banner can still be destroyed with its component
};

}  // namespace er
