#include "game/presentation/press_feedback.hpp"

#include <array>
#include <utility>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/lock_open.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/rules/room_flags.hpp"

namespace er {

const ComponentType& PressFeedback::staticType() {
  static const ComponentType t =
      TypeBuilder<PressFeedback>("PressFeedback")
          .field<&PressFeedback::Press_Go>("Press_Go", kRequired)
          .field<&PressFeedback::PressFill_Go>("PressFill_Go", kRequired)
          .field<&PressFeedback::PressEdge_Go>("PressEdge_Go", requiredList(4))
          .field<&PressFeedback::dead_click>("dead_click", kRequired)
          .build();
  return t;
}

std::string PressFeedback::invalidSettings() const {
  if (Press_Go && !Press_Go->parent)
    return "Press_Go must lie inside a window object that places it";
  return {};
}

void PressFeedback::start() {
  managers_.find(*this);
  audioSource = gameObject().component<AudioSource>();
  Press_Go->setActive(false);
}

// The look goes after its moment, or at once when the room has moved on to another view.
void PressFeedback::update(float) {
  if (Press_Go->activeSelf && (runtime().now() >= hideAt_ || roomMoved()))
    Press_Go->setActive(false);
}

bool PressFeedback::roomMoved() const {
  const SceneObject* canvas = managers_.room ? managers_.room->move : nullptr;
  return canvas && canvas->localPosition != roomAt_;
}

// Controls of the room lie on its canvas; the item bar, the menu and the dialogs answer
// taps in their own way.
bool PressFeedback::onTheRoom(const SceneObject& button) const {
  const SceneObject* canvas = managers_.room ? managers_.room->move : nullptr;
  for (const SceneObject* o = button.parent; canvas && o; o = o->parent)
    if (o == canvas) return true;
  return false;
}

void PressFeedback::tapped(const SceneObject& button) {
  // Each tap answers for itself: the look of an earlier one goes.
  Press_Go->setActive(false);
  if (!onTheRoom(button) || !button.shown()) return;
  // A tap that moved the room took the control off the screen: the new view is the answer.
  const ScreenRect area = button.screenRect().intersect(button.clipRect());
  if (area.empty()) return;
  showPressed(area);
  if (switchedOff(button) && audioSource) audioSource->play(dead_click);
}

void PressFeedback::showPressed(const ScreenRect& area) {
  // Press_Go's parent is a window at a fixed place, so the look is placed in screen terms.
  const ScreenRect window = Press_Go->parent->screenRect();
  const float cx = area.x + area.w / 2, cy = area.y + area.h / 2;
  Press_Go->localPosition = {cx - (window.x + window.w / 2), (window.y + window.h / 2) - cy, 0};
  PressFill_Go->localPosition = {};
  PressFill_Go->size = {area.w, area.h};
  const float e = kEdge, x = (area.w - e) / 2, y = (area.h - e) / 2;
  const std::array<std::pair<Vec3, Vec2>, 4> edges = {{
      {{0, y, 0}, {area.w, e}},   // top
      {{x, 0, 0}, {e, area.h}},   // right
      {{0, -y, 0}, {area.w, e}},  // bottom
      {{-x, 0, 0}, {e, area.h}},  // left
  }};
  for (std::size_t i = 0; i < edges.size(); ++i) {
    PressEdge_Go[i]->localPosition = edges[i].first;
    PressEdge_Go[i]->size = edges[i].second;
  }
  Press_Go->setActive(true);
  roomAt_ = managers_.room->move->localPosition;
  hideAt_ = runtime().now() + static_cast<std::int64_t>(kPressedFor * 1e6f);
}

// A control with a lock-open handler behind it whose place is still shut and whose further
// conditions do not hold: its lock could be solved and still open nothing.
bool PressFeedback::switchedOff(const SceneObject& button) const {
  const MoveManager* room = managers_.room;
  if (!room) return false;
  const RoomFlags flags(room, managers_.items);
  for (const Button::Binding& b : button.button->onClick) {
    if (b.target != room) continue;
    const std::string& handler = room->type().handlers[static_cast<std::size_t>(b.handler)].name;
    for (const unlock::Row& row : unlock::kRows) {
      if (row.handler != handler) continue;
      if (flags.value(rule::tOpen(row.place)) == 0 && !rule::allHold(row.needs, flags)) return true;
    }
  }
  return false;
}

}  // namespace er
