#include "ostrel/runtime/threads.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

sigset_t current_mask() {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return mask;
}

void* record_mask(void* out) {
  *static_cast<sigset_t*>(out) = current_mask();
  return nullptr;
}

TEST(ThreadsWithoutSignals, TheThreadBlocksEverySignalAndTheCallersMaskStaysAsItWas) {
  sigset_t only_usr1, before;
  sigemptyset(&only_usr1);
  sigaddset(&only_usr1, SIGUSR1);
  ASSERT_EQ(pthread_sigmask(SIG_SETMASK, &only_usr1, &before), 0);

  sigset_t inside;
  sigemptyset(&inside);
  pthread_t thread;
  ASSERT_EQ(ostrel::start_thread_without_signals(thread, &record_mask, &inside), 0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGCHLD}) {
    EXPECT_EQ(sigismember(&inside, signal_number), 1) << signal_number;
  }
  const sigset_t after = current_mask();
  EXPECT_EQ(sigismember(&after, SIGUSR1), 1);
  EXPECT_EQ(sigismember(&after, SIGINT), 0);
  EXPECT_EQ(sigismember(&after, SIGTERM), 0);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// At the thread limit no thread starts, the answer says why and the caller
// keeps taking its signals. The limit binds only an unprivileged user, so a
// child process becomes one (nobody) when the test runs as root.
TEST(ThreadsWithoutSignals, AtTheThreadLimitItAnswersWhyAndTheCallerKeepsItsSignals) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(10);
    }
    const rlimit one{1, 1};  // the process itself: no thread more
    if (::setrlimit(RLIMIT_NPROC, &one) != 0) ::_exit(11);
    sigset_t inside;
    pthread_t thread;
    const int answer = ostrel::start_thread_without_signals(thread, &record_mask, &inside);
    if (answer == 0) ::_exit(12);
    if (answer != EAGAIN) ::_exit(13);
    const sigset_t after = current_mask();
    ::_exit(sigismember(&after, SIGINT) == 0 && sigismember(&after, SIGTERM) == 0 ? 0 : 14);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not become nobody, 11: no limit, 12: a thread started, "
                                       "13: another error, 14: the caller's mask changed";
}

}  // namespace
