#include "game/locks/button_pass_manager.hpp"
#include "game/locks/dial_table.hpp"
#include "game/locks/wheel.hpp"

namespace er {

void ButtonPassManager::pressDial(int control) {
  const int lock = kDialControls[control].lock;
  const DialLock& l = kDialLocks[lock];
  if (isOpen(l.guard)) return;
  turnWheel(*changeGo[lock][kDialControls[control].index], changeSp[lock], l.positions);
  checkDial(lock);
  play(l.clip);
}

// A right combination writes code 1; a wrong one leaves whatever the signal holds.
void ButtonPassManager::checkDial(int lock) {
  const DialLock& l = kDialLocks[lock];
  for (int w = 0; w < l.answerWheels; ++w)
    if (!showsFace(*changeGo[lock][w], changeSp[lock], l.answer[w])) return;
  buttonNo = 1;
}

}  // namespace er
