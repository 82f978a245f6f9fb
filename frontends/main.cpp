/*
 * Picks a front end by the first argument and returns its result as the exit status. The console,
 * scene check and table modes are tried first and exist in every build; what is left goes to the
 * window where ER_HAVE_DESKTOP is defined, and otherwise ends in the help text.
 */
#include <cstdio>
#include <string>

#include "frontends/console/console_main.hpp"

#ifdef ER_HAVE_DESKTOP
#include "frontends/desktop/desktop_main.hpp"
#endif

#ifndef ER_HAVE_DESKTOP
namespace {
const char* kHelp =
    "escape-room: a single-room escape game\n"
    "\n"
    "  escape-room [options]            play in a window\n"
    "  escape-room console [options]    run headless, driven line by line from standard input\n"
    "  escape-room check-scene FILE...  validate scene files\n"
    "  escape-room types                print the game's own tables as JSON\n"
    "\n"
    "escape-room console --help and escape-room --help list the options.\n";
}
#endif

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "console") return er::consoleMain(argc, argv);
  if (mode == "check-scene") return er::checkSceneMain(argc, argv);
  if (mode == "types") return er::typesMain();
#ifdef ER_HAVE_DESKTOP
  return er::desktopMain(argc, argv);
#else
  if (mode == "--help" || mode == "-h") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  // A start not handled above, one without arguments included, prints to standard error and fails
  // with status 2.
  std::fputs(kHelp, stderr);
  std::fputs("\nThis build has no window; use the console.\n", stderr);
  return 2;
#endif
}
