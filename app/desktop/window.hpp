#pragma once

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace er {

// The game's window and its renderer: portrait, resizable, high-DPI aware, full screen on
// request.
class Window {
 public:
  // Opens the window `width` x `height` screen points large, or the reference size fitted to
  // the screen when they are 0; null with a message for the player when there is no usable
  // display.
  static std::unique_ptr<Window> open(int width, int height, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The drawing surface in real pixels (more than the window's points on a high-DPI screen).
  void pixelSize(int& width, int& height) const;
  // Real pixels per screen point, for mouse positions given in points.
  float pixelsPerPoint() const;
  void toggleFullScreen();
  // Whether the renderer blends premultiplied pictures (else rasters get straight alpha).
  bool premultiplied() const { return premultiplied_; }
  std::string rendererName() const;

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer);
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool premultiplied_ = false;
};

}  // namespace er
