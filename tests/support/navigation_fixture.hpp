#pragma once

// The room's two managers on a small scene made from their own published tables: every field
// the scene must supply gets an object (with an image) or pictures named after the field, so
// a test reaches them by name ("Photo_Bt", "Cat2_Go_1", picture "Fade_Sp_13"). The objects
// start hidden.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene_object.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {

// Stands in for the locks: it publishes only the solved-lock signal.
class LockSignal : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }
  std::int32_t buttonNo = 0;
};

// The scene text; `withLocks` adds "ButtonPassManager" with a LockSignal.
std::string roomFixtureScene(bool withLocks = true);

class Room : public World {
 public:
  static constexpr std::int64_t kFrame = 16667;

  // `seed`: what the store holds before the scene starts.
  explicit Room(const StoreSnapshot& seed = {}, bool withLocks = true);

  MoveManager& move;
  ItemManager& items;
  LockSignal* locks;

  void frame() { frames(1, kFrame); }
  // Runs a published handler of MoveManager or ItemManager by name.
  void call(const std::string& handler);
  // Sets or reads an integer field of MoveManager (or, when it has none of that name,
  // ItemManager) by its published name.
  void set(const std::string& field, std::int32_t value);
  std::int32_t get(const std::string& field);
  // "OBJECT:CLIP" of every clip started since the last call.
  std::vector<std::string> sounds() { return audio.takePlayed(); }
  Vec3 canvas() const { return move.move->localPosition; }
  bool shown(const std::string& object) { return this->object(object).shown(); }
  const Picture* picture(const std::string& object) { return this->object(object).image->picture; }
  const Picture* pictureId(const std::string& id) { return assets.picture(id); }

 private:
  static World& loaded(World& w, const StoreSnapshot& seed);
};

}  // namespace er::test
