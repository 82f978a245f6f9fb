#pragma once

// A stand-in for the room's manager in the advert and review fixtures: it publishes the
// exit door flag and the walkthrough's opening under their real names, so the components
// that reach the room by name find them.

#include <cstdint>

#include "engine/component.hpp"
#include "engine/scene.hpp"

namespace er::test {

class RoomStandIn : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  std::int32_t door = 0;
  int walkthroughOpened = 0;

  void Kouryaku_Open() { ++walkthroughOpened; }
};

// Adds RoomStandIn to the registry of a test world.
void registerStandIn(ComponentRegistry& registry);

}  // namespace er::test
