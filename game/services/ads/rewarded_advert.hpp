#pragma once

#include <cstdint>
#include <string>

#include "engine/ads.hpp"
#include "engine/component.hpp"

namespace er {

// One rewarded-advert slot of the room. The walkthrough gate reads its two flags: `LoadMiss`
// once an advert of the slot could not be loaded or shown, `Kouryaku_In` once an advert was
// closed. Closing an advert, with or without the reward, opens the walkthrough and asks for
// the next advert. Both flags only ever go from 0 to 1.
class RewardedAdvert : public Component {
 public:
  ~RewardedAdvert() override;

  std::string Android_Reward;
  std::int32_t LoadMiss = 0;
  std::int32_t Kouryaku_In = 0;
  SceneObject* conect = nullptr;
  AdNetwork::Handle rewardedAd = 0;

  void awake() override;

  void UserChoseToWatchAd();
  void CreateAndLoadRewardedAd();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const AdError* error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const AdError& error);
  void HandleUserEarnedReward(const Reward& reward);
  void HandleRewardedAdClosed();

 protected:
  // The published table shared by both slots, under the slot's own name.
  template <class T>
  static ComponentType describe(std::string name);

 private:
  // Replaces the slot's advert with a new one listening to `events`, and loads it.
  void replaceAdvert(RewardedEvents events);
  void openWalkthrough();
  void log(std::string line);

  AdNetwork* ads_ = nullptr;
};

template <class T>
ComponentType RewardedAdvert::describe(std::string name) {
  return TypeBuilder<T>(std::move(name))
      .template field<&T::Android_Reward>("Android_Reward")
      .template field<&T::LoadMiss>("LoadMiss")
      .template field<&T::Kouryaku_In>("Kouryaku_In")
      .template field<&T::conect>("conect")
      .template handler<&T::UserChoseToWatchAd>("UserChoseToWatchAd")
      .template handler<&T::CreateAndLoadRewardedAd>("CreateAndLoadRewardedAd")
      .template handler<&T::HandleRewardedAdLoaded>("HandleRewardedAdLoaded")
      .template handler<&T::HandleRewardedAdOpening>("HandleRewardedAdOpening")
      .template handler<&T::HandleRewardedAdClosed>("HandleRewardedAdClosed")
      .build();
}

// Formats a number as the platform does in general: no fractional part for whole numbers
// ("10"), the shortest text that reads back otherwise ("2.5").
std::string generalNumber(double value);

}  // namespace er
