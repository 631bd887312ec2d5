#include "ostrel/runtime/quit_signals.h"

#include <signal.h>

#include <atomic>

namespace ostrel {

namespace {

// Set by the handler on whichever thread takes the signal, read by the frame
// loop's: a lock-free atomic is safe both in a handler and across threads.
std::atomic<bool> received{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void on_signal(int) { received.store(true, std::memory_order_relaxed); }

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

bool quit_signal_received() { return received.load(std::memory_order_relaxed); }

}  // namespace ostrel
