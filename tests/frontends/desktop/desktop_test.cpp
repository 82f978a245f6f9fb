// The desktop window's pieces that need no display: its options, the letterbox, turning
// window events into taps and keys, the player's taps and back key on the real game, what is
// rasterised ahead, and the threads that rasterise.

#ifdef ER_HAVE_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "app/lookahead.hpp"
#include "frontends/desktop/letterbox.hpp"
#include "frontends/desktop/options.hpp"
#include "frontends/desktop/raster_workers.hpp"
#include "frontends/desktop/window_events.hpp"
#include "frontends/render/raster_cache.hpp"
#include "tests/support/fixture.hpp"

namespace er {
namespace {

TEST(DesktopOptions, ParsesWhatThePlayerGivesAndRefusesTheRest) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string error;  // part of the message
  };
  for (const Case& c : std::initializer_list<Case>{
           {{"--store", "s.sqlite", "--assets", "a", "--ads", "noshow", "--window", "1080x1920"},
            true,
            ""},
           {{"--window", "1080"}, false, "--window takes a size"},
           {{"--window", "80x100"}, false, "at least 90x160"},
           {{"--window", "720x1280x3"}, false, "--window takes a size"},
           {{"--ads", "sometimes"}, false, "fill, nofill or noshow"},
           {{"--store"}, false, "--store needs a value"},
           {{"--fullscreen"}, false, "unknown option --fullscreen"},
       }) {
    DesktopOptions o;
    std::string error;
    EXPECT_EQ(parseDesktopOptions(c.args, o, error), c.ok) << c.args[0];
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    if (c.ok) {
      EXPECT_EQ(o.store, "s.sqlite");
      EXPECT_EQ(o.assets, "a");
      EXPECT_EQ(o.ads, AdFill::NoShow);
      EXPECT_EQ(o.windowWidth, 1080);
      EXPECT_EQ(o.windowHeight, 1920);
    }
  }
  DesktopOptions o;
  std::string error;
  EXPECT_TRUE(parseDesktopOptions({"--help"}, o, error));
  EXPECT_TRUE(o.help);
}

TEST(Letterbox, TheScreenFitsWholeAndCentredWithBars) {
  struct Case {
    int w, h;
    PixelRect area;
  };
  for (const Case& c : std::initializer_list<Case>{
           {720, 1280, {0, 0, 720, 1280}},
           {1080, 1920, {0, 0, 1080, 1920}},
           {1000, 1280, {140, 0, 720, 1280}},  // bars left and right
           {720, 1600, {0, 160, 720, 1280}},   // bars above and below
           {1920, 1080, {656, 0, 608, 1080}},  // a landscape window
           {2160, 3840, {0, 0, 2160, 3840}},   // a high-DPI screen
       }) {
    ScreenPlacement p = letterbox(c.w, c.h);
    PixelRect a = screenArea(p);
    EXPECT_EQ(a.x, c.area.x) << c.w << "x" << c.h;
    EXPECT_EQ(a.y, c.area.y) << c.w << "x" << c.h;
    EXPECT_EQ(a.w, c.area.w) << c.w << "x" << c.h;
    EXPECT_EQ(a.h, c.area.h) << c.w << "x" << c.h;
  }
  ScreenPlacement p = letterbox(1000, 1280);
  std::optional<Vec2> centre = toReference(p, 500, 640);
  ASSERT_TRUE(centre);
  EXPECT_FLOAT_EQ(centre->x, 360);
  EXPECT_FLOAT_EQ(centre->y, 640);
  EXPECT_FALSE(toReference(p, 100, 640)) << "a point in the bar is off the screen";
  EXPECT_FALSE(toReference(letterbox(0, 0), 0, 0));
}

TEST(Letterbox, TheFirstWindowShrinksToTheDisplayButNeverGrows) {
  struct Case {
    int usableW, usableH, w, h;
  };
  for (const Case& c : std::initializer_list<Case>{
           {1920, 1040, 538, 957},   // a landscape monitor: shrunk to its height
           {2560, 1600, 720, 1280},  // room enough
           {600, 2000, 552, 981},    // a narrow display: shrunk to its width
           {0, 0, 720, 1280},        // unknown: the reference size
       }) {
    WindowSize s = fittedWindowSize(c.usableW, c.usableH);
    EXPECT_EQ(s.width, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(s.height, c.h) << c.usableW << "x" << c.usableH;
  }
}

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST(WindowEventsTest, TapsAndKeys) {
  // No window: points are taken as pixels. The window is 1000 x 1280 with bars of 140.
  WindowEvents events(nullptr);
  ScreenPlacement at = letterbox(1000, 1280);
  auto send = [&](const SDL_Event& e) { return events.translate(e, at, 1000, 1280); };

  EXPECT_EQ(send(mouse(SDL_MOUSEBUTTONDOWN, 500, 640)).kind, WindowRequest::None);
  WindowRequest tap = send(mouse(SDL_MOUSEBUTTONUP, 510, 650));
  EXPECT_EQ(tap.kind, WindowRequest::Tap);
  EXPECT_FLOAT_EQ(tap.point.x, 370);
  EXPECT_FLOAT_EQ(tap.point.y, 650);

  send(mouse(SDL_MOUSEBUTTONDOWN, 500, 640));
  EXPECT_EQ(send(mouse(SDL_MOUSEBUTTONUP, 500, 700)).kind, WindowRequest::None)
      << "a press that travels is no tap";
  send(mouse(SDL_MOUSEBUTTONDOWN, 50, 640));
  EXPECT_EQ(send(mouse(SDL_MOUSEBUTTONUP, 50, 640)).kind, WindowRequest::None) << "in the bar";
  EXPECT_EQ(send(mouse(SDL_MOUSEBUTTONUP, 500, 640)).kind, WindowRequest::None)
      << "a release without a press";

  // A finger taps once; the mouse events SDL makes from it are ignored.
  send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  send(mouse(SDL_MOUSEBUTTONDOWN, 500, 640, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(send(mouse(SDL_MOUSEBUTTONUP, 500, 640, SDL_TOUCH_MOUSEID)).kind, WindowRequest::None);
  WindowRequest touch = send(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  EXPECT_EQ(touch.kind, WindowRequest::Tap);
  EXPECT_FLOAT_EQ(touch.point.x, 360);

  // The keys the game takes, by the names every frontend uses.
  const std::pair<SDL_Keycode, const char*> keys[] = {
      {SDLK_ESCAPE, "Escape"},
      {SDLK_AC_BACK, "Escape"},
      {SDLK_BACKSPACE, "Backspace"},
      {SDLK_TAB, "Tab"},
      {SDLK_LEFT, "Left"},
      {SDLK_RETURN, "Enter"},
      {SDLK_KP_ENTER, "Enter"},
      {SDLK_SPACE, "Space"},
      {SDLK_0, "0"},
      {SDLK_9, "9"},
      {SDLK_KP_7, "7"},
      {SDLK_KP_0, "0"},
  };
  for (const auto& [code, name] : keys) {
    WindowRequest r = send(key(code));
    EXPECT_EQ(r.kind, WindowRequest::Key) << name;
    EXPECT_EQ(keyName(r.key), name);
  }
  SDL_Event shiftTab = key(SDLK_TAB);
  shiftTab.key.keysym.mod = KMOD_LSHIFT;
  EXPECT_EQ(keyName(send(shiftTab).key), "Shift+Tab");
  EXPECT_EQ(send(key(SDLK_a)).kind, WindowRequest::None) << "a key the game does not take";
  EXPECT_EQ(send(key(SDLK_ESCAPE, true)).kind, WindowRequest::None) << "a held key repeats";
  EXPECT_EQ(send(key(SDLK_F11)).kind, WindowRequest::FullScreen);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(send(quit).kind, WindowRequest::Quit);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(send(focus).kind, WindowRequest::Background);
  focus.window.event = SDL_WINDOWEVENT_MINIMIZED;
  EXPECT_EQ(send(focus).kind, WindowRequest::Minimised);
}

// A window that clips its children, with one view inside it and one beside it; a hidden
// overlay on the view, and a dialog hidden two levels down.
const char* const kRoom = R"({"scene": "Room", "objects": [
  {"name": "Window", "size": [700, 600], "clipChildren": true, "children": [
    {"name": "Here", "size": [700, 600], "image": {"picture": "views/here"}, "children": [
      {"name": "Lid", "active": false, "size": [100, 100], "image": {"picture": "overlays/lid"}},
      {"name": "Glass", "size": [100, 100], "image": {"picture": "fade/clear"}}
    ]},
    {"name": "Next", "pos": [700, 0], "size": [700, 600], "image": {"picture": "views/next"}},
    {"name": "Far", "pos": [2800, 0], "size": [700, 600], "image": {"picture": "views/far"}}
  ]},
  {"name": "Menu", "size": [720, 1280], "children": [
    {"name": "Dialog", "active": false, "children": [
      {"name": "Panel", "active": false, "size": [500, 400], "image": {"picture": "ui/panel"}},
      {"name": "Deep", "active": false, "children": [
        {"name": "Page", "active": false, "size": [10, 10], "image": {"picture": "ui/page"}}]}
    ]}
  ]}
], "clearPictures": ["fade/clear"]})";

TEST(Lookahead, HiddenObjectsOnScreenFirstThenTheViewsBesideTheWindow) {
  test::World world(test::Scenes{{"Room", kRoom}});
  ASSERT_TRUE(world.load("Room"));
  DrawList drawn;
  world.rt().drawList(drawn);
  std::vector<std::string> ids;
  for (const UpcomingPicture& u : upcomingPictures(world.rt().roots(), drawn))
    ids.push_back(u.picture->id);
  // The view on screen is drawn already, the clear picture never needs drawing, the far view
  // lies beyond the next cell and the page is three hidden levels down.
  EXPECT_EQ(ids, (std::vector<std::string>{"overlays/lid", "ui/panel", "views/next"}));
}

// Pictures from memory; the first one asked for blocks until released, so that the queue
// can be arranged behind it.
struct GatedPictures {
  std::mutex mutex;
  std::condition_variable cv;
  bool open = false;
  std::vector<std::string> order;
  PictureSource source() {
    return [this](std::string_view id) -> std::optional<std::string> {
      std::unique_lock lock(mutex);
      order.emplace_back(id);
      cv.wait(lock, [this] { return open; });
      return std::string(
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="2" )"
          R"(height="4"/></svg>)");
    };
  }
  void release() {
    std::lock_guard lock(mutex);
    open = true;
    cv.notify_all();
  }
};

TEST(RasterWorkersTest, PicturesOnScreenGoBeforeThoseWantedAhead) {
  GatedPictures pictures;
  RasterCache cache(pictures.source(), 1 << 20);
  std::atomic<int> done{0};
  RasterWorkers workers(cache, 1, [&] { ++done; });
  workers.need({"first", 4, 4});
  while (true) {  // the one thread holds "first"
    std::lock_guard lock(pictures.mutex);
    if (!pictures.order.empty()) break;
  }
  workers.wantAhead({{"ahead1", 4, 4}, {"ahead2", 4, 4}});
  workers.need({"now", 4, 4});
  workers.need({"now", 4, 4});                           // asked twice, drawn once
  workers.wantAhead({{"ahead2", 4, 4}, {"now", 4, 4}});  // replaces the first wish
  EXPECT_TRUE(workers.pending({"ahead2", 4, 4}));
  EXPECT_FALSE(workers.pending({"ahead1", 4, 4}));
  EXPECT_EQ(workers.neededPending(), 2u);
  pictures.release();
  workers.drain();
  EXPECT_EQ(pictures.order, (std::vector<std::string>{"first", "now", "ahead2"}));
  EXPECT_EQ(done.load(), 3);
  EXPECT_TRUE(cache.find("now", 4, 4));
  EXPECT_EQ(workers.neededPending(), 0u);
}

}  // namespace
}  // namespace er

#endif  // ER_HAVE_DESKTOP
