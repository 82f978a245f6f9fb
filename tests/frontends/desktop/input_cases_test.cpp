// The desktop window plays the frontends' table of input cases: each tap is a mouse press and
// release and each key a key press, as SDL delivers them, through the window's own event
// translation and into the app.

#ifdef ER_HAVE_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>

#include "frontends/desktop/frame_loop.hpp"
#include "frontends/desktop/letterbox.hpp"
#include "frontends/desktop/window_events.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/input_cases.hpp"

namespace er {
namespace {

// The key SDL reports for each of the game's key names.
const std::map<std::string, SDL_Keycode> kKeys = {
    {"Escape", SDLK_ESCAPE}, {"Backspace", SDLK_BACKSPACE}, {"Tab", SDLK_TAB},
    {"Left", SDLK_LEFT},     {"Right", SDLK_RIGHT},         {"Up", SDLK_UP},
    {"Down", SDLK_DOWN},     {"Enter", SDLK_RETURN},        {"Space", SDLK_SPACE},
};

class DesktopInput : public test::InputFrontend {
 public:
  // No window: points are taken as pixels, here a window twice the reference size.
  DesktopInput() : events_(nullptr), at_(letterbox(kWidth, kHeight)) {}

  std::string console(const std::string& command) override { return game(command); }
  void tap(Vec2 p) override {
    const float x = static_cast<float>(at_.x) + p.x * at_.scale,
                y = static_cast<float>(at_.y) + p.y * at_.scale;
    send(mouse(SDL_MOUSEBUTTONDOWN, x, y));
    send(mouse(SDL_MOUSEBUTTONUP, x, y));
  }
  void key(const std::string& name) override {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    if (name == "Shift+Tab") {
      e.key.keysym.sym = SDLK_TAB;
      e.key.keysym.mod = KMOD_LSHIFT;
    } else if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
      e.key.keysym.sym = SDLK_0 + (name[0] - '0');
    } else {
      e.key.keysym.sym = kKeys.at(name);
    }
    send(e);
  }

  test::RealGame game;

 private:
  static constexpr int kWidth = 1440, kHeight = 2560;
  static SDL_Event mouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    return e;
  }
  void send(const SDL_Event& e) {
    deliverInput(game.app, events_.translate(e, at_, kWidth, kHeight));
  }

  WindowEvents events_;
  ScreenPlacement at_;
};

TEST(InputCases, TheDesktopWindowSeesWhatEveryFrontendSees) {
  for (const test::InputCase& c : test::loadInputCases()) {
    DesktopInput desktop;
    EXPECT_EQ(test::playInputCase(c, desktop), "") << c.name;
  }
}

}  // namespace
}  // namespace er

#endif  // ER_HAVE_DESKTOP
