// Persistent storage behind ostrel_jit_storage_*: namespaces of text values by
// key. The runtime resolves ids to their registered texts before calling in.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace ostrel {

class Storage {
 public:
  virtual ~Storage() = default;
  // False when the key holds nothing.
  virtual bool load(const std::string& ns, const std::string& key, std::string& value) = 0;
  // False when the value is refused (a name the store cannot hold, an injected
  // fault); the old value then stands. A store may keep an accepted value in
  // memory until flush(); loads see it at once.
  virtual bool save(const std::string& ns, const std::string& key, const std::string& value) = 0;
  // A load found nothing under the key and its caller went on with fallback
  // (the game's default). A store shared with other processes takes a later
  // save of that same value as no change of this process's.
  virtual void loaded_fallback(const std::string& /*ns*/, const std::string& /*key*/,
                               const std::string& /*fallback*/) {}
  // Starts making every accepted value durable without waiting for the disk
  // (the end of a frame). False while a write has failed; it is tried again at
  // the next flush.
  virtual bool flush() { return true; }
  // Makes every accepted value durable and waits for it (the end of the game).
  // False when something could not be written; it stays pending.
  virtual bool finish() { return flush(); }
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
// process left behind.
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
  bool load(const std::string& ns, const std::string& key, std::string& value) override;
  bool save(const std::string& ns, const std::string& key, const std::string& value) override;
  void loaded_fallback(const std::string& ns, const std::string& key, const std::string& fallback) override;
  bool flush() override;
  bool finish() override;
  // Waits for the writes under way and takes their outcomes; starts none.
  void wait();

  std::string file_for(const std::string& ns) const;
  // Called with the temporary file's path once it is written and flushed,
  // just before the rename, on the thread that writes (tests stop the process
  // or hold the write there). Set it before the first flush.
  void set_before_rename(std::function<void(const std::string&)> hook) { before_rename_ = std::move(hook); }

 private:
  using Values = std::map<std::string, std::string>;
  struct Namespace {
    Values values;                            // what loads see: the file as read plus this store's changes
    Values fallbacks;                         // what the game went on with for keys it found missing
    std::map<std::string, uint64_t> changed;  // keys changed since they last landed, by change number
    uint64_t changes = 0;
    bool in_flight = false;  // the writer is writing it
    int32_t failures = 0;    // writes failed in a row, counted until the wait is the longest
    int64_t retry_at_ns = 0;
  };
  struct Write {
    std::string ns;
    Values values;               // the namespace as this store sees it
    std::set<std::string> keys;  // the keys this store changed
    uint64_t changes = 0;        // of the namespace when the snapshot was taken
    bool ok = false;
    std::string why;
  };
  struct Writer;  // the thread and what it shares with the game's thread

  void start();
  Namespace& space_of(const std::string& ns);
  Write snapshot(const std::string& ns);
  bool write_file(const Write& write, std::string& why) const;
  bool write_replacement(const std::string& path, const std::string& data, std::string& why) const;
  int lock_namespace(const std::string& path, std::string& why) const;
  void settle(const Write& write);
  void collect_finished();
  void adopt_after_fork();
  bool start_writer();
  bool pending() const;
  bool failing() const;
  static void* write_loop(void* store);

  std::string dir_;
  StoreSystem& system_;
  bool started_ = false;
  std::map<std::string, Namespace> spaces_;
  std::function<void(const std::string&)> before_rename_;
  std::unique_ptr<Writer> writer_;
};

// Removes "<namespace>.store.tmp.*" files in dir that no live writer holds;
// answers how many it removed.
int32_t remove_stale_store_temporaries(const std::string& dir);

// A namespace or key the store can hold: a safe file name, a key without '='
// or control characters.
bool valid_storage_namespace(const std::string& ns);
bool valid_storage_key(const std::string& key);

// The line format, exposed for tests and tools.
std::string encode_storage_value(const std::string& value);
bool decode_storage_value(const std::string& text, std::string& value);

// Creates the folder and its parents; false when it cannot.
bool make_folders(const std::string& dir, StoreSystem& system = posix_store_system());

}  // namespace ostrel
