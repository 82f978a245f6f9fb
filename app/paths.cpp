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

namespace {
// An XDG base folder: the variable when it holds an absolute path, else HOME's default.
std::string xdgFolder(const char* variable, const char* underHome) {
  const char* xdg = std::getenv(variable);
  if (xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + underHome;
}
}  // namespace

std::string defaultStorePath() {
  return xdgFolder("XDG_DATA_HOME", "/.local/share") + "/escape-room/progress.sqlite";
}

std::string defaultSettingsPath() {
  return xdgFolder("XDG_CONFIG_HOME", "/.config") + "/escape-room/settings.json";
}

}  // namespace er
