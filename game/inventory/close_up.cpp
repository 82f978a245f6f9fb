#include "game/inventory/close_up.hpp"

#include "engine/scene_object.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/inventory/slot_stages.hpp"

namespace er {

namespace {

// Entries of about_Item beyond the items' own close-ups.
constexpr std::size_t kNothingSelected = 0;
constexpr std::size_t kCardBack = 58;      // the service card (item 15) turned over
constexpr std::size_t kAssembledKey = 59;  // the key bow with the blade in it
constexpr int kKeyBow = 13;
constexpr int kKeyBlade = 14;
constexpr int kServiceCard = 15;

// The close-up of the item that slot k shows: a later stage replaces an earlier one, and the
// key bow shows assembled once the blade is in it.
std::size_t closeUpOf(const ItemManager& m, int k) {
  std::size_t entry = kNothingSelected;
  for (int stage = 1; stage <= 4; ++stage) {
    const int item = k + 10 * (stage - 1);
    const bool last = stage == 4;
    if (!m.held(item) || (!last && m.held(item + 10))) continue;
    entry = static_cast<std::size_t>(item);
    if (item == kKeyBow && m.tamaIn[4] == 1) entry = kAssembledKey;
  }
  return entry;
}

const Picture* entry(const ItemManager& m, std::size_t i) {
  return m.about_Item[i];
}

}  // namespace

void ItemManager::Push_About_Item() {
  Item_Panel->localPosition = kCloseUpOpenAt;
  About_Item_Modori->setActive(true);
  About_Item->image->picture = entry(*this, kNothingSelected);
  if (item_Flame_Set >= 1 && item_Flame_Set <= kSlots)
    About_Item->image->picture = entry(*this, closeUpOf(*this, item_Flame_Set));
}

void ItemManager::Push_About_Item_End() {
  // The close-up stays open while the can sequence runs.
  if (NoBack_In != 0) return;
  Item_Panel->localPosition = kCloseUpClosedAt;
  About_Item_Modori->setActive(false);
}

void ItemManager::Push_About_Item_Change() {
  const Picture* shown = About_Item->image->picture;
  // The bow on show and the blade's slot selected, or the other way round. The other slot
  // must really show its half: the bow and the moon piece make no key.
  const bool bowWithBlade = shown == entry(*this, kKeyBow) && item_Flame_Set == 4 &&
                            slots::shownItem(*this, 4) == kKeyBlade;
  const bool bladeWithBow = shown == entry(*this, kKeyBlade) && item_Flame_Set == 3 &&
                            slots::shownItem(*this, 3) == kKeyBow;
  if (bowWithBlade || bladeWithBow) {
    About_Item->image->picture = entry(*this, kAssembledKey);
    tamaIn[4] = 1;
    play(ItemGet);
    item_Flame_Set = 0;
    Flame_Display();
    return;
  }
  if (shown == entry(*this, kServiceCard)) {
    About_Item->image->picture = entry(*this, kCardBack);
    play(Kami_Oto);
  }
}

void addCloseUpHandlers(TypeBuilder<ItemManager>& t) {
  using I = ItemManager;
  t.handler<&I::Push_About_Item>("Push_About_Item")
      .handler<&I::Push_About_Item_End>("Push_About_Item_End")
      .handler<&I::Push_About_Item_Change>("Push_About_Item_Change");
}

}  // namespace er
