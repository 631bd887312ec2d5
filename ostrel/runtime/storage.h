// Persistent storage behind ostrel_jit_storage_*: namespaces of text values by
// key. The runtime resolves ids to their registered texts before calling in.
#pragma once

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
  // Starts making every accepted value durable without waiting for the disk
  // (the end of a frame). False while a write has failed; it is tried again at
  // the next flush.
  virtual bool flush() { return true; }
  // Makes every accepted value durable and waits for it (the end of the game).
  // False when something could not be written; it stays pending.
  virtual bool finish() { return flush(); }
};

// One file per namespace, "<dir>/<namespace>.store", one "key=value" line per
// key with the value's backslashes and non-printable bytes escaped (\\, \xHH).
//
// A save changes the namespace in memory and marks it pending. flush() hands a
// snapshot of each pending namespace to a writer thread, which writes it whole
// to a temporary file, flushes it, renames it over the old file and flushes the
// folder; so the saves of a frame land together or not at all, and the frame
// never waits for the disk. While a namespace's write is under way, later
// frames' changes wait for the next flush after it. A namespace that cannot be
// written stays pending, with every change, and is tried again at each flush;
// the first failure of a streak prints one line. finish() writes what is still
// pending on the calling thread and waits. At its first use the store removes
// the temporary files that a killed process left behind.
//
// Reading ignores what does not parse, a last line cut short, and a file that
// is not a regular file or is larger than kMaxStoreFileBytes (without reading
// it or blocking on it).
class FileStorage : public Storage {
 public:
  static constexpr int64_t kMaxStoreFileBytes = int64_t{1} << 20;

  explicit FileStorage(std::string dir);
  // finish(); what still cannot be written is reported as lost.
  ~FileStorage() override;
  bool load(const std::string& ns, const std::string& key, std::string& value) override;
  bool save(const std::string& ns, const std::string& key, const std::string& value) override;
  bool flush() override;
  bool finish() override;

  std::string file_for(const std::string& ns) const;
  // Called with the temporary file's path once it is written and flushed,
  // just before the rename, on the thread that writes (tests stop the process
  // or hold the write there). Set it before the first flush.
  void set_before_rename(std::function<void(const std::string&)> hook) { before_rename_ = std::move(hook); }

 private:
  using Values = std::map<std::string, std::string>;
  struct Write {
    std::string ns;
    std::string data;
    uint64_t version = 0;  // of the namespace when the snapshot was taken
    bool ok = false;
    std::string why;
  };
  struct Writer;  // the thread and what it shares with the game's thread

  void start();
  Values& values_of(const std::string& ns);
  Write snapshot(const std::string& ns);
  bool write_file(const std::string& ns, const std::string& data, std::string& why) const;
  void settle(const Write& write);
  void collect_finished();
  void adopt_after_fork();
  bool start_writer();
  static void* write_loop(void* store);

  std::string dir_;
  bool started_ = false;
  std::map<std::string, Values> cache_;      // what loads see: the files plus the pending changes
  std::map<std::string, uint64_t> version_;  // changes made to each namespace
  std::set<std::string> pending_;            // namespaces changed since they were last written
  std::set<std::string> in_flight_;          // namespaces the writer is writing
  std::set<std::string> failing_;            // namespaces whose last write failed (reported once)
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
bool make_folders(const std::string& dir);

}  // namespace ostrel
