#pragma once

#include "engine/geometry.hpp"
#include "engine/reflection.hpp"

namespace er {

class ItemManager;

// Where the close-up card stands while it is open, and while it is closed (off-screen).
inline constexpr Vec3 kCloseUpOpenAt{0, 40, 0};
inline constexpr Vec3 kCloseUpClosedAt{-500, 0, 0};

// The item close-up: the selected slot's item as a large picture, the one combination made
// with the close-up open (the key bow and the key blade), and the service card's back.
void addCloseUpHandlers(TypeBuilder<ItemManager>& t);

}  // namespace er
