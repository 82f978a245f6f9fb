#include "game/services/ads/rewarded_advert.hpp"

#include <charconv>

#include "engine/debug_log.hpp"
#include "engine/runtime.hpp"

namespace er {

std::string generalNumber(double value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

RewardedAdvert::~RewardedAdvert() {
  // No event may reach a slot that is gone.
  if (ads_ && rewardedAd) ads_->destroy(rewardedAd);
}

void RewardedAdvert::awake() {
  ads_ = &runtime().ads();
  // The first advert of the slot reports every event; failing to load or to show it opens
  // the gate.
  RewardedEvents events;
  events.loaded = [this] { HandleRewardedAdLoaded(); };
  events.failedToLoad = [this](const AdError* error) { HandleRewardedAdFailedToLoad(error); };
  events.opening = [this] { HandleRewardedAdOpening(); };
  events.failedToShow = [this](const AdError& error) { HandleRewardedAdFailedToShow(error); };
  events.earned = [this](const Reward& reward) { HandleUserEarnedReward(reward); };
  events.closed = [this] { HandleRewardedAdClosed(); };
  replaceAdvert(std::move(events));
  conect = find("MoveManager");
}

void RewardedAdvert::CreateAndLoadRewardedAd() {
  // The follow-up advert listens only for loading, the reward and closing: its failures pass
  // unnoticed and leave LoadMiss as it is.
  RewardedEvents events;
  events.loaded = [this] { HandleRewardedAdLoaded(); };
  events.earned = [this](const Reward& reward) { HandleUserEarnedReward(reward); };
  events.closed = [this] { HandleRewardedAdClosed(); };
  replaceAdvert(std::move(events));
}

void RewardedAdvert::replaceAdvert(RewardedEvents events) {
  if (!ads_) return;
  if (rewardedAd) ads_->destroy(rewardedAd);
  rewardedAd = ads_->createRewarded(Android_Reward, gameObject().name);
  ads_->subscribe(rewardedAd, std::move(events));
  ads_->load(rewardedAd, ads_->defaultRequest());
}

void RewardedAdvert::UserChoseToWatchAd() {
  if (ads_ && ads_->isLoaded(rewardedAd)) ads_->show(rewardedAd);
}

void RewardedAdvert::log(std::string line) {
  runtime().log().line(std::move(line));
}

void RewardedAdvert::HandleRewardedAdLoaded() {
  log("HandleRewardedAdLoaded event received");
}

void RewardedAdvert::HandleRewardedAdFailedToLoad(const AdError* error) {
  LoadMiss = 1;
  log("HandleRewardedAdFailedToLoad event received with message: " +
      (error ? error->message : std::string()));
}

void RewardedAdvert::HandleRewardedAdOpening() {
  log("HandleRewardedAdOpening event received");
}

void RewardedAdvert::HandleRewardedAdFailedToShow(const AdError& error) {
  LoadMiss = 1;
  log("HandleRewardedAdFailedToShow event received with message: " + error.message);
}

void RewardedAdvert::HandleUserEarnedReward(const Reward& reward) {
  log("HandleRewardedAdRewarded event received for " + generalNumber(reward.amount) + " " +
      reward.type);
}

void RewardedAdvert::HandleRewardedAdClosed() {
  log("HandleRewardedAdClosed event received");
  CreateAndLoadRewardedAd();
  Kouryaku_In = 1;
  openWalkthrough();
}

// The walkthrough belongs to the room's manager; it is reached by name so the slot works
// with whatever the room scene carries, and does nothing without it.
void RewardedAdvert::openWalkthrough() {
  if (!conect) return;
  auto [target, handler] = runtime().handlerOn(*conect, "Kouryaku_Open");
  if (target) target->invokeHandler(handler);
}

}  // namespace er
