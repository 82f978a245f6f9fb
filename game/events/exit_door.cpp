/*
 * Moves the front door through the values of `door`: at 0 the selected key takes it to 1, at 1 a
 * tap starts the ending through the first of its scheduled steps.
 */
#include "game/events/exit_door.hpp"

#include "engine/scene_object.hpp"
#include "game/events/ending.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/navigation/move_sounds.hpp"
#include "game/services/ads/admob_banner.hpp"

namespace er {

void MoveManager::AApushButton_Door() {
  // A missing inventory only prevents unlocking; a door already at 1 still opens.
  ItemManager* items = conect2 ? conect2->component<ItemManager>() : nullptr;
  if (items && items->held(exit_door::kKeyItem) && items->item_Flame_Set == exit_door::kKeySlot &&
      door == 0) {
    // The unlocking tap does not open the door.
    door = 1;
    playEffect(static_cast<int>(Effect::LastUnlock));
    items->item_Flame_Set = 0;
    items->Flame_Display();
    return;
  }
  // A locked door tapped without the selected key ends here, unchanged.
  if (door != 1) return;
  Clear_fadeout->setActive(true);
  invoke(ending::kSteps[0].handler, ending::kFirstStepAfter);
  if (AdMobBanner* banner = conect6 ? conect6->component<AdMobBanner>() : nullptr)
    banner->PushdestroyButton();
}

void addExitDoorHandlers(TypeBuilder<MoveManager>& t) {
  t.handler<&MoveManager::AApushButton_Door>("AApushButton_Door");
}

}  // namespace er
