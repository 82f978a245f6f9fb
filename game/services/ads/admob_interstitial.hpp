#pragma once

#include <string>

#include "engine/ads.hpp"
#include "engine/component.hpp"

namespace er {

// The title's interstitial: requested on every visit to the title, shown 4.5 s after a
// start tap (half a second before the room loads) if it has loaded by then.
class AdMobinterstitial : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  AdMobinterstitial() = default;
  ~AdMobinterstitial() override;

  SceneObject* conect = nullptr;
  std::string Android_Interstitial;
  AdNetwork::Handle interstitial = 0;

  void start() override;

  void RequestInterstitial();
  void Push_Interstitial();
  void Push_Interstitial_2();
  void INTER();

 private:
  // Date2 of the title manager: 1 once a game has been started on this device.
  int titleDate2() const;

  AdNetwork* ads_ = nullptr;
};

}  // namespace er
