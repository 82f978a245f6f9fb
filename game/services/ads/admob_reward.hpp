#pragma once

#include "game/services/ads/rewarded_advert.hpp"

namespace er {

// The rewarded advert behind the walkthrough gate.
class AdmobReward final : public RewardedAdvert {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }
};

// A second rewarded-advert slot with its own unit and flags; the gate does not read them.
class AdmobReward2 final : public RewardedAdvert {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }
};

}  // namespace er
