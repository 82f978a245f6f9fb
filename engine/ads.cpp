/*
 * Simulates an advertising network whose handlers run later, never from inside the call that
 * caused them. A caller creates an advert, subscribes handlers, loads it and then shows it; these
 * steps change the advert's state or queue a pending event stamped with game time. The per-frame
 * deliver sets the clock, takes out what is due and runs it on the advert, found again by its
 * handle. Destroying an advert drops its pending events, so a component that is gone is not
 * called.
 */
#include "engine/ads.hpp"

#include <algorithm>

#include "engine/json_text.hpp"

namespace er {

std::optional<AdFill> parseAdFill(std::string_view word) {
  for (const auto& [name, fill] : kAdFillNames)
    if (word == name) return fill;
  return std::nullopt;
}

const char* adStateName(AdState state) {
  switch (state) {
    case AdState::Created:
      return "created";
    case AdState::Loading:
      return "loading";
    case AdState::Loaded:
      return "loaded";
    case AdState::Failed:
      return "failed";
    case AdState::Showing:
      return "showing";
    case AdState::Closed:
      return "closed";
    case AdState::Destroyed:
      return "destroyed";
  }
  return "?";
}

// Looks up a live advert by handle. The pointer goes into adverts_, so it holds only until the
// next add or erase. Handles count up from 1, so 0 finds nothing.
AdNetwork::Advert* AdNetwork::get(Handle h) {
  for (Advert& a : adverts_)
    if (a.handle == h && a.state != AdState::Destroyed) return &a;
  return nullptr;
}

const AdNetwork::Advert* AdNetwork::get(Handle h) const {
  return const_cast<AdNetwork*>(this)->get(h);
}

AdNetwork::Handle AdNetwork::add(AdKind kind, const std::string& unitId, const std::string& owner) {
  Advert a;
  a.handle = next_++;
  a.kind = kind;
  a.unitId = unitId;
  a.owner = owner;
  adverts_.push_back(std::move(a));
  return adverts_.back().handle;
}

AdNetwork::Handle AdNetwork::createBanner(const std::string& unitId, const std::string& owner) {
  return add(AdKind::Banner, unitId, owner);
}
AdNetwork::Handle AdNetwork::createInterstitial(const std::string& unitId,
                                                const std::string& owner) {
  return add(AdKind::Interstitial, unitId, owner);
}
AdNetwork::Handle AdNetwork::createRewarded(const std::string& unitId, const std::string& owner) {
  return add(AdKind::Rewarded, unitId, owner);
}

void AdNetwork::subscribe(Handle h, RewardedEvents events) {
  if (Advert* a = get(h)) a->events = std::move(events);
}

void AdNetwork::queue(Handle h, std::int64_t delay, std::function<void(Advert&)> run) {
  pending_.push_back({now_ + delay, seq_++, h, std::move(run)});
}

void AdNetwork::load(Handle h, const AdRequest&) {
  Advert* a = get(h);
  if (!a) return;
  a->state = AdState::Loading;
  // The answer is fixed when the load begins, so a setFill during the latency affects only later
  // loads. A load at time 1000000 is due at 1300000 and is answered by the first deliver at or
  // after that.
  bool fails = fill_ == AdFill::NoFill;
  bool showFails = fill_ == AdFill::NoShow;
  queue(h, kLoadLatency, [fails, showFails](Advert& ad) {
    if (fails) {
      ad.state = AdState::Failed;
      AdError error{"No fill"};
      if (auto handler = ad.events.failedToLoad) handler(&error);
      return;
    }
    ad.state = AdState::Loaded;
    // A no-show fill is remembered on the advert: it loads, but cannot be shown.
    ad.shownAt = showFails ? -1 : 0;
    if (ad.kind == AdKind::Banner) ad.visible = true;
    if (auto handler = ad.events.loaded) handler();
  });
}

bool AdNetwork::isLoaded(Handle h) const {
  const Advert* a = get(h);
  return a && a->state == AdState::Loaded;
}

void AdNetwork::show(Handle h) {
  Advert* a = get(h);
  if (!a) return;
  if (a->kind == AdKind::Banner) {
    a->visible = true;
    return;
  }
  // A full-screen advert starts only from Loaded, so a second show while it is Showing, or after
  // it has Closed, does nothing.
  if (a->state != AdState::Loaded) return;
  // -1 is the mark left by a no-show load. The advert turns Failed now, but its handler hears of
  // it in a later deliver.
  if (a->shownAt == -1) {
    a->state = AdState::Failed;
    queue(h, 0, [](Advert& ad) {
      if (auto handler = ad.events.failedToShow) handler(AdError{"The advert could not be shown"});
    });
    return;
  }
  a->state = AdState::Showing;
  a->shownAt = now_;
  queue(h, 0, [](Advert& ad) {
    if (auto handler = ad.events.opening) handler();
  });
}

void AdNetwork::destroy(Handle h) {
  Advert* a = get(h);
  if (!a) return;
  // This matters for the orphan path below too: that advert stays in the list, with no handler
  // left that could call into its former owner.
  a->events = {};
  std::erase_if(pending_, [h](const Pending& p) { return p.handle == h; });
  if (a->kind == AdKind::Interstitial && a->state == AdState::Showing) {
    // A full-screen advert on screen stays there until the player closes it, even when the
    // scene that asked for it has ended meanwhile (the title loads the room half a second
    // after showing it).
    a->orphaned = true;
    return;
  }
  a->state = AdState::Destroyed;
  a->visible = false;
  std::erase_if(adverts_, [](const Advert& ad) { return ad.state == AdState::Destroyed; });
}

// Ends a showing rewarded advert and returns false for anything else. Earned is queued before
// closed with the same due time, so its smaller sequence number makes the reward arrive first.
bool AdNetwork::finishRewarded(Handle h, bool earned) {
  Advert* a = get(h);
  if (!a || a->kind != AdKind::Rewarded || a->state != AdState::Showing) return false;
  a->state = AdState::Closed;
  if (earned)
    queue(h, 0, [](Advert& ad) {
      if (auto handler = ad.events.earned) handler(Reward{kRewardAmount, "coins"});
    });
  queue(h, 0, [](Advert& ad) {
    if (auto handler = ad.events.closed) handler();
  });
  return true;
}

bool AdNetwork::closeInterstitial() {
  for (Advert& a : adverts_)
    if (a.kind == AdKind::Interstitial && a.state == AdState::Showing) {
      // An orphaned advert has no owner left to destroy it, so it is removed here; otherwise it
      // stays listed as Closed. The erase invalidates the loop, hence the return straight after.
      a.state = a.orphaned ? AdState::Destroyed : AdState::Closed;
      std::erase_if(adverts_, [](const Advert& ad) { return ad.state == AdState::Destroyed; });
      return true;
    }
  return false;
}

AdNetwork::Handle AdNetwork::showingRewardedOf(const std::string& owner) const {
  for (const Advert& a : adverts_)
    if (a.kind == AdKind::Rewarded && a.owner == owner && a.state == AdState::Showing)
      return a.handle;
  return 0;
}

void AdNetwork::deliver(std::int64_t nowMicros) {
  now_ = nowMicros;
  // Handlers may queue, create or destroy adverts: take the due events out first, in order.
  // Each event calls a copy of its handler, which stays valid while the handler replaces or
  // destroys the advert it listens to.
  std::vector<Pending> due;
  std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  auto split = std::find_if(pending_.begin(), pending_.end(),
                            [&](const Pending& p) { return p.due > nowMicros; });
  due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(split));
  pending_.erase(pending_.begin(), split);
  // An event that a handler queues without delay is already due, but it lands in pending_ and
  // waits for the next deliver. The lookup is repeated for each event because an earlier handler
  // may have destroyed the advert.
  for (Pending& p : due)
    if (Advert* a = get(p.handle)) p.run(*a);
}

std::string AdNetwork::stateJson() const {
  std::string out = "{";
  bool first = true;
  for (const Advert& a : adverts_) {
    if (!first) out += ',';
    first = false;
    const char* kind = a.kind == AdKind::Banner         ? "banner"
                       : a.kind == AdKind::Interstitial ? "interstitial"
                                                        : "rewarded";
    out += jsonString(a.owner) + ":{\"kind\":" + jsonString(kind) +
           ",\"unit\":" + jsonString(a.unitId) + ",\"state\":" + jsonString(adStateName(a.state));
    if (a.kind == AdKind::Banner)
      out += std::string(",\"visible\":") + (a.visible ? "true" : "false");
    out += '}';
  }
  return out + "}";
}

}  // namespace er
