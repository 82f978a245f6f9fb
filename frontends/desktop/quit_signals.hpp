#pragma once

namespace er {

// SIGTERM and SIGINT ask the game to quit: the frame loop notices within a frame or an idle
// wait, makes the progress durable and closes the window, rather than dying mid-save.
void installQuitSignals();
bool quitSignalled();

}  // namespace er
