#pragma once

#include <cstdint>
#include <vector>

namespace er {

class Component;

// Named handlers of components run after a delay of game time. Several calls of one name
// may be pending; each runs in full. Calls end with the scene of their component.
class DelayedCalls {
 public:
  struct Call {
    std::int64_t due = 0;
    std::uint64_t seq = 0;
    Component* target = nullptr;
    int handler = -1;
    int owner = 0;
  };

  // Schedules from the current base time: the game time, or the due time of the delayed
  // call that is running.
  void schedule(Component& target, int handler, int owner, std::int64_t delayMicros);
  // Runs every call due by `now`, earliest first, ties in scheduling order; calls that
  // these schedule run too when already due.
  void runDue(std::int64_t now);
  void dropOwner(int owner);
  // Moves the pending calls of `target` to another owner (a component kept alive across
  // scene loads keeps what it had scheduled).
  void reassign(const Component& target, int owner);
  void clear() { heap_.clear(); }
  std::size_t pending() const { return heap_.size(); }
  std::int64_t base() const { return running_ ? runningDue_ : now_; }
  void setNow(std::int64_t now) { now_ = now; }

 private:
  std::vector<Call> heap_;
  std::uint64_t seq_ = 0;
  std::int64_t now_ = 0;
  std::int64_t runningDue_ = 0;
  bool running_ = false;
};

}  // namespace er
