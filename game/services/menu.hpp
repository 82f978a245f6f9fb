#pragma once

// The in-game menu behind the paw button: the music switch, the way to the walkthrough and
// Close. The music is on at every scene start; the switch only changes a number, and the
// room's per-frame step starts or stops the music from it.

#include "engine/reflection.hpp"

namespace er {

class MoveManager;

// Adds the menu's opening and closing and the music switch.
void addMenuHandlers(TypeBuilder<MoveManager>& t);

}  // namespace er
