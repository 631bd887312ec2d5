// Every platform thread of ours starts here: it takes no signals, so SIGINT and
// SIGTERM stay with the game's thread, whose frame loop turns them into the
// quit request.
#pragma once

#include <pthread.h>

namespace ostrel {

// Starts body(argument) on a new thread with every signal blocked. The
// caller's own signal mask is as it was, whatever happens. Answers 0, or the
// error number of the failure (EAGAIN at the user's or the system's thread
// limit) and then no thread was started: the caller does the work itself.
int start_thread_without_signals(pthread_t& thread, void* (*body)(void*), void* argument);

}  // namespace ostrel
