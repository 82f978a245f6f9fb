/*
 * Turns the window's command line into DesktopOptions. One table of options serves both the help
 * text and the parsing, so the two cannot drift apart. Its setters write into the options object
 * it was built for.
 */
#include "frontends/desktop/options.hpp"

#include <charconv>

#include "app/command_line.hpp"

namespace er {

namespace {

// The whole text must be a number that fits an int: "720" passes, while "720px", an empty text and
// an overflowing number fail.
bool parseInt(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// The setter keeps references to `w` and `h`, so they must outlive it.
CommandLine::Setter windowSize(int& w, int& h) {
  return [&w, &h](const std::string& text, std::string& why) {
    std::size_t x = text.find('x');
    int width = 0, height = 0;
    // The test for a missing 'x' must come first, as the substr() calls rely on a real position.
    // "720x1280" gives 720 and 1280; "720x1280x2" fails because the second part is not all digits.
    if (x == std::string::npos || !parseInt(text.substr(0, x), width) ||
        !parseInt(text.substr(x + 1), height) || width < 90 || height < 160 || width > 16384 ||
        height > 16384) {
      why = "takes a size such as 720x1280 (at least 90x160)";
      return false;
    }
    // Written only after both numbers pass, so a refused size leaves the earlier values alone.
    w = width;
    h = height;
    return true;
  };
}

// The result refers to fields of `o` and must not be used after `o` is gone.
CommandLine commandLine(DesktopOptions& o) {
  CommandLine line(
      "escape-room", "escape-room [options]",
      "Plays Cosy Cat Cabin in a window. F11 switches full screen; Escape is the back control.\n"
      "Other ways to run it: escape-room console (headless, --help lists its options),\n"
      "escape-room check-scene FILE... (checks scene files), escape-room types (prints the\n"
      "game's own tables).");
  line.option("--store", "PATH",
              "the progress file (default: escape-room/progress.sqlite under\n"
              "$XDG_DATA_HOME, else ~/.local/share); :memory: keeps nothing",
              textValue(o.store))
      .option("--settings", "PATH",
              "the player's settings, captions and sound effects (default:\n"
              "escape-room/settings.json under $XDG_CONFIG_HOME, else ~/.config);\n"
              ":memory: keeps nothing",
              textValue(o.settings))
      .option("--assets", "DIR", "the game's assets folder (settings.json, scenes/, pictures/)",
              textValue(o.assets))
      .option("--ads", "MODE",
              "how the sample advert network answers: fill (default), nofill,\n"
              "noshow",
              adFillValue(o.ads))
      .option("--window", "WxH",
              "the window's size in screen points (default: 720x1280 fitted to\n"
              "the screen)",
              windowSize(o.windowWidth, o.windowHeight))
      .option("--stats", "FILE", "write frame timings to FILE when the game ends",
              textValue(o.statsPath));
  return line;
}

}  // namespace

std::string desktopHelp() {
  // The table needs an object to bind to, though nothing is parsed into it here.
  DesktopOptions ignored;
  return commandLine(ignored).help();
}

// True also covers a request for help, so the caller must look at `options.help` before starting
// the game.
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& options,
                         std::string& error) {
  switch (commandLine(options).parse(args, error)) {
    case CommandLine::Result::Help:
      options.help = true;
      return true;
    case CommandLine::Result::Run:
      return true;
    case CommandLine::Result::Error:
      return false;
  }
  return false;
}

}  // namespace er
