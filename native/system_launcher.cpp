#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>

#include "engine/json_text.hpp"
#include "native/system_launcher.hpp"

extern char** environ;

namespace er {

void SystemLauncher::launch(const std::string& url) {
  // xdg-open returns quickly; the child is reaped without blocking the frame for long.
  char opener[] = "xdg-open";
  std::string arg = url;
  char* argv[] = {opener, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "escape-room: could not start xdg-open to show %s\n",
                 abbreviated(url).c_str());
    return;
  }
  // Reap openers that have finished since the last launch, so none lingers as a zombie;
  // the opener itself returns quickly after handing the address on.
  int status = 0;
  while (waitpid(-1, &status, WNOHANG) > 0) {
  }
}

}  // namespace er
