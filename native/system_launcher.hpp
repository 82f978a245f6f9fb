#pragma once

#include <string>

#include "engine/browser.hpp"

namespace er {

// Starts the desktop's opener (xdg-open) with the address as its one argument; no shell.
class SystemLauncher : public UrlLauncher {
 public:
  void launch(const std::string& url) override;
};

}  // namespace er
