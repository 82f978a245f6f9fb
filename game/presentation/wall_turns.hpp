#pragma once

#include <array>
#include <vector>

#include "engine/component.hpp"
#include "game/presentation/room_managers.hpp"

namespace er {

struct Picture;

// The turn controls of the walls and the look of the back control. On each of the four
// walls a turn-left and a turn-right control turn the player a quarter round, to the wall on
// that side; they are hidden on every other view, so no cat's view or feeding spot can be
// left by them, and they refuse taps while the back control is blocked (a sequence or a fade
// is running). The back control shows where it leads: a step back from a close-up, or a turn
// (left, right or round) where the room's back rule turns the player.
//
// The view is changed the way every navigation button changes it: the room's `wallNo`, then
// its `Display`.
class WallTurns : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  SceneObject* TurnLeft_Go = nullptr;
  SceneObject* TurnRight_Go = nullptr;
  SceneObject* Back_Go = nullptr;  // the back control, whose picture says where it leads
  // The back control's pictures: 0 step back, 1 turn left, 2 turn right, 3 turn round.
  std::vector<const Picture*> Back_Sp;

  void start() override;
  void update(float dt) override;
  void tapped(const SceneObject& button) override;
  std::string invalidSettings() const override;

  // The two turn controls: -1 turns left, +1 turns right.
  void turn(int side);

 private:
  bool blocked() const;
  void refresh();

  RoomManagers managers_;
};

}  // namespace er
