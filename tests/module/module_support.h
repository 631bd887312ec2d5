// Helpers for the tests that load modules or run the executable.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace module_support {

namespace fs = std::filesystem;

inline std::string bin(const std::string& name) { return std::string(CORVELLAMONT_BIN_DIR) + "/" + name; }

inline std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder, removed with the object.
struct TempDir {
  TempDir() {
    char pattern[] = "/tmp/ostrel-module-test-XXXXXX";
    path = ::mkdtemp(pattern) != nullptr ? pattern : "/tmp";
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

// Puts a copy of `from` at `to` in one step (write beside it, then rename),
// dated `seconds_ahead` into the future so a watcher sees a change.
inline void replace_file(const fs::path& from, const fs::path& to, int seconds_ahead) {
  const fs::path beside = to.string() + ".incoming";
  fs::copy_file(from, beside, fs::copy_options::overwrite_existing);
  const auto when = fs::file_time_type::clock::now() + std::chrono::seconds(seconds_ahead);
  fs::last_write_time(beside, when);
  fs::rename(beside, to);
}

struct Process {
  pid_t pid = -1;
  fs::path out, err;
  int status = -1;  // exit status, or 128 + signal

  // Waits for the end; false when it outlives the timeout (it is then killed).
  bool wait(std::chrono::seconds timeout = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int raw = 0;
    while (::waitpid(pid, &raw, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &raw, 0);
        status = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return true;
  }
  std::string stdout_text() const { return read_text(out); }
  std::string stderr_text() const { return read_text(err); }
};

// Starts a program with extra environment entries ("NAME=value"), its output in `dir`.
inline Process start(const std::vector<std::string>& argv, const fs::path& dir,
                     const std::vector<std::string>& env = {}) {
  Process process;
  process.out = dir / "stdout.txt";
  process.err = dir / "stderr.txt";
  process.pid = ::fork();
  if (process.pid == 0) {
    if (!std::freopen(process.out.c_str(), "w", stdout) || !std::freopen(process.err.c_str(), "w", stderr)) {
      ::_exit(127);
    }
    for (const std::string& entry : env) ::putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  return process;
}

inline Process run(const std::vector<std::string>& argv, const fs::path& dir,
                   const std::vector<std::string>& env = {}) {
  Process process = start(argv, dir, env);
  process.wait();
  return process;
}

}  // namespace module_support
