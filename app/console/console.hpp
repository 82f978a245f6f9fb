#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/core/app.hpp"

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

  // Runs frames of the console's length until `micros` more of game time have passed; the
  // last frame is shortened so that the time is exact.
  void advance(std::int64_t micros);

 private:
  Runtime& rt() { return app_.runtime(); }
  std::string dispatch(const std::string& command, const std::string& rest, bool& quit);

  App& app_;
  std::int64_t frame_;
  ScreenshotWriter shot_;
};

// Parses a decimal number of seconds ("5", "0.26", "1e-3" is refused) into whole
// microseconds; false if it is not a plain non-negative decimal.
bool parseSeconds(const std::string& text, std::int64_t& micros);

}  // namespace er
