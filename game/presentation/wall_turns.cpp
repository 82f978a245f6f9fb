#include "game/presentation/wall_turns.hpp"

#include "engine/scene_object.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/back_table.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/presentation/compass.hpp"

namespace er {

namespace {

constexpr int kLeft = -1;
constexpr int kRight = 1;

// Entry of Back_Sp for each way the back control turns the player.
std::size_t backPicture(compass::Turn t) {
  switch (t) {
    case compass::Turn::Left:
      return 1;
    case compass::Turn::Right:
      return 2;
    case compass::Turn::Round:
      return 3;
    case compass::Turn::None:
      break;
  }
  return 0;
}

}  // namespace

const ComponentType& WallTurns::staticType() {
  static const ComponentType t = TypeBuilder<WallTurns>("WallTurns")
                                     .field<&WallTurns::TurnLeft_Go>("TurnLeft_Go", kRequired)
                                     .field<&WallTurns::TurnRight_Go>("TurnRight_Go", kRequired)
                                     .field<&WallTurns::Back_Go>("Back_Go", kRequired)
                                     .field<&WallTurns::Back_Sp>("Back_Sp", requiredList(4))
                                     .handler<&WallTurns::turn>("TurnLeft", kLeft)
                                     .handler<&WallTurns::turn>("TurnRight", kRight)
                                     .build();
  return t;
}

std::string WallTurns::invalidSettings() const {
  for (const SceneObject* o : {TurnLeft_Go, TurnRight_Go})
    if (o && !o->button) return "TurnLeft_Go and TurnRight_Go must carry the turn buttons";
  if (Back_Go && !Back_Go->image) return "Back_Go must carry the back control's image";
  return {};
}

void WallTurns::start() {
  managers_.find(*this);
  refresh();
}

void WallTurns::update(float) {
  refresh();
}

// A tap may have moved the player: the controls follow in the same frame.
void WallTurns::tapped(const SceneObject&) {
  refresh();
}

// The same rule as the back control's blocker: a scripted sequence of the room or of the
// inventory, or a transition fade, is running.
bool WallTurns::blocked() const {
  const MoveManager* room = managers_.room;
  const ItemManager* items = managers_.items;
  return (room && (room->NoBack_In == 1 || room->NoBack2_In == 1)) ||
         (items && items->NoBack_In == 1);
}

void WallTurns::refresh() {
  const MoveManager* room = managers_.room;
  if (!room) return;
  const view::ViewId here = view::find(room->wallNo);
  // A wall named but not yet shown (a lock's open view comes 0.18 s after its unlock) has no
  // turn controls until the room has moved there.
  const bool onWall = compass::wallAfterTurn(here, kLeft) != view::kNoView && room->move &&
                      room->move->localPosition == view::offsetOf(here);
  const bool free = !blocked();
  for (SceneObject* control : {TurnLeft_Go, TurnRight_Go}) {
    control->setActive(onWall);
    control->button->interactable = free;
  }
  const back::Step step = back::stepFrom(room->wallNo);
  const compass::Turn t = step.kind == back::Kind::Target ? compass::turnBetween(here, step.target)
                                                          : compass::Turn::None;
  Back_Go->image->picture = Back_Sp[backPicture(t)];
}

void WallTurns::turn(int side) {
  MoveManager* room = managers_.room;
  if (!room || blocked()) return;
  const view::ViewId to = compass::wallAfterTurn(view::find(room->wallNo), side);
  if (to == view::kNoView) return;
  room->wallNo = view::nameOf(to);
  room->Display();
}

}  // namespace er
