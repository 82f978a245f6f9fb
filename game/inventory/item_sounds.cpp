/*
 * Pairs fifteen handler names with ItemManager clip members. A row holds a pointer to the member,
 * not a clip, so the clip is read from the manager it is applied to.
 */
#include "game/inventory/item_sounds.hpp"

#include "game/inventory/item_manager.hpp"

namespace er {

// The header also fixes the size at 15, so adding a row means changing both.
const std::array<ItemSound, 15> kItemSounds = {{
    {"itemget_koukaon", &ItemManager::ItemGet},
    {"unlock_koukaon", &ItemManager::unlock},
    {"open_koukaon", &ItemManager::open},
    {"push1_koukaon", &ItemManager::push1},
    {"push2_koukaon", &ItemManager::push2},
    {"fire_koukaon", &ItemManager::fire_Oto},
    {"water_koukaon", &ItemManager::water_Oto},
    {"tuti_koukaon", &ItemManager::tuti_Oto},
    {"enpitu_koukaon", &ItemManager::Enpitu_Oto},
    {"yogore_koukaon", &ItemManager::yogore_Oto},
    {"wine_koukaon", &ItemManager::wine_Oto},
    {"kami_koukaon", &ItemManager::Kami_Oto},
    {"ki_koukaon", &ItemManager::Ki_Oto},
    {"kisimi_koukaon", &ItemManager::Kisimi_Oto},
    {"hineri_koukaon", &ItemManager::Hineri_Oto},
}};

}  // namespace er
