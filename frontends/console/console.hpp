#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/app.hpp"
#include "app/command_line.hpp"
#include "game/hints/goals.hpp"

namespace er {

// Renders the screen as the player sees it into a PNG file; false with a reason.
using ScreenshotWriter = std::function<bool(App& app, const std::string& path, std::string& error)>;

// The automation console: one command in, one line of answer out.
class Console {
 public:
  Console(App& app, std::int64_t frameMicros, ScreenshotWriter shot = {})
      : app_(app), frame_(frameMicros), shot_(std::move(shot)) {}

  struct Result {
    bool answered = false;  // blank lines and comments answer nothing
    std::string answer;
    bool quit = false;
    bool error = false;
  };
  Result execute(const std::string& line);

  // The longest `wait`: a day of game time (five million frames at 60 a second).
  static constexpr std::int64_t kLongestWait = 86'400'000'000;

  // Runs frames of the console's length until `micros` more of game time have passed; the
  // last frame is shortened so that the time is exact.
  void advance(std::int64_t micros);

 private:
  // One command: it reads its arguments from `rest` and returns its answer, or fails with
  // a console::CommandError.
  using Command = std::string (Console::*)(std::string& rest);
  struct Entry {
    const char* name;
    Command run;
  };
  static const Entry kCommands[];

  Runtime& rt() { return app_.runtime(); }
  SceneObject& object(const std::string& name);

  // Time and taps.
  std::string scene(std::string& rest);
  std::string wait(std::string& rest);
  std::string frames(std::string& rest);
  std::string call(std::string& rest);
  std::string press(std::string& rest);
  std::string tap(std::string& rest);
  std::string buttons(std::string& rest);
  std::string key(std::string& rest);
  // Keyboard and screen-reader play.
  std::string describe(std::string& rest);
  std::string focus(std::string& rest);
  std::string captions(std::string& rest);
  // Fields and objects (console_fields.cpp).
  std::string get(std::string& rest);
  std::string set(std::string& rest);
  std::string active(std::string& rest);
  std::string shown(std::string& rest);
  std::string pos(std::string& rest);
  std::string picture(std::string& rest);
  std::string alpha(std::string& rest);
  // The app around the game (console_app.cpp).
  std::string store(std::string& rest);
  std::string storeKeys(std::string& rest);
  std::string storeSet(std::string& rest);
  std::string storeStatus(std::string& rest);
  std::string progressCode(std::string& rest);
  std::string loadProgress(std::string& rest);
  std::string sounds(std::string& rest);
  std::string music(std::string& rest);
  std::string log(std::string& rest);
  std::string urls(std::string& rest);
  std::string ads(std::string& rest);
  std::string adNetwork(std::string& rest);
  std::string adFinish(std::string& rest);
  std::string adClose(std::string& rest);
  std::string background(std::string& rest);
  std::string foreground(std::string& rest);
  std::string relaunch(std::string& rest);
  std::string crash(std::string& rest);
  std::string shot(std::string& rest);
  std::string quit(std::string& rest);
  void restart(bool crashed);
  // Hints (console_hint.cpp): the room's goals are read once, at the first hint.
  std::string hint(std::string& rest);
  const hint::GoalTable& goals();

  App& app_;
  std::int64_t frame_;
  ScreenshotWriter shot_;
  bool quit_ = false;
  std::optional<hint::GoalTable> goals_;
};

}  // namespace er
