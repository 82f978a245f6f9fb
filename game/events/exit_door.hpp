#pragma once

// The front door. With the exit key selected, a tap unlocks it with the heavy bolt's sound
// and puts the key down (it stays in the bar, marked spent); the next tap, with anything or
// nothing selected, opens it: the room fades out, the ending begins and the banner advert
// goes for good. The unlocked door is not recorded, so every visit to the room unlocks it
// again.

#include "engine/reflection.hpp"

namespace er {

class MoveManager;

namespace exit_door {
inline constexpr int kKeySlot = 1;  // the exit key shows in slot 1
inline constexpr int kKeyItem = 21;
}  // namespace exit_door

// Adds the door's handler.
void addExitDoorHandlers(TypeBuilder<MoveManager>& t);

}  // namespace er
