#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "game/locks/button_pass_table.hpp"
#include "game/locks/dial_table.hpp"
#include "game/locks/flash_table.hpp"
#include "game/locks/lamp_table.hpp"
#include "game/locks/push_in_table.hpp"
#include "game/locks/switch_table.hpp"

namespace er {

class AudioSource;
struct Clip;
struct Picture;

// Every button lock of the room: dial locks, multi-state switch locks, lamp locks and the
// sequence locks (button-pass, flash-button and push-in). A lock never opens anything itself:
// when its combination is right it writes its code into `buttonNo`, and the lock-open handler
// bound behind the same control turns that into progress and clears it.
//
// Each family is one routine driven by the family's table of locks (the *_table.hpp files);
// the handlers published under the controls' names only say which row they are.
class ButtonPassManager : public Component {
 public:
  using IntList = std::vector<std::int32_t>;
  using ObjectList = std::vector<SceneObject*>;
  using PictureList = std::vector<const Picture*>;
  using WheelFaces = std::array<PictureList, kSwitchWheelLists>;  // a switch lock's face lists

  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  ButtonPassManager();

  // The solved-lock signal, and the step counter of the sequence locks.
  std::int32_t buttonNo = 0;
  // Every family's lists, one per row of its table.
  std::array<IntList, kLampLocks.size()> tentouIn;     // Tentou1_In …: lamp states, 1 = lit
  std::array<IntList, kPushInLocks.size()> osikomiIn;  // Osikomi1_In …: 1 = pushed in
  SceneObject* conect = nullptr;   // "MoveManager", whose lock-open flags guard the locks
  SceneObject* conect2 = nullptr;  // "ItemManager"
  SceneObject* conect3 = nullptr;
  std::array<SceneObject*, kKeyPanels.size()> buttonGo{};  // Button1_Go …: key panel image
  std::array<ObjectList, kDialLocks.size()> changeGo;      // Change1_Go …: dial wheels
  std::array<ObjectList, kSwitchLocks.size()> iroiroGo;    // Iroiro1_Go …: switch wheels
  std::array<ObjectList, kLampLocks.size()> tentouGo;      // Tentou1_Go …: lamps, shown lit
  std::array<ObjectList, kPushInLocks.size()> osikomiGo;   // Osikomi1_Go …: pushed-in pictures
  std::array<ObjectList, kFlashLocks.size()> tikaGo;       // Tika1_Go …: flashes
  std::array<PictureList, kKeyPanels.size()> buttonSp;     // Button1_Sp …: 0 no key, k key k down
  std::array<PictureList, kDialLocks.size()> changeSp;     // Change1_Sp …: a dial's shared faces
  std::array<WheelFaces, kSwitchLocks.size()> iroiroSp;    // Iroiro1_1_Sp …: per wheel
  const Clip* push1 = nullptr;
  const Clip* unlock = nullptr;
  const Clip* open = nullptr;
  const Clip* get = nullptr;
  const Clip* push2 = nullptr;
  const Clip* fire = nullptr;
  const Clip* Ki_Oto = nullptr;
  const Clip* Hineri_Oto = nullptr;
  AudioSource* audioSource = nullptr;

  void start() override;
  std::string invalidSettings() const override;

  // The control handlers take the control's row in their family's table of controls
  // (kDialControls …), the sequence locks' the row of their table of keys.
  // Dial locks: a control turns its wheel one face on; the lock checks the answer.
  void pressDial(int control);
  // Multi-state switch locks: the same, each wheel with faces of its own.
  void pressSwitch(int control);
  // Lamp locks: a switch toggles its lamp; the lock checks the row.
  void pressLamp(int control);
  // Button-pass locks: a key shows itself pressed and steps the counter; the panel comes
  // back up 0.2 s later.
  void pressKey(int row);
  void releaseKeys(int lock);
  // Flash-button locks: a control flashes and steps the counter; the flashes go out 0.2 s
  // later.
  void pressFlash(int row);
  void hideFlashes(int lock);
  // Push-in locks: each button goes in once; 0.2 s after the sixth all come out.
  void pressPushIn(int control);
  void releasePushIns(int lock);

 private:
  // Whether the lock-open flag t<n>open of the room is set; n = 0 is no guard.
  bool isOpen(int guard) const;
  void play(LockClip clip);
  void resolveOpenFlags();

  void checkDial(int lock);
  void checkSwitch(int lock);
  void checkLamps(int lock);
  void flash(int lock, int index);
  void pushIn(int lock, int index);

  // Every delayed reset of this component comes this long after its press.
  static constexpr float kResetDelay = 0.2f;
  static constexpr std::int32_t kClosed = 0;
  std::array<const std::int32_t*, 25> openFlags_{};
};

}  // namespace er
