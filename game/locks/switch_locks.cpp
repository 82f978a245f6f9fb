#include "game/locks/button_pass_manager.hpp"
#include "game/locks/switch_table.hpp"
#include "game/locks/wheel.hpp"

namespace er {

void ButtonPassManager::pressSwitch(int control) {
  const int lock = kSwitchControls[control].lock;
  const int wheel = kSwitchControls[control].index;
  const SwitchLock& l = kSwitchLocks[lock];
  if (isOpen(l.guard)) return;
  turnWheel(*iroiroGo[lock][wheel], iroiroSp[lock][wheel], l.positions);
  checkSwitch(lock);
  play(l.clip);
}

// A right combination writes code 1; a wrong one leaves whatever the signal holds. Each lock
// reads only its own wheels and face lists.
void ButtonPassManager::checkSwitch(int lock) {
  const SwitchLock& l = kSwitchLocks[lock];
  const WheelFaces& faces = iroiroSp[lock];
  for (int w = 0; w < l.wheels; ++w)
    if (!showsFace(*iroiroGo[lock][w], faces[w], l.answer[w])) return;
  buttonNo = 1;
}

}  // namespace er
