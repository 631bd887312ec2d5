/*
 * Keeps each registered global once in a vector and finds it through a hash map from the combined
 * id and field to its position. The C registration calls all go through register_entry, which adds
 * the global to whichever registry is active at that moment. The typed lookups then turn an id,
 * field and index into a pointer into the module's own memory, once type and bounds are checked.
 */
#include "ostrel/runtime/registry.h"

#include <cstdio>

#include "ostrel/runtime/literals.h"

namespace ostrel {

namespace {

// Built at first use, so a registration made while other statics are still being initialised finds
// a working registry.
Registry& builtin_registry() {
  static Registry instance;
  return instance;
}

// Not owned: a registry must outlive the time it is active.
Registry* active = nullptr;

void report_refusal(const char* why, const GlobalEntry& entry) {
  const char* path = find_literal(entry.id);
  const char* field = entry.field != 0 ? find_literal(entry.field) : nullptr;
  std::fprintf(stderr, "ostrel: refused global 0x%08X/0x%08X (%s%s%s): %s\n", entry.id, entry.field,
               path != nullptr ? path : "?", field != nullptr ? " " : "", field != nullptr ? field : "", why);
}

void register_entry(OstrelId id, OstrelId field, int32_t type, void* address, int32_t count, bool scalar) {
  GlobalEntry entry;
  entry.id = id;
  entry.field = field;
  entry.type = type;
  entry.address = address;
  entry.count = count;
  // Only a positive count is multiplied; add refuses the others, and also an unknown type, whose
  // size is 0.
  entry.byte_size = count > 0 ? count * type_size(type) : 0;
  entry.scalar = scalar;
  registry().add(entry);
}

}  // namespace

int32_t type_size(int32_t type) {
  switch (type) {
    case OSTREL_TYPE_I32:
      return 4;
    case OSTREL_TYPE_F32:
      return 4;
    case OSTREL_TYPE_U8:
      return 1;
    default:
      return 0;
  }
}

bool Registry::add(const GlobalEntry& entry) {
  if (entry.address == nullptr || entry.count <= 0 || type_size(entry.type) == 0) {
    ++refused_;
    report_refusal("no address, no elements or unknown type", entry);
    return false;
  }
  const auto found = index_.find(key(entry.id, entry.field));
  if (found != index_.end()) {
    const GlobalEntry& old = entries_[found->second];
    // A repeat is not counted as refused. The scalar flag is not compared, so the first
    // registration's flag stands.
    if (old.address == entry.address && old.type == entry.type && old.count == entry.count) {
      return true;
    }
    ++refused_;
    report_refusal(old.address != entry.address ? "id already registered at another address"
                                                : "id already registered with another type or size",
                   entry);
    return false;
  }
  // The position is taken before the push: with three entries stored, the new one gets 3.
  // Positions stay valid because entries are only appended, or cleared together with the index.
  index_.emplace(key(entry.id, entry.field), entries_.size());
  entries_.push_back(entry);
  return true;
}

// The pointer leads into the vector, so a later add or clear can invalidate it; use it at once.
const GlobalEntry* Registry::find(OstrelId id, OstrelId field) const {
  const auto found = index_.find(key(id, field));
  return found == index_.end() ? nullptr : &entries_[found->second];
}

void Registry::clear() {
  entries_.clear();
  index_.clear();
  refused_ = 0;
}

Registry& registry() { return active != nullptr ? *active : builtin_registry(); }

void set_active_registry(Registry* registry) { active = registry; }

int32_t* i32_element(OstrelId id, OstrelId field, int32_t index) {
  const GlobalEntry* entry = registry().find(id, field);
  // With count 4, indices 0 to 3 pass and 4 gives null.
  if (entry == nullptr || entry->type != OSTREL_TYPE_I32 || index < 0 || index >= entry->count) {
    return nullptr;
  }
  return static_cast<int32_t*>(entry->address) + index;
}

float* f32_element(OstrelId id, OstrelId field, int32_t index) {
  const GlobalEntry* entry = registry().find(id, field);
  if (entry == nullptr || entry->type != OSTREL_TYPE_F32 || index < 0 || index >= entry->count) {
    return nullptr;
  }
  return static_cast<float*>(entry->address) + index;
}

}  // namespace ostrel

extern "C" {

void ostrel_jit_register_global_i32_ptr(OstrelId id, int32_t* address) {
  ostrel::register_entry(id, 0, OSTREL_TYPE_I32, address, 1, true);
}

void ostrel_jit_register_global_f32_ptr(OstrelId id, float* address) {
  ostrel::register_entry(id, 0, OSTREL_TYPE_F32, address, 1, true);
}

void ostrel_jit_register_global_i32_array(OstrelId id, OstrelId field, int32_t* address, int32_t count) {
  ostrel::register_entry(id, field, OSTREL_TYPE_I32, address, count, false);
}

void ostrel_jit_register_global_f32_array(OstrelId id, OstrelId field, float* address, int32_t count) {
  ostrel::register_entry(id, field, OSTREL_TYPE_F32, address, count, false);
}

void ostrel_jit_register_global_u8_array(OstrelId id, OstrelId field, uint8_t* address, int32_t count) {
  ostrel::register_entry(id, field, OSTREL_TYPE_U8, address, count, false);
}

}  // extern "C"
