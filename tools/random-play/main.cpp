// random_play: plays the game with random taps for a while under the room's invariants.
//
//   random_play [--seed N] [--minutes M | --seconds S] [--assets DIR] [--dt SECONDS]
//               [--progress P] [--transcript FILE]
//
// --progress P starts from a stored game in which each flag of the record is 1 with chance P.
// Without --seed it takes RANDOM_PLAY_SEED from the environment, or else a fresh seed; the
// seed is printed first, and the same seed with the same options plays the same game again.
// Exits 1 when a rule breaks, printing where and the commands just before.

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "tools/random-play/random_player.hpp"

namespace {

const char* kUsage =
    "usage: random_play [--seed N] [--minutes M | --seconds S] [--assets DIR] [--dt SECONDS]\n"
    "                   [--progress P] [--transcript FILE]\n";

bool parseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  er::RandomPlayOptions options;
  options.assetRoot = ER_SOURCE_DIR "/assets";
  bool seeded = false;
  double seconds = 600;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "random_play: %s needs a value\n%s", a.c_str(), kUsage);
      return 2;
    }
    const char* v = argv[++i];
    double number = 0;
    if (a == "--seed") {
      options.seed = std::strtoull(v, nullptr, 10);
      seeded = true;
    } else if ((a == "--minutes" || a == "--seconds") && parseNumber(v, number)) {
      seconds = a == "--minutes" ? number * 60 : number;
    } else if (a == "--dt" && parseNumber(v, number) && number > 0) {
      options.frameMicros = static_cast<std::int64_t>(number * 1e6 + 0.5);
    } else if (a == "--progress" && parseNumber(v, number) && number <= 1) {
      options.progress = number;
    } else if (a == "--assets") {
      options.assetRoot = v;
    } else if (a == "--transcript") {
      options.transcriptPath = v;
    } else {
      std::fprintf(stderr, "random_play: bad option %s %s\n%s", a.c_str(), v, kUsage);
      return 2;
    }
  }
  if (!seeded) {
    if (const char* env = std::getenv("RANDOM_PLAY_SEED"))
      options.seed = std::strtoull(env, nullptr, 10);
    else
      options.seed = std::random_device{}() % 1'000'000'000u;
  }
  options.gameMicros = static_cast<std::int64_t>(seconds * 1e6 + 0.5);

  std::printf("random play: seed %llu, %.0f s of game time\n",
              static_cast<unsigned long long>(options.seed), seconds);
  std::fflush(stdout);
  er::RandomPlayReport report = er::playRandomly(options);
  std::fputs(er::describe(report).c_str(), stdout);
  if (report.fault) {
    std::printf(
        "replay: random_play --seed %llu --seconds %.0f --dt %g --progress %g --transcript "
        "run.txt\n",
        static_cast<unsigned long long>(options.seed), seconds,
        static_cast<double>(options.frameMicros) / 1e6, options.progress);
    return 1;
  }
  return 0;
}
