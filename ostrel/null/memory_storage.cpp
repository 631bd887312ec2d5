/*
 * Keeps saved values in nested maps and counts each save as written or refused.
 */
#include "ostrel/null/memory_storage.h"

namespace ostrel {

// The pointer leads into the map: a later save to the same key changes the text behind it, and
// clear() leaves it dangling.
const std::string* MemoryStorage::find(std::string_view ns, std::string_view key) {
  const auto space = values.find(ns);
  if (space == values.end()) return nullptr;
  const auto found = space->second.find(key);
  return found == space->second.end() ? nullptr : &found->second;
}

bool MemoryStorage::save(std::string_view ns, std::string_view key, std::string_view value) {
  // Checked before any lookup, so a refused save does not even create its namespace.
  if (failing_writes_ > 0) {
    --failing_writes_;
    ++failed_;
    return false;
  }
  auto space = values.find(ns);
  if (space == values.end()) space = values.try_emplace(std::string(ns)).first;
  auto found = space->second.find(key);
  if (found == space->second.end()) found = space->second.try_emplace(std::string(key)).first;
  found->second.assign(value);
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
