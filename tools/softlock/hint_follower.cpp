/*
 * Plays the game through console commands, one hint at a time, and reports whether that led to the
 * end. Each round of the loop tests the budgets, closes an advert if one is showing, asks for the
 * hint, and then waits or taps the button it names. Replies are parsed with exceptions turned off,
 * so one that is not JSON becomes a discarded value that the code tests for or passes over. The
 * helpers share one report, and a fault set in it by any of them ends the loop.
 */
#include "tools/softlock/hint_follower.hpp"

#include <charconv>
#include <cstdio>
#include <deque>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/app.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "frontends/console/console.hpp"

namespace er {

namespace {

using nlohmann::json;

// Fixed notation with a point in every locale, so a command never carries an exponent or a decimal
// comma: 0.25 becomes "0.250".
std::string number(double v) {
  char text[48];
  auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 3).ptr;
  return std::string(text, end);
}

// The objects whose state a hint reads, through their components' published tables: every
// number, text and list, and of every scene object a field names whether it is shown, where
// it stands and what picture it shows. The lanterns blink by themselves and are left out.
constexpr const char* kStateObjects[] = {"MoveManager", "ItemManager", "ButtonPassManager",
                                         "TitleManager"};

void describeObject(std::ostringstream& out, const SceneObject* o) {
  if (!o) {
    out << "-";
    return;
  }
  out << o->name << (o->shown() ? "+" : "-") << o->localPosition.x << "," << o->localPosition.y;
  // The picture goes in by its address, so these texts can be compared only within one run of the
  // process.
  if (o->image) out << "@" << static_cast<const void*>(o->image->picture);
}

// Joins the scene, the published fields and the whole store into one text, which run compares with
// those of earlier taps. Objects that the current scene lacks are skipped.
std::string fingerprint(App& app) {
  std::ostringstream out;
  Runtime& rt = app.runtime();
  out << rt.sceneName() << "|";
  for (const char* name : kStateObjects) {
    const SceneObject* holder = rt.find(name);
    if (!holder) continue;
    for (Component* c : holder->components) {
      for (const FieldInfo& f : c->type().fields) {
        // A value that changes by itself would make a repeated state look new, and hints going
        // round in circles would pass unnoticed.
        if (f.name == "LIGHT_Go") continue;
        void* at = f.address(*c, f.arg);
        out << f.name << "=";
        switch (f.kind) {
          case FieldKind::Int:
            out << *static_cast<std::int32_t*>(at);
            break;
          case FieldKind::IntList:
            for (std::int32_t v : *static_cast<std::vector<std::int32_t>*>(at)) out << v << ",";
            break;
          case FieldKind::Text:
            out << *static_cast<std::string*>(at);
            break;
          case FieldKind::Object:
            describeObject(out, *static_cast<SceneObject**>(at));
            break;
          case FieldKind::ObjectList:
            for (const SceneObject* o : *static_cast<std::vector<SceneObject*>*>(at)) {
              describeObject(out, o);
              out << ",";
            }
            break;
          // Fields of other kinds add only their name, so a change in one does not make the state
          // a new one.
          default:
            break;
        }
        out << ";";
      }
    }
  }
  for (const std::string& key : app.store().keys()) out << key << "=" << *app.store().get(key);
  return out.str();
}

// A text member of a JSON object, or "".
std::string textOf(const json& o, const char* key) {
  if (!o.is_object()) return {};
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get_ref<const std::string&>() : std::string();
}

// Copies the store's table, so that run can tell progress by comparing two copies.
StoreSnapshot record(App& app) {
  StoreSnapshot r;
  for (const std::string& key : app.store().keys()) r[key] = *app.store().get(key);
  return r;
}

// Holds a single run: the report and the recent commands are never reset, so each run needs a new
// object.
class Follower {
 public:
  Follower(App& app, Console& console, const FollowOptions& options)
      : app_(app), console_(console), o_(options) {}

  FollowReport run() {
    const std::int64_t began = app_.runtime().now();
    StoreSnapshot progress = record(app_);
    std::set<std::string> seen;
    // -1 means that no wait is under way.
    std::int64_t waitingSince = -1;
    while (!r_.fault) {
      r_.gameMicros = app_.runtime().now() - began;
      // Tested before the budgets, so a stretch that reaches its number of taps ends without a
      // fault.
      if (o_.stopAfter >= 0 && r_.taps >= o_.stopAfter) break;
      if (r_.taps >= o_.maxTaps) {
        failed("the budget of " + std::to_string(o_.maxTaps) + " taps ran out");
        break;
      }
      if (r_.gameMicros > o_.maxGameMicros) {
        failed("the budget of " + number(static_cast<double>(o_.maxGameMicros) / 1e6) +
               " s of game time ran out");
        break;
      }
      // Back to the top after closing one, so that the budgets are tested and a further advert is
      // looked for before the hint is asked.
      if (closeAdvert()) continue;
      const json hint = json::parse(command("hint"), nullptr, false);
      if (hint.is_discarded() || !hint.is_object() || !hint.contains("goal") ||
          !hint.contains("next") || !hint.contains("wait")) {
        failed("the hint did not answer a JSON object with goal, next and wait");
        break;
      }
      const json& goal = hint.at("goal");
      const json& next = hint.at("next");
      const bool wait = hint.at("wait").get<bool>();
      if (goal.is_string()) noteGoal(goal.get_ref<const std::string&>());
      // No goal and no wait means the end was reached. No goal with a wait is only a pause and
      // goes on to the branch below.
      if (goal.is_null() && !wait) {
        r_.escaped = true;
        break;
      }
      if (wait) {
        const std::int64_t now = app_.runtime().now();
        if (waitingSince < 0) waitingSince = now;
        // Measures from the first of several waits in a row; an advert closed in between does not
        // restart it. With the defaults, 20 s at 0.1 s a poll is about 200 hints.
        if (now - waitingSince > o_.maxWaitMicros) {
          failed("the hint has asked to wait for " +
                 number(static_cast<double>(now - waitingSince) / 1e6) + " s");
          break;
        }
        command("wait " + number(o_.poll));
        continue;
      }
      waitingSince = -1;
      if (!next.is_string()) {
        failed("the hint names no button to tap and no wait");
        break;
      }
      StoreSnapshot now = record(app_);
      // Any change of the record counts as progress, even a flag going back to an earlier value,
      // and the states seen before it no longer count as repeats.
      if (now != progress) {
        progress = std::move(now);
        seen.clear();
      }
      // Taken only before a tap, because a wait may leave everything as it was without the hints
      // going round in circles.
      if (!seen.insert(fingerprint(app_)).second) {
        failed("the game came back to a state it was in, with no progress since");
        break;
      }
      tap(next.get_ref<const std::string&>());
    }
    // Measured again, because the last round may have spent game time after the reading at its
    // top.
    r_.gameMicros = app_.runtime().now() - began;
    return r_;
  }

 private:
  // The commands that play the game go through here, so the transcript and recent_ both get them.
  // Only the line kept in recent_ is cut to 160 bytes; the caller gets the whole answer to parse.
  std::string command(const std::string& line) {
    if (o_.note) o_.note(line);
    std::string answer = console_.execute(line).answer;
    recent_.push_back(line + "  ->  " +
                      (answer.size() > 160 ? answer.substr(0, 160) + "…" : answer));
    if (recent_.size() > 24) recent_.pop_front();
    return answer;
  }

  // Closes at most one advert a call. True means the console answered ok; after a refusal run goes
  // on to the hint instead of trying again at once.
  bool closeAdvert() {
    const json ads = json::parse(command("ads"), nullptr, false);
    if (!ads.is_object()) return false;
    for (const auto& [owner, ad] : ads.items()) {
      if (textOf(ad, "state") != "showing") continue;
      if (textOf(ad, "kind") == "interstitial") return command("ad-close") == "ok";
      if (textOf(ad, "kind") == "rewarded")
        return command("ad-finish " + owner + " earned") == "ok";
    }
    return false;
  }

  void tap(const std::string& object) {
    const json buttons = json::parse(command("buttons"), nullptr, false);
    for (const json& b : buttons) {
      if (textOf(b, "object") != object) continue;
      const json& rect = b.at("rect");
      // The rectangle is read as x, y, width, height: 100, 40, 60, 20 gives the point 130, 50.
      const double x = rect.at(0).get<double>() + rect.at(2).get<double>() / 2;
      const double y = rect.at(1).get<double>() + rect.at(3).get<double>() / 2;
      const std::string took = command("tap " + number(x) + " " + number(y));
      ++r_.taps;
      // The console answers with the button's name in quotes, so the quotes are part of the
      // comparison. The tap is already counted, even when another button took it.
      if (took != "\"" + object + "\"") {
        failed("the tap on " + object + " was taken by " + took);
        return;
      }
      command("wait " + number(o_.afterTap));
      return;
    }
    failed("the hint's button " + object + " is not one a tap reaches now");
  }

  void noteGoal(const std::string& goal) {
    for (const std::string& g : r_.goals)
      if (g == goal) return;
    r_.goals.push_back(goal);
  }

  // Setting the fault is what stops the loop in run. The questions below go straight to the
  // console instead of through command, so they neither push the last steps out of recent_ nor
  // enter the transcript.
  void failed(const std::string& why) {
    r_.fault = why;
    std::ostringstream s;
    Runtime& rt = app_.runtime();
    s << "scene " << rt.sceneName();
    for (const char* field : {"wallNo", "Droom_In", "NoBack_In", "NoBack2_In"}) {
      std::string answer = console_.execute(std::string("get MoveManager ") + field).answer;
      // rfind from position 0 tests for a prefix: a field that the console answers with an error
      // is left out of the state.
      if (answer.rfind("error", 0) != 0) s << ", " << field << " " << answer;
    }
    std::string slot = console_.execute("get ItemManager item_Flame_Set").answer;
    if (slot.rfind("error", 0) != 0) s << ", slot " << slot << " selected";
    s << "; hint " << console_.execute("hint").answer << "; on screen:";
    for (const ReachableButton& b : rt.reachableButtons()) s << " " << b.object->name;
    r_.state = s.str();
    for (const std::string& line : recent_) r_.lastSteps += "  " + line + "\n";
  }

  App& app_;
  Console& console_;
  FollowOptions o_;
  FollowReport r_;
  // The latest 24 commands with their answers, oldest first.
  std::deque<std::string> recent_;
};

}  // namespace

// Each call starts afresh: taps, goals and seen states of an earlier stretch do not count. The
// console must drive this same app, since taps go through the one and the state is read from the
// other.
FollowReport followHints(App& app, Console& console, const FollowOptions& options) {
  return Follower(app, console, options).run();
}

std::string describe(const FollowReport& r) {
  std::ostringstream out;
  out << (r.escaped ? "escaped" : "did not escape") << " after " << r.taps << " taps and "
      << number(static_cast<double>(r.gameMicros) / 1e6) << " s of game time, " << r.goals.size()
      << " goals named";
  if (r.fault)
    out << "\nFAULT: " << *r.fault << "\nstate: " << r.state << "\nlast steps:\n" << r.lastSteps;
  return out.str();
}

}  // namespace er
