// The global registry: every global the module registered, by id or by
// (table id, field id), with its type, address and size.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ostrel/abi.h"

namespace ostrel {

struct GlobalEntry {
  OstrelId id = 0;
  OstrelId field = 0;  // 0 for a scalar or a plain array
  int32_t type = 0;    // OSTREL_TYPE_*
  void* address = nullptr;
  int32_t count = 0;      // elements
  int32_t byte_size = 0;  // count * element size
  bool scalar = false;    // registered through a *_ptr call
};

int32_t type_size(int32_t type);

class Registry {
 public:
  // False (and reported) for an invalid entry or an id already registered at
  // another address or with another shape; the same entry again is a no-op.
  bool add(const GlobalEntry& entry);
  const GlobalEntry* find(OstrelId id, OstrelId field) const;
  const std::vector<GlobalEntry>& entries() const { return entries_; }
  int32_t refused() const { return refused_; }
  void clear();

 private:
  static uint64_t key(OstrelId id, OstrelId field) { return (uint64_t{id} << 32) | field; }
  std::vector<GlobalEntry> entries_;
  std::unordered_map<uint64_t, size_t> index_;
  int32_t refused_ = 0;
};

// The registry the contract calls use. A code swap binds the new module into
// a fresh registry and then makes it the active one.
Registry& registry();
void set_active_registry(Registry* registry);  // null: the built-in one

// Typed element access shared by the record calls, the input frame and the
// text buffers; null when the entry is missing, of another type or too short.
int32_t* i32_element(OstrelId id, OstrelId field, int32_t index);
float* f32_element(OstrelId id, OstrelId field, int32_t index);

}  // namespace ostrel
