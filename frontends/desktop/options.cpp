#include "frontends/desktop/options.hpp"

#include <charconv>

namespace er {

const char* const kDesktopUsage =
    "usage: escape-room [--store PATH] [--settings PATH] [--assets DIR]\n"
    "                   [--ads fill|nofill|noshow] [--window WxH] [--stats FILE]\n"
    "\n"
    "Plays Cosy Cat Cabin in a window. F11 switches full screen; Escape is the back control.\n"
    "\n"
    "  --store PATH   the progress file (default: escape-room/progress.sqlite under\n"
    "                 $XDG_DATA_HOME, else ~/.local/share); :memory: keeps nothing\n"
    "  --settings PATH  the player's settings, captions and sound effects (default:\n"
    "                 escape-room/settings.json under $XDG_CONFIG_HOME, else ~/.config);\n"
    "                 :memory: keeps nothing\n"
    "  --assets DIR   the game's assets folder (settings.json, scenes/, pictures/, sounds/)\n"
    "  --ads MODE     how the sample advert network answers: fill (default), nofill, noshow\n"
    "  --window WxH   the window's size in screen points (default: 720x1280 fitted to the\n"
    "                 screen)\n"
    "  --stats FILE   write frame timings to FILE when the game ends\n"
    "\n"
    "  escape-room console --help   the headless console's options\n";

namespace {

bool parseInt(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool parseWindowSize(const std::string& text, int& w, int& h) {
  std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
  return w >= 90 && h >= 160 && w <= 16384 && h <= 16384;
}

}  // namespace

bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& options,
                         std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--store") {
      if (!value(options.store)) return false;
    } else if (a == "--settings") {
      if (!value(options.settings)) return false;
    } else if (a == "--assets") {
      if (!value(options.assets)) return false;
    } else if (a == "--stats") {
      if (!value(options.statsPath)) return false;
    } else if (a == "--ads") {
      if (!value(v)) return false;
      if (v == "fill")
        options.ads = AdFill::Fill;
      else if (v == "nofill")
        options.ads = AdFill::NoFill;
      else if (v == "noshow")
        options.ads = AdFill::NoShow;
      else {
        error = "--ads takes fill, nofill or noshow, not '" + v + "'";
        return false;
      }
    } else if (a == "--window") {
      if (!value(v)) return false;
      if (!parseWindowSize(v, options.windowWidth, options.windowHeight)) {
        error = "--window takes a size such as 720x1280 (at least 90x160), not '" + v + "'";
        return false;
      }
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace er
