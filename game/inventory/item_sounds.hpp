#pragma once

#include <array>
#include <string_view>

namespace er {

class ItemManager;
struct Clip;

// The inventory's sound-effect handlers, each playing its clip once over whatever plays.
struct ItemSound {
  std::string_view handler;
  const Clip* ItemManager::*clip;
};

extern const std::array<ItemSound, 15> kItemSounds;

}  // namespace er
