#pragma once

#include <filesystem>
#include <string>

namespace er {

// The assets folder of the program at `exe`: the installed one (`installed`, relative to the
// program's folder, as bin/ and share/ are laid out by the install rules), else "assets"
// beside the program or in a folder above it (a build tree). Empty when neither holds the
// game's settings file.
std::string findAssetRoot(const std::filesystem::path& exe, const std::string& installed);
// The game's own assets folder for this program, else the source tree's.
std::string defaultAssetRoot(const char* argv0);
// The list of the pictures and sounds to check at launch: the one an installed game carries
// in its assets folder ("manifest.txt"), else the build's beside the program
// ("assets-manifest.txt") when it was made from this assets folder; empty otherwise.
std::string defaultAssetList(const char* argv0, const std::string& assetRoot);
// The progress store under the user's data folder ($XDG_DATA_HOME or ~/.local/share).
std::string defaultStorePath();
// The player's settings under the user's config folder ($XDG_CONFIG_HOME or ~/.config).
std::string defaultSettingsPath();

}  // namespace er
