#pragma once

// The advertising SDK as the advert components see it, and a simulated network behind it.
// The simulation never touches the network: loads finish after a short latency of game
// time, can be told to fail, and every event is queued and delivered between frames on the
// game's one thread.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace er {

struct AdRequest {};  // the default request: no options

struct AdError {
  std::string message;
};

struct Reward {
  double amount = 0;
  std::string type;
};

enum class AdKind { Banner, Interstitial, Rewarded };
enum class AdState { Created, Loading, Loaded, Failed, Showing, Closed, Destroyed };
enum class AdFill { Fill, NoFill, NoShow };

const char* adStateName(AdState state);

// How the simulated network answers, by the words of the command lines and the console.
inline constexpr std::array<std::pair<const char*, AdFill>, 3> kAdFillNames = {{
    {"fill", AdFill::Fill},
    {"nofill", AdFill::NoFill},
    {"noshow", AdFill::NoShow},
}};
std::optional<AdFill> parseAdFill(std::string_view word);

// The events of a rewarded advert; unset handlers are not subscribed.
struct RewardedEvents {
  std::function<void()> loaded;
  std::function<void(const AdError*)> failedToLoad;
  std::function<void()> opening;
  std::function<void(const AdError&)> failedToShow;
  std::function<void(const Reward&)> earned;
  std::function<void()> closed;
};

class AdNetwork {
 public:
  using Handle = int;

  // How later loads answer.
  void setFill(AdFill fill) { fill_ = fill; }
  AdFill fill() const { return fill_; }

  AdRequest defaultRequest() const { return {}; }

  // `owner` names the scene object of the component that made the advert (for the console).
  Handle createBanner(const std::string& unitId, const std::string& owner);
  Handle createInterstitial(const std::string& unitId, const std::string& owner);
  Handle createRewarded(const std::string& unitId, const std::string& owner);
  void subscribe(Handle h, RewardedEvents events);

  void load(Handle h, const AdRequest& request);
  bool isLoaded(Handle h) const;
  void show(Handle h);
  void destroy(Handle h);

  // Delivers the events that are due; called once per frame.
  void deliver(std::int64_t nowMicros);
  void setTime(std::int64_t nowMicros) { now_ = nowMicros; }

  // The player closes a showing advert (frontends; the console's ad-finish and ad-close).
  bool finishRewarded(Handle h, bool earned);
  bool closeInterstitial();
  Handle showingRewardedOf(const std::string& owner) const;

  struct Advert {
    Handle handle = 0;
    AdKind kind = AdKind::Banner;
    std::string unitId, owner;
    AdState state = AdState::Created;
    bool visible = false;  // banners: shown on screen
    std::int64_t shownAt = 0;
    bool orphaned = false;  // its component is gone; it stays on screen until closed
    RewardedEvents events;
  };
  const std::vector<Advert>& adverts() const { return adverts_; }
  // Compact JSON of every live advert, keyed by owner.
  std::string stateJson() const;

  static constexpr std::int64_t kLoadLatency = 300000;  // 0.3 s
  static constexpr double kRewardAmount = 10;

 private:
  struct Pending {
    std::int64_t due = 0;
    std::uint64_t seq = 0;
    Handle handle = 0;
    std::function<void(Advert&)> run;
  };
  Advert* get(Handle h);
  const Advert* get(Handle h) const;
  Handle add(AdKind kind, const std::string& unitId, const std::string& owner);
  void queue(Handle h, std::int64_t delay, std::function<void(Advert&)> run);

  std::vector<Advert> adverts_;
  std::vector<Pending> pending_;
  AdFill fill_ = AdFill::Fill;
  std::int64_t now_ = 0;
  std::uint64_t seq_ = 0;
  Handle next_ = 1;
};

}  // namespace er
