/*
 * Seats the selected piece in panel A and registers the control for it.
 */
#include "game/inventory/panels.hpp"

#include <string>

#include "game/inventory/item_manager.hpp"

namespace er {

void ItemManager::APazuru_ari() {
  for (const panels::Recess& r : panels::kRecesses) {
    // Selected slot 4 passes over row 0 and fills entry 1.
    if (PanelA_In[r.position] != 0 || item_Flame_Set != r.slot) continue;
    PanelA_In[r.position] = 1;
    play(push1);
    item_Flame_Set = 0;
    Flame_Display();
    return;
  }
}

void addPanelHandlers(TypeBuilder<ItemManager>& t) {
  t.handler<&ItemManager::APazuru_ari>(std::string(panels::kPanelAControl));
}

}  // namespace er
