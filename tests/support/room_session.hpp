#pragma once

// The real room driven through the console the way the room's own tests drive it: a new
// game, a view put on screen, what can be tapped there, and a tap at a button's centre.

#include <string>
#include <vector>

#include "tests/support/fixture.hpp"

namespace er::test {

// New game on the title, the room loaded and its first frame drawn.
void enterNewRoom(RealGame& game);
// `view` on screen and drawn by one frame (the loading cover gone, the controls placed).
void putOnScreen(RealGame& game, const std::string& view);

// One entry of the console's `buttons`.
struct Tappable {
  std::string object;
  float x = 0, y = 0, w = 0, h = 0;
  std::vector<std::string> handlers;  // "Object.Handler", in binding order
  // A handler bound to it whose "Object.Handler" text contains `part`.
  bool binds(const std::string& part) const;
  // "tap X Y" at the centre.
  std::string tap() const;
};
std::vector<Tappable> tappables(RealGame& game);

// The `sounds` answer's entries that a source of this name played, in order.
std::vector<std::string> soundsOf(RealGame& game, const std::string& source);

}  // namespace er::test
