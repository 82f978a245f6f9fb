#pragma once

#include <cstdint>
#include <map>

#include "app/keys.hpp"
#include "engine/geometry.hpp"
#include "frontends/render/pixel_rect.hpp"

union SDL_Event;
struct SDL_Window;

namespace er {

// What one window event asks of the game.
struct WindowRequest {
  enum Kind {
    None,
    Tap,         // at `point`, in reference-screen points
    Key,         // a key the game takes (`key`): Escape, Backspace and a phone's back are
                 // the back control
    FullScreen,  // F11
    Quit,
    Background,  // out of focus, or an app sent away: the progress is made durable
    Minimised,   // minimised or hidden: made durable too, and nothing is drawn
    Shown,       // on screen again
    Resized,     // the drawing surface changed size
    Redraw,      // the window's content was lost
    Wake,        // nothing for the game (a picture is ready, ...)
  };
  Kind kind = None;
  Vec2 point{};
  er::Key key = er::Key::Escape;
};

// Turns window events into requests. A tap is a press and a release close together, of the
// mouse's left button or of one finger; a press that travels further is no tap.
class WindowEvents {
 public:
  explicit WindowEvents(SDL_Window* window) : window_(window) {}

  // `pixelWidth` and `pixelHeight`: the size of the drawing surface the placement is in.
  WindowRequest translate(const SDL_Event& event, const ScreenPlacement& placement, int pixelWidth,
                          int pixelHeight);

  // Travel between press and release, in reference points, beyond which it is no tap.
  static constexpr float kTapSlop = 24.0f;

 private:
  WindowRequest pointer(std::int64_t id, bool down, float px, float py,
                        const ScreenPlacement& placement);

  SDL_Window* window_;
  std::map<std::int64_t, Vec2> pressed_;  // pointer (mouse or finger) -> where it went down
};

}  // namespace er
