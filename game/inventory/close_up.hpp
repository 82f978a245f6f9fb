#pragma once

#include "engine/reflection.hpp"

namespace er {

class ItemManager;

// The item close-up: the selected slot's item as a large picture, the one combination made
// with the close-up open (the key bow and the key blade), and the service card's back.
void addCloseUpHandlers(TypeBuilder<ItemManager>& t);

}  // namespace er
