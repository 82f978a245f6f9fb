#pragma once

#include "engine/geometry.hpp"

namespace er {

class App;

// What the player's hands do to the game, in reference-screen points: adverts on screen take
// their taps first, everything else goes through the game's hit test.
void playerTap(App& app, Vec2 point);

// The back key (Escape, or a phone's back button): closes or skips a full-screen advert, else
// taps the back control at its centre, through the hit test, so that nothing happens while
// the blocker covers it. True if something took it.
bool playerBack(App& app);

}  // namespace er
