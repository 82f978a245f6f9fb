#pragma once

#include <string>

namespace er {

// The game's own assets folder: beside the program ("assets" next to it or one folder up),
// else the source tree's.
std::string defaultAssetRoot(const char* argv0);
// The progress store under the user's data folder ($XDG_DATA_HOME or ~/.local/share).
std::string defaultStorePath();
// The player's settings under the user's config folder ($XDG_CONFIG_HOME or ~/.config).
std::string defaultSettingsPath();

}  // namespace er
