#pragma once

// A player who does nothing but what the console's `hint` says: tap its `next` at the centre
// of that button's reachable rectangle, or wait a moment when it says to wait, closing any
// advert that covers the game, until the end screen. It fails, saying what the game showed
// and what it did last, when the hint names no tap and no wait, when the game comes back to
// a state it was in without any progress in between (the hints go round in circles), when
// the hint asks to wait for too long, or when its budget of taps or game time runs out.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace er {

class App;
class Console;

struct FollowOptions {
  int maxTaps = 2000;
  std::int64_t maxGameMicros = 40LL * 60 * 1'000'000;
  std::int64_t maxWaitMicros = 20'000'000;  // the longest one wait for the game may last
  double afterTap = 0.25;                   // a person's pause between two taps
  double poll = 0.1;                        // how long to wait when the hint says to
  int stopAfter = -1;                       // stop after this many taps; -1: the end screen
  // Each console command, as it is given (a transcript).
  std::function<void(const std::string&)> note;
};

struct FollowReport {
  bool escaped = false;  // the end screen was reached
  int taps = 0;
  std::int64_t gameMicros = 0;
  std::vector<std::string> goals;  // each goal the hint named, in order, once
  std::optional<std::string> fault;
  std::string state;      // what the game showed at the fault
  std::string lastSteps;  // the commands just before it, with their answers
};

FollowReport followHints(App& app, Console& console, const FollowOptions& options);

// One paragraph for people.
std::string describe(const FollowReport& report);

}  // namespace er
