#include "game/inventory/item_manager.hpp"
#include "platform/audio.hpp"

namespace er {

void ItemManager::play(const Clip* clip) {
  if (audioSource) audioSource->play(clip);
}

}  // namespace er
