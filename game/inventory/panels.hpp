#pragma once

#include "engine/reflection.hpp"

namespace er {

class ItemManager;

// Panel A, the puzzle box's lid: its three recesses each take one piece, sun, moon and star,
// through one control; a seated piece stays for good. Panel B has no control.
void addPanelHandlers(TypeBuilder<ItemManager>& t);

}  // namespace er
