#include "game/inventory/slot_stages.hpp"

#include "game/inventory/item_manager.hpp"

namespace er::slots {

int pictureEntry(const ItemManager& items, int slot) {
  for (int stage = 4; stage >= 1; --stage) {
    if (!items.held(slot + 10 * (stage - 1))) continue;
    // Item 13 shows as the assembled key once item 14 has been put into it.
    if (stage == 2 && slot == 3 && items.tamaIn[4] == 1) return 6;
    return stage;
  }
  return 0;
}

int shownItem(const ItemManager& items, int slot) {
  const int entry = pictureEntry(items, slot);
  const int stage = entry == 6 ? 2 : entry;
  return stage == 0 ? 0 : slot + 10 * (stage - 1);
}

}  // namespace er::slots
