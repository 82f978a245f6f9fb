// The player's hands: taps, the back control and keys, the same for every frontend.

#include "app/advert_overlay.hpp"
#include "app/app.hpp"
#include "game/screen_facts.hpp"

namespace er {

InputResult App::tap(Vec2 point) {
  Runtime& rt = runtime();
  if (adverts::tap(ads(), rt.now(), point)) return {nullptr, true};
  return {rt.tap(point), false};
}

InputResult App::back() {
  Runtime& rt = runtime();
  if (adverts::back(ads(), rt.now())) return {nullptr, true};
  // Only buttons a tap would reach now are candidates, so a covered back control is none.
  for (const ReachableButton& b : rt.reachableButtons()) {
    if (!isBackControl(*b.object)) continue;
    return {rt.tap({b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2}), false};
  }
  return {};
}

InputResult App::key(Key key) {
  switch (key) {
    case Key::Escape:
    case Key::Backspace:
      return back();
    default:
      return {};
  }
}

}  // namespace er
