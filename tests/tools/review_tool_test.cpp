// The review tool: every finding's script still runs on this build, and a review of two
// programs pairs their pictures, tells the changed findings from the unchanged ones and does
// not fail on the unchanged (tools/review/README.md).

#ifdef ER_HAVE_RENDERER

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

const std::string kReview = ER_SOURCE_DIR "/tools/review/review";

TEST(ReviewTool, EveryFindingsScriptRunsOnThisBuild) {
  ProgramRun run = runProgram({"/usr/bin/env", "python3", kReview, "--check", "--program",
                               ER_BINARY, "--assets", assetsDir()});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

// The before side runs on a copy of the assets whose teacup close-up shows the orange
// juice: that finding changes, the counter's does not, and the review still succeeds.
TEST(ReviewTool, PairsShowWhatChangedAndListWhatDidNot) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path before = dir.path("assets");
  fs::copy(assetsDir(), before, fs::copy_options::recursive);
  fs::copy_file(before / "pictures/views/DRINK1.svg", before / "pictures/views/DRINK4.svg",
                fs::copy_options::overwrite_existing);

  ProgramRun run =
      runProgram({"/usr/bin/env", "python3", kReview, "--before-program", ER_BINARY,
                  "--before-assets", before.string(), "--after-program", ER_BINARY, "--only",
                  "teacup-4-reads-full", "glasses-are-bottles-left", "--out", dir.path("out")});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string index = readAll(dir.path("out/index.md"));
  EXPECT_NE(index.find("- Changed (1): teacup-4-reads-full"), std::string::npos) << index;
  EXPECT_NE(index.find("before and after (1): glasses-are-bottles-left"), std::string::npos)
      << index;
  EXPECT_NE(index.find("(changed: picture)"), std::string::npos) << index;
  for (const char* picture : {"teacup-4-reads-full-before.png", "teacup-4-reads-full-after.png",
                              "teacup-4-reads-full-pair.png", "glasses-are-bottles-left-pair.png"})
    EXPECT_TRUE(fs::is_regular_file(dir.path(std::string("out/") + picture))) << picture;
  EXPECT_NE(run.out.find("unchanged: glasses-are-bottles-left"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace er::test

#endif  // ER_HAVE_RENDERER
