// The console's command for hints: the current goal with its three texts and the one tap
// toward it, whatever the advert gate of the game's own hint card would say.

#include "engine/json_text.hpp"
#include "frontends/console/command_words.hpp"
#include "frontends/console/console.hpp"
#include "game/hints/advice.hpp"

namespace er {

using namespace console;

const hint::GoalTable& Console::goals() {
  if (!goals_) {
    std::vector<std::string> errors;
    goals_ = hint::loadGoals(app_.config().assetRoot + "/" + std::string(hint::kGoalsFile), errors);
    if (!goals_) fail(errors.empty() ? "the room's goals cannot be read" : errors.front());
  }
  return *goals_;
}

std::string Console::hint(std::string& rest) {
  noMore(rest);
  const hint::Advice a = hint::advise(rt(), goals());
  auto text = [&](const std::string hint::Goal::*part) {
    return a.goal ? jsonString(a.goal->*part) : std::string("null");
  };
  return "{\"goal\":" + text(&hint::Goal::id) + ",\"nudge\":" + text(&hint::Goal::nudge) +
         ",\"clue\":" + text(&hint::Goal::clue) + ",\"answer\":" + text(&hint::Goal::answer) +
         ",\"next\":" + objectName(a.next) + ",\"wait\":" + (a.wait ? "true" : "false") + "}";
}

}  // namespace er
