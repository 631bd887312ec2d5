#include "ostrel/runtime/quit_signals.h"

#include <signal.h>

namespace ostrel {

namespace {

volatile sig_atomic_t received = 0;

void on_signal(int) { received = 1; }

}  // namespace

void catch_quit_signals() {
  struct sigaction action = {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  // SA_RESETHAND: the first signal asks, the second one ends the process.
  // SA_RESTART: a read or write under way is not cut short by it.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool quit_signal_received() { return received != 0; }

}  // namespace ostrel
