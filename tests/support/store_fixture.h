// What the file store's tests share: a fresh store folder as the game sees it,
// files read and written whole, child processes with a bound, a line channel
// between processes, and a StoreSystem that records the store's calls, fails
// chosen ones and runs on a clock the test moves.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/storage.h"

namespace support {

inline const OstrelId kNs = ostrel_fnv1a("brevanth");
inline const OstrelId kTier = ostrel_fnv1a("unlocked_tier");
inline const OstrelId kVolume = ostrel_fnv1a("sfx_volume");
inline const OstrelId kLevel = ostrel_fnv1a("imported_level");
inline const OstrelId kMusic = ostrel_fnv1a("music_volume");

inline void register_names() {
  ostrel_jit_upsert_string_literal(kNs, "brevanth");
  ostrel_jit_upsert_string_literal(kTier, "unlocked_tier");
  ostrel_jit_upsert_string_literal(kVolume, "sfx_volume");
  ostrel_jit_upsert_string_literal(kLevel, "imported_level");
  ostrel_jit_upsert_string_literal(kMusic, "music_volume");
}

// The file storage in a fresh folder of its own, as the game sees it.
class FileStore : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ostrel-storage-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    restart();
  }
  void TearDown() override {
    ostrel::set_data_dir("");
    std::filesystem::remove_all(dir);
  }
  // What a new process sees: nothing registered, nothing cached.
  void restart() {
    ostrel::install_null_backend();
    ostrel::set_storage(nullptr);
    ostrel::set_data_dir(dir.string());
    register_names();
  }
  std::filesystem::path store() const { return dir / "brevanth.store"; }
  std::filesystem::path dir;
};

inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_text(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The exit status of a child started with fork, or -1 (it is then killed) when
// it has not ended within a generous bound or died of a signal.
inline int wait_for_exit(pid_t child) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs body in a child process and answers its exit status, as wait_for_exit.
inline int bounded(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  return wait_for_exit(child);
}

// One direction of lines between two processes; made before the fork.
class Channel {
 public:
  Channel() {
    if (::pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
  }
  ~Channel() {
    for (const int fd : ends_) {
      if (fd >= 0) ::close(fd);
    }
  }
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  void send(const std::string& word) const {
    const std::string line = word + "\n";
    if (::write(ends_[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) return;
  }
  // The next line, or "" when none comes within a generous bound.
  std::string receive() const {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{ends_[0], POLLIN, 0};
      if (::poll(&ready, 1, 100) <= 0) continue;
      char c = 0;
      if (::read(ends_[0], &c, 1) != 1) return "";
      if (c == '\n') return line;
      line += c;
    }
    return "";
  }

 private:
  int ends_[2];
};

// A StoreSystem that records every call the store makes, in order, as "call
// name" ("call name failed" when it answered an error). Names are relative to
// the folder given ("." is that folder itself; paths elsewhere stay whole) and
// a temporary file's process number is left out: "brevanth.store.tmp". Calls
// on a descriptor carry the name it was opened with.
class RecordedStoreSystem : public ostrel::StoreSystem {
 public:
  explicit RecordedStoreSystem(std::filesystem::path dir) : dir_(std::move(dir)) {}

  // The errno a call on a name is to fail with, or 0 to let it through.
  std::function<int(const std::string& call, const std::string& name)> fail;
  // Sees every record as it is made, on the thread that made the call.
  std::function<void(const std::string& record)> observe;
  // With driven_clock the store's clock is clock_ns, moved by the test.
  bool driven_clock = false;
  std::atomic<int64_t> clock_ns{0};

  std::vector<std::string> calls() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }
  int count(const std::string& record) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const std::string& call : calls_) n += call == record ? 1 : 0;
    return n;
  }
  void forget() {
    const std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
  }

  int open(const char* path, int flags, mode_t mode) override {
    const std::string name = name_of(path);
    int fd = -1;
    if (!injected("open", name)) fd = StoreSystem::open(path, flags, mode);
    if (fd >= 0) {
      const std::lock_guard<std::mutex> lock(mutex_);
      names_[fd] = name;
    }
    return finish("open " + name, fd);
  }
  ssize_t read(int fd, void* buffer, size_t size) override {
    const std::string name = name_of(fd);
    if (injected("read", name)) return finish("read " + name, -1);
    return finish("read " + name, StoreSystem::read(fd, buffer, size));
  }
  ssize_t write(int fd, const void* data, size_t size) override {
    const std::string name = name_of(fd);
    if (injected("write", name)) return finish("write " + name, -1);
    return finish("write " + name, StoreSystem::write(fd, data, size));
  }
  int fsync(int fd) override {
    const std::string name = name_of(fd);
    if (injected("fsync", name)) return finish("fsync " + name, -1);
    return finish("fsync " + name, StoreSystem::fsync(fd));
  }
  int flock(int fd, int operation) override {
    const std::string name = name_of(fd);
    if (injected("flock", name)) return finish("flock " + name, -1);
    return finish("flock " + name, StoreSystem::flock(fd, operation));
  }
  int rename(const char* from, const char* to) override {
    const std::string names = name_of(from) + " " + name_of(to);
    if (injected("rename", names)) return finish("rename " + names, -1);
    return finish("rename " + names, StoreSystem::rename(from, to));
  }
  int mkdir(const char* path, mode_t mode) override {
    const std::string name = name_of(path);
    if (injected("mkdir", name)) return finish("mkdir " + name, -1);
    return finish("mkdir " + name, StoreSystem::mkdir(path, mode));
  }
  int close(int fd) override {
    const std::string name = name_of(fd);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      names_.erase(fd);
    }
    return finish("close " + name, StoreSystem::close(fd));
  }
  int64_t now_ns() override { return driven_clock ? clock_ns.load() : StoreSystem::now_ns(); }

 private:
  bool injected(const std::string& call, const std::string& name) {
    const int error = fail ? fail(call, name) : 0;
    if (error != 0) errno = error;
    return error != 0;
  }
  template <typename Result>
  Result finish(const std::string& call, Result result) {
    const int error = errno;
    const std::string record = result < 0 ? call + " failed" : call;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      calls_.push_back(record);
    }
    if (observe) observe(record);
    errno = error;
    return result;
  }
  std::string name_of(const std::string& path) const {
    std::string name = path;
    const std::string folder = dir_.string();
    if (path == folder) {
      name = ".";
    } else if (path.compare(0, folder.size() + 1, folder + "/") == 0) {
      name = path.substr(folder.size() + 1);
    }
    const size_t temp = name.find(".tmp.");
    if (temp != std::string::npos) name.resize(temp + 4);
    return name;
  }
  std::string name_of(int fd) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = names_.find(fd);
    return found == names_.end() ? "fd?" : found->second;
  }

  const std::filesystem::path dir_;
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  std::map<int, std::string> names_;
};

}  // namespace support
