// The published table of ButtonPassManager: its fields under their documented names, and one
// handler per control and per reset, each naming the row of its family's table it serves.

#include "game/locks/button_pass_manager.hpp"
#include "game/locks/button_pass_table.hpp"
#include "game/locks/dial_table.hpp"
#include "game/locks/flash_table.hpp"
#include "game/locks/lamp_table.hpp"
#include "game/locks/push_in_table.hpp"
#include "game/locks/switch_table.hpp"

namespace er {

namespace {

using T = ButtonPassManager;

std::string numbered(std::string_view prefix, int number) {
  return std::string(prefix) + std::to_string(number);
}

void addFields(TypeBuilder<T>& b) {
  b.field<&T::buttonNo>("buttonNo")
      .family<&T::tentouIn>("Tentou", "_In")
      .family<&T::osikomiIn>("Osikomi", "_In")
      .field<&T::conect>("conect")
      .field<&T::conect2>("conect2")
      .field<&T::conect3>("conect3")
      .family<&T::buttonGo>("Button", "_Go")
      .family<&T::changeGo>("Change", "_Go")
      .family<&T::iroiroGo>("Iroiro", "_Go")
      .family<&T::tentouGo>("Tentou", "_Go")
      .family<&T::osikomiGo>("Osikomi", "_Go")
      .family<&T::tikaGo>("Tika", "_Go")
      .family<&T::buttonSp>("Button", "_Sp")
      .family<&T::changeSp>("Change", "_Sp")
      .family<&T::iroiro1Sp>("Iroiro1_", "_Sp")
      .family<&T::iroiro2Sp>("Iroiro2_", "_Sp")
      .family<&T::iroiro3Sp>("Iroiro3_", "_Sp")
      .family<&T::iroiro4Sp>("Iroiro4_", "_Sp")
      .family<&T::iroiro5Sp>("Iroiro5_", "_Sp")
      .family<&T::iroiro6Sp>("Iroiro6_", "_Sp")
      .field<&T::push1>("push1", kRequired)
      .field<&T::unlock>("unlock")
      .field<&T::open>("open")
      .field<&T::get>("get")
      .field<&T::push2>("push2", kRequired)
      .field<&T::fire>("fire")
      .field<&T::Ki_Oto>("Ki_Oto", kRequired)
      .field<&T::Hineri_Oto>("Hineri_Oto");
}

void addControls(TypeBuilder<T>& b) {
  for (int lock = 0; lock < rows(kDialLocks); ++lock) {
    const DialLock& l = kDialLocks[lock];
    for (int w = 0; w < l.wheels; ++w)
      b.handler<&T::pressDial>(numbered(l.controlPrefix, w + 1), controlArg(lock, w));
  }
  for (int lock = 0; lock < rows(kSwitchLocks); ++lock) {
    const SwitchLock& l = kSwitchLocks[lock];
    for (int w = 0; w < l.wheels; ++w)
      b.handler<&T::pressSwitch>(numbered(l.controlPrefix, w + 1), controlArg(lock, w));
  }
  for (int lock = 0; lock < rows(kLampLocks); ++lock) {
    const LampLock& l = kLampLocks[lock];
    for (int i = 0; i < l.lamps; ++i)
      b.handler<&T::pressLamp>(numbered(l.controlPrefix, i + 1), controlArg(lock, i));
  }
  for (int row = 0; row < rows(kPanelKeys); ++row)
    b.handler<&T::pressKey>(std::string(kPanelKeys[row].control), row);
  for (int row = 0; row < rows(kFlashControls); ++row)
    b.handler<&T::pressFlash>(std::string(kFlashControls[row].control), row);
  for (int lock = 0; lock < rows(kPushInLocks); ++lock) {
    const PushInLock& l = kPushInLocks[lock];
    for (int i = 0; i < kPushInButtons; ++i)
      b.handler<&T::pressPushIn>(numbered(l.controlPrefix, i + 1), controlArg(lock, i));
  }
}

// The resets, run by delayed calls under these names.
void addResets(TypeBuilder<T>& b) {
  for (int lock = 0; lock < rows(kKeyPanels); ++lock)
    b.handler<&T::releaseKeys>(std::string(kKeyPanels[lock].reset), lock);
  for (int lock = 0; lock < rows(kFlashLocks); ++lock)
    b.handler<&T::hideFlashes>(std::string(kFlashLocks[lock].reset), lock);
  for (int lock = 0; lock < rows(kPushInLocks); ++lock)
    b.handler<&T::releasePushIns>(std::string(kPushInLocks[lock].reset), lock);
}

}  // namespace

const ComponentType& ButtonPassManager::staticType() {
  static const ComponentType t = [] {
    TypeBuilder<T> b("ButtonPassManager");
    addFields(b);
    addControls(b);
    addResets(b);
    return b.build();
  }();
  return t;
}

}  // namespace er
