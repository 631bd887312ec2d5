// Built with the thread sanitizer: the quit flag is set by a signal handler on
// one thread and read on another, and the sanitizer fails the run on any race.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "ostrel/runtime/quit_signals.h"

namespace {

std::atomic<bool> started{false};

// Takes the signal and reads the flag too, as any platform thread might.
void* taker(void*) {
  started = true;
  for (int i = 0; i < 20000 && !ostrel::quit_signal_received(); ++i) ::usleep(1000);
  return nullptr;
}

}  // namespace

int main() {
  ostrel::catch_quit_signals();
  pthread_t thread;
  if (::pthread_create(&thread, nullptr, &taker, nullptr) != 0) return 2;
  while (!started) ::usleep(100);
  ::pthread_kill(thread, SIGTERM);
  int waited = 0;
  while (!ostrel::quit_signal_received() && waited < 20000) {
    ::usleep(1000);
    ++waited;
  }
  ::pthread_join(thread, nullptr);
  if (!ostrel::quit_signal_received()) {
    std::fprintf(stderr, "the signal taken on the other thread was never seen\n");
    return 1;
  }
  return 0;
}
