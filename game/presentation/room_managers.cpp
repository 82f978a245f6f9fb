/*
 * Finds each manager in two steps, the object by name and then its component, with a null check
 * between them for a missing object.
 */
#include "game/presentation/room_managers.hpp"

#include "engine/scene_object.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"

namespace er {

void RoomManagers::find(const Component& self) {
  const SceneObject* r = self.find("MoveManager");
  const SceneObject* i = self.find("ItemManager");
  room = r ? r->component<MoveManager>() : nullptr;
  items = i ? i->component<ItemManager>() : nullptr;
}

}  // namespace er
