#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/reflection.hpp"

namespace er {

class ItemManager;

// Panel A, the puzzle box's lid: its three recesses each take one piece, sun, moon and star,
// through one control; a seated piece stays for good. Panel B has no control.
namespace panels {

inline constexpr std::string_view kPanelAControl = "APazuru_ari";

struct Recess {
  std::size_t position;  // the entry of PanelA_In
  std::int32_t slot;     // the slot whose piece fits it
};

// Tried in this order; the first empty recess whose piece is selected takes it.
inline constexpr std::array<Recess, 3> kRecesses = {{{0, 3}, {1, 4}, {2, 5}}};

}  // namespace panels

void addPanelHandlers(TypeBuilder<ItemManager>& t);

}  // namespace er
