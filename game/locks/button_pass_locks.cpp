#include "engine/scene_object.hpp"
#include "game/locks/button_pass_manager.hpp"
#include "game/locks/button_pass_table.hpp"

namespace er {

void ButtonPassManager::pressKey(int row) {
  const PanelKey& k = kPanelKeys[row];
  SceneObject& panel = *buttonGo[k.lock];
  const PictureList& pictures = buttonSp[k.lock];
  // A key still down, less than 0.2 s after the last accepted press, refuses the press
  // entirely: no picture, no sound, no step.
  if (panel.image->picture != pictures[0]) return;
  panel.image->picture = pictures[k.key];
  play(LockClip::Push1);
  invoke(kKeyPanels[k.lock].reset, kResetDelay);
  buttonNo = k.rule.apply(buttonNo);
}

void ButtonPassManager::releaseKeys(int lock) {
  buttonGo[lock]->image->picture = buttonSp[lock][0];
}

}  // namespace er
