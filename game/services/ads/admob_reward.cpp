/*
 * Each slot's table is built once, on first use, from the shared describe template under its own
 * name.
 */
#include "game/services/ads/admob_reward.hpp"

namespace er {

const ComponentType& AdmobReward::staticType() {
  static const ComponentType t = describe<AdmobReward>("AdmobReward");
  return t;
}

const ComponentType& AdmobReward2::staticType() {
  static const ComponentType t = describe<AdmobReward2>("AdmobReward2");
  return t;
}

}  // namespace er
