// The player's hands: taps, the back control and keys, the same for every frontend.

#include "app/advert_overlay.hpp"
#include "app/app.hpp"
#include "game/screen_facts.hpp"

namespace er {

namespace {

// The item bar's slot a digit selects: 1 … 9, and 0 for the tenth.
int slotOfDigit(Key key) {
  const int digit = static_cast<int>(key) - static_cast<int>(Key::Digit0);
  return digit == 0 ? 10 : digit;
}

}  // namespace

InputResult App::touch(Vec2 point) {
  Runtime& rt = runtime();
  if (adverts::tap(ads(), rt.now(), point)) return {nullptr, true};
  return {rt.tap(point), false};
}

InputResult App::tap(Vec2 point) {
  // The tapped button keeps the focus, so that the next key starts from there.
  DrawList drawn;
  const ScreenState before = screen(drawn);
  focus_.showRing(false);
  InputResult r = touch(point);
  if (r.button) focus_.focusOn(before, r.button->name);
  return r;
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
  const bool ringWasShown = focus_.ringShown();
  focus_.showRing(true);
  if (key == Key::Escape || key == Key::Backspace) return back();
  DrawList drawn;
  const ScreenState s = screen(drawn);
  focus_.follow(s);
  switch (key) {
    case Key::Tab:
    case Key::Right:
    case Key::Down:
      if (ringWasShown) focus_.step(s, 1);
      return {};
    case Key::ShiftTab:
    case Key::Left:
    case Key::Up:
      if (ringWasShown) focus_.step(s, -1);
      return {};
    case Key::Enter:
    case Key::Space: {
      const ScreenButton* b = focus_.focused(s);
      return b ? touch(b->point) : InputResult{};
    }
    default: {
      const int slot = slotOfDigit(key);
      for (const ScreenButton& b : s.buttons)
        if (b.object && itemSlot(runtime(), *b.object) == slot) return touch(b.point);
      return {};
    }
  }
}

}  // namespace er
