#include "frontends/desktop/player_input.hpp"

#include "app/advert_overlay.hpp"
#include "app/app.hpp"

namespace er {

namespace {

// The room's back control: the button bound to the navigation's back handler.
bool isBackControl(const SceneObject& object) {
  if (!object.button) return false;
  for (const Button::Binding& b : object.button->onClick) {
    if (!b.target || b.handler < 0) continue;
    const auto& handlers = b.target->type().handlers;
    if (static_cast<std::size_t>(b.handler) < handlers.size() &&
        handlers[static_cast<std::size_t>(b.handler)].name == "PushButtonBack")
      return true;
  }
  return false;
}

}  // namespace

void playerTap(App& app, Vec2 point) {
  Runtime& rt = app.runtime();
  if (adverts::tap(app.ads(), rt.now(), point)) return;
  rt.tap(point);
}

bool playerBack(App& app) {
  Runtime& rt = app.runtime();
  if (adverts::back(app.ads(), rt.now())) return true;
  // Only buttons a tap would reach now are candidates, so a covered back control is none.
  for (const ReachableButton& b : rt.reachableButtons()) {
    if (!isBackControl(*b.object)) continue;
    return rt.tap({b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2}) != nullptr;
  }
  return false;
}

}  // namespace er
