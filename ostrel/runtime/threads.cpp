#include "ostrel/runtime/threads.h"

#include <signal.h>

namespace ostrel {

int start_thread_without_signals(pthread_t& thread, void* (*body)(void*), void* argument) {
  // A new thread inherits its creator's mask: block everything for the
  // creation, then put the caller's mask back (pthread_create cannot throw).
  sigset_t all, before;
  sigfillset(&all);
  const int masked = ::pthread_sigmask(SIG_SETMASK, &all, &before);
  if (masked != 0) return masked;
  const int failed = ::pthread_create(&thread, nullptr, body, argument);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return failed;
}

}  // namespace ostrel
