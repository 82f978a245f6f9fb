#include "frontends/desktop/window.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "frontends/desktop/letterbox.hpp"

namespace er {

namespace {

// Whether the renderer can blend with a custom mode: it is what premultiplied pictures need,
// and SDL's own software renderer has only the standard modes.
bool blendsPremultiplied(SDL_Renderer* renderer) {
  SDL_Texture* probe =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!probe) return false;
  SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  bool ok = SDL_SetTextureBlendMode(probe, mode) == 0;
  SDL_DestroyTexture(probe);
  return ok;
}

// A graphics card shows up as a render node; without one OpenGL would only be emulated.
bool graphicsCardPresent() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return false;
}

// Whether an OpenGL renderer runs on the processor after all (a virtual display).
bool emulatedOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::string(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const unsigned char* name = getString(0x1F01);  // GL_RENDERER
  if (!name) return false;
  std::string text(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"})
    if (text.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<Window> Window::open(int width, int height, std::string& error) {
  // The game handles SIGINT and SIGTERM itself, to make the progress durable first.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The window's own pixels go straight to the display, not through a hidden OpenGL context.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  // Without a session folder there is no Wayland to reach; asking only makes libwayland
  // complain before SDL goes on to the next kind of display.
  if (!chosen && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("XDG_RUNTIME_DIR"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
  const char* noDisplay =
      "\n(no usable display: is DISPLAY or WAYLAND_DISPLAY set? `escape-room console` plays"
      " without one)";
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError() + noDisplay;
    return nullptr;
  }
  // SDL falls back on drivers that draw nowhere; a player would see nothing.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!chosen && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
    SDL_Quit();
    error = std::string("cannot open a window: there is no display to show it on") + noDisplay;
    return nullptr;
  }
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
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 90, 160);
  std::unique_ptr<Window> w(new Window(window));
  w->chooseRenderer();
  return w;
}

void Window::chooseRenderer() {
  // SDL_RENDER_DRIVER names a renderer outright; otherwise the graphics card's, when there
  // is a real one.
  const bool asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!asked && !graphicsCardPresent()) return;
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ && !asked && emulatedOpenGl(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (renderer_) premultiplied_ = blendsPremultiplied(renderer_);
}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Window::toggleFullScreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace er
