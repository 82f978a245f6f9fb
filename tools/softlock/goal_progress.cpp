/*
 * Builds a stored game goal by goal: each round reads the record so far as flags, lists the goals
 * open under it, and writes the chosen goal's done conditions back, which may open others for the
 * next round.
 */
#include "tools/softlock/goal_progress.hpp"

#include <random>
#include <vector>

#include "game/hints/goals.hpp"
#include "game/rules/record_flags.hpp"
#include "game/shell/progress_keys.hpp"

namespace er {

StoreSnapshot recordWithGoalsDone(const hint::GoalTable& goals, double share, std::uint64_t seed) {
  std::mt19937_64 dice(seed * 0x9E3779B97F4A7C15ull + 7);
  StoreSnapshot record;
  const std::size_t beforeExit = goals.goals.size() - 1;
  // Rounds to the nearest whole goal: a share of 0.5 of 9 goals gives 4.5 + 0.5, so 5.
  const auto target = static_cast<std::size_t>(share * static_cast<double>(beforeExit) + 0.5);
  for (std::size_t done = 0; done < target; ++done) {
    const RecordFlags flags(record);
    std::vector<const hint::Goal*> open;
    for (std::size_t i = 0; i < beforeExit; ++i) {
      const hint::Goal& g = goals.goals[i];
      if (hint::isAvailable(g, flags) && !hint::isDone(g, flags)) open.push_back(&g);
    }
    if (open.empty()) break;
    const hint::Goal& g = *open[dice() % open.size()];
    for (const rule::Condition& c : g.done)
      if (std::optional<std::string> key = recordKey(c.flag))
        record[*key] = c.want == rule::Want::Is1 ? 1 : 0;
  }
  record[dateKey()] = 1;  // a started game, which Continue picks up
  return record;
}

}  // namespace er
