/*
 * Runs component handlers once game time reaches their due time, keeping the waiting calls in a
 * heap ordered by due time and then by scheduling order.
 */
#include "engine/delayed_calls.hpp"

#include <algorithm>

#include "engine/component.hpp"

namespace er {

namespace {
// A min-heap on (due, seq) through std::push_heap's max-heap with the order reversed.
bool later(const DelayedCalls::Call& a, const DelayedCalls::Call& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}
}  // namespace

void DelayedCalls::schedule(Component& target, int handler, int owner, std::int64_t delayMicros) {
  if (delayMicros < 0) delayMicros = 0;
  heap_.push_back({base() + delayMicros, seq_++, &target, handler, owner});
  std::push_heap(heap_.begin(), heap_.end(), later);
}

void DelayedCalls::runDue(std::int64_t now) {
  now_ = now;
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    Call call = heap_.back();
    heap_.pop_back();
    running_ = true;
    // Becomes the base for what the handler schedules: a call due at 400 that schedules another
    // 500 later gives 900, which still runs in this loop when now is 1000.
    runningDue_ = call.due;
    call.target->invokeHandler(call.handler);
    running_ = false;
  }
}

void DelayedCalls::reassign(const Component& target, int owner) {
  for (Call& c : heap_)
    if (c.target == &target) c.owner = owner;
}

void DelayedCalls::dropOwner(int owner) {
  std::erase_if(heap_, [owner](const Call& c) { return c.owner == owner; });
  // Erasing from the middle breaks the heap order, so it is rebuilt.
  std::make_heap(heap_.begin(), heap_.end(), later);
}

}  // namespace er
