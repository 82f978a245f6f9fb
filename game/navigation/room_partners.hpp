#pragma once

#include <cstdint>

namespace er {

class Component;
class ItemManager;
class SceneObject;

// What the room reads and writes of its partners, found once at scene start: the inventory's
// flags and selected slot, and the locks' solved-lock signal. A partner missing from the
// scene reads as 0, and the signal then lands in a slot of its own.
struct RoomPartners {
  const ItemManager* items = nullptr;
  const std::int32_t* itemNoBack = &kZero;
  const std::int32_t* tama6 = &kZero;
  const std::int32_t* tama7 = &kZero;
  const std::int32_t* selectedSlot = &kZero;
  std::int32_t* buttonNo = &noLocks;

  // `inventory` and `locks` are the scene objects "ItemManager" and "ButtonPassManager".
  void resolve(const Component& self, const SceneObject* inventory, const SceneObject* locks);

  static constexpr std::int32_t kZero = 0;
  std::int32_t noLocks = 0;
};

}  // namespace er
