// softlock_check: from game states that random play reaches, the exit can still be reached
// by following the hints.
//
//   softlock_check [--first N] [--seeds K] [--progress P] [--raw-progress P] [--bursts B]
//                  [--burst-seconds S] [--ads fill|nofill|alternate] [--assets DIR]
//                  [--transcript FILE]
//
// For each seed from N on (K seeds), a game starts (a new game, or with --progress a stored
// game with a share P of the room's goals done, each picked among those whose prerequisites
// hold; --raw-progress is random play's own, each flag 1 with chance P, which makes states no
// play reaches). Then B times: the random player plays up to S seconds, and the hints are
// followed for a while (the last time to the end screen). The advert network fills or not
// (by default one seed in two). Exits 1 at the first seed whose hints do not lead out,
// printing the seed, the state, the last steps and the command that replays it.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "app/app.hpp"
#include "app/command_line.hpp"
#include "frontends/console/console.hpp"
#include "game/hints/goals.hpp"
#include "tools/random-play/random_player.hpp"
#include "tools/softlock/goal_progress.hpp"
#include "tools/softlock/hint_follower.hpp"

namespace {

struct Options {
  std::uint64_t first = 1;
  int seeds = 1;
  double progress = 0, rawProgress = 0;
  int bursts = 3;
  double burstSeconds = 20;
  std::string ads = "alternate";
  std::string assets = ER_SOURCE_DIR "/assets";
  std::string transcript;
};

struct SeedResult {
  bool ok = false;
  int taps = 0;        // taps the hints asked for, in all stretches
  int finalTaps = 0;   // of the last stretch, to the end screen
  double seconds = 0;  // game time, random play and hints
};

SeedResult runSeed(const Options& o, const er::hint::GoalTable& goals, std::uint64_t seed) {
  SeedResult result;
  std::mt19937_64 dice(seed ^ 0x50f7'10c4'c0de'5eedull);
  auto below = [&](std::uint64_t n) { return n == 0 ? 0 : dice() % n; };

  er::RandomPlayOptions ro;
  ro.seed = seed;
  ro.assetRoot = o.assets;
  ro.progress = o.rawProgress;
  if (o.progress > 0) ro.record = er::recordWithGoalsDone(goals, o.progress, seed);
  if (!o.transcript.empty()) ro.transcriptPath = o.transcript;
  er::RandomPlayer player(ro);
  const bool fill = o.ads == "fill" || (o.ads == "alternate" && seed % 2 == 1);
  std::printf(
      "seed %llu: %s, adverts %s\n", static_cast<unsigned long long>(seed),
      o.progress > 0
          ? ("stored game, a share " + std::to_string(o.progress) + " of the goals done").c_str()
      : o.rawProgress > 0
          ? ("stored game, flags 1 with chance " + std::to_string(o.rawProgress)).c_str()
          : "new game",
      fill ? "filling" : "not filling");
  if (!player.start()) {
    std::printf("  the game did not start: %s\n", player.report().fault->c_str());
    return result;
  }
  er::FollowOptions fo;
  fo.note = [&](const std::string& line) { player.note(line); };
  er::FollowReport last;
  std::int64_t hinted = 0;
  for (int b = 0; b < o.bursts; ++b) {
    const auto micros =
        static_cast<std::int64_t>(below(static_cast<std::uint64_t>(o.burstSeconds * 1e6) + 1));
    player.play(micros);
    er::RandomPlayReport rp = player.report();
    if (rp.fault) {
      std::printf("  random play broke a rule: %s\n%s", rp.fault->c_str(), rp.lastCommands.c_str());
      return result;
    }
    player.console().execute(fill ? "ad-network fill" : "ad-network nofill");
    const bool final = b + 1 == o.bursts;
    fo.stopAfter = final ? -1 : static_cast<int>(5 + below(120));
    last = er::followHints(player.app(), player.console(), fo);
    result.taps += last.taps;
    hinted += last.gameMicros;
    std::printf("  stretch %d: %.1f s of random play, then %d taps by the hints%s\n", b + 1,
                static_cast<double>(micros) / 1e6, last.taps,
                last.escaped ? " to the end screen" : "");
    if (last.fault) {
      std::printf("  %s\n", er::describe(last).c_str());
      return result;
    }
    if (last.escaped) break;  // out: the rest of the game would be a new one
  }
  result.finalTaps = last.taps;
  result.seconds = static_cast<double>(player.report().gameMicros + hinted) / 1e6;
  result.ok = last.escaped;
  if (!result.ok) std::printf("  the last stretch did not reach the end screen\n");
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::uint64_t seeds = 1, bursts = 3;
  // A whole number of at least `least`.
  auto whole = [](std::uint64_t& out, std::uint64_t least) {
    return [&out, least](const std::string& v, std::string& why) {
      char* end = nullptr;
      out = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || v[0] == '-' || *end != '\0' || out < least) {
        why = "takes a whole number of at least " + std::to_string(least);
        return false;
      }
      return true;
    };
  };
  er::CommandLine line("softlock_check", "softlock_check [options]",
                       "From states that random play reaches, follows the hints to the end "
                       "screen.");
  line.option("--first", "N", "the first seed (default 1)", whole(o.first, 0))
      .option("--seeds", "K", "how many seeds, from the first on (default 1)", whole(seeds, 1))
      .option("--progress", "P",
              "start from a stored game with a share P of the room's goals\n"
              "done, each among those whose prerequisites hold",
              er::numberValue(o.progress, 0, 1))
      .option("--raw-progress", "P",
              "start from random play's stored game, each flag 1 with\n"
              "chance P (states no play reaches)",
              er::numberValue(o.rawProgress, 0, 1))
      .option("--bursts", "B", "stretches of random play, each followed by hints (default 3)",
              whole(bursts, 1))
      .option("--burst-seconds", "S", "the longest stretch of random play (default 20)",
              er::numberValue(o.burstSeconds, 0, 1e5))
      .option("--ads", "MODE",
              "fill, nofill, or alternate (default: odd seeds fill, even\n"
              "seeds show none)",
              [&](const std::string& v, std::string& why) {
                if (v != "fill" && v != "nofill" && v != "alternate") {
                  why = "takes fill, nofill or alternate";
                  return false;
                }
                o.ads = v;
                return true;
              })
      .option("--assets", "DIR", "the game's assets folder", er::textValue(o.assets))
      .option("--transcript", "FILE", "write the run as a console script",
              er::textValue(o.transcript));
  if (int exit = line.handle(argc, argv, 1); exit >= 0) return exit;
  o.seeds = static_cast<int>(std::min<std::uint64_t>(seeds, 1'000'000));
  o.bursts = static_cast<int>(std::min<std::uint64_t>(bursts, 1000));
  std::vector<std::string> errors;
  std::optional<er::hint::GoalTable> goals =
      er::hint::loadGoals(o.assets + "/" + std::string(er::hint::kGoalsFile), errors);
  if (!goals) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 2;
  }
  int passed = 0, taps = 0;
  double seconds = 0;
  for (int k = 0; k < o.seeds; ++k) {
    const std::uint64_t seed = o.first + static_cast<std::uint64_t>(k);
    SeedResult r = runSeed(o, *goals, seed);
    std::fflush(stdout);
    if (!r.ok) {
      std::printf(
          "replay: softlock_check --first %llu --seeds 1 --bursts %d --burst-seconds %g "
          "--progress %g --raw-progress %g --ads %s --transcript run.txt\n",
          static_cast<unsigned long long>(seed), o.bursts, o.burstSeconds, o.progress,
          o.rawProgress, o.ads.c_str());
      return 1;
    }
    ++passed;
    taps += r.taps;
    seconds += r.seconds;
  }
  std::printf("%d seeds: every state led out by the hints (%d taps, %.0f s of game time)\n", passed,
              taps, seconds);
  return 0;
}
