/*
 * Runs the item-taking spots through one table-driven routine. addUseSpotHandlers binds each row
 * of kSpots to useSpot, which changes nothing unless the selection, the use flag and the extra
 * condition all fit. The can's row returns early and is finished by KAN, through a delayed call by
 * name.
 */
#include "game/inventory/use_spots.hpp"

#include "engine/scene_object.hpp"
#include "game/inventory/item_manager.hpp"

namespace er {

namespace spots {

using I = ItemManager;

const std::array<Spot, 7> kSpots = {{
    {"Akakure_ari", 1, 1, Also::Nothing, &I::push1},
    {"AKan_ari", 2, 2, Also::Nothing, &I::push1},
    {"ACofi_ari", 6, 3, Also::Nothing, &I::water_Oto},
    {"ADenki_ari", 1, 4, Also::Screwdriver, &I::Hineri_Oto},
    {"Aphotonezi_ari", 1, 6, Also::Screwdriver, &I::Hineri_Oto},
    {"Aphotocoin_ari", 2, 7, Also::Nothing, &I::Hineri_Oto},
    {"AKey_ari", 3, 8, Also::AssembledKey, &I::unlock},
}};

}  // namespace spots

namespace {

bool alsoHolds(const ItemManager& m, spots::Also also) {
  switch (also) {
    case spots::Also::Nothing:
      return true;
    case spots::Also::Screwdriver:
      return m.held(11);
    case spots::Also::AssembledKey:
      return m.tamaIn[4] == 1;
  }
  return false;
}

}  // namespace

void ItemManager::useSpot(int row) {
  const spots::Spot& s = spots::kSpots[static_cast<std::size_t>(row)];
  // A reference, so the assignment below writes the flag itself; use 8 means tamaIn[7].
  std::int32_t& used = tamaIn[static_cast<std::size_t>(s.use - 1)];
  if (item_Flame_Set != s.slot || used != 0 || !alsoHolds(*this, s.also)) return;
  if (static_cast<std::size_t>(row) == spots::kCan) {
    // The lid is levered up now and comes off with the second step; the back control and
    // the close-up's return wait for it.
    Tama2Ex_Go->setActive(true);
    play(this->*s.sound);
    item_Flame_Set = 0;
    Flame_Display();
    NoBack_In = 1;
    invoke("KAN", spots::kCanLidOffAfter);
    return;
  }
  used = 1;
  play(this->*s.sound);
  item_Flame_Set = 0;
  Flame_Display();
}

// Sets the flag for use 2, which useSpot left at 0 for the can's row.
void ItemManager::KAN() {
  tamaIn[1] = 1;
  play(push1);
  NoBack_In = 0;
}

void addUseSpotHandlers(TypeBuilder<ItemManager>& t) {
  using I = ItemManager;
  // The bound index is the row useSpot receives, so reordering kSpots means updating kCan too.
  for (std::size_t i = 0; i < spots::kSpots.size(); ++i)
    t.handler<&I::useSpot>(std::string(spots::kSpots[i].handler), static_cast<int>(i));
  t.handler<&I::KAN>("KAN");
}

}  // namespace er
