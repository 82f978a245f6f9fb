#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/reflection.hpp"

namespace er {

class ItemManager;
struct Clip;

// The places in the room that each take an item once: the right slot selected, the spot not
// used yet and its own condition met, the spot records the use in its use flag, plays its
// sound and clears the selection. The biscuit tin takes its coin in two steps (the can
// sequence): the lid is levered up at once and comes off 1.5 s later.
namespace spots {

enum class Also : std::uint8_t {
  Nothing,
  Screwdriver,   // item 11 held (slot 1 may show a later item by then)
  AssembledKey,  // the key bow and the blade combined
};

struct Spot {
  std::string_view handler;
  std::int32_t slot;  // the value item_Flame_Set must hold
  std::uint8_t use;   // records tama<use>_In
  Also also;
  const Clip* ItemManager::*sound;
};

extern const std::array<Spot, 7> kSpots;

// The row of the can, whose flag is set by the second step.
inline constexpr std::size_t kCan = 1;
inline constexpr float kCanLidOffAfter = 1.5f;

}  // namespace spots

void addUseSpotHandlers(TypeBuilder<ItemManager>& t);

}  // namespace er
