#pragma once

// The answer of every place the room opens, as a player taps it on the real GameScene: the
// lock's view, its controls pressed in order, the place and its open view, the code the lock
// leaves while the place refuses, and what must be true first. The one list of the room's
// answers: the locks' and the puzzles' tests on the real room both read it, and a place of
// the lock-open table without its answer here fails them.

#include <string>
#include <utility>
#include <vector>

namespace er::test {

struct LockAnswer {
  std::string view;                                  // where the lock is
  std::vector<std::pair<std::string, int>> presses;  // {control object, times}
  int place;                                         // opens t<place>open
  std::string openView;
  int code;                                    // what the lock leaves when the place refuses
  std::vector<std::string> setup = {};         // always, before the controls are pressed
  std::vector<std::string> precondition = {};  // what the place needs to open
  bool keyPanel = false;  // a button-pass lock, which has no guard and goes on taking keys
};

// In the order of the places.
const std::vector<LockAnswer>& lockAnswers();

// The controls one by one, each as often as the answer presses it.
std::vector<std::string> pressList(const LockAnswer& answer);

}  // namespace er::test
