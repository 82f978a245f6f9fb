/*
 * Works out where the running program finds its assets and where the player's files live. The
 * program's own path comes from /proc/self/exe, with argv0 as the fallback, and an asset folder is
 * recognised by the settings.json inside it. The chosen asset root is then handed to the list
 * lookup, which accepts a list only if it belongs to that folder. File probes report through an
 * error code, so a failed probe counts as a no.
 */
#include "app/paths.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace er {

std::string findAssetRoot(const std::filesystem::path& exe, const std::string& installed) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!installed.empty()) {
    fs::path share = (exe.parent_path() / installed).lexically_normal();
    if (fs::exists(share / "settings.json", ec)) return share.string();
  }
  // From /a/b/bin this tries /a/b/bin, /a/b, /a and /. The root is its own parent, so the check
  // below ends the climb there, while a relative path ends it by running empty.
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::exists(dir / "assets" / "settings.json", ec)) return (dir / "assets").string();
    if (dir == dir.parent_path()) break;
  }
  return {};
}

std::string defaultAssetRoot(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
#ifdef ER_INSTALLED_ASSETS
  std::string found = findAssetRoot(exe, ER_INSTALLED_ASSETS);
#else
  std::string found = findAssetRoot(exe, "");
#endif
  if (!found.empty()) return found;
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
  // Without HOME the path starts at ".", under the working folder.
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + underHome;
}
}  // namespace

std::string defaultAssetList(const char* argv0, const std::string& assetRoot) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  const fs::path installed = fs::path(assetRoot) / "manifest.txt";
  if (fs::is_regular_file(installed, ec)) return installed.string();
  // The build's list, when it was made from this very folder (its first line says which).
  const fs::path built = exe.parent_path() / "assets-manifest.txt";
  std::ifstream in(built);
  std::string first;
  if (!std::getline(in, first) || first.rfind("# assets: ", 0) != 0) return {};
  // The prefix is 10 characters long, and the rest of the line is the folder. The file system
  // compares the two, so another spelling or a link to the same folder still matches.
  const fs::path madeFrom = first.substr(10);
  return fs::equivalent(madeFrom, assetRoot, ec) ? built.string() : std::string();
}

std::string defaultStorePath() {
  return xdgFolder("XDG_DATA_HOME", "/.local/share") + "/escape-room/progress.sqlite";
}

std::string defaultSettingsPath() {
  return xdgFolder("XDG_CONFIG_HOME", "/.config") + "/escape-room/settings.json";
}

}  // namespace er
