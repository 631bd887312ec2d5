// What the rows of the state tables (game/state_rows.h) expand into in code:
// the definitions in each owner's source, the registration in the binding
// entry, the match reset's writes and what a launcher carries across it.
// Included by sources only; the state headers stay data.
#pragma once

#include "game/exports.h"
#include "game/state_rows.h"

// clang-format off

// ---- Helpers ----
#define CORVELLAMONT_CALL(macro, args) macro args

// A lifetime as (what the match reset does, the value it writes, whether a
// launcher carries it).
#define CORVELLAMONT_LIFE_KEPT LEAVE, 0, NO
#define CORVELLAMONT_LIFE_RESET(value) WRITE, value, NO
#define CORVELLAMONT_LIFE_CARRIED(value) WRITE, value, YES
#define CORVELLAMONT_LIFE_ARMY LEAVE, 0, NO
#define CORVELLAMONT_LIFE_RULES LEAVE, 0, NO
#define CORVELLAMONT_LIFE_FLOWS LEAVE, 0, NO

// ---- Definitions: exported rows in the owner's extern "C" block, private rows
// in its anonymous namespace. Constant-initialised, so no state needs code at
// load. ----
#define CORVELLAMONT_DEFINE(kind, ...) CORVELLAMONT_DEFINE_##kind(__VA_ARGS__)
#define CORVELLAMONT_DEFINE_VAR(type, name, init, life) constinit type name = init;
#define CORVELLAMONT_DEFINE_ARRAY(type, name, count, life) constinit type name[count] = {};
#define CORVELLAMONT_DEFINE_COLUMN(type, table, column, count, life) constinit type table##__##column[count] = {};
#define CORVELLAMONT_DEFINE_SAVED(type, name, init, life, ...) constinit type name = init;
#define CORVELLAMONT_DEFINE_SAVED_ARRAY(type, name, count, life, ...) constinit type name[count] = {};
#define CORVELLAMONT_DEFINE_PRIVATE(type, name, init)

#define CORVELLAMONT_DEFINE_PRIVATE_ROW(kind, ...) CORVELLAMONT_DEFINE_PRIVATE_ROW_##kind(__VA_ARGS__)
#define CORVELLAMONT_DEFINE_PRIVATE_ROW_VAR(...)
#define CORVELLAMONT_DEFINE_PRIVATE_ROW_ARRAY(...)
#define CORVELLAMONT_DEFINE_PRIVATE_ROW_COLUMN(...)
#define CORVELLAMONT_DEFINE_PRIVATE_ROW_SAVED(...)
#define CORVELLAMONT_DEFINE_PRIVATE_ROW_SAVED_ARRAY(...)
#define CORVELLAMONT_DEFINE_PRIVATE_ROW_PRIVATE(type, name, init) constinit type name = init;

// ---- Registration under the dotted path ----
#define CORVELLAMONT_REGISTER(kind, ...) CORVELLAMONT_REGISTER_##kind(__VA_ARGS__)
#define CORVELLAMONT_REGISTER_VAR(type, name, init, life) \
  ::game::register_state(::game::DottedPath(#name).c_str(), name);
#define CORVELLAMONT_REGISTER_ARRAY(type, name, count, life) \
  ::game::register_state(::game::DottedPath(#name).c_str(), name);
#define CORVELLAMONT_REGISTER_COLUMN(type, table, column, count, life) \
  ::game::register_column(::game::DottedPath(#table).c_str(), #column, table##__##column);
#define CORVELLAMONT_REGISTER_SAVED(type, name, init, life, ...) \
  ::game::register_state(::game::DottedPath(#name).c_str(), name);
#define CORVELLAMONT_REGISTER_SAVED_ARRAY(type, name, count, life, ...) \
  ::game::register_state(::game::DottedPath(#name).c_str(), name);
#define CORVELLAMONT_REGISTER_PRIVATE(type, name, init)

// register_state(path, value) for each record type: T(kind, type, rows) of an
// owner's type list, inner types first. Expanded in namespace game, so the
// overloads of game/exports.h and of the other record types are all in reach.
#define CORVELLAMONT_DEFINE_REGISTRAR(kind, type, rows) CORVELLAMONT_DEFINE_REGISTRAR_##kind(type, rows)
#define CORVELLAMONT_DEFINE_REGISTRAR_RECORD(type, rows) \
  [[maybe_unused]] static void register_state(const char* path, type& record) { rows(CORVELLAMONT_REGISTER_FIELD) }
#define CORVELLAMONT_DEFINE_REGISTRAR_TABLE(type, rows) \
  [[maybe_unused]] static void register_columns(const char* table, const char* prefix, type& record) { \
    rows(CORVELLAMONT_REGISTER_FIELD) \
  } \
  [[maybe_unused]] static void register_state(const char* path, type& record) { \
    register_columns(path, nullptr, record); \
  }
#define CORVELLAMONT_REGISTER_FIELD(kind, ...) CORVELLAMONT_REGISTER_FIELD_##kind(__VA_ARGS__)
#define CORVELLAMONT_REGISTER_FIELD_FIELD(type, name) \
  register_state(::game::JoinedPath(path, ::game::DottedPath(#name).c_str()).c_str(), record.name);
#define CORVELLAMONT_REGISTER_FIELD_FIELDS(type, name, count) CORVELLAMONT_REGISTER_FIELD_FIELD(type, name)
#define CORVELLAMONT_REGISTER_FIELD_CAPACITY(name, value) CORVELLAMONT_REGISTER_FIELD_FIELD(int32_t, name)
#define CORVELLAMONT_REGISTER_FIELD_COLUMN(type, name, count) \
  ::game::register_column(table, ::game::JoinedPath(prefix, #name).c_str(), record.name);
#define CORVELLAMONT_REGISTER_FIELD_EMBED(type, name) \
  register_columns(table, ::game::JoinedPath(prefix, #name).c_str(), record.name);

// ---- The match reset: the start value each row's lifetime gives ----
// CORVELLAMONT_RESET_FOR_MATCH(TABLE) writes every start value of an owner's
// table: its scalars and arrays row by row, then the columns of its tables in
// one pass over the slots, each slot's columns together, as the reset was
// written by hand (filled column by column, each column is a block fill of its
// own wherever the compiler would have kept the pass whole: a reset in a tight
// loop took 40 per cent longer).
#define CORVELLAMONT_RESET_FOR_MATCH(table) \
  table(CORVELLAMONT_RESET_ROW) \
  for (int32_t slot = 0; slot < ::game::state_rows_max({0 table(CORVELLAMONT_RESET_SLOTS)}); ++slot) { \
    table(CORVELLAMONT_RESET_SLOT) \
  }

#define CORVELLAMONT_RESET_ROW(kind, ...) CORVELLAMONT_RESET_ROW_##kind(__VA_ARGS__)
#define CORVELLAMONT_RESET_ROW_VAR(type, name, init, life) CORVELLAMONT_RESET_SCALAR(name, CORVELLAMONT_LIFE_##life)
#define CORVELLAMONT_RESET_ROW_ARRAY(type, name, count, life) CORVELLAMONT_RESET_ELEMENTS(name, CORVELLAMONT_LIFE_##life)
#define CORVELLAMONT_RESET_ROW_COLUMN(type, table, column, count, life) \
  CORVELLAMONT_ONLY_SCALARS_CARRIED(CORVELLAMONT_LIFE_##life)
#define CORVELLAMONT_RESET_ROW_SAVED(type, name, init, life, ...) CORVELLAMONT_RESET_SCALAR(name, CORVELLAMONT_LIFE_##life)
#define CORVELLAMONT_RESET_ROW_SAVED_ARRAY(type, name, count, life, ...) \
  CORVELLAMONT_RESET_ELEMENTS(name, CORVELLAMONT_LIFE_##life)
#define CORVELLAMONT_RESET_ROW_PRIVATE(type, name, init)

#define CORVELLAMONT_RESET_SCALAR(name, ...) CORVELLAMONT_CALL(CORVELLAMONT_RESET_SCALAR_, (name, __VA_ARGS__))
#define CORVELLAMONT_RESET_SCALAR_(name, action, value, carried) CORVELLAMONT_RESET_SCALAR_##action(name, value)
#define CORVELLAMONT_RESET_SCALAR_WRITE(name, value) name = value;
#define CORVELLAMONT_RESET_SCALAR_LEAVE(name, value)
#define CORVELLAMONT_RESET_ELEMENTS(name, ...) CORVELLAMONT_CALL(CORVELLAMONT_RESET_ELEMENTS_, (name, __VA_ARGS__))
#define CORVELLAMONT_RESET_ELEMENTS_(name, action, value, carried) \
  CORVELLAMONT_CARRIED_ONLY_SCALARS_##carried CORVELLAMONT_RESET_ELEMENTS_##action(name, value)
#define CORVELLAMONT_RESET_ELEMENTS_WRITE(name, value) \
  for (auto& element : name) element = value;
#define CORVELLAMONT_RESET_ELEMENTS_LEAVE(name, value)
#define CORVELLAMONT_ONLY_SCALARS_CARRIED(...) CORVELLAMONT_CALL(CORVELLAMONT_ONLY_SCALARS_CARRIED_, (__VA_ARGS__))
#define CORVELLAMONT_ONLY_SCALARS_CARRIED_(action, value, carried) CORVELLAMONT_CARRIED_ONLY_SCALARS_##carried
#define CORVELLAMONT_CARRIED_ONLY_SCALARS_NO
#define CORVELLAMONT_CARRIED_ONLY_SCALARS_YES static_assert(false, "only a scalar row can be carried");

// The slots of the pass: the largest count of a column the reset writes.
#define CORVELLAMONT_RESET_SLOTS(kind, ...) CORVELLAMONT_RESET_SLOTS_##kind(__VA_ARGS__)
#define CORVELLAMONT_RESET_SLOTS_VAR(...)
#define CORVELLAMONT_RESET_SLOTS_ARRAY(...)
#define CORVELLAMONT_RESET_SLOTS_COLUMN(type, table, column, count, life) \
  CORVELLAMONT_CALL(CORVELLAMONT_RESET_SLOTS_COLUMN_, (count, CORVELLAMONT_LIFE_##life))
#define CORVELLAMONT_RESET_SLOTS_COLUMN_(count, action, value, carried) CORVELLAMONT_RESET_SLOTS_##action(count)
#define CORVELLAMONT_RESET_SLOTS_WRITE(count) , static_cast<int32_t>(count)
#define CORVELLAMONT_RESET_SLOTS_LEAVE(count)
#define CORVELLAMONT_RESET_SLOTS_SAVED(...)
#define CORVELLAMONT_RESET_SLOTS_SAVED_ARRAY(...)
#define CORVELLAMONT_RESET_SLOTS_PRIVATE(...)

// One slot of every column the reset writes (a shorter column only in its own slots).
#define CORVELLAMONT_RESET_SLOT(kind, ...) CORVELLAMONT_RESET_SLOT_##kind(__VA_ARGS__)
#define CORVELLAMONT_RESET_SLOT_VAR(...)
#define CORVELLAMONT_RESET_SLOT_ARRAY(...)
#define CORVELLAMONT_RESET_SLOT_COLUMN(type, table, column, count, life) \
  CORVELLAMONT_CALL(CORVELLAMONT_RESET_SLOT_COLUMN_, (table##__##column, count, CORVELLAMONT_LIFE_##life))
#define CORVELLAMONT_RESET_SLOT_COLUMN_(name, count, action, value, carried) \
  CORVELLAMONT_RESET_SLOT_##action(name, count, value)
#define CORVELLAMONT_RESET_SLOT_WRITE(name, count, value) \
  if (slot < (count)) name[slot] = value;
#define CORVELLAMONT_RESET_SLOT_LEAVE(name, count, value)
#define CORVELLAMONT_RESET_SLOT_SAVED(...)
#define CORVELLAMONT_RESET_SLOT_SAVED_ARRAY(...)
#define CORVELLAMONT_RESET_SLOT_PRIVATE(...)

// ---- What a launcher carries across its reset: the CARRIED rows ----
// CORVELLAMONT_CARRIED_MEMBER declares a member per carried row (in a struct),
// CORVELLAMONT_KEEP_CARRIED copies the globals into `carried`,
// CORVELLAMONT_RESTORE_CARRIED copies them back.
#define CORVELLAMONT_CARRIED_MEMBER(kind, ...) CORVELLAMONT_CARRIED_##kind(MEMBER, __VA_ARGS__)
#define CORVELLAMONT_KEEP_CARRIED(kind, ...) CORVELLAMONT_CARRIED_##kind(KEEP, __VA_ARGS__)
#define CORVELLAMONT_RESTORE_CARRIED(kind, ...) CORVELLAMONT_CARRIED_##kind(RESTORE, __VA_ARGS__)
#define CORVELLAMONT_CARRIED_VAR(step, type, name, init, life) \
  CORVELLAMONT_CARRIED_SCALAR(step, type, name, CORVELLAMONT_LIFE_##life)
#define CORVELLAMONT_CARRIED_SAVED(step, type, name, init, life, ...) \
  CORVELLAMONT_CARRIED_SCALAR(step, type, name, CORVELLAMONT_LIFE_##life)
#define CORVELLAMONT_CARRIED_ARRAY(...)
#define CORVELLAMONT_CARRIED_COLUMN(...)
#define CORVELLAMONT_CARRIED_SAVED_ARRAY(...)
#define CORVELLAMONT_CARRIED_PRIVATE(...)
#define CORVELLAMONT_CARRIED_SCALAR(step, type, name, ...) \
  CORVELLAMONT_CALL(CORVELLAMONT_CARRIED_SCALAR_, (step, type, name, __VA_ARGS__))
#define CORVELLAMONT_CARRIED_SCALAR_(step, type, name, action, value, carried) \
  CORVELLAMONT_CARRIED_STEP_##carried(step, type, name)
#define CORVELLAMONT_CARRIED_STEP_NO(step, type, name)
#define CORVELLAMONT_CARRIED_STEP_YES(step, type, name) CORVELLAMONT_CARRIED_STEP_##step(type, name)
#define CORVELLAMONT_CARRIED_STEP_MEMBER(type, name) type name;
#define CORVELLAMONT_CARRIED_STEP_KEEP(type, name) carried.name = name;
#define CORVELLAMONT_CARRIED_STEP_RESTORE(type, name) name = carried.name;

// ---- Saved rows only: CORVELLAMONT_SAVED_ROW(purpose, kind, ...) expands
// purpose##_SAVED or purpose##_SAVED_ARRAY with the row's columns, and nothing
// for any other row. ----
#define CORVELLAMONT_SAVED_ROW(purpose, kind, ...) CORVELLAMONT_SAVED_ROW_##kind(purpose, __VA_ARGS__)
#define CORVELLAMONT_SAVED_ROW_VAR(...)
#define CORVELLAMONT_SAVED_ROW_ARRAY(...)
#define CORVELLAMONT_SAVED_ROW_COLUMN(...)
#define CORVELLAMONT_SAVED_ROW_PRIVATE(...)
#define CORVELLAMONT_SAVED_ROW_SAVED(purpose, ...) purpose##_SAVED(__VA_ARGS__)
#define CORVELLAMONT_SAVED_ROW_SAVED_ARRAY(purpose, ...) purpose##_SAVED_ARRAY(__VA_ARGS__)

// clang-format on
