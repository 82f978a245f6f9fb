#pragma once

namespace er {

// The game in a window: `escape-room [options]`. Returns the process's exit status.
int desktopMain(int argc, char** argv);

}  // namespace er
