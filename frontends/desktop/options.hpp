#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ads.hpp"

namespace er {

// What the window's command line asks for.
struct DesktopOptions {
  std::string store;     // the progress file, or ":memory:"
  std::string settings;  // the player's settings file, or ":memory:"
  std::string assets;    // the assets folder
  AdFill ads = AdFill::Fill;
  int windowWidth = 0, windowHeight = 0;  // 0: fit the reference size to the screen
  std::string statsPath;                  // where to write frame timings on exit, if anywhere
  bool help = false;
};

// The window's help text.
std::string desktopHelp();

// Parses the arguments after the program name over the defaults in `options`; false with a
// message for the player.
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& options,
                         std::string& error);

}  // namespace er
