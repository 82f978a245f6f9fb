/*
 * Plays one of the room's 17 sound effects on the room's own audio source, finding the clip field
 * through a table indexed by effect number.
 */
#include "game/navigation/move_sounds.hpp"

#include "engine/audio.hpp"
#include "game/navigation/move_manager.hpp"

namespace er {

// Row order follows Effect, not the field order in MoveManager: Ki is 14, so its row has index 13.
const std::array<MoveSound, 17> kMoveSounds = {{
    {"unlock_koukaon", &MoveManager::unlock},
    {"open_koukaon", &MoveManager::open},
    {"get_koukaon", &MoveManager::get},
    {"push1_koukaon", &MoveManager::push1},
    {"push2_koukaon", &MoveManager::push2},
    {"lastunlock_koukaon", &MoveManager::lastunlock},
    {"tetugousi_koukaon", &MoveManager::tetugousi_Oto},
    {"gi_koukaon", &MoveManager::Gi_Oto},
    {"kusa_koukaon", &MoveManager::Kusa_Oto},
    {"kan_koukaon", &MoveManager::Kan_Oto},
    {"kisimi_koukaon", &MoveManager::Kisimi_Oto},
    {"hineri_koukaon", &MoveManager::Hineri_Oto},
    {"kami_koukaon", &MoveManager::Kami_Oto},
    {"ki_koukaon", &MoveManager::Ki_Oto},
    {"zabuton_koukaon", &MoveManager::Zabuton_Oto},
    {"husuma_koukaon", &MoveManager::Husuma_Oto},
    {"door_koukaon", &MoveManager::door_Oto},
}};

void MoveManager::playEffect(int effect) {
  // None is 0 and returns here, so a caller can pass on an outcome without a sound unchecked.
  if (effect <= 0 || effect > static_cast<int>(kMoveSounds.size()) || !audioSource) return;
  audioSource->play(this->*kMoveSounds[static_cast<std::size_t>(effect - 1)].clip);
}

}  // namespace er
