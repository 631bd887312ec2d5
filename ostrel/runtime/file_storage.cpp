/*
 * Keeps small key and value stores, one text file per namespace, cached in memory and written by a
 * background thread. load and save work on the cache; save only marks the namespace as pending.
 * flush hands a snapshot of each pending namespace to the writer and collects earlier results,
 * while finish waits for the writer and then writes the rest itself. The cache, versions and
 * pending sets belong to the calling thread; only Writer's queues and stop flag are shared, under
 * its mutex. Files are replaced by renaming a finished temporary, so a reader finds either the old
 * or the new contents.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "ostrel/runtime/storage.h"

namespace ostrel {

namespace {

// write may take only part of the data or be interrupted by a signal, so the loop continues from
// the bytes already accepted.
bool write_all(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename itself lives in the folder: flush it too, or a crash may forget it.
void sync_folder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The whole file, when it is a regular file no larger than the store allows.
// Opened without blocking and checked on the descriptor, so a FIFO or a device
// at the store's path is refused before anything is read from it.
bool read_store_file(const std::string& path, std::string& text) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0;
  if (ok && !S_ISREG(info.st_mode)) {
    std::fprintf(stderr, "ostrel: ignoring %s: not a regular file\n", path.c_str());
    ok = false;
  } else if (ok && info.st_size > FileStorage::kMaxStoreFileBytes) {
    std::fprintf(stderr, "ostrel: ignoring %s: larger than %lld bytes\n", path.c_str(),
                 static_cast<long long>(FileStorage::kMaxStoreFileBytes));
    ok = false;
  }
  if (ok) {
    // One byte more than its size, so a file that grew past the limit meanwhile is refused too.
    text.resize(static_cast<size_t>(info.st_size) + 1);
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // A read of 0 is the end of the file and the normal way out: a 10-byte file gets an 11-byte
      // buffer, reads 10, then 0, and is cut back to 10.
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      done += static_cast<size_t>(n);
    }
    ok = ok && done <= static_cast<size_t>(FileStorage::kMaxStoreFileBytes);
    text.resize(ok ? done : 0);
  }
  ::close(fd);
  return ok;
}

}  // namespace

// The name becomes part of a file name in file_for, so a slash is refused, and so is a leading
// dot, which covers "." and "..".
bool valid_storage_namespace(const std::string& ns) {
  if (ns.empty() || ns.size() > 64 || ns[0] == '.') return false;
  for (const char c : ns) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// Keys are written unescaped, so they may not hold '=', spaces, control characters or non-ASCII
// bytes. With '#' barred at the front, a line starting with it is skipped on loading.
bool valid_storage_key(const std::string& key) {
  if (key.empty() || key.size() > 256 || key[0] == '#') return false;
  for (const char c : key) {
    if (c <= ' ' || c > '~' || c == '=') return false;
  }
  return true;
}

// Keeps each value on one line of printable ASCII: a newline becomes \x0A and a backslash is
// doubled. decode_storage_value must stay its exact inverse.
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
      // For \x0A the digits are 0 and 10, giving byte 10; skipping 3 more characters moves past
      // the whole escape.
      value += static_cast<char>(hi * 16 + lo);
      i += 3;
      continue;
    }
    return false;
  }
  return true;
}

// For /a/b this makes /a and then /a/b; the search starts at 1 to pass over the root slash. EEXIST
// is also what mkdir reports for a plain file of that name, hence the final check that dir is a
// folder.
bool make_folders(const std::string& dir) {
  if (dir.empty()) return false;
  // Every prefix that ends before a '/' is a folder on the way; the last one is dir itself.
  for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
    const std::string prefix = dir.substr(0, end);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat info;
  return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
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

FileStorage::FileStorage(std::string dir) : dir_(std::move(dir)) {}

FileStorage::~FileStorage() {
  adopt_after_fork();
  // finish gives unsaved changes a last synchronous try before the thread is stopped; what is
  // still pending afterwards is reported below as lost.
  if (!pending_.empty() || !in_flight_.empty()) finish();
  if (writer_ != nullptr) {
    {
      const std::lock_guard<std::mutex> lock(writer_->mutex);
      writer_->stop = true;
    }
    writer_->wake.notify_all();
    ::pthread_join(writer_->thread, nullptr);
  }
  for (const std::string& ns : pending_) {
    std::fprintf(stderr, "ostrel: the latest saves to %s could not be written and are lost\n",
                 file_for(ns).c_str());
  }
}

void FileStorage::start() {
  if (started_) return;
  started_ = true;
  remove_stale_store_temporaries(dir_);
}

FileStorage::Values& FileStorage::values_of(const std::string& ns) {
  const auto cached = cache_.find(ns);
  if (cached != cache_.end()) return cached->second;
  // The entry exists before the file is read, so a missing or refused file counts as an empty
  // store and is not read again by this object.
  Values& values = cache_[ns];
  std::string text;
  if (!read_store_file(file_for(ns), text)) return values;
  size_t begin = 0;
  // A last line without its newline was cut short: ignore it like any damage.
  for (size_t end = text.find('\n'); end != std::string::npos;
       begin = end + 1, end = text.find('\n', begin)) {
    size_t stop = end;
    if (stop > begin && text[stop - 1] == '\r') --stop;  // written on another system
    const std::string line = text.substr(begin, stop - begin);
    // Only the first '=' separates, so a=b=c is key a with value b=c. If a key appears twice, the
    // later line wins.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    std::string value;
    if (!valid_storage_key(key) || !decode_storage_value(line.substr(equals + 1), value)) continue;
    values[key] = value;
  }
  return values;
}

bool FileStorage::load(const std::string& ns, const std::string& key, std::string& value) {
  if (!valid_storage_namespace(ns) || !valid_storage_key(key)) return false;
  start();
  const Values& values = values_of(ns);
  const auto found = values.find(key);
  if (found == values.end()) return false;
  value = found->second;
  return true;
}

// True means the change is in the cache and pending, not that it is on disk; flush or finish does
// the writing. The version rises with each change so settle can tell whether a finished write is
// still current.
bool FileStorage::save(const std::string& ns, const std::string& key, const std::string& value) {
  if (!valid_storage_namespace(ns) || !valid_storage_key(key)) return false;
  start();
  Values& values = values_of(ns);
  const auto found = values.find(key);
  if (found != values.end() && found->second == value) return true;  // nothing to write
  values[key] = value;
  ++version_[ns];
  pending_.insert(ns);
  return true;
}

FileStorage::Write FileStorage::snapshot(const std::string& ns) {
  Write write;
  write.ns = ns;
  write.version = version_[ns];
  for (const auto& [key, value] : cache_[ns]) write.data += key + "=" + encode_storage_value(value) + "\n";
  return write;
}

// A write clears pending only if nothing changed since its snapshot. If version 3 was being
// written when a save made version 4, the namespace stays pending and the next flush sends 4. A
// failed write also stays pending, and its message appears once until a write succeeds.
void FileStorage::settle(const Write& write) {
  in_flight_.erase(write.ns);
  if (write.ok) {
    failing_.erase(write.ns);
    if (version_[write.ns] == write.version) pending_.erase(write.ns);  // else newer changes still wait
    return;
  }
  if (failing_.insert(write.ns).second) {
    std::fprintf(stderr, "ostrel: cannot save %s (%s); keeping the changes and trying again every frame\n",
                 file_for(write.ns).c_str(), write.why.c_str());
  }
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
  // These namespaces are still in pending_, as only settle removes them, so the child can write
  // them itself. Left marked as in flight, they would be skipped by every flush.
  in_flight_.clear();
}

void* FileStorage::write_loop(void* store) {
  FileStorage& self = *static_cast<FileStorage*>(store);
  Writer& writer = *self.writer_;
  std::unique_lock<std::mutex> lock(writer.mutex);
  for (;;) {
    writer.wake.wait(lock, [&] { return writer.stop || !writer.queued.empty(); });
    // Checked on the queue rather than on stop, so writes already queued are finished before the
    // thread ends.
    if (writer.queued.empty()) return nullptr;
    Write write = std::move(writer.queued.front());
    writer.queued.pop_front();
    // The lock is released during the slow disk work, so flush can queue and collect without
    // waiting for it.
    lock.unlock();
    write.ok = self.write_file(write.ns, write.data, write.why);
    lock.lock();
    writer.finished.push_back(std::move(write));
    writer.done.notify_all();
  }
}

bool FileStorage::start_writer() {
  writer_ = std::make_unique<Writer>();
  writer_->owner = ::getpid();
  // The writer takes no signals: they stay with the game's thread.
  sigset_t all, previous;
  // A new thread inherits its creator's signal mask, so everything is blocked just around
  // pthread_create and the old mask is restored right after.
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  const int failed = ::pthread_create(&writer_->thread, nullptr, &FileStorage::write_loop, this);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (failed != 0) writer_.reset();
  return writer_ != nullptr;
}

// Meant to be called repeatedly, as it does not wait for the writer. The result covers writes
// collected so far: false means some namespace's latest collected write failed, while one queued
// just now shows up in a later call.
bool FileStorage::flush() {
  adopt_after_fork();
  collect_finished();
  if (pending_.empty()) return failing_.empty();
  if (writer_ == nullptr && !start_writer()) return finish();  // no thread: write here
  for (const std::string& ns : pending_) {
    // At most one write per namespace may be under way, because the temporary's name depends only
    // on namespace and process, and two writes would share it.
    if (in_flight_.count(ns) != 0) continue;  // its changes go with the next write
    Write write = snapshot(ns);
    in_flight_.insert(ns);
    {
      const std::lock_guard<std::mutex> lock(writer_->mutex);
      writer_->queued.push_back(std::move(write));
    }
    writer_->wake.notify_one();
  }
  return failing_.empty();
}

bool FileStorage::finish() {
  adopt_after_fork();
  if (writer_ != nullptr) {
    std::unique_lock<std::mutex> lock(writer_->mutex);
    // Each namespace in flight yields exactly one finished entry, so equal sizes mean the writer
    // is idle. Only then may this thread call write_file itself.
    writer_->done.wait(lock, [&] { return writer_->finished.size() >= in_flight_.size(); });
  }
  collect_finished();
  // A copy, because settle erases from pending_ during the loop.
  const std::set<std::string> todo = pending_;
  for (const std::string& ns : todo) {
    Write write = snapshot(ns);
    write.ok = write_file(ns, write.data, write.why);
    settle(write);
  }
  return pending_.empty();
}

// Runs on either thread, so it works from its arguments and leaves the cache and the pending sets
// alone. The order matters: the data is flushed to disk before the rename, so the final name never
// refers to a half-written file. The reason is taken from errno before the cleanup calls can
// change it.
bool FileStorage::write_file(const std::string& ns, const std::string& data, std::string& why) const {
  if (!make_folders(dir_)) {
    why = "cannot create the folder " + dir_;
    return false;
  }
  const std::string path = file_for(ns);
  const std::string temp = path + ".tmp." + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    why = "cannot write " + temp + ": " + std::strerror(errno);
    return false;
  }
  // Held until the rename: a starting process removes only temporaries nobody holds.
  ::flock(fd, LOCK_EX | LOCK_NB);
  if (!write_all(fd, data) || ::fsync(fd) != 0) {
    why = "cannot write " + temp + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    ::close(fd);
    return false;
  }
  if (before_rename_) before_rename_(temp);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    why = "cannot replace " + path + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    ::close(fd);
    return false;
  }
  ::close(fd);
  sync_folder(dir_);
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
