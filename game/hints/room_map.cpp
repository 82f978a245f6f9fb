/*
 * Sorts the room's working buttons by the view they lie on, going by their place on screen. The
 * RoomMap constructor walks the canvas tree once and files each button under the cell that cellAt
 * finds for its centre; on() and viewsWith() then answer from that result. It is a snapshot
 * holding pointers into the scene, so it does not notice later changes and must not outlive the
 * objects.
 */
#include "game/hints/room_map.hpp"

#include <cmath>

#include "engine/component.hpp"

namespace er::hint {

view::ViewId cellAt(float x, float y) {
  // A view's cell is centred where the canvas must move by its offset, the other way.
  const int column = static_cast<int>(std::lround(x / 700.0f));
  if (column < 1 || column > view::kColumns) return view::kNoView;
  const float down = -y;
  // Row 2 is centred 716 down and later rows follow every 600: 1316 gives lround(1) + 2 = 3.
  const int row = down < 358.0f ? 1 : static_cast<int>(std::lround((down - 716.0f) / 600.0f)) + 2;
  if (row < 1 || row > view::kRows) return view::kNoView;
  const auto v = static_cast<view::ViewId>((column - 1) * view::kRows + (row - 1));
  const Vec3 at = view::offsetOf(v);
  // Rounding alone would also claim points between cells; this keeps only the 700 by 600 box
  // around the centre, edges included.
  if (std::fabs(x + at.x) > 350.0f || std::fabs(down - at.y) > 300.0f) return view::kNoView;
  return v;
}

std::string_view handlerName(const Button::Binding& b) {
  if (!b.target || b.handler < 0) return {};
  const auto& handlers = b.target->type().handlers;
  const auto i = static_cast<std::size_t>(b.handler);
  return i < handlers.size() ? std::string_view(handlers[i].name) : std::string_view();
}

bool bindsHandler(const SceneObject& o, std::string_view handler) {
  if (!o.button) return false;
  for (const Button::Binding& b : o.button->onClick)
    if (handlerName(b) == handler) return true;
  return false;
}

RoomMap::RoomMap(const SceneObject& canvas) {
  const ScreenRect origin = canvas.screenRect();
  const float ox = origin.x + origin.w / 2, oy = origin.y + origin.h / 2;
  auto visit = [&](auto& self, const SceneObject& o) -> void {
    // An inactive object hides its whole subtree, while a button that takes no taps still has its
    // children visited.
    if (!o.activeSelf) return;
    if (o.button && o.image && o.button->interactable) {
      const ScreenRect r = o.screenRect();
      // Screen y points down, the canvas's y up.
      const view::ViewId v = cellAt(r.x + r.w / 2 - ox, oy - (r.y + r.h / 2));
      if (v != view::kNoView && !view::isPlaceholder(v)) byView_[v].push_back(&o);
    }
    for (const SceneObject* c : o.children) self(self, *c);
  };
  if (canvas.shown())
    for (const SceneObject* c : canvas.children) visit(visit, *c);
}

std::vector<view::ViewId> RoomMap::viewsWith(std::string_view handler) const {
  std::vector<view::ViewId> out;
  for (int v = 0; v < view::kViewCount; ++v)
    for (const SceneObject* o : byView_[static_cast<std::size_t>(v)])
      if (bindsHandler(*o, handler)) {
        out.push_back(static_cast<view::ViewId>(v));
        break;
      }
  return out;
}

}  // namespace er::hint
