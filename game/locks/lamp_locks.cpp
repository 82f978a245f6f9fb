#include "engine/scene_object.hpp"
#include "game/locks/button_pass_manager.hpp"
#include "game/locks/lamp_table.hpp"

namespace er {

void ButtonPassManager::pressLamp(int control) {
  const int lock = kLampControls[control].lock;
  const int lamp = kLampControls[control].index;
  const LampLock& l = kLampLocks[lock];
  if (isOpen(l.guard)) return;
  // Any non-zero state counts as lit for the toggle.
  std::int32_t& state = tentouIn[lock][lamp];
  state = state != 0 ? 0 : 1;
  tentouGo[lock][lamp]->setActive(state == 1);
  checkLamps(lock);
  play(l.clip);
}

// Lit must be exactly 1 and dark exactly 0: a state the scene set to anything else matches
// neither until it is toggled.
void ButtonPassManager::checkLamps(int lock) {
  const LampLock& l = kLampLocks[lock];
  for (int i = 0; i < l.lamps; ++i)
    if (tentouIn[lock][i] != l.answer[i]) return;
  buttonNo = 1;
}

}  // namespace er
