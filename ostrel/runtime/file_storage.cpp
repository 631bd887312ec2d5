#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "ostrel/runtime/storage.h"
#include "ostrel/runtime/threads.h"

namespace ostrel {

int StoreSystem::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t StoreSystem::read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t StoreSystem::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int StoreSystem::fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
int StoreSystem::stat(const char* path, struct stat* info) { return ::stat(path, info); }
int StoreSystem::fsync(int fd) { return ::fsync(fd); }
int StoreSystem::flock(int fd, int operation) { return ::flock(fd, operation); }
int StoreSystem::rename(const char* from, const char* to) { return ::rename(from, to); }
int StoreSystem::unlink(const char* path) { return ::unlink(path); }
int StoreSystem::mkdir(const char* path, mode_t mode) { return ::mkdir(path, mode); }
int StoreSystem::close(int fd) { return ::close(fd); }
int64_t StoreSystem::now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

StoreSystem& posix_store_system() {
  static StoreSystem system;
  return system;
}

namespace {

// Another process writing the same namespace holds its lock for one write, a
// few milliseconds; one that holds it for seconds is stopped, and the write is
// tried again later instead of waiting for it.
constexpr int kLockTries = 2000;
constexpr auto kLockPause = std::chrono::milliseconds(1);

std::string error_text(int error) { return std::strerror(error); }

bool write_all(StoreSystem& system, int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = system.write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename itself lives in the folder: flush it too, or a crash may forget it.
void sync_folder(StoreSystem& system, const std::string& dir) {
  const int fd = system.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  system.fsync(fd);
  system.close(fd);
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class StoreRead {
  kRead,        // text holds the whole file
  kMissing,     // nothing at the path
  kIgnored,     // not a regular file, or too large: read as nothing, replaced by the next write
  kUnreadable,  // there but cannot be opened: read as nothing and never replaced
};

// The whole file, when it is a regular file no larger than the store allows.
// Opened without blocking and checked on the descriptor, so a FIFO or a device
// at the store's path is refused before anything is read from it. why says
// what was wrong for kIgnored and kUnreadable.
StoreRead read_store_file(StoreSystem& system, const std::string& path, std::string& text, std::string& why) {
  text.clear();
  const int fd = system.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) {
    // Not there, or a folder on the way is not there.
    if (errno == ENOENT || errno == ENOTDIR) return StoreRead::kMissing;
    why = error_text(errno);
    return StoreRead::kUnreadable;
  }
  StoreRead result = StoreRead::kRead;
  struct stat info;
  if (system.fstat(fd, &info) != 0) {
    why = error_text(errno);
    result = StoreRead::kUnreadable;
  } else if (!S_ISREG(info.st_mode)) {
    why = "not a regular file";
    result = StoreRead::kIgnored;
  } else if (info.st_size > FileStorage::kMaxStoreFileBytes) {
    why = "larger than " + std::to_string(FileStorage::kMaxStoreFileBytes) + " bytes";
    result = StoreRead::kIgnored;
  }
  if (result == StoreRead::kRead) {
    // One byte more than its size, so a file that grew past the limit meanwhile is refused too.
    text.resize(static_cast<size_t>(info.st_size) + 1);
    size_t done = 0;
    for (;;) {
      if (done == text.size()) break;
      const ssize_t n = system.read(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = error_text(errno);
        result = StoreRead::kUnreadable;
        break;
      }
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    if (result == StoreRead::kRead && done > static_cast<size_t>(FileStorage::kMaxStoreFileBytes)) {
      why = "larger than " + std::to_string(FileStorage::kMaxStoreFileBytes) + " bytes";
      result = StoreRead::kIgnored;
    }
    text.resize(result == StoreRead::kRead ? done : 0);
  }
  system.close(fd);
  return result;
}

// The values of a store file's text. A last line without its newline was cut
// short: it is ignored like any damage.
void parse_store_text(const std::string& text, std::map<std::string, std::string>& values) {
  size_t begin = 0;
  for (size_t end = text.find('\n'); end != std::string::npos;
       begin = end + 1, end = text.find('\n', begin)) {
    size_t stop = end;
    if (stop > begin && text[stop - 1] == '\r') --stop;  // written on another system
    const std::string line = text.substr(begin, stop - begin);
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    std::string value;
    if (!valid_storage_key(key) || !decode_storage_value(line.substr(equals + 1), value)) continue;
    values[key] = value;
  }
}

}  // namespace

bool valid_storage_namespace(const std::string& ns) {
  if (ns.empty() || ns.size() > 64 || ns[0] == '.') return false;
  for (const char c : ns) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool valid_storage_key(const std::string& key) {
  if (key.empty() || key.size() > 256 || key[0] == '#') return false;
  for (const char c : key) {
    if (c <= ' ' || c > '~' || c == '=') return false;
  }
  return true;
}

std::string encode_storage_value(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}

bool decode_storage_value(const std::string& text, std::string& value) {
  value.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte >= 0x7F) return false;
    if (text[i] != '\\') {
      value += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      value += '\\';
      i += 1;
      continue;
    }
    if (i + 3 < text.size() && text[i + 1] == 'x') {
      const int hi = hex_digit(text[i + 2]), lo = hex_digit(text[i + 3]);
      if (hi < 0 || lo < 0) return false;
      value += static_cast<char>(hi * 16 + lo);
      i += 3;
      continue;
    }
    return false;
  }
  return true;
}

bool make_folders(const std::string& dir, StoreSystem& system) {
  if (dir.empty()) return false;
  // Every prefix that ends before a '/' is a folder on the way; the last one is dir itself.
  for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
    const std::string prefix = dir.substr(0, end);
    if (system.mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat info;
  return system.stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FileStorage::file_for(const std::string& ns) const { return dir_ + "/" + ns + ".store"; }

struct FileStorage::Writer {
  std::mutex mutex;
  std::condition_variable wake;  // a write was queued, or the thread must stop
  std::condition_variable done;  // a write finished
  std::deque<Write> queued;
  std::vector<Write> finished;
  bool stop = false;
  pid_t owner = 0;  // the process whose thread this is
  pthread_t thread{};
};

FileStorage::FileStorage(std::string dir, StoreSystem& system) : dir_(std::move(dir)), system_(system) {}

FileStorage::~FileStorage() {
  adopt_after_fork();
  if (pending()) finish();
  if (writer_ != nullptr) {
    {
      const std::lock_guard<std::mutex> lock(writer_->mutex);
      writer_->stop = true;
    }
    writer_->wake.notify_all();
    ::pthread_join(writer_->thread, nullptr);
  }
  for (const auto& [ns, space] : spaces_) {
    if (space.changed.empty()) continue;
    std::fprintf(stderr, "ostrel: the latest saves to %s could not be written and are lost\n",
                 file_for(ns).c_str());
  }
}

void FileStorage::start() {
  if (started_) return;
  started_ = true;
  remove_stale_store_temporaries(dir_);
}

FileStorage::Namespace& FileStorage::space_of(const std::string& ns) {
  const auto cached = spaces_.find(ns);
  if (cached != spaces_.end()) return cached->second;
  Namespace& space = spaces_[ns];
  const std::string path = file_for(ns);
  std::string text, why;
  switch (read_store_file(system_, path, text, why)) {
    case StoreRead::kRead:
      parse_store_text(text, space.values);
      break;
    case StoreRead::kMissing:
      break;
    case StoreRead::kIgnored:
      std::fprintf(stderr, "ostrel: ignoring %s: %s\n", path.c_str(), why.c_str());
      break;
    case StoreRead::kUnreadable:
      std::fprintf(stderr,
                   "ostrel: cannot read %s (%s): playing without its values, and no save replaces it\n",
                   path.c_str(), why.c_str());
      break;
  }
  return space;
}

bool FileStorage::load(const std::string& ns, const std::string& key, std::string& value) {
  if (!valid_storage_namespace(ns) || !valid_storage_key(key)) return false;
  start();
  const Values& values = space_of(ns).values;
  const auto found = values.find(key);
  if (found == values.end()) return false;
  value = found->second;
  return true;
}

bool FileStorage::save(const std::string& ns, const std::string& key, const std::string& value) {
  if (!valid_storage_namespace(ns) || !valid_storage_key(key)) return false;
  start();
  Namespace& space = space_of(ns);
  const auto found = space.values.find(key);
  if (found != space.values.end() && found->second == value) return true;  // nothing to write
  const auto fallback = space.fallbacks.find(key);
  const bool seen =
      found == space.values.end() && fallback != space.fallbacks.end() && fallback->second == value;
  space.values[key] = value;
  // The game saving back the default it went on with changes nothing of ours:
  // another process's value for the key, if any, stays.
  if (!seen) space.changed[key] = ++space.changes;
  return true;
}

void FileStorage::loaded_fallback(const std::string& ns, const std::string& key,
                                  const std::string& fallback) {
  if (!valid_storage_namespace(ns) || !valid_storage_key(key)) return;
  start();
  Namespace& space = space_of(ns);
  if (space.values.count(key) == 0) space.fallbacks[key] = fallback;
}

bool FileStorage::pending() const {
  for (const auto& entry : spaces_) {
    if (!entry.second.changed.empty()) return true;
  }
  return false;
}

bool FileStorage::failing() const {
  for (const auto& entry : spaces_) {
    if (entry.second.failures > 0) return true;
  }
  return false;
}

FileStorage::Write FileStorage::snapshot(const std::string& ns) {
  const Namespace& space = spaces_[ns];
  Write write;
  write.ns = ns;
  write.values = space.values;
  for (const auto& entry : space.changed) write.keys.insert(entry.first);
  write.changes = space.changes;
  return write;
}

void FileStorage::settle(const Write& write) {
  Namespace& space = spaces_[write.ns];
  space.in_flight = false;
  if (write.ok) {
    space.failures = 0;
    space.retry_at_ns = 0;
    // What changed after the snapshot still waits.
    for (auto it = space.changed.begin(); it != space.changed.end();) {
      it = it->second <= write.changes ? space.changed.erase(it) : std::next(it);
    }
    return;
  }
  if (space.failures == 0) {
    std::fprintf(stderr, "ostrel: cannot save %s (%s); keeping the changes and trying again until it lands\n",
                 file_for(write.ns).c_str(), write.why.c_str());
  }
  // From one frame to a second: a folder that stays unwritable costs a few calls a second.
  const int64_t wait = kFirstRetryNs << space.failures;
  space.retry_at_ns = system_.now_ns() + (wait < kLongestRetryNs ? wait : kLongestRetryNs);
  if (kFirstRetryNs << space.failures < kLongestRetryNs) ++space.failures;
}

void FileStorage::collect_finished() {
  if (writer_ == nullptr) return;
  std::vector<Write> finished;
  {
    const std::lock_guard<std::mutex> lock(writer_->mutex);
    finished.swap(writer_->finished);
  }
  for (const Write& write : finished) settle(write);
}

// A forked child has no writer thread (it stayed in the parent, perhaps holding
// the lock): forget it, leaked on purpose, and write from scratch if asked.
void FileStorage::adopt_after_fork() {
  if (writer_ == nullptr || writer_->owner == ::getpid()) return;
  static_cast<void>(writer_.release());
  for (auto& entry : spaces_) entry.second.in_flight = false;
}

void* FileStorage::write_loop(void* store) {
  FileStorage& self = *static_cast<FileStorage*>(store);
  Writer& writer = *self.writer_;
  std::unique_lock<std::mutex> lock(writer.mutex);
  for (;;) {
    writer.wake.wait(lock, [&] { return writer.stop || !writer.queued.empty(); });
    if (writer.queued.empty()) return nullptr;
    Write write = std::move(writer.queued.front());
    writer.queued.pop_front();
    lock.unlock();
    write.ok = self.write_file(write, write.why);
    lock.lock();
    writer.finished.push_back(std::move(write));
    writer.done.notify_all();
  }
}

bool FileStorage::start_writer() {
  writer_ = std::make_unique<Writer>();
  writer_->owner = ::getpid();
  if (start_thread_without_signals(writer_->thread, &FileStorage::write_loop, this) != 0) writer_.reset();
  return writer_ != nullptr;
}

bool FileStorage::flush() {
  adopt_after_fork();
  collect_finished();
  if (!pending()) return !failing();
  if (writer_ == nullptr && !start_writer()) return finish();  // no thread: write here
  const int64_t now = system_.now_ns();
  for (auto& [ns, space] : spaces_) {
    // A write under way takes its changes with the next one; a failing one waits its turn.
    if (space.changed.empty() || space.in_flight || now < space.retry_at_ns) continue;
    Write write = snapshot(ns);
    space.in_flight = true;
    {
      const std::lock_guard<std::mutex> lock(writer_->mutex);
      writer_->queued.push_back(std::move(write));
    }
    writer_->wake.notify_one();
  }
  return !failing();
}

void FileStorage::wait() {
  adopt_after_fork();
  if (writer_ != nullptr) {
    size_t in_flight = 0;
    for (const auto& entry : spaces_) in_flight += entry.second.in_flight ? 1 : 0;
    std::unique_lock<std::mutex> lock(writer_->mutex);
    writer_->done.wait(lock, [&] { return writer_->finished.size() >= in_flight; });
  }
  collect_finished();
}

bool FileStorage::finish() {
  wait();
  for (auto& [ns, space] : spaces_) {
    if (space.changed.empty()) continue;
    Write write = snapshot(ns);
    write.ok = write_file(write, write.why);
    settle(write);
  }
  return !pending();
}

int FileStorage::lock_namespace(const std::string& path, std::string& why) const {
  const std::string name = path + ".lock";
  const int fd = system_.open(name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = "cannot open " + name + ": " + error_text(errno);
    return -1;
  }
  for (int tries = 1;; ++tries) {
    if (system_.flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    const int error = errno;
    if ((error != EWOULDBLOCK && error != EINTR) || tries == kLockTries) {
      why = error == EWOULDBLOCK ? "another process holds " + name
                                 : "cannot lock " + name + ": " + error_text(error);
      system_.close(fd);
      return -1;
    }
    std::this_thread::sleep_for(kLockPause);
  }
}

// Under the namespace's lock: the file as it is now, with this store's changed
// keys put in. A key this store did not change keeps the file's value, so what
// another process saved meanwhile stays; a key the file lacks keeps this
// store's, so a file removed or damaged meanwhile gets back what was read.
bool FileStorage::write_file(const Write& write, std::string& why) const {
  if (!make_folders(dir_, system_)) {
    why = "cannot create the folder " + dir_;
    return false;
  }
  const std::string path = file_for(write.ns);
  const int lock = lock_namespace(path, why);
  if (lock < 0) return false;
  std::string text, read_why;
  Values merged = write.values;
  const StoreRead read = read_store_file(system_, path, text, read_why);
  if (read == StoreRead::kUnreadable) {
    why = "cannot read it: " + read_why;
    system_.close(lock);
    return false;
  }
  if (read == StoreRead::kRead) {
    Values current;
    parse_store_text(text, current);
    for (auto& [key, value] : current) {
      if (write.keys.count(key) == 0) merged[key] = std::move(value);
    }
  }
  std::string data;
  for (const auto& [key, value] : merged) data += key + "=" + encode_storage_value(value) + "\n";
  const bool ok = write_replacement(path, data, why);
  system_.close(lock);  // after the rename: the next process to lock reads this file
  return ok;
}

bool FileStorage::write_replacement(const std::string& path, const std::string& data,
                                    std::string& why) const {
  const std::string temp = path + ".tmp." + std::to_string(::getpid());
  const int fd = system_.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    why = "cannot write " + temp + ": " + error_text(errno);
    return false;
  }
  // Held until the rename: a starting process removes only temporaries nobody holds.
  system_.flock(fd, LOCK_EX | LOCK_NB);
  if (!write_all(system_, fd, data) || system_.fsync(fd) != 0) {
    why = "cannot write " + temp + ": " + error_text(errno);
    system_.unlink(temp.c_str());
    system_.close(fd);
    return false;
  }
  if (before_rename_) before_rename_(temp);
  if (system_.rename(temp.c_str(), path.c_str()) != 0) {
    why = "cannot replace " + path + ": " + error_text(errno);
    system_.unlink(temp.c_str());
    system_.close(fd);
    return false;
  }
  system_.close(fd);
  sync_folder(system_, dir_);
  return true;
}

int32_t remove_stale_store_temporaries(const std::string& dir) {
  DIR* folder = ::opendir(dir.c_str());
  if (folder == nullptr) return 0;
  int32_t removed = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name.find(".store.tmp.") == std::string::npos) continue;
    const std::string path = dir + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held, named;
    // Locked by nobody: its writer died between writing and renaming. Check that
    // the name still means the file we locked before removing it.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev &&
        ::unlink(path.c_str()) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  ::closedir(folder);
  return removed;
}

}  // namespace ostrel
