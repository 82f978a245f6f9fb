/*
 * Checks an assets folder and words start failures for standard error. The check stops at its
 * first finding and returns it as a clause that can follow the "assets:" printed by
 * reportAssetsProblem.
 */
#include "app/startup.hpp"

#include <cstdio>
#include <filesystem>

namespace er {

std::string assetsProblem(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return "there is no folder " + dir;
  for (const char* part : {"settings.json", "scenes", "pictures"}) {
    if (fs::exists(fs::path(dir) / part, ec)) continue;
    // A part that is merely missing leaves ec clear, so an error here means the lookup itself
    // failed, for example for want of permission.
    if (ec) return "the folder " + dir + " cannot be searched (" + ec.message() + ")";
    return dir + " holds no " + std::string(part) + ", so it is not the game's assets folder";
  }
  return {};
}

void reportAssetsProblem(const char* program, const std::string& why) {
  std::fprintf(stderr,
               "%s: cannot find the game's assets: %s\n"
               "  (give the folder with --assets DIR)\n",
               program, why.c_str());
}

void reportStartErrors(const char* program, const std::vector<std::string>& errors) {
  std::fprintf(stderr, "%s: the game could not start:\n", program);
  for (const std::string& e : errors) std::fprintf(stderr, "  %s\n", e.c_str());
}

}  // namespace er
