#include "frontends/desktop/quit_signals.hpp"

#include <csignal>

namespace er {

namespace {
volatile std::sig_atomic_t quitAsked = 0;

extern "C" void onQuitSignal(int) {
  quitAsked = 1;
}
}  // namespace

void installQuitSignals() {
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait for window events is cut short, so the quit is seen at once.
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool quitSignalled() {
  return quitAsked != 0;
}

}  // namespace er
