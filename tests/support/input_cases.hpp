#pragma once

// The table of input cases every frontend plays (tests/support/input_cases.json): the same
// taps, back presses and keys must give the same game on the console, the desktop window and
// the web page.

#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace er::test {

struct Expectation {
  std::string command;
  std::string path;  // a field of a JSON answer ("AdMobinterstitial.state"), or empty
  std::string answer;
};

struct InputStep {
  std::vector<std::string> setup;
  std::string input;
  std::vector<Expectation> expect;
};

struct InputCase {
  std::string name;
  std::vector<std::string> start;  // console commands from a new app
  std::vector<InputStep> steps;
};

std::vector<InputCase> loadInputCases();

// A frontend as the cases drive it: its console for setting up and reading the game, and
// the player's own input in its own form.
class InputFrontend {
 public:
  virtual ~InputFrontend() = default;
  virtual std::string console(const std::string& command) = 0;
  virtual void tap(Vec2 point) = 0;
  virtual void key(const std::string& name) = 0;
};

// Plays one case; empty, or what went wrong.
std::string playInputCase(const InputCase& c, InputFrontend& frontend);

}  // namespace er::test
