// Record access by id: plain reads and writes of registered globals. Unknown
// ids, other types and indices outside the array read 0 and store nothing.
#include <cstdint>

#include "ostrel/abi.h"
#include "ostrel/runtime/registry.h"

namespace {

const ostrel::GlobalEntry* u8_entry(OstrelId id, OstrelId field, int32_t index) {
  const ostrel::GlobalEntry* entry = ostrel::registry().find(id, field);
  if (entry == nullptr || entry->type != OSTREL_TYPE_U8 || index < 0 || index >= entry->count) {
    return nullptr;
  }
  return entry;
}

}  // namespace

extern "C" {

int32_t ostrel_jit_global_i32_load(OstrelId id) { return ostrel_jit_global_i32_array_load(id, 0, 0); }

float ostrel_jit_global_f32_load(OstrelId id) { return ostrel_jit_global_f32_array_load(id, 0, 0); }

int32_t ostrel_jit_global_i32_array_load(OstrelId id, OstrelId field, int32_t index) {
  if (const int32_t* element = ostrel::i32_element(id, field, index)) return *element;
  // Byte arrays read as integers too, so the game's u8 tables stay reachable.
  if (const ostrel::GlobalEntry* entry = u8_entry(id, field, index)) {
    return static_cast<const uint8_t*>(entry->address)[index];
  }
  return 0;
}

float ostrel_jit_global_f32_array_load(OstrelId id, OstrelId field, int32_t index) {
  if (const float* element = ostrel::f32_element(id, field, index)) return *element;
  return 0.0f;
}

int32_t ostrel_jit_global_i32_array_store(OstrelId id, OstrelId field, int32_t index, int32_t value) {
  if (int32_t* element = ostrel::i32_element(id, field, index)) {
    *element = value;
    return 1;
  }
  if (const ostrel::GlobalEntry* entry = u8_entry(id, field, index)) {
    if (value < 0 || value > 255) return 0;  // would not survive the round trip
    static_cast<uint8_t*>(entry->address)[index] = static_cast<uint8_t>(value);
    return 1;
  }
  return 0;
}

int32_t ostrel_jit_collection_i32_load(OstrelId id, int32_t index) {
  return ostrel_jit_global_i32_array_load(id, 0, index);
}

int32_t ostrel_jit_collection_i32_store(OstrelId id, int32_t index, int32_t value) {
  return ostrel_jit_global_i32_array_store(id, 0, index, value);
}

}  // extern "C"
