/*
 * Starts SDL, opens the window and picks a renderer for it, then converts between screen points
 * and pixels. Window::open sets the hints, starts SDL, creates window and renderer, and takes down
 * what exists when creating either fails. The finished Window owns both handles and SDL itself, so
 * destroying it ends SDL for the whole process.
 */
#include "app/desktop/window.hpp"

#include <SDL.h>

#include "app/desktop/letterbox.hpp"

namespace er {

namespace {

// Whether the renderer can blend with a custom mode: it is what premultiplied pictures need,
// and the software renderer has only the standard modes.
bool blendsPremultiplied(SDL_Renderer* renderer) {
  SDL_Texture* probe =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!probe) return false;
  // Premultiplied colours already contain their alpha, so the source is added unscaled:
  // half-transparent white is stored as 0.5 and over black gives 0.5 + 0 x 0.5 = 0.5.
  SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // SDL reports an unsupported mode when it is set on a texture, which is why the 1 x 1 probe
  // exists.
  bool ok = SDL_SetTextureBlendMode(probe, mode) == 0;
  SDL_DestroyTexture(probe);
  return ok;
}

}  // namespace

std::unique_ptr<Window> Window::open(int width, int height, std::string& error) {
  // The game handles SIGINT and SIGTERM itself, to make the progress durable first.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // With the software renderer, put its frames straight on the window rather than through a
  // hidden OpenGL context, which only costs start-up time and memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError() +
            "\n(no usable display: is DISPLAY or WAYLAND_DISPLAY set? `escape-room console`"
            " plays without one)";
    return nullptr;
  }
  // One size that is not positive replaces both. If the screen's bounds are unknown,
  // fittedWindowSize gets 0 x 0.
  if (width <= 0 || height <= 0) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    WindowSize fitted = fittedWindowSize(usable.w, usable.h);
    width = fitted.width;
    height = fitted.height;
  }
  SDL_Window* window =
      SDL_CreateWindow("Cosy Cat Cabin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!window) {
    // The message is copied before SDL_Quit, while SDL still holds the error.
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 90, 160);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window(window, renderer));
  w->premultiplied_ = blendsPremultiplied(renderer);
  return w;
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

Window::~Window() {
  // The renderer goes before the window it draws in, and SDL_Quit comes last.
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Window::pixelSize(int& width, int& height) const {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0)
    SDL_GetWindowSize(window_, &width, &height);
}

float Window::pixelsPerPoint() const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  pixelSize(pw, ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  // 800 pixels across 400 points give 2; a width of 0 gives 1 instead of a division by zero.
  return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

void Window::toggleFullScreen() {
  // The desktop flag includes the plain full-screen bit, so either kind counts as full.
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::string Window::rendererName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
  return info.name;
}

}  // namespace er
