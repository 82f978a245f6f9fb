#include "game/services/menu.hpp"

#include "engine/scene_object.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/navigation/move_sounds.hpp"

namespace er {

void MoveManager::AAAAMenu_open() {
  Menu_Go->setActive(true);
  playEffect(static_cast<int>(Effect::Kan));
}

void MoveManager::AAAAMenu_close() {
  Menu_Go->setActive(false);
  playEffect(static_cast<int>(Effect::Kan));
}

// Any value but 0 counts as off, so the switch always turns it on from there.
void MoveManager::AAAABGM_ONOFF() {
  const bool turnOn = BGMOFF_In != 0;
  BGMOFF_In = turnOn ? 0 : 1;
  BGMON_Go->setActive(turnOn);
  BGMOFF_Go->setActive(!turnOn);
}

void addMenuHandlers(TypeBuilder<MoveManager>& t) {
  using M = MoveManager;
  t.handler<&M::AAAAMenu_open>("AAAAMenu_open")
      .handler<&M::AAAAMenu_close>("AAAAMenu_close")
      .handler<&M::AAAABGM_ONOFF>("AAAABGM_ONOFF");
}

}  // namespace er
