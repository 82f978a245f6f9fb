/*
 * Compares the installed files with a list of checksums and sizes, and looks for files that scenes
 * name but that are not there. checkInstall parses the list line by line and reads each listed
 * file whole, stopping at the first fault within a file but going on to the next file.
 * checkSceneFiles appends to the same kind of vector, so one report can hold the results of both.
 * The last two functions put a problem and its remedy into words.
 */
#include "app/install_check.hpp"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets.hpp"
#include "engine/checksum.hpp"
#include "engine/scene_loader.hpp"

namespace er {

namespace {

struct Listed {
  std::uint32_t crc = 0;
  std::uint64_t size = 0;
  std::string file;
};

// "CRC SIZE PATH" into its parts; false for a line that is none.
bool parseLine(const std::string& line, Listed& out) {
  // Only the first two spaces separate, so the path may contain spaces itself: "1a2b3c4d 5120 a
  // b.png" names "a b.png".
  std::size_t a = line.find(' ');
  std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
  if (b == std::string::npos || b + 1 >= line.size()) return false;
  const char* s = line.data();
  auto [e1, c1] = std::from_chars(s, s + a, out.crc, 16);
  auto [e2, c2] = std::from_chars(s + a + 1, s + b, out.size);
  out.file = line.substr(b + 1);
  // Both numbers must fill their fields to the end, so "12x" is refused, and so is the empty field
  // that two spaces in a row leave.
  return c1 == std::errc() && e1 == s + a && c2 == std::errc() && e2 == s + b;
}

bool readWhole(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  char block[65536];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, f)) > 0) out.append(block, got);
  // fread returns 0 both at the end and on an error; ferror tells them apart. After a failure
  // `out` may hold part of the file.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// The problem with one listed file, if any.
bool problemWith(const std::string& root, const Listed& listed, InstallProblem& out) {
  // The name is filled in even when the file turns out whole, so `out` means something only when
  // the result is true.
  out.file = listed.file;
  const std::string path = root + "/" + listed.file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    // Only an error other than "not found" counts as unreadable, such as a folder that may not be
    // searched. A directory in the file's place gives no error and is reported as missing.
    out.kind = ec && ec != std::errc::no_such_file_or_directory ? InstallProblem::Kind::Unreadable
                                                                : InstallProblem::Kind::Missing;
    out.detail = ec ? ec.message() : "no such file";
    return true;
  }
  std::string data;
  if (!readWhole(path, data)) {
    out.kind = InstallProblem::Kind::Unreadable;
    out.detail = "it cannot be read";
    return true;
  }
  const std::uint32_t crc = crc32(data);
  if (data.size() == listed.size && crc == listed.crc) return false;
  out.kind = InstallProblem::Kind::Damaged;
  // The text takes 32 characters and its end mark, so it fits.
  char sums[64];
  std::snprintf(sums, sizeof sums, "CRC-32 %08x, listed %08x", crc, listed.crc);
  out.detail = std::to_string(data.size()) + " bytes where the list says " +
               std::to_string(listed.size) + ", " + sums;
  return true;
}

}  // namespace

std::vector<InstallProblem> checkInstall(const std::string& assetRoot,
                                         const std::string& listPath) {
  std::vector<InstallProblem> problems;
  const std::string listName = std::filesystem::path(listPath).filename().string();
  std::ifstream list(listPath);
  if (!list) {
    problems.push_back({InstallProblem::Kind::NoList, listName, "it cannot be read"});
    return problems;
  }
  std::string line;
  int listed = 0;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    Listed entry;
    InstallProblem problem;
    if (!parseLine(line, entry)) {
      // A bad line is blamed on the list, and the lines after it are still checked.
      problems.push_back({InstallProblem::Kind::Damaged, listName, "a line is not a file"});
      continue;
    }
    ++listed;
    if (problemWith(assetRoot, entry, problem)) problems.push_back(std::move(problem));
  }
  // An empty list, or one of comments alone, would otherwise pass as a whole install. If bad lines
  // were the reason that nothing was listed, they are reported already.
  if (listed == 0 && problems.empty())
    problems.push_back({InstallProblem::Kind::Damaged, listName, "it lists no file"});
  return problems;
}

void checkSceneFiles(const std::string& assetRoot, const ComponentRegistry& registry,
                     const Settings& settings, std::vector<InstallProblem>& problems) {
  std::error_code ec;
  // With `ec` given, a folder that cannot be opened yields an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(assetRoot + "/scenes", ec)) {
    if (entry.path().extension() != ".json") continue;
    std::string text;
    if (!readWhole(entry.path().string(), text)) continue;  // the start reports it
    // Each scene gets a fresh registry and lists, so a missing file is put down to the scene that
    // names it.
    AssetRegistry assets;
    std::vector<std::string> missing, errors;
    SceneLoader loader({&registry, &assets, &settings, assetRoot, 20, &missing});
    loader.build(entry.path().string(), text, errors);
    for (const std::string& file : missing)
      problems.push_back({InstallProblem::Kind::Missing, file,
                          "named by scenes/" + entry.path().filename().string()});
  }
}

std::string installProblemLine(const InstallProblem& p) {
  const char* what = p.kind == InstallProblem::Kind::Missing   ? "is missing"
                     : p.kind == InstallProblem::Kind::Damaged ? "is damaged"
                     : p.kind == InstallProblem::Kind::NoList
                         ? "(the list of the game's files) is missing"
                         : "cannot be read";
  return "the game's file " + p.file + " " + what + " (" + p.detail + ")";
}

std::string installRepairLine() {
  return "install the game again to repair it (in the source tree: git checkout -- assets, "
         "then build again)";
}

}  // namespace er
