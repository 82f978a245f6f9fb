#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store_status.hpp"

namespace er {

// What a durable layer holds: every stored key with its value.
using StoreSnapshot = std::map<std::string, std::int32_t>;

// Makes the store's table durable (a file, localStorage, or memory for tests).
class DurableStore {
 public:
  virtual ~DurableStore() = default;
  // The record as last made durable.
  virtual StoreSnapshot load() = 0;
  // Replaces the durable record by `snapshot` atomically, now. Returns false on failure (the
  // store stays dirty and tries again later).
  virtual bool save(const StoreSnapshot& snapshot) = 0;
  // The same from a frame: a layer that can save off the frame takes the record and makes it
  // durable on its own, retrying until it can (true: taken). By default, a save now.
  virtual bool saveSoon(StoreSnapshot snapshot) { return save(snapshot); }
  // Whether progress is being saved, and what the player should be told.
  virtual StoreStatus status() const { return {}; }
  // How long after the frame that saw a change the record is handed over: by default half a
  // second, so that the changes of one tap and its sequence go together; 0 for a layer that
  // takes every change at once (the web page, whose saves are cheap and whose tab may be
  // killed any moment).
  virtual std::int64_t saveDelay() const { return kSaveDelay; }
  static constexpr std::int64_t kSaveDelay = 500000;
  // Waits until what `saveSoon` took is durable or an attempt at it has failed.
  virtual void settle() {}
};

// A durable layer in memory: survives a relaunch or a crash of the app, not of the process.
class MemoryDurableStore : public DurableStore {
 public:
  StoreSnapshot load() override { return data_; }
  bool save(const StoreSnapshot& snapshot) override;
  int saves() const { return saves_; }

 private:
  StoreSnapshot data_;
  int saves_ = 0;
};

// The persistent integer key-value store. Writes are plain updates of an in-memory table
// addressed by a key handle (resolved once), so the game can write every entry every frame
// at no cost. `flushIfDue` makes the table durable at most about a second after a change.
class ProgressStore {
 public:
  using Key = std::int32_t;

  explicit ProgressStore(DurableStore& durable);

  // The handle of a key, registering it when first seen. Handles stay valid for the life of
  // the store.
  Key key(std::string_view name);

  std::int32_t read(Key k, std::int32_t def) const {
    const Entry& e = entries_[static_cast<std::size_t>(k)];
    return e.present ? e.value : def;
  }
  void write(Key k, std::int32_t value) {
    Entry& e = entries_[static_cast<std::size_t>(k)];
    if (e.present && e.value == value) return;
    e.present = true;
    e.value = value;
    markDirty();
  }
  void wipe();

  std::int32_t read(std::string_view name, std::int32_t def);
  void write(std::string_view name, std::int32_t value) { write(key(name), value); }
  std::optional<std::int32_t> get(std::string_view name) const;
  std::vector<std::string> keys() const;  // present keys, sorted

  bool dirty() const { return dirty_; }
  // Called once per frame with the game time and a monotonic real time, both in
  // microseconds: hands the table to the durable layer when it has been dirty for
  // the durable layer's delay (kFlushDelay) of either, without waiting for the disk where the
  // layer can.
  void flushIfDue(std::int64_t gameMicros, std::int64_t realMicros);
  // Makes the table durable now if it changed (app closed, idle), waiting for the disk.
  bool flush();
  // Hands the table to the durable layer now if it changed, without waiting where the layer
  // saves off the frame (the app goes to the background: the window's loop goes on).
  void handOver();
  // Whether progress is being saved, and what to tell the player.
  StoreStatus status() const { return durable_.status(); }
  // Waits until what the frames handed over is durable or has failed once (the console
  // answers after it, so that a script sees the game's timing in game time).
  void settle() { durable_.settle(); }
  // Forgets everything not made durable and reloads the durable record (a crash).
  void reloadDurable();
  int flushes() const { return flushes_; }

  static constexpr std::int64_t kFlushDelay = DurableStore::kSaveDelay;

 private:
  struct Entry {
    std::string name;
    std::int32_t value = 0;
    bool present = false;
  };
  void markDirty() {
    if (!dirty_) {
      dirty_ = true;
      dirtyNoticed_ = false;
    }
  }
  StoreSnapshot snapshot() const;

  DurableStore& durable_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, Key> index_;
  bool dirty_ = false;
  bool dirtyNoticed_ = false;
  std::int64_t dirtyGame_ = 0, dirtyReal_ = 0;
  int flushes_ = 0;
};

}  // namespace er
