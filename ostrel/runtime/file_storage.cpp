#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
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

// Hands each byte of an encoded value to byte, in order; false (after some of
// them, perhaps) when the text is no encoded value.
template <typename Byte>
bool decode_bytes(std::string_view text, Byte&& byte) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code < 0x20 || code >= 0x7F) return false;
    if (text[i] != '\\') {
      byte(text[i]);
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      byte('\\');
      i += 1;
      continue;
    }
    if (i + 3 < text.size() && text[i + 1] == 'x') {
      const int hi = hex_digit(text[i + 2]), lo = hex_digit(text[i + 3]);
      if (hi < 0 || lo < 0) return false;
      byte(static_cast<char>(hi * 16 + lo));
      i += 3;
      continue;
    }
    return false;
  }
  return true;
}

void append_encoded_byte(std::string& out, char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto code = static_cast<unsigned char>(c);
  if (c == '\\') {
    out += "\\\\";
  } else if (code >= 0x20 && code < 0x7F) {
    out += c;
  } else {
    const char escaped[4] = {'\\', 'x', kHex[code >> 4], kHex[code & 15]};
    out.append(escaped, sizeof escaped);
  }
}

// "key=value\n" with the value encoded; the value given as it is, or as the
// file held it (decoded and encoded again, so the file comes out in one form).
void append_line(std::string& out, std::string_view key, std::string_view value) {
  out.append(key).append(1, '=');
  for (const char c : value) append_encoded_byte(out, c);
  out += '\n';
}
void append_recoded_line(std::string& out, std::string_view key, std::string_view encoded) {
  out.append(key).append(1, '=');
  decode_bytes(encoded, [&](char c) { append_encoded_byte(out, c); });
  out += '\n';
}

enum class StoreRead {
  kRead,        // text holds the whole file
  kMissing,     // nothing at the path
  kIgnored,     // not a regular file, or too large: read as nothing, replaced by the next write
  kUnreadable,  // there but cannot be opened: read as nothing and never replaced
};

std::string too_large() {
  return "larger than " + std::to_string(FileStorage::kMaxStoreFileBytes) + " bytes";
}

// The whole file, when it is a regular file no larger than the store allows,
// into text (whose room is kept). Opened without blocking and checked on the
// descriptor, so a FIFO or a device at the store's path is refused before
// anything is read from it. why says what was wrong for kIgnored and
// kUnreadable.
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
    why = too_large();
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
      why = too_large();
      result = StoreRead::kIgnored;
    }
    text.resize(result == StoreRead::kRead ? done : 0);
  }
  system.close(fd);
  return result;
}

// Calls line(key, encoded value) for each line of a store file's text that
// parses, in order. A last line without its newline was cut short: it is
// ignored like any damage.
template <typename Line>
void for_each_store_line(std::string_view text, Line&& line) {
  size_t begin = 0;
  for (size_t end = text.find('\n'); end != std::string_view::npos;
       begin = end + 1, end = text.find('\n', begin)) {
    size_t stop = end;
    if (stop > begin && text[stop - 1] == '\r') --stop;  // written on another system
    const std::string_view whole = text.substr(begin, stop - begin);
    const size_t equals = whole.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = whole.substr(0, equals), encoded = whole.substr(equals + 1);
    if (!valid_storage_key(key) || !decode_bytes(encoded, [](char) {})) continue;
    line(key, encoded);
  }
}

}  // namespace

bool valid_storage_namespace(std::string_view ns) {
  if (ns.empty() || ns.size() > 64 || ns[0] == '.') return false;
  for (const char c : ns) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool valid_storage_key(std::string_view key) {
  if (key.empty() || key.size() > 256 || key[0] == '#') return false;
  for (const char c : key) {
    if (c <= ' ' || c > '~' || c == '=') return false;
  }
  return true;
}

std::string encode_storage_value(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) append_encoded_byte(out, c);
  return out;
}

bool decode_storage_value(std::string_view text, std::string& value) {
  value.clear();
  return decode_bytes(text, [&](char c) { value += c; });
}

bool make_folders(const std::string& dir, StoreSystem& system) {
  if (dir.empty()) return false;
  struct stat info;
  if (system.stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;  // the usual case
  // Every prefix that ends before a '/' is a folder on the way; the last one is dir itself.
  for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
    const std::string prefix = dir.substr(0, end);
    if (system.mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  return system.stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FileStorage::file_for(std::string_view ns) const {
  std::string path = dir_;
  path.append("/").append(ns).append(".store");
  return path;
}

struct FileStorage::Writer {
  std::mutex mutex;
  std::condition_variable wake;  // a write was queued, or the thread must stop
  std::condition_variable done;  // a write finished
  // Namespaces to write, first to last through next_queued.
  Namespace* first = nullptr;
  Namespace* last = nullptr;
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
    if (space.pending == 0) continue;
    std::fprintf(stderr, "ostrel: the latest saves to %s could not be written and are lost\n",
                 space.path.c_str());
  }
}

// At the first use, which is the game's start-up: the writer is there before
// the first frame's flush, which then makes nothing.
void FileStorage::start() {
  if (started_) return;
  started_ = true;
  remove_stale_store_temporaries(dir_);
  start_writer();
}

FileStorage::Namespace& FileStorage::space_of(std::string_view ns) {
  const auto cached = spaces_.find(ns);
  if (cached != spaces_.end()) return cached->second;
  Namespace& space = spaces_.try_emplace(std::string(ns)).first->second;
  space.path = file_for(ns);
  space.lock_path = space.path + ".lock";
  space.temp.reserve(space.path.size() + 32);
  std::string why;
  switch (read_store_file(system_, space.path, space.text, why)) {
    case StoreRead::kRead:
      for_each_store_line(space.text, [&](std::string_view key, std::string_view encoded) {
        Entry& entry = entry_of(space, key);
        entry.has_value = decode_storage_value(encoded, entry.value);
      });
      break;
    case StoreRead::kMissing:
      break;
    case StoreRead::kIgnored:
      std::fprintf(stderr, "ostrel: ignoring %s: %s\n", space.path.c_str(), why.c_str());
      break;
    case StoreRead::kUnreadable:
      std::fprintf(stderr,
                   "ostrel: cannot read %s (%s): playing without its values, and no save replaces it\n",
                   space.path.c_str(), why.c_str());
      break;
  }
  // Room for the writer to read and write this namespace's file as it is now and then some.
  const size_t room = 2 * space.text.size() + 4096;
  space.text.reserve(room);
  space.data.reserve(room);
  space.lines.reserve(2 * space.entries.size() + 32);
  return space;
}

FileStorage::Entry& FileStorage::entry_of(Namespace& space, std::string_view key) {
  const auto found = space.entries.find(key);
  if (found != space.entries.end()) return found->second;
  Entry& entry = space.entries.try_emplace(std::string(key)).first->second;
  if (!space.in_flight) {
    // Room for a snapshot of every key, and for the writer to find each in the file twice.
    space.snapshot.reserve(space.entries.size());
    if (space.lines.capacity() < 2 * space.entries.size()) space.lines.reserve(4 * space.entries.size());
  }
  return entry;
}

const std::string* FileStorage::find(std::string_view ns, std::string_view key) {
  if (!valid_storage_namespace(ns) || !valid_storage_key(key)) return nullptr;
  start();
  const Entries& entries = space_of(ns).entries;
  const auto found = entries.find(key);
  return found == entries.end() || !found->second.has_value ? nullptr : &found->second.value;
}

bool FileStorage::save(std::string_view ns, std::string_view key, std::string_view value) {
  if (!valid_storage_namespace(ns) || !valid_storage_key(key)) return false;
  start();
  Namespace& space = space_of(ns);
  Entry& entry = entry_of(space, key);
  if (entry.has_value && entry.value == value) return true;  // nothing to write
  // The game saving back the default it went on with changes nothing of ours:
  // another process's value for the key, if any, stays.
  const bool seen = !entry.has_value && entry.has_fallback && entry.fallback == value;
  entry.value.assign(value);
  entry.has_value = true;
  if (seen) return true;
  if (entry.changed == 0) ++space.pending;
  entry.changed = ++space.changes;
  return true;
}

void FileStorage::loaded_fallback(std::string_view ns, std::string_view key, std::string_view fallback) {
  if (!valid_storage_namespace(ns) || !valid_storage_key(key)) return;
  start();
  Entry& entry = entry_of(space_of(ns), key);
  if (entry.has_value) return;
  entry.fallback.assign(fallback);
  entry.has_fallback = true;
}

void FileStorage::reserve(std::string_view ns, std::string_view key, size_t bytes) {
  if (!valid_storage_namespace(ns) || !valid_storage_key(key)) return;
  start();
  Namespace& space = space_of(ns);
  Entry& entry = entry_of(space, key);
  // No value longer than a store file can be read back anyway.
  bytes = std::min(bytes, static_cast<size_t>(kMaxStoreFileBytes));
  if (bytes <= entry.value.capacity()) return;  // made room for already
  entry.value.reserve(bytes);
  if (space.in_flight) return;  // the writer is using the rest
  entry.sent.reserve(bytes);
  space.text.reserve(space.text.capacity() + bytes);
  space.data.reserve(space.data.capacity() + bytes);
}

bool FileStorage::pending() const {
  for (const auto& entry : spaces_) {
    if (entry.second.pending != 0) return true;
  }
  return false;
}

bool FileStorage::failing() const {
  for (const auto& entry : spaces_) {
    if (entry.second.failures > 0) return true;
  }
  return false;
}

void FileStorage::take_snapshot(Namespace& space) {
  space.snapshot.clear();
  for (auto& item : space.entries) {
    Entry& entry = item.second;
    if (!entry.has_value) continue;
    entry.sent = entry.value;
    entry.sent_changed = entry.changed != 0;
    space.snapshot.push_back(&item);
  }
  space.snapshot_changes = space.changes;
}

void FileStorage::settle(Namespace& space) {
  space.in_flight = false;
  if (space.ok) {
    space.failures = 0;
    space.retry_at_ns = 0;
    // What changed after the snapshot still waits.
    for (auto& item : space.entries) {
      Entry& entry = item.second;
      if (entry.changed == 0 || entry.changed > space.snapshot_changes) continue;
      entry.changed = 0;
      --space.pending;
    }
    return;
  }
  if (space.failures == 0) {
    std::fprintf(stderr, "ostrel: cannot save %s (%s); keeping the changes and trying again until it lands\n",
                 space.path.c_str(), space.why.c_str());
  }
  // From one frame to a second: a folder that stays unwritable costs a few calls a second.
  const int64_t wait = kFirstRetryNs << space.failures;
  space.retry_at_ns = system_.now_ns() + (wait < kLongestRetryNs ? wait : kLongestRetryNs);
  if (kFirstRetryNs << space.failures < kLongestRetryNs) ++space.failures;
}

void FileStorage::collect_finished() {
  if (writer_ == nullptr) return;
  for (auto& [ns, space] : spaces_) {
    if (!space.in_flight) continue;
    {
      const std::lock_guard<std::mutex> lock(writer_->mutex);
      if (space.state != WriteState::kDone) continue;
      space.state = WriteState::kIdle;
    }
    settle(space);
  }
}

// A forked child has no writer thread (it stayed in the parent, perhaps holding
// the lock): forget it, leaked on purpose, and write from scratch if asked.
void FileStorage::adopt_after_fork() {
  if (writer_ == nullptr || writer_->owner == ::getpid()) return;
  static_cast<void>(writer_.release());
  for (auto& entry : spaces_) {
    entry.second.in_flight = false;
    entry.second.state = WriteState::kIdle;
    entry.second.next_queued = nullptr;
  }
}

void* FileStorage::write_loop(void* store) {
  FileStorage& self = *static_cast<FileStorage*>(store);
  Writer& writer = *self.writer_;
  std::unique_lock<std::mutex> lock(writer.mutex);
  for (;;) {
    writer.wake.wait(lock, [&] { return writer.stop || writer.first != nullptr; });
    Namespace* space = writer.first;
    if (space == nullptr) return nullptr;
    writer.first = space->next_queued;
    if (writer.first == nullptr) writer.last = nullptr;
    space->next_queued = nullptr;
    lock.unlock();
    space->ok = self.write_file(*space);
    lock.lock();
    space->state = WriteState::kDone;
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
  bool queued = false;
  for (auto& [ns, space] : spaces_) {
    // A write under way takes its changes with the next one; a failing one waits its turn.
    if (space.pending == 0 || space.in_flight || now < space.retry_at_ns) continue;
    take_snapshot(space);
    space.in_flight = true;
    const std::lock_guard<std::mutex> lock(writer_->mutex);
    space.state = WriteState::kQueued;
    (writer_->last != nullptr ? writer_->last->next_queued : writer_->first) = &space;
    writer_->last = &space;
    queued = true;
  }
  if (queued) writer_->wake.notify_one();
  return !failing();
}

void FileStorage::wait() {
  adopt_after_fork();
  if (writer_ != nullptr) {
    std::unique_lock<std::mutex> lock(writer_->mutex);
    writer_->done.wait(lock, [&] {
      for (const auto& entry : spaces_) {
        if (entry.second.in_flight && entry.second.state != WriteState::kDone) return false;
      }
      return true;
    });
  }
  collect_finished();
}

bool FileStorage::finish() {
  wait();
  for (auto& [ns, space] : spaces_) {
    if (space.pending == 0) continue;
    take_snapshot(space);
    space.ok = write_file(space);
    settle(space);
  }
  return !pending();
}

int FileStorage::lock_namespace(const std::string& name, std::string& why) const {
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
// Both sides go by key, so the result is one pass over the two.
bool FileStorage::write_file(Namespace& space) const {
  space.why.clear();
  if (!make_folders(dir_, system_)) {
    space.why = "cannot create the folder " + dir_;
    return false;
  }
  const int lock = lock_namespace(space.lock_path, space.why);
  if (lock < 0) return false;
  std::string read_why;
  const StoreRead read = read_store_file(system_, space.path, space.text, read_why);
  if (read == StoreRead::kUnreadable) {
    space.why = "cannot read it: " + read_why;
    system_.close(lock);
    return false;
  }
  std::vector<Line>& lines = space.lines;
  lines.clear();
  for_each_store_line(space.text, [&](std::string_view key, std::string_view encoded) {
    lines.push_back(Line{key, encoded, lines.size()});
  });
  // By key; of a key written twice, the last line counts, as when the file is read.
  std::sort(lines.begin(), lines.end(),
            [](const Line& a, const Line& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });
  const auto& ours = space.snapshot;
  std::string& data = space.data;
  data.clear();
  size_t i = 0, j = 0;
  while (i < ours.size() || j < lines.size()) {
    while (j + 1 < lines.size() && lines[j + 1].key == lines[j].key) ++j;
    const int order = i == ours.size() ? 1 : j == lines.size() ? -1 : ours[i]->first.compare(lines[j].key);
    if (order > 0 || (order == 0 && !ours[i]->second.sent_changed)) {
      append_recoded_line(data, lines[j].key, lines[j].encoded);
    } else {
      append_line(data, ours[i]->first, ours[i]->second.sent);
    }
    if (order <= 0) ++i;
    if (order >= 0) ++j;
  }
  const bool ok = write_replacement(space);
  system_.close(lock);  // after the rename: the next process to lock reads this file
  return ok;
}

bool FileStorage::write_replacement(Namespace& space) const {
  // Named by the process, which a forked child changes.
  char pid[24];
  const auto digits = std::to_chars(pid, pid + sizeof pid, static_cast<long long>(::getpid()));
  std::string& temp = space.temp;
  temp.assign(space.path).append(".tmp.").append(pid, digits.ptr);
  const std::string& path = space.path;
  std::string& why = space.why;
  const int fd = system_.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    why = "cannot write " + temp + ": " + error_text(errno);
    return false;
  }
  // Held until the rename: a starting process removes only temporaries nobody holds.
  system_.flock(fd, LOCK_EX | LOCK_NB);
  if (!write_all(system_, fd, space.data) || system_.fsync(fd) != 0) {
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

// Deletes leftovers from processes that died in the middle of a write and returns how many went. A
// temporary whose lock is held belongs to a live writer and stays; a missing folder gives 0.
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
