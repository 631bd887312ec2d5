// Persistent storage behind ostrel_jit_storage_*: namespaces of text values by
// key. The runtime resolves ids to their registered texts before calling in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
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
  // Makes every accepted value durable. False while something could not be
  // written; it stays pending for the next flush.
  virtual bool flush() { return true; }
};

// One file per namespace, "<dir>/<namespace>.store", one "key=value" line per
// key with the value's backslashes and non-printable bytes escaped (\\, \xHH).
//
// A save changes the namespace in memory and marks it pending; flush() writes
// each pending namespace whole to a temporary file, flushes it, renames it over
// the old file and flushes the folder, so the saves between two flushes land
// together or not at all. A namespace that cannot be written stays pending,
// with every change, for the next flush; the first failure of a streak prints
// one line. At its first use the store removes the temporary files that a
// killed process left behind.
//
// Reading ignores what does not parse, a last line cut short, and a file that
// is not a regular file or is larger than kMaxStoreFileBytes (without reading
// it or blocking on it).
class FileStorage : public Storage {
 public:
  static constexpr int64_t kMaxStoreFileBytes = int64_t{1} << 20;

  explicit FileStorage(std::string dir) : dir_(std::move(dir)) {}
  // A last flush; what still cannot be written is reported as lost.
  ~FileStorage() override;
  bool load(const std::string& ns, const std::string& key, std::string& value) override;
  bool save(const std::string& ns, const std::string& key, const std::string& value) override;
  bool flush() override;

  std::string file_for(const std::string& ns) const;
  bool has_pending() const { return !pending_.empty(); }
  // Called with the temporary file's path once it is written and flushed,
  // just before the rename (tests stop the process there).
  void set_before_rename(std::function<void(const std::string&)> hook) { before_rename_ = std::move(hook); }

 private:
  using Values = std::map<std::string, std::string>;
  void start();
  Values& values_of(const std::string& ns);
  bool write_whole(const std::string& ns, const Values& values, std::string& why);

  std::string dir_;
  bool started_ = false;
  std::map<std::string, Values> cache_;  // what loads see: the files plus the pending changes
  std::set<std::string> pending_;        // namespaces changed since they were last written
  std::set<std::string> failing_;        // namespaces whose last write failed (reported once)
  std::function<void(const std::string&)> before_rename_;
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
