#pragma once

namespace er {

class Component;
class ItemManager;
class MoveManager;

// The room's two managers as the room's own feedback components read them, found at scene
// start by their objects' names, "MoveManager" and "ItemManager"; a missing one stays null.
struct RoomManagers {
  MoveManager* room = nullptr;
  const ItemManager* items = nullptr;

  void find(const Component& self);
};

}  // namespace er
