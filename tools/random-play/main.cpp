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

#include "app/command_line.hpp"
#include "tools/random-play/random_player.hpp"

int main(int argc, char** argv) {
  er::RandomPlayOptions options;
  options.assetRoot = ER_SOURCE_DIR "/assets";
  bool seeded = false;
  double seconds = 600;
  er::CommandLine line("random_play", "random_play [options]",
                       "Plays the real room with random taps and checks its rules after every "
                       "frame.");
  line.option("--seed", "N", "the seed (default: RANDOM_PLAY_SEED, else a fresh one)",
              [&](const std::string& v, std::string& why) {
                char* end = nullptr;
                options.seed = std::strtoull(v.c_str(), &end, 10);
                seeded = !v.empty() && *end == '\0';
                if (!seeded) why = "takes a whole number";
                return seeded;
              })
      .option("--minutes", "M", "minutes of game time (default 10)",
              [&](const std::string& v, std::string& why) {
                double m = 0;
                if (!er::numberValue(m, 0, 1e6)(v, why)) return false;
                seconds = m * 60;
                return true;
              })
      .option("--seconds", "S", "seconds of game time", er::numberValue(seconds, 0, 6e7))
      .option("--dt", "SECONDS", "the length of one frame (default 1/60)",
              er::secondsValue(options.frameMicros))
      .option("--progress", "P",
              "start from a stored game in which each flag of the record is 1\n"
              "with chance P",
              er::numberValue(options.progress, 0, 1))
      .option("--assets", "DIR", "the game's assets folder", er::textValue(options.assetRoot))
      .option("--transcript", "FILE", "write the run as a console script",
              er::textValue(options.transcriptPath));
  if (int exit = line.handle(argc, argv, 1); exit >= 0) return exit;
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
