#pragma once

// The next press on a lock toward the code its opening takes, from the lock's state as the
// lock keeps it: the faces its wheels show, its lamps, the locks' shared counter
// `buttonNo`, the coins lying on a board. The answers and the way each control moves the
// state are the locks' own tables.

#include <array>
#include <cstdint>
#include <vector>

namespace er {

class ButtonPassManager;
class ItemManager;
class SceneObject;

namespace hint {

// What a place's opening takes: the code the locks signal, or the coins a board must hold.
struct Opening {
  std::int32_t code = 0;
  int board = 0;  // 0: the code decides; 1 and 2: the coin boards of Coin_In and Coin_In2
  int count = 0;
  std::array<std::int32_t, 4> coins{};
};

struct Press {
  const SceneObject* control = nullptr;  // the control to tap
  int slot = 0;                          // first select this slot (0: nothing to select)
  bool wait = false;                     // the lock is busy (a key still down): ask again
};

// `controls` are the lock's controls a tap reaches now (the buttons bound to the opening's
// handler). Null control and no wait: none of them makes progress.
Press nextPress(const Opening& opening, const std::vector<const SceneObject*>& controls,
                const ButtonPassManager& locks, const ItemManager& items);

}  // namespace hint
}  // namespace er
