// Every global the game's tables give, as the tests see it: the rows of the
// state tables (game/state.h) and the records of the asset catalogue, each
// with its symbol name and, for a plain global, its element type.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "game/state.h"
#include "game/view/assets_catalogue.h"
#include "ostrel/abi.h"

namespace state_rows {

struct Row {
  std::string name;
  int32_t type;  // OSTREL_TYPE_* of a plain global or array; 0 for a record
  bool registered;
};

template <typename T>
constexpr int32_t type_code() {
  if constexpr (std::is_same_v<T, int32_t>) return OSTREL_TYPE_I32;
  if constexpr (std::is_same_v<T, float>) return OSTREL_TYPE_F32;
  if constexpr (std::is_same_v<T, uint8_t>) return OSTREL_TYPE_U8;
  return 0;
}

// clang-format off
#define STATE_ROWS_INDEX(kind, ...) STATE_ROWS_INDEX_##kind(__VA_ARGS__)
#define STATE_ROWS_INDEX_VAR(type, name, ...) {#name, type_code<type>(), true},
#define STATE_ROWS_INDEX_ARRAY(type, name, ...) {#name, type_code<type>(), true},
#define STATE_ROWS_INDEX_COLUMN(type, table, column, ...) {#table "__" #column, type_code<type>(), true},
#define STATE_ROWS_INDEX_SAVED(type, name, ...) {#name, type_code<type>(), true},
#define STATE_ROWS_INDEX_SAVED_ARRAY(type, name, ...) {#name, type_code<type>(), true},
#define STATE_ROWS_INDEX_PRIVATE(type, name, init) {#name, 0, false},

#define STATE_ROWS_SPRITE(step, name, ...) \
  {"game__sprites__" #name "__handle", OSTREL_TYPE_I32, true}, \
  {"game__sprites__" #name "__height", OSTREL_TYPE_I32, true}, \
  {"game__sprites__" #name "__width", OSTREL_TYPE_I32, true},
#define STATE_ROWS_SPRITE_ELEMENT(...)
#define STATE_ROWS_TEXT(name, ...) \
  {"game__texts__" #name "__font", OSTREL_TYPE_I32, true}, \
  {"game__texts__" #name "__handle", OSTREL_TYPE_I32, true}, \
  {"game__texts__" #name "__height", OSTREL_TYPE_F32, true}, \
  {"game__texts__" #name "__width", OSTREL_TYPE_F32, true},
#define STATE_ROWS_TEXT_FAMILY(name, ...) \
  STATE_ROWS_TEXT(name) \
  {"game__texts__" #name "__max_length", OSTREL_TYPE_I32, true},
// clang-format on

inline std::vector<Row> all() {
  return {CORVELLAMONT_ALL_STATE(STATE_ROWS_INDEX) CORVELLAMONT_SPRITE_TABLE(
      STATE_ROWS_SPRITE, STATE_ROWS_SPRITE_ELEMENT) CORVELLAMONT_TEXT_TABLE(STATE_ROWS_TEXT)
              CORVELLAMONT_TEXT_FAMILY_TABLE(STATE_ROWS_TEXT_FAMILY) STATE_ROWS_TEXT_FAMILY(digits)};
}

}  // namespace state_rows
