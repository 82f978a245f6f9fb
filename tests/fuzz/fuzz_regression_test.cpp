#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/entries.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

namespace fs = std::filesystem;

// Every input that once broke a fuzz target, and every seed of its corpus, replayed through
// the target's own entry function. Under the sanitize preset a memory fault fails the test
// as it failed the fuzzer.
struct Input {
  std::string target;  // "scene_loader", "store_file", "console"
  fs::path file;
};

void PrintTo(const Input& in, std::ostream* os) {
  *os << in.file.string();
}

std::vector<Input> inputs() {
  std::vector<Input> out;
  const fs::path root = ER_SOURCE_DIR;
  for (const char* target : {"scene_loader", "store_file", "console"}) {
    for (const fs::path& dir : {root / "tests/fuzz/regressions" / target,
                                root / "fuzz/corpus" / ("fuzz_" + std::string(target))}) {
      if (!fs::is_directory(dir)) continue;
      for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
          out.push_back({target, entry.path()});
    }
  }
  std::sort(out.begin(), out.end(), [](const Input& a, const Input& b) { return a.file < b.file; });
  return out;
}

std::string testName(const testing::TestParamInfo<Input>& info) {
  std::string kind =
      info.param.file.parent_path().parent_path().filename() == "corpus" ? "seed" : "regression";
  std::string name = info.param.target + "_" + kind + "_" + info.param.file.filename().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class FuzzInput : public testing::TestWithParam<Input> {};

TEST_P(FuzzInput, BreaksNoRule) {
  const Input& in = GetParam();
  std::string bytes = readAll(in.file.string());
  std::string broken = in.target == "scene_loader" ? fuzz::sceneLoaderInput(bytes)
                       : in.target == "store_file" ? fuzz::storeFileInput(bytes)
                                                   : fuzz::consoleInput(bytes);
  EXPECT_EQ(broken, "") << in.file;
}

INSTANTIATE_TEST_SUITE_P(Replay, FuzzInput, testing::ValuesIn(inputs()), testName);

}  // namespace
}  // namespace er::test
