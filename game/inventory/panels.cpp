#include "game/inventory/panels.hpp"

#include <array>

#include "game/inventory/item_manager.hpp"

namespace er {

namespace {

struct Recess {
  std::size_t position;
  std::int32_t slot;  // the slot whose piece fits it
};

// Tried in this order; the first empty recess whose piece is selected takes it.
constexpr std::array<Recess, 3> kRecesses = {{{0, 3}, {1, 4}, {2, 5}}};

}  // namespace

void ItemManager::APazuru_ari() {
  for (const Recess& r : kRecesses) {
    if (PanelA_In[r.position] != 0 || item_Flame_Set != r.slot) continue;
    PanelA_In[r.position] = 1;
    play(push1);
    item_Flame_Set = 0;
    Flame_Display();
    return;
  }
}

void addPanelHandlers(TypeBuilder<ItemManager>& t) {
  t.handler<&ItemManager::APazuru_ari>("APazuru_ari");
}

}  // namespace er
