#include "app/paths.hpp"

#include <cstdlib>
#include <filesystem>

namespace er {

std::string defaultAssetRoot(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::exists(dir / "assets" / "settings.json")) return (dir / "assets").string();
    if (dir == dir.parent_path()) break;
  }
#ifdef ER_SOURCE_ASSETS
  return ER_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

std::string defaultStorePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.local/share";
  }
  return base + "/escape-room/progress.sqlite";
}

}  // namespace er
