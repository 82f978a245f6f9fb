/*
 * Plays through the source start() looked up, or stays silent without one.
 */
#include "engine/audio.hpp"
#include "game/inventory/item_manager.hpp"

namespace er {

void ItemManager::play(const Clip* clip) {
  if (audioSource) audioSource->play(clip);
}

}  // namespace er
