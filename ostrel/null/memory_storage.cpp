/*
 * Keeps saved strings in nested maps, from namespace to key to value, and lets a test make a
 * chosen number of saves fail.
 */
#include "ostrel/null/memory_storage.h"

namespace ostrel {

bool MemoryStorage::load(const std::string& ns, const std::string& key, std::string& value) {
  const auto space = values.find(ns);
  if (space == values.end()) return false;
  const auto found = space->second.find(key);
  if (found == space->second.end()) return false;
  // Written only on a hit, so a miss leaves the caller's value alone.
  value = found->second;
  return true;
}

bool MemoryStorage::save(const std::string& ns, const std::string& key, const std::string& value) {
  if (failing_writes_ > 0) {
    --failing_writes_;
    ++failed_;
    return false;
  }
  values[ns][key] = value;
  ++writes_;
  return true;
}

void MemoryStorage::clear() {
  values.clear();
  failing_writes_ = 0;
  writes_ = 0;
  failed_ = 0;
}

}  // namespace ostrel
