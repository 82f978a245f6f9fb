/*
 * Turns the JSON text of the goal table into a checked GoalTable, or into a list of faults.
 * loadGoals reads the text and hands it to parseGoals, which takes the goals in file order:
 * readGoal builds one from its parts, readStep builds each of its steps, and checkAgainstTheGame
 * compares those steps with the game's own tables. One Reader runs through the whole parse and
 * gathers the faults, so reading goes on past a bad part and a single pass can report many. A
 * table comes back only if that pass added no fault.
 */
#include "game/hints/goals.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/events/cat_events.hpp"
#include "game/events/exit_door.hpp"
#include "game/inventory/panels.hpp"
#include "game/inventory/use_spots.hpp"
#include "game/navigation/lock_open.hpp"
#include "game/rules/record_flags.hpp"

namespace er::hint {

using nlohmann::json;

const Goal* GoalTable::find(std::string_view id) const {
  for (const Goal& g : goals)
    if (g.id == id) return &g;
  return nullptr;
}

// An empty list holds, so a goal without "available" can be worked on from the start.
bool allHold(const std::vector<rule::Condition>& conditions, const rule::FlagReader& flags) {
  return std::all_of(conditions.begin(), conditions.end(),
                     [&](const rule::Condition& c) { return rule::holds(c, flags); });
}

bool isAvailable(const Goal& goal, const rule::FlagReader& flags) {
  return allHold(goal.available, flags);
}

bool isDone(const Goal& goal, const rule::FlagReader& flags) {
  // The emptiness test is needed because allHold is true for an empty list: without it the exit,
  // whose list is empty, would count as done at once.
  return !goal.done.empty() && allHold(goal.done, flags);
}

namespace {

// Collects the faults of one file; `where` names the goal being read.
class Reader {
 public:
  explicit Reader(std::vector<std::string>& errors) : errors_(errors) {}

  // Puts the text last given to at() before the message, so at() must be called before each goal
  // is read; until the first call messages carry no prefix.
  void fault(const std::string& message) { errors_.push_back(where_ + message); }
  void at(const std::string& where) { where_ = where; }
  bool ok() const { return errors_.size() == before_; }

  std::string text(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string() || it->get<std::string>().empty()) {
      fault(std::string("needs a non-empty text \"") + key + "\"");
      return {};
    }
    return it->get<std::string>();
  }

  int number(const json& o, const char* key, int low, int high) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer() || it->get<int>() < low ||
        it->get<int>() > high) {
      fault(std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) +
            " to " + std::to_string(high));
      return 0;
    }
    return it->get<int>();
  }

  // A list of condition texts; `recorded` asks that each flag be one the record keeps.
  std::vector<rule::Condition> conditions(const json& o, const char* key, bool recorded) {
    std::vector<rule::Condition> out;
    auto it = o.find(key);
    // A missing list is no fault here: for "available" and "until" it means no condition, and
    // parseGoals decides which goal may have an empty "done".
    if (it == o.end()) return out;
    if (!it->is_array()) {
      fault(std::string("\"") + key + "\" must be a list of conditions");
      return out;
    }
    for (const json& c : *it) {
      std::optional<rule::Condition> parsed;
      if (c.is_string()) parsed = rule::parseCondition(c.get<std::string>());
      if (!parsed) {
        fault(std::string("\"") + key + "\": " + c.dump() + " is not a flag condition");
        continue;
      }
      if (recorded && !recordKey(parsed->flag)) {
        fault(std::string("\"") + key + "\": " + c.get<std::string>() +
              " is not kept in the progress record");
        continue;
      }
      out.push_back(*parsed);
    }
    return out;
  }

 private:
  std::vector<std::string>& errors_;
  // How many faults the caller's list held when the Reader was made; ok() compares with it, so
  // older messages do not fail this parse. It must stay declared after errors_, since members are
  // initialised in declaration order.
  std::size_t before_ = errors_.size();
  std::string where_;
};

constexpr std::array<const char*, 6> kStepKinds = {"take",  "use",     "lock",
                                                   "panel", "combine", "tap"};

// Gives nothing when the step's kind or its slot pair cannot be made out. After other faults, such
// as an unknown part, the step is still returned, so that it can be checked against the game too.
std::optional<Step> readStep(Reader& r, const json& s) {
  if (!s.is_object()) {
    r.fault("a step must be an object");
    return std::nullopt;
  }
  std::vector<const char*> kinds;
  for (const char* k : kStepKinds)
    if (s.contains(k)) kinds.push_back(k);
  for (const auto& item : s.items()) {
    const std::string& key = item.key();
    const bool known = key == "slot" || key == "until" ||
                       std::find_if(kStepKinds.begin(), kStepKinds.end(),
                                    [&](const char* k) { return key == k; }) != kStepKinds.end();
    if (!known) r.fault("a step has an unknown part \"" + key + "\"");
  }
  if (kinds.size() != 1) {
    r.fault("a step must be exactly one of take, use, lock, panel, combine, tap");
    return std::nullopt;
  }
  const std::string kind = kinds.front();
  Step step;
  // Flags outside the progress record are allowed here, unlike in "available" and "done".
  step.until = r.conditions(s, "until", false);
  if (kind == "take") {
    step.kind = StepKind::Take;
    step.item = r.number(s, "take", 1, 40);
    step.handler = "APush_Item" + std::to_string(step.item) + "Get";
  } else if (kind == "combine") {
    step.kind = StepKind::Combine;
    const json& pair = s["combine"];
    // The order of these tests matters: the size is known before pair[0] and pair[1] are touched,
    // and both are known to be whole numbers before get<int>() reads them, which would throw on a
    // text.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() ||
        !pair[1].is_number_integer() || pair[0] == pair[1] || pair[0].get<int>() < 1 ||
        pair[0].get<int>() > 10 || pair[1].get<int>() < 1 || pair[1].get<int>() > 10) {
      r.fault("\"combine\" must name two different slots from 1 to 10");
      return std::nullopt;
    }
    step.slot = pair[0].get<int>();
    step.withSlot = pair[1].get<int>();
  } else {
    step.handler = r.text(s, kind.c_str());
    step.kind = kind == "use"     ? StepKind::Use
                : kind == "lock"  ? StepKind::Lock
                : kind == "panel" ? StepKind::Panel
                                  : StepKind::Tap;
    if (step.kind == StepKind::Use) step.slot = r.number(s, "slot", 1, 10);
  }
  if (s.contains("slot") && step.kind != StepKind::Use) r.fault("only a \"use\" step has a slot");
  return step;
}

bool contains(const std::vector<rule::Condition>& list, const rule::Condition& c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

// What the game's own tables ask of a step: the slot a control takes, and the flags its
// place needs beside the player's work, which the goal must wait for.
void checkAgainstTheGame(Reader& r, const Goal& g, const Step& s) {
  // The condition must stand in the goal's own "available" list; that an earlier goal's work
  // happens to bring it about is not enough.
  auto needs = [&](rule::Condition c) {
    if (!contains(g.available, c))
      r.fault(s.handler + " also needs " + rule::conditionText(c) + ", which \"available\" lacks");
  };
  auto slotIs = [&](int slot) {
    if (s.slot != slot)
      r.fault(s.handler + " takes slot " + std::to_string(slot) + ", not " +
              std::to_string(s.slot));
  };
  switch (s.kind) {
    case StepKind::Lock: {
      auto row = std::find_if(unlock::kRows.begin(), unlock::kRows.end(),
                              [&](const unlock::Row& u) { return u.handler == s.handler; });
      if (row == unlock::kRows.end()) {
        r.fault(s.handler + " opens no place");
        return;
      }
      // A need marked Want::Always is passed over. Each of the others must be in "available", or
      // the goal could be offered while its lock cannot yet open the place.
      for (const rule::Condition& c : row->needs)
        if (c.want != rule::Want::Always) needs(c);
      return;
    }
    case StepKind::Use: {
      // The handler is looked for among the use spots, then among the cats' feeding controls, and
      // last as the exit door. The first match settles it; a handler found in none of them is not
      // compared further, so its slot is only held to the range 1 to 10.
      for (const spots::Spot& spot : spots::kSpots)
        if (spot.handler == s.handler) {
          slotIs(spot.slot);
          if (spot.also == spots::Also::Screwdriver) needs(rule::is1(rule::held(11)));
          return;
        }
      for (const cats::Cat& cat : cats::kCats)
        if (cat.feed == s.handler) {
          slotIs(cat.slot);
          if (cat.heldItem != 0) needs(rule::is1(rule::held(cat.heldItem)));
          return;
        }
      if (s.handler == "AApushButton_Door") {
        slotIs(exit_door::kKeySlot);
        needs(rule::is1(rule::held(exit_door::kKeyItem)));
      }
      return;
    }
    case StepKind::Panel:
      if (s.handler != panels::kPanelAControl)
        r.fault(s.handler + " is no panel's control (" + std::string(panels::kPanelAControl) +
                " is)");
      return;
    default:
      return;
  }
}

std::optional<Goal> readGoal(Reader& r, const json& o) {
  if (!o.is_object()) {
    r.fault("a goal must be an object");
    return std::nullopt;
  }
  static constexpr std::array<const char*, 8> kParts = {"id",    "place", "available", "done",
                                                        "steps", "nudge", "clue",      "answer"};
  for (const auto& item : o.items()) {
    const std::string& key = item.key();
    if (std::find_if(kParts.begin(), kParts.end(), [&](const char* k) { return key == k; }) ==
        kParts.end())
      r.fault("unknown part \"" + key + "\"");
  }
  Goal g;
  g.id = r.text(o, "id");
  if (auto place = o.find("place"); place != o.end() && !place->is_null()) {
    const json list = place->is_array() ? *place : json::array({*place});
    for (const json& p : list) {
      view::ViewId v = p.is_string() ? view::find(p.get<std::string>()) : view::kNoView;
      if (v == view::kNoView || view::isPlaceholder(v))
        r.fault("\"place\" " + p.dump() + " is no view of the room");
      else
        g.places.push_back(v);
    }
  }
  g.available = r.conditions(o, "available", true);
  g.done = r.conditions(o, "done", true);
  auto steps = o.find("steps");
  if (steps == o.end() || !steps->is_array() || steps->empty()) {
    r.fault("needs a non-empty list of \"steps\"");
  } else {
    for (const json& s : *steps)
      if (std::optional<Step> step = readStep(r, s)) g.steps.push_back(std::move(*step));
  }
  g.nudge = r.text(o, "nudge");
  g.clue = r.text(o, "clue");
  g.answer = r.text(o, "answer");
  // Must come after `available` is filled, since the checks look up there what each step needs.
  for (const Step& s : g.steps) checkAgainstTheGame(r, g, s);
  return g;
}

}  // namespace

std::optional<GoalTable> parseGoals(std::string_view text, std::vector<std::string>& errors) {
  Reader r(errors);
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("goals") ||
      !doc["goals"].is_array() || doc["goals"].empty()) {
    r.fault("the file must be a JSON object with a non-empty list \"goals\"");
    return std::nullopt;
  }
  GoalTable table;
  std::set<std::string> ids;
  const std::size_t count = doc["goals"].size();
  for (std::size_t i = 0; i < count; ++i) {
    const json& o = doc["goals"][i];
    r.at("goal " + std::to_string(i + 1) +
         (o.is_object() && o.contains("id") ? " (" + o["id"].dump() + ")" : std::string()) + ": ");
    std::optional<Goal> g = readGoal(r, o);
    if (!g) continue;
    if (!g->id.empty() && !ids.insert(g->id).second) r.fault("the id is used twice");
    const bool last = i + 1 == count;
    // Catches both mistakes. With 3 goals, the third has `last` true, so a filled `done` gives
    // true != false; the first has `last` false, so an empty one gives false != true.
    if (last != g->done.empty())
      r.fault(last ? "the last goal is the exit and is never done: \"done\" must be empty"
                   : "needs the flags that say it is \"done\"");
    // Each prerequisite is what an earlier goal achieves: no goal comes before what it needs.
    for (const rule::Condition& c : g->available) {
      // Only a prerequisite of Want::Is1 needs an earlier goal; the others are accepted here
      // without one.
      if (c.want != rule::Want::Is1) continue;
      const bool earlier = std::any_of(table.goals.begin(), table.goals.end(),
                                       [&](const Goal& e) { return contains(e.done, c); });
      if (!earlier)
        r.fault("needs " + rule::conditionText(c) + ", which no earlier goal makes hold");
    }
    // Added after the check above, so a goal cannot count as meeting its own prerequisite.
    table.goals.push_back(std::move(*g));
  }
  // Past this point the file had at least one goal and none was dropped, so exit() can rely on
  // goals.back().
  if (!r.ok()) return std::nullopt;
  return table;
}

std::optional<GoalTable> loadGoals(const std::string& path, std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(path + ": cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Collected apart from the caller's list, so that the path goes before each message of this
  // parse and not before those already there.
  std::vector<std::string> found;
  std::optional<GoalTable> t = parseGoals(text.str(), found);
  for (const std::string& e : found) errors.push_back(path + ": " + e);
  return t;
}

}  // namespace er::hint
