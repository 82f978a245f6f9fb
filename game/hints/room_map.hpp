#pragma once

// Which buttons lie on which view of the loaded room. The views' pictures and buttons all
// lie on the room canvas, each in its view's cell; a button belongs to the view whose cell
// holds its centre, wherever in the canvas's tree the scene put it (an overlay group of an
// opened place, a cat, a presentation layer of our own).

#include <array>
#include <string_view>
#include <vector>

#include "engine/scene_object.hpp"
#include "game/navigation/view_table.hpp"

namespace er::hint {

class RoomMap {
 public:
  // The buttons on `canvas` that take taps now (shown, accepting), by view.
  explicit RoomMap(const SceneObject& canvas);

  const std::vector<const SceneObject*>& on(view::ViewId v) const {
    return byView_[v == view::kNoView ? 0 : v];
  }
  // The views where a button bound to `handler` takes taps now.
  std::vector<view::ViewId> viewsWith(std::string_view handler) const;

 private:
  std::array<std::vector<const SceneObject*>, view::kViewCount> byView_;
};

// The view whose cell holds a point of the canvas (in scene units from the canvas's origin,
// y up), or kNoView.
view::ViewId cellAt(float x, float y);

// The name of the handler a binding calls, empty when it calls nothing.
std::string_view handlerName(const Button::Binding& binding);
// Whether any handler bound to the object's button is `handler` ("Handler" alone).
bool bindsHandler(const SceneObject& o, std::string_view handler);

}  // namespace er::hint
