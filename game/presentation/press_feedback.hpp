#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/geometry.hpp"
#include "game/presentation/room_managers.hpp"

namespace er {

class AudioSource;
struct Clip;

// The answer to every tap on a control of the room that leaves the view on screen: the
// control lights up at once (a warm veil with a gold edge over its tap area) for a moment,
// so that a press that changes nothing else is still seen to have landed. A control of a
// lock whose place cannot open yet (its further conditions do not hold: an earlier place, a
// cat, an item) also gives a dull dead click under the lock's own click, so that a switched-
// off lock sounds switched off. A press that completes a right code needs nothing: the
// room's unlock sound follows it.
//
// Which controls belong to which lock is read from the tapped button itself: the room's
// lock-open handler bound behind the lock's own handler names the place, and the room's
// table of lock openings holds its conditions. The dead click plays on this component's own
// sound source; the managers' sounds stay as they are.
class PressFeedback : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  // The pressed look: a group placed on the control, its veil and its four edges (top, right,
  // bottom, left), plain rectangles sized to the control's tap area.
  SceneObject* Press_Go = nullptr;
  SceneObject* PressFill_Go = nullptr;
  std::vector<SceneObject*> PressEdge_Go;
  const Clip* dead_click = nullptr;
  AudioSource* audioSource = nullptr;

  void start() override;
  void update(float dt) override;
  void tapped(const SceneObject& button) override;
  std::string invalidSettings() const override;

  // How long the pressed look stays, in seconds: as long as a key of the locks stays down.
  static constexpr float kPressedFor = 0.2f;
  // The width of the gold edge, in reference pixels.
  static constexpr float kEdge = 5.0f;

 private:
  bool onTheRoom(const SceneObject& button) const;
  bool roomMoved() const;
  void showPressed(const ScreenRect& area);
  bool switchedOff(const SceneObject& button) const;

  RoomManagers managers_;
  std::int64_t hideAt_ = 0;
  Vec3 roomAt_{};  // where the room canvas lay when the look was shown
};

}  // namespace er
