/*
 * Links literals into a list as their registrars are constructed, and passes globals to the
 * platform as addresses under hashed ids. Each export function also sends the text behind every id
 * it uses, since a hash cannot be turned back into its path. Two small classes build the dotted
 * paths in fixed buffers, without allocating.
 */
#include "game/exports.h"

#include "game/literal_state.h"
#include "game/state_expand.h"

namespace game {

namespace {
// Registrars run during static initialisation, so literal_head must hold its starting value before
// the first of them.
CORVELLAMONT_LITERAL_STATE(CORVELLAMONT_DEFINE_PRIVATE_ROW)
}

LiteralNode* literal_list_head() { return literal_head; }

// Pushes the node onto the front, so the list runs from newest to oldest. The node lives inside
// the registrar, which must therefore outlive the list and stay where it is.
LiteralRegistrar::LiteralRegistrar(const char* text, OstrelId id) : node{text, id, literal_head} {
  literal_head = &node;
}

void export_i32(const char* path, int32_t* address) {
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a(path), address);
  ostrel_jit_upsert_string_literal(ostrel_fnv1a(path), path);
}

void export_f32(const char* path, float* address) {
  ostrel_jit_register_global_f32_ptr(ostrel_fnv1a(path), address);
  ostrel_jit_upsert_string_literal(ostrel_fnv1a(path), path);
}

void export_i32_array(const char* path, int32_t* address, int32_t count) {
  // The second id is 0 because a plain array has no field; count is in elements, not bytes.
  ostrel_jit_register_global_i32_array(ostrel_fnv1a(path), 0, address, count);
  ostrel_jit_upsert_string_literal(ostrel_fnv1a(path), path);
}

void export_f32_array(const char* path, float* address, int32_t count) {
  ostrel_jit_register_global_f32_array(ostrel_fnv1a(path), 0, address, count);
  ostrel_jit_upsert_string_literal(ostrel_fnv1a(path), path);
}

void export_u8_array(const char* path, uint8_t* address, int32_t count) {
  ostrel_jit_register_global_u8_array(ostrel_fnv1a(path), 0, address, count);
  ostrel_jit_upsert_string_literal(ostrel_fnv1a(path), path);
}

void export_i32_field(const char* table, const char* field, int32_t* address, int32_t count) {
  ostrel_jit_register_global_i32_array(ostrel_fnv1a(table), ostrel_fnv1a(field), address, count);
  ostrel_jit_upsert_string_literal(ostrel_fnv1a(table), table);
  ostrel_jit_upsert_string_literal(ostrel_fnv1a(field), field);
}

void export_f32_field(const char* table, const char* field, float* address, int32_t count) {
  ostrel_jit_register_global_f32_array(ostrel_fnv1a(table), ostrel_fnv1a(field), address, count);
  ostrel_jit_upsert_string_literal(ostrel_fnv1a(table), table);
  ostrel_jit_upsert_string_literal(ostrel_fnv1a(field), field);
}

}  // namespace game

namespace game {

// A text over 127 characters is cut without notice, as n + 1 keeps room for the terminator. Only
// record may be null; field is read at once.
JoinedPath::JoinedPath(const char* record, const char* field) {
  size_t n = 0;
  if (record != nullptr) {
    for (const char* p = record; *p != '\0' && n + 1 < sizeof(text_); ++p) text_[n++] = *p;
    if (n + 1 < sizeof(text_)) text_[n++] = '.';
  }
  for (const char* p = field; *p != '\0' && n + 1 < sizeof(text_); ++p) text_[n++] = *p;
  text_[n] = '\0';
}

DottedPath::DottedPath(const char* name) {
  size_t n = 0;
  for (const char* p = name; *p != '\0' && n + 1 < sizeof(text_); ++p) {
    // At the last character p[1] is the terminator, so looking ahead stays inside the string.
    // Pairs are taken from the left: "a___b" becomes "a._b".
    if (p[0] == '_' && p[1] == '_') {
      text_[n++] = '.';
      ++p;
    } else {
      text_[n++] = *p;
    }
  }
  text_[n] = '\0';
}

}  // namespace game
