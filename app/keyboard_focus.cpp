#include "app/keyboard_focus.hpp"

#include <algorithm>

namespace er {

namespace {

// The ring: a yellow band between two black ones, so that it shows on light and dark
// pictures alike, drawn just outside the button's rectangle.
constexpr Color kDark{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kLight{1.0f, 0.84f, 0.0f, 1.0f};
constexpr float kOuter = 10.0f;     // how far the ring reaches out from the rectangle
constexpr float kBand = 3.0f;       // each black band
constexpr float kLightBand = 4.0f;  // the yellow band between them

void frame(DrawList& out, ScreenRect r, float outset, float width, Color c) {
  const ScreenRect o{r.x - outset, r.y - outset, r.w + 2 * outset, r.h + 2 * outset};
  const ScreenRect edges[] = {{o.x, o.y, o.w, width},
                              {o.x, o.y + o.h - width, o.w, width},
                              {o.x, o.y + width, width, o.h - 2 * width},
                              {o.x + o.w - width, o.y + width, width, o.h - 2 * width}};
  for (const ScreenRect& e : edges) {
    DrawItem item;
    item.color = c;
    item.rect = e;
    out.push_back(item);
  }
}

std::ptrdiff_t indexOf(const ScreenState& s, const std::string& id) {
  auto it = std::find_if(s.buttons.begin(), s.buttons.end(),
                         [&](const ScreenButton& b) { return b.id == id; });
  return it == s.buttons.end() ? -1 : it - s.buttons.begin();
}

}  // namespace

void KeyboardFocus::follow(const ScreenState& s) {
  if (s.place != place_ || indexOf(s, id_) < 0)
    id_ = s.buttons.empty() ? std::string() : s.buttons.front().id;
  place_ = s.place;
}

void KeyboardFocus::step(const ScreenState& s, int by) {
  follow(s);
  if (s.buttons.empty()) return;
  const auto n = static_cast<std::ptrdiff_t>(s.buttons.size());
  std::ptrdiff_t at = indexOf(s, id_);
  at = ((at < 0 ? 0 : at + by) % n + n) % n;
  id_ = s.buttons[static_cast<std::size_t>(at)].id;
}

bool KeyboardFocus::focusOn(const ScreenState& s, const std::string& id) {
  follow(s);
  if (indexOf(s, id) < 0) return false;
  id_ = id;
  return true;
}

const ScreenButton* KeyboardFocus::focused(const ScreenState& s) const {
  if (s.place != place_) return nullptr;
  std::ptrdiff_t at = indexOf(s, id_);
  return at < 0 ? nullptr : &s.buttons[static_cast<std::size_t>(at)];
}

void KeyboardFocus::drawRing(const ScreenState& s, DrawList& out) const {
  const ScreenButton* b = shown_ ? focused(s) : nullptr;
  if (!b) return;
  frame(out, b->rect, kOuter, kOuter, kDark);
  frame(out, b->rect, kOuter - kBand, kLightBand, kLight);
}

}  // namespace er
