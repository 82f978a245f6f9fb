#include "engine/scene_object.hpp"
#include "game/locks/button_pass_manager.hpp"
#include "game/locks/flash_table.hpp"

namespace er {

// The counter moves whatever the guard: an open lock only stops flashing and sounding.
void ButtonPassManager::pressFlash(int row) {
  const FlashControl& c = kFlashControls[row];
  flash(c.lock, c.flash);
  buttonNo = c.rule.apply(buttonNo);
}

void ButtonPassManager::flash(int lock, int index) {
  const FlashLock& l = kFlashLocks[lock];
  if (isOpen(l.guard)) return;
  tikaGo[lock][index]->setActive(true);
  invoke(l.reset, kResetDelay);
  play(LockClip::Push1);
}

// Every pending reset hides all the lock's flashes, also those of later presses.
void ButtonPassManager::hideFlashes(int lock) {
  for (int i = 0; i < kFlashLocks[lock].flashes; ++i) tikaGo[lock][i]->setActive(false);
}

}  // namespace er
