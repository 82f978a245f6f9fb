#pragma once

#include <string>
#include <vector>

namespace er {

// Why `dir` is not the game's assets folder (missing, or lacking the settings, the scenes or
// the pictures), or empty when it is.
std::string assetsProblem(const std::string& dir);

// Tells the player on standard error why the game cannot start: a missing assets folder
// (`assetsFolder`), or the messages of App::start.
void reportAssetsProblem(const char* program, const std::string& why);
void reportStartErrors(const char* program, const std::vector<std::string>& errors);

}  // namespace er
