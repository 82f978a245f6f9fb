#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"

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
  using WheelFaces = std::array<PictureList, 4>;  // one face list per wheel of a switch lock

  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  ButtonPassManager();

  // The solved-lock signal, and the step counter of the sequence locks.
  std::int32_t buttonNo = 0;
  std::array<IntList, 4> tentouIn;   // Tentou1_In … Tentou4_In: lamp states, 1 = lit
  std::array<IntList, 2> osikomiIn;  // Osikomi1_In, Osikomi2_In: 1 = pushed in
  SceneObject* conect = nullptr;     // "MoveManager", whose lock-open flags guard the locks
  SceneObject* conect2 = nullptr;    // "ItemManager"
  SceneObject* conect3 = nullptr;
  std::array<SceneObject*, 5> buttonGo{};  // Button1_Go … Button5_Go: the key panel image
  std::array<ObjectList, 5> changeGo;      // Change1_Go … Change5_Go: dial wheel images
  std::array<ObjectList, 6> iroiroGo;      // Iroiro1_Go … Iroiro6_Go: switch wheel images
  std::array<ObjectList, 4> tentouGo;      // Tentou1_Go … Tentou4_Go: lamps, shown while lit
  std::array<ObjectList, 2> osikomiGo;     // Osikomi1_Go, Osikomi2_Go: pushed-in pictures
  std::array<ObjectList, 4> tikaGo;        // Tika1_Go … Tika4_Go: flashes
  std::array<PictureList, 5> buttonSp;     // Button1_Sp …: entry 0 no key down, k key k down
  std::array<PictureList, 5> changeSp;     // Change1_Sp …: faces shared by a dial's wheels
  WheelFaces iroiro1Sp, iroiro2Sp, iroiro3Sp, iroiro4Sp, iroiro5Sp, iroiro6Sp;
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

  WheelFaces& switchFaces(int lock);
  const WheelFaces& switchFaces(int lock) const;

 private:
  // Whether the lock-open flag t<n>open of the room is set; n = 0 is no guard.
  bool isOpen(int guard) const;
  void play(const Clip* ButtonPassManager::*clip);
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

// The number of rows of a lock table.
template <class Row, std::size_t N>
constexpr int rows(const std::array<Row, N>&) {
  return static_cast<int>(N);
}

// A control handler's argument for the routines that take (lock, index).
constexpr int controlArg(int lock, int index) {
  return lock * 16 + index;
}
constexpr int controlLock(int arg) {
  return arg / 16;
}
constexpr int controlIndex(int arg) {
  return arg % 16;
}

}  // namespace er
