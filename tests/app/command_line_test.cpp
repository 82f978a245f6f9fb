// The one command-line parser: values, flags, words, help and the errors a player reads.

#include "app/command_line.hpp"

#include <gtest/gtest.h>

namespace er {
namespace {

// The defaults differ from the values the first test passes, so an option that was parsed but not
// stored would show.
struct Parsed {
  std::string store;
  std::int64_t dt = 0;
  double share = 0;
  AdFill ads = AdFill::Fill;
  bool strict = false;
  std::vector<std::string> files;
};

// The setters write straight into p, so p must outlive the returned line.
CommandLine lineFor(Parsed& p) {
  CommandLine line("prog", "prog [options] FILE...");
  line.option("--store", "PATH", "the store", textValue(p.store))
      .option("--dt", "SECONDS", "a frame", secondsValue(p.dt))
      .option("--share", "P", "a share", numberValue(p.share, 0, 1))
      .option("--ads", "MODE", "adverts", adFillValue(p.ads))
      .flag("--strict", "strict", [&p] { p.strict = true; })
      .rest("FILE", "files", [&p](const std::string& f) { p.files.push_back(f); });
  return line;
}

TEST(CommandLine, ValuesFlagsAndWordsAreTakenInAnyOrder) {
  Parsed p;
  std::string error;
  ASSERT_EQ(lineFor(p).parse({"a.json", "--store", ":memory:", "--strict", "--dt", "0.5", "--ads",
                              "noshow", "b.json", "--share", "0.25"},
                             error),
            CommandLine::Result::Run)
      << error;
  EXPECT_EQ(p.store, ":memory:");
  // Seconds are stored as whole microseconds: 0.5 becomes 500000.
  EXPECT_EQ(p.dt, 500000);
  // 0.25 has an exact binary form, so comparing the doubles for equality is sound.
  EXPECT_EQ(p.share, 0.25);
  EXPECT_EQ(p.ads, AdFill::NoShow);
  EXPECT_TRUE(p.strict);
  // Words keep their order even with options between them.
  EXPECT_EQ(p.files, (std::vector<std::string>{"a.json", "b.json"}));
}

// The messages quote the argument as typed. "1e-3" is a positive number, yet it is refused because
// exponent notation is not accepted for seconds, and 0 fails because a frame must last some time.
TEST(CommandLine, EachWrongArgumentSaysWhat) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--store"}, "--store needs a value (PATH)"},
      {{"--dt", "0"}, "--dt takes a positive number of seconds, not '0'"},
      {{"--dt", "1e-3"}, "--dt takes a positive number of seconds, not '1e-3'"},
      {{"--share", "2"}, "--share takes a number from 0 to 1, not '2'"},
      {{"--ads", "some"}, "--ads takes fill, nofill or noshow, not 'some'"},
      {{"--bogus"}, "unknown option --bogus"},
  };
  for (const auto& [args, message] : cases) {
    // A fresh target and error text for each case keep one failure from leaking into the next.
    Parsed p;
    std::string error;
    EXPECT_EQ(lineFor(p).parse(args, error), CommandLine::Result::Error) << args[0];
    EXPECT_EQ(error, message);
  }
}

TEST(CommandLine, HelpListsEveryOptionUnderTheUsage) {
  Parsed p;
  std::string error;
  // -h is honoured after a complete option and its value, and gives Help instead of Run.
  EXPECT_EQ(lineFor(p).parse({"--store", "x", "-h"}, error), CommandLine::Result::Help);
  // Built on a new line that has parsed nothing, so the help text depends only on the declared
  // options.
  const std::string help = lineFor(p).help();
  EXPECT_EQ(help.rfind("usage: prog [options] FILE...\n", 0), 0u);
  for (const char* word : {"--store PATH", "--dt SECONDS", "--strict", "FILE"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace er
