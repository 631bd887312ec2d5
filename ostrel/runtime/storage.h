// Persistent storage behind ostrel_jit_storage_*: namespaces of text values by
// key. The runtime resolves ids to their registered texts before calling in.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace ostrel {

class Storage {
 public:
  virtual ~Storage() = default;
  // False when the key holds nothing.
  virtual bool load(const std::string& ns, const std::string& key, std::string& value) = 0;
  // False when the value could not be made durable; the old value then stands.
  virtual bool save(const std::string& ns, const std::string& key, const std::string& value) = 0;
};

// One file per namespace, "<dir>/<namespace>.store", one "key=value" line per
// key with the value's backslashes and non-printable bytes escaped (\\, \xHH).
// Lines that do not parse are ignored. Every save writes the whole namespace
// to a temporary file, flushes it, and renames it over the old one.
class FileStorage : public Storage {
 public:
  explicit FileStorage(std::string dir) : dir_(std::move(dir)) {}
  bool load(const std::string& ns, const std::string& key, std::string& value) override;
  bool save(const std::string& ns, const std::string& key, const std::string& value) override;

  std::string file_for(const std::string& ns) const;
  // Called with the temporary file's path once it is written and flushed,
  // just before the rename (tests stop the process there).
  void set_before_rename(std::function<void(const std::string&)> hook) { before_rename_ = std::move(hook); }

 private:
  using Values = std::map<std::string, std::string>;
  Values& values_of(const std::string& ns);
  bool write_whole(const std::string& ns, const Values& values);

  std::string dir_;
  std::map<std::string, Values> cache_;
  std::function<void(const std::string&)> before_rename_;
};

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
