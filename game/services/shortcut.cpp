#include "game/services/shortcut.hpp"

#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "engine/settings.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/services/ads/admob_reward.hpp"

namespace er {

namespace {
constexpr int kBrassKey = 1;
constexpr int kExitKey = 21;
}  // namespace

bool MoveManager::shortFull(int spot) const {
  return shortIn[static_cast<std::size_t>(spot)] == runtime().settings().shortcutTapCount;
}

// Spot 0 counts freely, each later one only once the one before is full; the last spot,
// once full, asks for the offer.
void MoveManager::shortTap(int spot) {
  const std::size_t s = static_cast<std::size_t>(spot);
  if (s + 1 == shortIn.size() && shortFull(spot)) {
    ShortCheck();
    return;
  }
  if (shortIn[s] >= runtime().settings().shortcutTapCount) return;
  if (s > 0 && !shortFull(spot - 1)) return;
  ++shortIn[s];
}

void MoveManager::ShortCheck() {
  for (int spot = 0; spot < static_cast<int>(shortIn.size()); ++spot)
    if (!shortFull(spot)) return;
  const ItemManager* items = conect2 ? conect2->component<ItemManager>() : nullptr;
  // Not taken means exactly 0, as for every flag of a step not yet done.
  if ((items && items->haveItem[kBrassKey - 1] != 0) || tOpen[0] != 0) return;
  Short_Go->setActive(true);
}

void MoveManager::ShortModori() {
  Short_Go->setActive(false);
  shortIn.fill(0);
}

// The key goes into the bar (recorded from the next frame); both advert slots count as
// failed, which lets the walkthrough open without asking until the room is entered again.
// The panel is closed by the handler bound behind this one.
void MoveManager::ShortOk() {
  for (SceneObject* slot : {conect4, conect7})
    if (RewardedAdvert* advert = slot ? slot->component<RewardedAdvert>() : nullptr)
      advert->LoadMiss = 1;
  if (ItemManager* items = conect2 ? conect2->component<ItemManager>() : nullptr)
    items->haveItem[kExitKey - 1] = 1;
}

void addShortcutHandlers(TypeBuilder<MoveManager>& t) {
  using M = MoveManager;
  for (int spot = 0; spot < 4; ++spot)
    t.handler<&M::shortTap>("Short" + std::to_string(spot + 1), spot);
  t.handler<&M::ShortCheck>("ShortCheck")
      .handler<&M::ShortModori>("ShortModori")
      .handler<&M::ShortOk>("ShortOk");
}

}  // namespace er
