// How the module hands its globals and literals to the platform.
//
// Every global is registered under the FNV-1a id of its dotted path (a table
// field under the pair of table id and field id). Every literal the module
// passes to the platform (a path, a storage key, a text) travels as the id of
// its text; LIT("text") yields that id and, at load time, links the text into
// the list that the binding entry registers, so no literal can be forgotten.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "ostrel/abi.h"

namespace game {

struct LiteralNode {
  const char* text;
  OstrelId id;
  LiteralNode* next;
};

// Head of the list of every literal the module uses; filled during static
// initialisation (no allocation), read by the binding entry.
LiteralNode* literal_list_head();

struct LiteralRegistrar {
  LiteralNode node;
  LiteralRegistrar(const char* text, OstrelId id);
};

template <size_t N>
struct FixedText {
  char chars[N];
  constexpr FixedText() : chars{} {}
  constexpr FixedText(const char (&text)[N]) {
    for (size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
};

template <FixedText Text>
struct Literal {
  // The literal's own copy of its text: clang exports the template parameter
  // object itself whatever the visibility, so it is never referred to.
  static constexpr FixedText text = Text;
  static constexpr OstrelId value = ostrel_fnv1a(text.chars);
  static inline LiteralRegistrar registrar{text.chars, value};
  static OstrelId id() {
    (void)&registrar;
    return value;
  }
};

// ---- Registration under a path: what the rows of the state tables and of the
// asset catalogue expand into. ----
void export_i32(const char* path, int32_t* address);
void export_f32(const char* path, float* address);
void export_i32_array(const char* path, int32_t* address, int32_t count);
void export_f32_array(const char* path, float* address, int32_t count);
void export_u8_array(const char* path, uint8_t* address, int32_t count);
void export_i32_field(const char* table, const char* field, int32_t* address, int32_t count);
void export_f32_field(const char* table, const char* field, float* address, int32_t count);

template <size_t N>
void export_i32_field(const char* table, const char* field, int32_t (&array)[N]) {
  export_i32_field(table, field, array, static_cast<int32_t>(N));
}
template <size_t N>
void export_f32_field(const char* table, const char* field, float (&array)[N]) {
  export_f32_field(table, field, array, static_cast<int32_t>(N));
}

}  // namespace game

#define LIT(text) (::game::Literal<text>::id())

namespace game {

// "<record>.<field>", or the field alone without a record.
class JoinedPath {
 public:
  JoinedPath(const char* record, const char* field);
  const char* c_str() const { return text_; }

 private:
  char text_[128];
};

// A global's dotted path from its name, each "__" read as ".":
// "game__pieces__max_length" is registered as "game.pieces.max_length".
class DottedPath {
 public:
  explicit DottedPath(const char* name);
  const char* c_str() const { return text_; }

 private:
  char text_[128];
};

// ---- Registration by type, as the rows of the state tables expand ----
inline void register_state(const char* path, int32_t& value) { export_i32(path, &value); }
inline void register_state(const char* path, float& value) { export_f32(path, &value); }
template <size_t N>
void register_state(const char* path, int32_t (&array)[N]) {
  export_i32_array(path, array, static_cast<int32_t>(N));
}
template <size_t N>
void register_state(const char* path, float (&array)[N]) {
  export_f32_array(path, array, static_cast<int32_t>(N));
}
template <size_t N>
void register_state(const char* path, uint8_t (&array)[N]) {
  export_u8_array(path, array, static_cast<int32_t>(N));
}
template <size_t N>
void register_column(const char* table, const char* column, int32_t (&array)[N]) {
  export_i32_field(table, column, array, static_cast<int32_t>(N));
}

// The largest of the counts (the slots of the match reset's pass over a table).
constexpr int32_t state_rows_max(std::initializer_list<int32_t> counts) {
  int32_t largest = 0;
  for (int32_t count : counts) largest = count > largest ? count : largest;
  return largest;
}

// Prefix followed by number in two digits: "campaign_best_" and 7 give "campaign_best_07".
template <FixedText Prefix, int32_t Number>
constexpr FixedText<sizeof(Prefix.chars) + 2> numbered_text() {
  FixedText<sizeof(Prefix.chars) + 2> text;
  size_t n = 0;
  for (; n + 1 < sizeof(Prefix.chars); ++n) text.chars[n] = Prefix.chars[n];
  text.chars[n++] = static_cast<char>('0' + Number / 10 % 10);
  text.chars[n++] = static_cast<char>('0' + Number % 10);
  text.chars[n] = '\0';
  return text;
}

// The literal id of numbered_text<Prefix, index + 1>, for index 0 to Count - 1;
// all Count texts are registered literals.
template <FixedText Prefix, int32_t Count>
OstrelId numbered_literal(int32_t index) {
  return []<size_t... I>(int32_t i, std::index_sequence<I...>) {
    static constexpr OstrelId kIds[] = {
        Literal<numbered_text<Prefix, static_cast<int32_t>(I) + 1>()>::value...};
    (..., (void)&Literal<numbered_text<Prefix, static_cast<int32_t>(I) + 1>()>::id);
    return kIds[i];
  }
  (index, std::make_index_sequence<Count>{});
}

}  // namespace game
