#include "game/navigation/room_partners.hpp"

#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/inventory/item_manager.hpp"

namespace er {

void RoomPartners::resolve(const Component& self, const SceneObject* inventory,
                           const SceneObject* locks) {
  items = inventory ? inventory->component<ItemManager>() : nullptr;
  if (items) {
    itemNoBack = &items->NoBack_In;
    tama6 = &items->tamaIn[5];
    tama7 = &items->tamaIn[6];
    selectedSlot = &items->item_Flame_Set;
  }
  // The locks are reached through their published table, so the room does not depend on
  // how the lock component is written.
  buttonNo = &noLocks;
  if (!locks) return;
  if (Component* c = self.runtime().componentWithField(*locks, "buttonNo")) {
    const FieldInfo* f = c->type().field("buttonNo");
    if (f->kind == FieldKind::Int) buttonNo = static_cast<std::int32_t*>(f->address(*c, f->arg));
  }
}

}  // namespace er
