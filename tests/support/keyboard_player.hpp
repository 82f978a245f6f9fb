#pragma once

// The real game played by keyboard alone, through the console's `key`, `focus` and
// `describe`: the player reads what the screen says, moves the focus to the button it wants
// with Tab (or Shift+Tab, whichever is shorter) and presses Enter. It follows the same play
// scripts as the player who taps (tests/support/player.hpp): each `tap HANDLER` becomes the
// button on screen that runs it, found by its accessible name. A few read-only looks check
// what the script says should be there; nothing is tapped, pressed or called.
//
// While it plays it writes down what it did in the player's own words, a script for any
// player who finds controls by their names (the web page's screen-reader layer plays it):
//   press NAME      activate the button named NAME (its full name at that moment)
//   back            the back control (Escape), once it can be reached
//   slot K          the digit key of item slot K, once the slot can be reached
//   wait S          let S seconds pass
//   screen TEXT     the screen's words begin with TEXT
//   sees TEXT       the screen's words, or what was just told, include TEXT
//   holds NAME      the player was told "Picked up: NAME"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/player.hpp"

namespace er::test {

class KeyboardPlayer {
 public:
  explicit KeyboardPlayer(AdFill ads = AdFill::Fill);
  ~KeyboardPlayer();

  // Performs one step of a play script; "" when it went as written, else what went wrong.
  std::string perform(const Step& step);

  // What was done so far, in the player's words (the language above), one line each.
  const std::vector<std::string>& transcript() const { return transcript_; }
  // Every screen where two buttons shared a name, or a button had none of its own.
  const std::vector<std::string>& nameFaults() const { return nameFaults_; }

  std::string console(const std::string& command);

 private:
  struct Seen;
  Seen look();
  std::string run(const Step& step);
  std::string press(const std::string& handler, int times);
  std::string focusOn(const std::string& object);
  std::string awaitObject(const std::string& object, double patience);
  std::string readWalkthrough();
  void wait(double seconds);
  void note(const std::string& line) { transcript_.push_back(line); }

  std::unique_ptr<GameDevice> device_;
  std::map<std::string, std::set<std::string>> objectsOf_;  // "Object.Handler" -> objects
  std::vector<std::string> transcript_;
  std::vector<std::string> nameFaults_;
};

// The first sentence of a text (up to and with its first full stop, or all of it).
std::string firstSentence(const std::string& text);

}  // namespace er::test
