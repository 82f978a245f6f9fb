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
      .grid<&T::iroiroSp>("Iroiro", "_", "_Sp")
      .field<&T::push1>("push1", kRequired)
      .field<&T::unlock>("unlock")
      .field<&T::open>("open")
      .field<&T::get>("get")
      .field<&T::push2>("push2", kRequired)
      .field<&T::fire>("fire")
      .field<&T::Ki_Oto>("Ki_Oto", kRequired)
      .field<&T::Hineri_Oto>("Hineri_Oto");
}

// One handler per entry of a family's table of controls, named by its lock's prefix and the
// control's number.
template <auto Press, class Locks, class Controls>
void addNumbered(TypeBuilder<T>& b, const Locks& locks, const Controls& controls) {
  for (int row = 0; row < rows(controls); ++row) {
    const LockControl& c = controls[static_cast<std::size_t>(row)];
    b.template handler<Press>(numbered(locks[c.lock].controlPrefix, c.index + 1), row);
  }
}

void addControls(TypeBuilder<T>& b) {
  addNumbered<&T::pressDial>(b, kDialLocks, kDialControls);
  addNumbered<&T::pressSwitch>(b, kSwitchLocks, kSwitchControls);
  addNumbered<&T::pressLamp>(b, kLampLocks, kLampControls);
  for (int row = 0; row < rows(kPanelKeys); ++row)
    b.handler<&T::pressKey>(std::string(kPanelKeys[row].control), row);
  for (int row = 0; row < rows(kFlashControls); ++row)
    b.handler<&T::pressFlash>(std::string(kFlashControls[row].control), row);
  addNumbered<&T::pressPushIn>(b, kPushInLocks, kPushInControls);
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
