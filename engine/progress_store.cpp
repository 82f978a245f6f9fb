/*
 * Keeps integers in a table in memory and hands whole snapshots of it to a durable layer. key
 * gives each name a slot in entries_ and notes it in index_; a write that changes something sets
 * the dirty flag, and flushIfDue, handOver or flush clears it once the layer has accepted the
 * snapshot. Slots are marked absent, not removed, which keeps handles valid through wipe and
 * reloadDurable.
 */
#include "engine/progress_store.hpp"

#include <algorithm>

namespace er {

bool MemoryDurableStore::save(const StoreSnapshot& snapshot) {
  data_ = snapshot;
  ++saves_;
  return true;
}

ProgressStore::ProgressStore(DurableStore& durable) : durable_(durable) {
  reloadDurable();
}

ProgressStore::Key ProgressStore::key(std::string_view name) {
  auto it = index_.find(std::string(name));
  if (it != index_.end()) return it->second;
  Key k = static_cast<Key>(entries_.size());
  entries_.push_back({std::string(name), 0, false});
  index_.emplace(std::string(name), k);
  return k;
}

void ProgressStore::wipe() {
  bool any = false;
  for (Entry& e : entries_) {
    any = any || e.present;
    e.present = false;
    e.value = 0;
  }
  // Wiping a table with no present key changes nothing, so it causes no save.
  if (any) markDirty();
}

std::int32_t ProgressStore::read(std::string_view name, std::int32_t def) {
  return read(key(name), def);
}

std::optional<std::int32_t> ProgressStore::get(std::string_view name) const {
  auto it = index_.find(std::string(name));
  if (it == index_.end()) return std::nullopt;
  const Entry& e = entries_[static_cast<std::size_t>(it->second)];
  if (!e.present) return std::nullopt;
  return e.value;
}

std::vector<std::string> ProgressStore::keys() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_)
    if (e.present) out.push_back(e.name);
  std::sort(out.begin(), out.end());
  return out;
}

StoreSnapshot ProgressStore::snapshot() const {
  StoreSnapshot s;
  for (const Entry& e : entries_)
    if (e.present) s.emplace(e.name, e.value);
  return s;
}

void ProgressStore::flushIfDue(std::int64_t gameMicros, std::int64_t realMicros) {
  if (!dirty_) return;
  const std::int64_t delay = durable_.saveDelay();
  if (!dirtyNoticed_) {
    // The first frame that sees the change starts both clocks.
    dirtyNoticed_ = true;
    dirtyGame_ = gameMicros;
    dirtyReal_ = realMicros;
    if (delay > 0) return;
  }
  // Either clock can make the save due. With a delay of 500000 and a change noticed at game time
  // 2000000, it goes out at 2500000, or sooner if half a second of real time has passed.
  if (gameMicros - dirtyGame_ < delay && realMicros - dirtyReal_ < delay) return;
  handOver();
}

void ProgressStore::handOver() {
  if (!dirty_) return;
  if (!durable_.saveSoon(snapshot())) {
    dirtyNoticed_ = false;  // try again after another delay
    return;
  }
  dirty_ = false;
  ++flushes_;
}

bool ProgressStore::flush() {
  if (!dirty_) return true;
  if (!durable_.save(snapshot())) {
    dirtyNoticed_ = false;  // try again after another delay
    return false;
  }
  dirty_ = false;
  ++flushes_;
  return true;
}

void ProgressStore::reloadDurable() {
  for (Entry& e : entries_) {
    e.present = false;
    e.value = 0;
  }
  for (const auto& [name, value] : durable_.load()) {
    Entry& e = entries_[static_cast<std::size_t>(key(name))];
    e.present = true;
    e.value = value;
  }
  // What was just loaded is already durable, so nothing is left to save.
  dirty_ = false;
}

}  // namespace er
