// The game in a web page: the functions the page's script calls (game.js). The script
// writes the settings and scene files into the in-memory file system, starts the app,
// then calls erFrame once per animation frame, erTap for each tap, and reads the draw list
// back as a flat array.

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/generated_pictures.hpp"
#include "engine/json_text.hpp"
#include "frontends/console/console.hpp"
#include "frontends/web/browser_store.hpp"
#include "frontends/web/draw_export.hpp"
#include "frontends/web/local_storage_settings.hpp"
#include "frontends/web/page_hooks.hpp"

namespace {

constexpr const char* kAssetRoot = "/assets";
constexpr const char* kSettingsKey = "cosy-cat-cabin.settings";
constexpr std::int64_t kConsoleFrame = 16667;

struct WebGame {
  er::BrowserStore durable;
  er::LocalStorageSettings settings{kSettingsKey};
  er::PageAudio audio;
  er::PageOpener opener;
  std::unique_ptr<er::App> app;
  std::unique_ptr<er::Console> console;
  er::DrawExport draw;
  std::string answer;
  std::string access;  // the last screen given to the page's screen-reader layer
};

WebGame& game() {
  static WebGame g;
  return g;
}

bool running() {
  return game().app != nullptr;
}

}  // namespace

extern "C" {

// Writes one of the game's text files (settings, scenes) below /assets.
EMSCRIPTEN_KEEPALIVE int erAddFile(const char* relativePath, const char* text) {
  std::filesystem::path path = std::filesystem::path(kAssetRoot) / relativePath;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  out << text;
  return out ? 1 : 0;
}

// Starts the app on the title; 0 with messages on the browser's console if it cannot.
EMSCRIPTEN_KEEPALIVE int erStart() {
  WebGame& g = game();
  er::AppConfig config;
  config.assetRoot = kAssetRoot;
  config.mixer = &g.audio;
  config.launcher = &g.opener;
  config.settings = &g.settings;
  // Pictures and sounds stay on the server, next to the page; the site's build checks them.
  config.checkAssetFiles = false;
  g.app = std::make_unique<er::App>(config, g.durable);
  std::vector<std::string> errors;
  if (!g.app->start(errors)) {
    std::fprintf(stderr, "The game could not start:\n");
    for (const std::string& e : errors) std::fprintf(stderr, "  %s\n", e.c_str());
    g.app.reset();
    return 0;
  }
  g.console = std::make_unique<er::Console>(*g.app, kConsoleFrame);
  return 1;
}

EMSCRIPTEN_KEEPALIVE void erFrame(double dtMicros) {
  if (running()) game().app->frame(static_cast<std::int64_t>(dtMicros));
}

// A tap at a screen point in reference pixels: an advert on screen takes it first, else the
// game's hit test. 1 if an advert or a button took it.
EMSCRIPTEN_KEEPALIVE int erTap(float x, float y) {
  return running() && game().app->tap({x, y}).took() ? 1 : 0;
}

// The back control (Escape, Backspace, the browser's or the phone's back): closes or skips a
// full-screen advert, else taps the room's back control. 1 if something took it.
EMSCRIPTEN_KEEPALIVE int erBack() {
  return running() && game().app->back().took() ? 1 : 0;
}

// A key by its name as the console writes it ("Escape", "Tab", "Shift+Tab", "Enter", "7");
// 1 if the game took it.
EMSCRIPTEN_KEEPALIVE int erKey(const char* name) {
  if (!running()) return 0;
  std::optional<er::Key> key = er::parseKey(name);
  return key && game().app->key(*key).took() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int erDrawStride() {
  return er::DrawExport::kStride;
}

EMSCRIPTEN_KEEPALIVE int erDraw() {
  if (!running()) return 0;
  return game().draw.pack(*game().app);
}

EMSCRIPTEN_KEEPALIVE const float* erDrawData() {
  return game().draw.data();
}

EMSCRIPTEN_KEEPALIVE int erNearby() {
  return running() ? game().draw.packNearby(*game().app) : 0;
}

EMSCRIPTEN_KEEPALIVE const int* erNearbyData() {
  return game().draw.nearby();
}

EMSCRIPTEN_KEEPALIVE const char* erPictureId(int index) {
  return game().draw.pictureId(index);
}

// The SVG text of a picture that the frontends make themselves (ids starting with ':', the
// rewarded advert's countdown and close mark), or "" for a picture of the site.
EMSCRIPTEN_KEEPALIVE const char* erGeneratedPicture(const char* id) {
  std::optional<std::string> svg = er::generatedPicture(id);
  game().answer = svg ? *svg : std::string();
  return game().answer.c_str();
}

// The screen for the page's screen-reader layer, as JSON, or "" when it is what the last call
// gave: {"description": TEXT, "focus": OBJECT or null, "buttons": [{"id", "name", "rect":
// [X, Y, W, H], "point": [X, Y]}, …]} in focus order, in reference pixels. The page keeps
// one real button per entry over the canvas and touches only what changed.
EMSCRIPTEN_KEEPALIVE const char* erAccess() {
  WebGame& g = game();
  if (!running()) return "";
  const er::ScreenDescription d = g.app->describe();
  std::optional<er::ScreenDescription::Button> focused = g.app->focused();
  auto number = [](float v) { return er::shortestFloat(v); };
  std::string out = "{\"description\":" + er::jsonString(d.description) + ",\"focus\":" +
                    (focused ? er::jsonString(focused->object) : std::string("null")) +
                    ",\"buttons\":[";
  for (std::size_t i = 0; i < d.buttons.size(); ++i) {
    const er::ScreenDescription::Button& b = d.buttons[i];
    out += std::string(i ? "," : "") + "{\"id\":" + er::jsonString(b.object) +
           ",\"name\":" + er::jsonString(b.name) + ",\"rect\":[" + number(b.rect.x) + "," +
           number(b.rect.y) + "," + number(b.rect.w) + "," + number(b.rect.h) + "],\"point\":[" +
           number(b.point.x) + "," + number(b.point.y) + "]}";
  }
  out += "]}";
  if (out == g.access) return "";
  g.access = std::move(out);
  return g.access.c_str();
}

// What a screen reader should say since the last call, as a JSON array of texts.
EMSCRIPTEN_KEEPALIVE const char* erAnnouncements() {
  WebGame& g = game();
  if (!running()) return "[]";
  g.answer = "[";
  for (const std::string& text : g.app->takeAnnouncements())
    g.answer += (g.answer.size() > 1 ? "," : "") + er::jsonString(text);
  g.answer += "]";
  return g.answer.c_str();
}

// A screen reader or the keyboard put the page's focus on the button for `object`: the
// game's focus follows, with its ring when `ring` is 1. 1 if it is a button on screen.
EMSCRIPTEN_KEEPALIVE int erFocus(const char* object, int ring) {
  return running() && game().app->focusOn(object, ring != 0) ? 1 : 0;
}

// The page is hidden or left: the store is made durable now.
EMSCRIPTEN_KEEPALIVE void erBackground() {
  if (running()) game().app->background();
}

// One command of the automation console, answered as the console answers it: the browser
// test and a developer at the page's console read the game with it (`get MoveManager
// wallNo`, `scene`, `store KEY_DATE2`, `buttons`). Commands that move time (`wait`) or
// tap run between the page's frames, as a tap does.
EMSCRIPTEN_KEEPALIVE const char* erConsole(const char* line) {
  WebGame& g = game();
  if (!running()) return "error: the game is not running";
  er::Console::Result r = g.console->execute(line);
  g.answer = r.answered ? r.answer : "";
  return g.answer.c_str();
}

}  // extern "C"
