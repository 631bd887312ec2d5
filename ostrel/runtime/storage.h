// Persistent storage behind ostrel_jit_storage_*: namespaces of text values by
// key. The runtime resolves ids to their registered texts before calling in.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

class Storage {
 public:
  virtual ~Storage() = default;
  // The value under the key, or null when it holds nothing. It stays valid
  // until the next save.
  virtual const std::string* find(std::string_view ns, std::string_view key) = 0;
  // False when the value is refused (a name the store cannot hold, an injected
  // fault); the old value then stands. A store may keep an accepted value in
  // memory until flush(); loads see it at once.
  virtual bool save(std::string_view ns, std::string_view key, std::string_view value) = 0;
  // A load found nothing under the key and its caller went on with fallback
  // (the game's default). A store shared with other processes takes a later
  // save of that same value as no change of this process's.
  virtual void loaded_fallback(std::string_view /*ns*/, std::string_view /*key*/,
                               std::string_view /*fallback*/) {}
  // The key's values will be at most bytes long: a store that copies them may
  // make its room now, so that a later save of the key needs no more memory.
  virtual void reserve(std::string_view /*ns*/, std::string_view /*key*/, size_t /*bytes*/) {}
  // Starts making every accepted value durable without waiting for the disk
  // (the end of a frame). False while a write has failed; it is tried again at
  // the next flush.
  virtual bool flush() { return true; }
  // Makes every accepted value durable and waits for it (the end of the game).
  // False when something could not be written; it stays pending.
  virtual bool finish() { return flush(); }

  // find() copied out: false when the key holds nothing.
  bool load(std::string_view ns, std::string_view key, std::string& value) {
    const std::string* found = find(ns, key);
    if (found != nullptr) value = *found;
    return found != nullptr;
  }
};

// The system calls the file store makes, and its clock. The defaults are the
// POSIX calls (answering -1 with errno set on failure) and the steady clock; a
// test puts a recorder in their place to see the order of the calls, to make
// one of them fail, or to drive the clock.
class StoreSystem {
 public:
  virtual ~StoreSystem() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t read(int fd, void* buffer, size_t size);
  virtual ssize_t write(int fd, const void* data, size_t size);
  virtual int fstat(int fd, struct stat* info);
  virtual int stat(const char* path, struct stat* info);
  virtual int fsync(int fd);
  virtual int flock(int fd, int operation);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);
  virtual int mkdir(const char* path, mode_t mode);
  virtual int close(int fd);
  // Nanoseconds on a clock that never goes back; only differences count.
  virtual int64_t now_ns();
};

// The POSIX calls and the steady clock, shared by every store that is given no other.
StoreSystem& posix_store_system();

// One file per namespace, "<dir>/<namespace>.store", one "key=value" line per
// key with the value's backslashes and non-printable bytes escaped (\\, \xHH).
//
// A save changes the namespace in memory and marks the key changed, unless it
// saves what this process already had: the value it read or saved last, or the
// fallback it went on with when the key was missing. flush()
// hands each changed namespace to a writer thread, which takes the namespace's
// lock ("<file>.lock", flock), reads the file as it is now, puts this store's
// changed keys into it, writes the result whole to a temporary file, flushes
// it, renames it over the old file, flushes the folder and lets the lock go. So
// the saves of a frame land together or not at all, the frame never waits for
// the disk, and two processes on one folder never undo each other's saves: a
// key one of them did not change keeps what the file holds. While a
// namespace's write is under way, later frames' changes wait for the next flush
// after it. A namespace that cannot be written stays pending, with every
// change; flush() tries it again the next frame, then less and less often, up
// to once a second, until a write lands; the first failure of a streak prints
// one line. finish() writes what is still pending on the calling thread and
// waits. At its first use the store removes the temporary files that a killed
// process left behind and starts its writer.
//
// Memory: a namespace and each of its keys get their room at their first use
// (the game's start-up loads them all), and every write reuses its
// namespace's buffers, so once the game runs neither a save nor a flush
// allocates, on either thread, unless a key or a value longer than any before
// comes along.
//
// Reading ignores what does not parse, a last line cut short, and a file that
// is not a regular file or is larger than kMaxStoreFileBytes (without reading
// it or blocking on it); such a file is replaced by the next write. A file that
// exists but cannot be opened (permission denied, a symbolic link loop) is
// reported, read as nothing, and never replaced: its namespace's saves stay
// pending until it can be read.
class FileStorage : public Storage {
 public:
  static constexpr int64_t kMaxStoreFileBytes = int64_t{1} << 20;
  // The wait after the first failed write of a streak, doubled after each
  // further failure up to the longest.
  static constexpr int64_t kFirstRetryNs = 1'000'000'000 / 60;
  static constexpr int64_t kLongestRetryNs = 1'000'000'000;

  // system is not owned and must outlive the store.
  explicit FileStorage(std::string dir, StoreSystem& system = posix_store_system());
  // finish(); what still cannot be written is reported as lost.
  ~FileStorage() override;
  FileStorage(const FileStorage&) = delete;
  FileStorage& operator=(const FileStorage&) = delete;
  const std::string* find(std::string_view ns, std::string_view key) override;
  bool save(std::string_view ns, std::string_view key, std::string_view value) override;
  void loaded_fallback(std::string_view ns, std::string_view key, std::string_view fallback) override;
  void reserve(std::string_view ns, std::string_view key, size_t bytes) override;
  bool flush() override;
  bool finish() override;
  // Waits for the writes under way and takes their outcomes; starts none.
  void wait();

  std::string file_for(std::string_view ns) const;
  // Called with the temporary file's path once it is written and flushed,
  // just before the rename, on the thread that writes (tests stop the process
  // or hold the write there). Set it before the first flush.
  void set_before_rename(std::function<void(const std::string&)> hook) { before_rename_ = std::move(hook); }

 private:
  // One key of a namespace, made at its first use and never removed: a write
  // under way reads its key and its sent copy while the game's thread goes on
  // with the rest.
  struct Entry {
    std::string value;     // what loads see, when has_value
    std::string fallback;  // what the game went on with while the key was missing
    bool has_value = false;
    bool has_fallback = false;
    uint64_t changed = 0;  // its latest change not yet landed, by change number; 0: none
    // The value as the namespace's last snapshot handed it to the writer.
    std::string sent;
    bool sent_changed = false;
  };
  using Entries = std::map<std::string, Entry, std::less<>>;
  // A line of the store file as the writer found it.
  struct Line {
    std::string_view key;
    std::string_view encoded;
    size_t order = 0;
  };
  enum class WriteState { kIdle, kQueued, kDone };  // changed under the writer's lock
  struct Namespace {
    std::string path;       // "<dir>/<namespace>.store"
    std::string lock_path;  // "<path>.lock"
    Entries entries;
    size_t pending = 0;  // entries with a change not yet landed
    uint64_t changes = 0;
    bool in_flight = false;  // from the snapshot until its outcome is settled
    int32_t failures = 0;    // writes failed in a row, counted until the wait is the longest
    int64_t retry_at_ns = 0;

    // The write: the snapshot, by key, and the buffers it is done with. The
    // game's thread fills the snapshot only while no write is in flight; the
    // writer uses the rest only while one is.
    std::vector<const Entries::value_type*> snapshot;
    uint64_t snapshot_changes = 0;  // of the namespace when the snapshot was taken
    std::string text;               // the file as read under the lock
    std::vector<Line> lines;        // its lines that parse
    std::string data;               // the replacement
    std::string temp;               // the temporary file's path
    bool ok = false;
    std::string why;
    WriteState state = WriteState::kIdle;
    Namespace* next_queued = nullptr;
  };
  struct Writer;  // the thread and what it shares with the game's thread

  void start();
  Namespace& space_of(std::string_view ns);
  Entry& entry_of(Namespace& space, std::string_view key);
  void take_snapshot(Namespace& space);
  bool write_file(Namespace& space) const;
  bool write_replacement(Namespace& space) const;
  int lock_namespace(const std::string& path, std::string& why) const;
  void settle(Namespace& space);
  void collect_finished();
  void adopt_after_fork();
  bool start_writer();
  bool pending() const;
  bool failing() const;
  static void* write_loop(void* store);

  std::string dir_;
  StoreSystem& system_;
  bool started_ = false;
  std::map<std::string, Namespace, std::less<>> spaces_;
  std::function<void(const std::string&)> before_rename_;
  std::unique_ptr<Writer> writer_;
};

// Removes "<namespace>.store.tmp.*" files in dir that no live writer holds;
// answers how many it removed.
int32_t remove_stale_store_temporaries(const std::string& dir);

// A namespace or key the store can hold: a safe file name, a key without '='
// or control characters.
bool valid_storage_namespace(std::string_view ns);
bool valid_storage_key(std::string_view key);

// The line format, exposed for tests and tools.
std::string encode_storage_value(std::string_view value);
bool decode_storage_value(std::string_view text, std::string& value);

// Creates the folder and its parents; false when it cannot.
bool make_folders(const std::string& dir, StoreSystem& system = posix_store_system());

}  // namespace ostrel
