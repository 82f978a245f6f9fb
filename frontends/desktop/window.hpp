#pragma once

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace er {

// The game's window: portrait, resizable, high-DPI aware, full screen on request. With a
// graphics card it also holds an SDL renderer; without one, the game draws into the
// window's own pixels.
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
  // The graphics card's renderer, or null when pictures are composed on the processor.
  SDL_Renderer* renderer() const { return renderer_; }
  // Whether the renderer blends premultiplied pictures (else rasters get straight alpha).
  bool premultiplied() const { return premultiplied_; }
  void toggleFullScreen();

 private:
  explicit Window(SDL_Window* window) : window_(window) {}
  void chooseRenderer();

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  bool premultiplied_ = false;
};

}  // namespace er
