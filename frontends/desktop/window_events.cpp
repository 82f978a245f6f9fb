/*
 * Turns SDL events into requests for the game, at most one for each event. Mouse and finger events
 * are first converted to window pixels and then share pointer, which remembers where each press
 * began and reports a tap on release. pressed_ is the state kept between events, so presses and
 * releases must arrive in order.
 */
#include "frontends/desktop/window_events.hpp"

#include <SDL.h>

#include <cmath>

#include "frontends/desktop/letterbox.hpp"

namespace er {

namespace {

// The mouse's id in pressed_, where fingers use their own ids.
constexpr std::int64_t kMousePointer = -1;

// The keys of the keyboard (and a phone's back key) that the game takes.
std::optional<Key> gameKey(const SDL_Keysym& k) {
  switch (k.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return (k.mod & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    default:
      break;
  }
  if (k.sym >= SDLK_0 && k.sym <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (k.sym - SDLK_0));
  if (k.sym >= SDLK_KP_1 && k.sym <= SDLK_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (k.sym - SDLK_KP_1));
  // SDL places the keypad's 0 after its 9, so it falls outside the range above.
  if (k.sym == SDLK_KP_0) return Key::Digit0;
  return std::nullopt;
}

}  // namespace

WindowRequest WindowEvents::pointer(std::int64_t id, bool down, float px, float py,
                                    const ScreenPlacement& placement) {
  std::optional<Vec2> at = toReference(placement, px, py);
  if (down) {
    if (at)
      pressed_[id] = *at;
    else
      pressed_.erase(id);
    return {};
  }
  auto it = pressed_.find(id);
  if (it == pressed_.end()) return {};
  Vec2 from = it->second;
  // Removed before the checks, so a press is used up by its release whether or not that makes a
  // tap.
  pressed_.erase(it);
  // The distance is in reference units, so the tolerance scales with the window. Moving by 3 and 4
  // counts as 5.
  if (!at || std::hypot(at->x - from.x, at->y - from.y) > kTapSlop) return {};
  return {WindowRequest::Tap, *at};
}

WindowRequest WindowEvents::translate(const SDL_Event& e, const ScreenPlacement& placement,
                                      int pixelWidth, int pixelHeight) {
  switch (e.type) {
    case SDL_QUIT:
      return {WindowRequest::Quit, {}};
    case SDL_APP_WILLENTERBACKGROUND:
      return {WindowRequest::Background, {}};
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      return {WindowRequest::Redraw, {}};
    case SDL_KEYDOWN:
      // A key held down acts once, not at the keyboard's repeat rate.
      if (e.key.repeat) return {};
      if (e.key.keysym.sym == SDLK_F11) return {WindowRequest::FullScreen, {}};
      if (std::optional<Key> key = gameKey(e.key.keysym)) return {WindowRequest::Key, {}, *key};
      return {};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events too; their copies as mouse events are ignored.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
      // Mouse positions are in screen points, which a high-DPI screen packs with pixels.
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      // In a window 400 points and 800 pixels wide, k is 2 and a click at 150 lands on pixel 300.
      // A width of 0 leaves positions unscaled.
      float k = w > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(w) : 1.0f;
      return pointer(kMousePointer, e.type == SDL_MOUSEBUTTONDOWN,
                     static_cast<float>(e.button.x) * k, static_cast<float>(e.button.y) * k,
                     placement);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      // SDL gives finger positions as fractions of the window, so 0.5 across 800 pixels is 400.
      return pointer(static_cast<std::int64_t>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN,
                     e.tfinger.x * static_cast<float>(pixelWidth),
                     e.tfinger.y * static_cast<float>(pixelHeight), placement);
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          return {WindowRequest::Background, {}};
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          return {WindowRequest::Minimised, {}};
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          return {WindowRequest::Shown, {}};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return {WindowRequest::Resized, {}};
        case SDL_WINDOWEVENT_EXPOSED:
          return {WindowRequest::Redraw, {}};
        default:
          return {};
      }
    default:
      // Event types not named above still give Wake, unlike the ignored cases, which return an
      // empty request.
      return {WindowRequest::Wake, {}};
  }
}

}  // namespace er
