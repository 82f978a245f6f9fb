// The inventory's per-frame step: everything the player sees of the inventory is derived
// again every frame from its numbers, and its 78 entries of the progress record are stored.

#include <array>

#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/inventory/boards.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/inventory/slot_stages.hpp"
#include "game/inventory/spent_markers.hpp"

namespace er {

namespace {

using I = ItemManager;

// One row of member pointers per panel, so that showPanels treats both panels with the same loop.
struct Panel {
  std::vector<std::int32_t> I::*filled;
  std::vector<SceneObject*> I::*pieces;
  std::vector<SceneObject*> I::*small;  // the same pieces seen from further away
  SceneObject* I::*open;
};
constexpr std::array<Panel, 2> kPanels = {{
    {&I::PanelA_In, &I::PanelA_Go, &I::PanelAHiki_Go, &I::PanelAOpen_Go},
    {&I::PanelB_In, &I::PanelB_Go, &I::PanelBHiki_Go, &I::PanelBOpen_Go},
}};

}  // namespace

// The frame is placed last because pressSet clears the selection without moving it. Saving here
// each frame means that handlers need not store anything themselves.
void ItemManager::update(float) {
  showSpentMarkers();
  showSlotPictures();
  showPickups();
  showUseSpots();
  showPanels();
  save();
  showSetBoards();
  showCoins();
  Flame_Display();
}

void ItemManager::showSpentMarkers() {
  std::array<bool, kSlots> shown = spent::markers(*this);
  for (std::size_t k = 0; k < shown.size(); ++k) Item_Kesi[k]->setActive(shown[k]);
}

// selectSlot compares the picture set here with entry 0 to tell whether a slot is empty, so the
// two must use the same list.
void ItemManager::showSlotPictures() {
  for (int slot = 1; slot <= kSlots; ++slot) {
    const std::size_t k = static_cast<std::size_t>(slot - 1);
    Item_Icon[k]->image->picture =
        itemSp[k][static_cast<std::size_t>(slots::pictureEntry(*this, slot))];
  }
}

// Items 1 and 18 have further objects in the room, which must vanish together with the main one.
void ItemManager::showPickups() {
  for (std::size_t i = 0; i < itemAri.size(); ++i) itemAri[i]->setActive(haveItem[i] != 1);
  Item1_Ari2->setActive(haveItem[0] != 1);
  Item1_Ari3->setActive(haveItem[0] != 1);
  Item18_Ari2->setActive(haveItem[17] != 1);
}

// A spot may have several objects or none; they show only while its number is exactly 1.
void ItemManager::showUseSpots() {
  for (std::size_t n = 0; n < tamaGo.size(); ++n)
    for (SceneObject* o : tamaGo[n]) o->setActive(tamaIn[n] == 1);
}

void ItemManager::showPanels() {
  for (const Panel& p : kPanels) {
    const std::vector<std::int32_t>& filled = this->*p.filled;
    for (std::size_t i = 0; i < 3; ++i) {
      (this->*p.pieces)[i]->setActive(filled[i] == 1);
      (this->*p.small)[i]->setActive(filled[i] == 1);
    }
    (this->*p.open)->setActive(filled[0] == 1 && filled[1] == 1 && filled[2] == 1);
  }
}

// Writes the fields bound in restoreSaved. The coin boards, the set boards and the selection are
// not among them.
void ItemManager::save() {
  saved_.save(runtime().store());
}

void ItemManager::showSetBoards() {
  for (const boards::SetBoard& b : boards::kSetBoards)
    for (std::size_t i = 0; i < boards::kSetPositions; ++i)
      (this->*b.objects)[i]->setActive((this->*b.values)[i] != 0);
}

void ItemManager::showCoins() {
  for (const boards::CoinBoard& b : boards::kCoinBoards) {
    for (std::size_t i = 0; i < b.positions; ++i) {
      // A value outside the board's coins leaves the picture as it was.
      std::int32_t v = (this->*b.values)[i];
      // On the second board the highest coin is 4, so 0 to 4 pick one of its five pictures and 5
      // is skipped. The check also keeps the index inside the list.
      if (v < 0 || v > b.highestCoin()) continue;
      (this->*b.objects)[i]->image->picture = b.pictures(*this, i)[static_cast<std::size_t>(v)];
    }
  }
}

}  // namespace er
