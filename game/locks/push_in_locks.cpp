#include "engine/scene_object.hpp"
#include "game/locks/button_pass_manager.hpp"
#include "game/locks/push_in_table.hpp"

namespace er {

void ButtonPassManager::pressPushIn(int control) {
  const int lock = kPushInControls[control].lock;
  const int button = kPushInControls[control].index;
  if (osikomiIn[lock][button] != 0) return;  // a button goes in once
  buttonNo = pushInRule(button).apply(buttonNo);
  pushIn(lock, button);
}

// The guard stops the button going in, after the counter has moved.
void ButtonPassManager::pushIn(int lock, int button) {
  const PushInLock& l = kPushInLocks[lock];
  if (isOpen(l.guard)) return;
  osikomiGo[lock][button]->setActive(true);
  osikomiIn[lock][button] = 1;
  play(LockClip::Ki);
  for (int i = 0; i < kPushInButtons; ++i)
    if (osikomiIn[lock][i] != 1) return;
  invoke(l.reset, kResetDelay);
}

// All six come out with the counter at 0, after a right order as after a wrong one.
void ButtonPassManager::releasePushIns(int lock) {
  for (int i = 0; i < kPushInButtons; ++i) osikomiIn[lock][i] = 0;
  buttonNo = 0;
  for (int i = 0; i < kPushInButtons; ++i) osikomiGo[lock][i]->setActive(false);
}

}  // namespace er
