#pragma once

#include <string>
#include <vector>

namespace er {

class ComponentRegistry;
struct Settings;

// What is wrong with one file of the game's install.
struct InstallProblem {
  enum class Kind { Missing, Damaged, Unreadable, NoList };
  Kind kind = Kind::Missing;
  std::string file;    // below the assets folder
  std::string detail;  // for the log: the sizes and checksums, or the system's words
};

// Checks every picture and sound that the list at `listPath` (made by tools/assets-manifest
// at build time) names below `assetRoot`: each must be there, of its size and CRC-32. A corrupt Ogg
// file or a picture cut short is found here, before the game starts, rather than as a
// black screen or a silent room later. Empty when the install is whole.
std::vector<InstallProblem> checkInstall(const std::string& assetRoot, const std::string& listPath);

// Builds every scene of the assets folder once, without starting it, and adds a problem for
// each picture or sound a scene names that is not there: the room's files are found missing
// at launch, not as a black screen after New game.
void checkSceneFiles(const std::string& assetRoot, const ComponentRegistry& registry,
                     const Settings& settings, std::vector<InstallProblem>& problems);

// The lines for standard error: the file and what is wrong with it; how to repair.
std::string installProblemLine(const InstallProblem& problem);
std::string installRepairLine();

}  // namespace er
