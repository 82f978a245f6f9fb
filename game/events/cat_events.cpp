#include "game/events/cat_events.hpp"

#include "engine/scene_object.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/move_manager.hpp"

namespace er {

namespace {

// The food must be selected (and, for two of the cats, the right food held), and the cat
// must not have come yet; a missing inventory offers no food.
bool foodPutOut(const MoveManager& m, const cats::Cat& cat, std::int32_t come) {
  const ItemManager* items = m.conect2 ? m.conect2->component<ItemManager>() : nullptr;
  if (!items || items->item_Flame_Set != cat.slot || come != 0) return false;
  return cat.heldItem == 0 || items->held(cat.heldItem);
}

}  // namespace

void MoveManager::feedCat(int cat) {
  const std::size_t c = static_cast<std::size_t>(cat);
  if (!foodPutOut(*this, cats::kCats[c], catIn[c])) return;
  catIn[c] = 1;
  NoBack_In = 1;
  catGo[c][0]->setActive(true);  // the food in the bowl
  invoke(cats::kCats[c].firstFade, cats::kFirstFadeAfter);
}

// From the feeding spot to the cat's place, which the fade's switch knows.
void MoveManager::catFirstFade(int cat) {
  AAAFADE_0();
  invoke(cats::kCats[static_cast<std::size_t>(cat)].secondFade, cats::kSecondFadeAfter);
}

// On the cat's place the fade's switch shows the cat; the back control is free again.
void MoveManager::catSecondFade(int) {
  AAAFADE_0();
  NoBack_In = 0;
}

void addCatEventHandlers(TypeBuilder<MoveManager>& t) {
  using M = MoveManager;
  for (std::size_t c = 0; c < cats::kCats.size(); ++c) {
    const int cat = static_cast<int>(c);
    t.handler<&M::feedCat>(std::string(cats::kCats[c].feed), cat)
        .handler<&M::catFirstFade>(std::string(cats::kCats[c].firstFade), cat)
        .handler<&M::catSecondFade>(std::string(cats::kCats[c].secondFade), cat);
  }
}

}  // namespace er
