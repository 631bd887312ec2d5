// How the module's state is written: each global once, as a row of its owner's
// state table, with its lifetime across the match reset.
//
// An owner's state header holds one table, CORVELLAMONT_<OWNER>_STATE(X), and
// the record types its rows use. The header declares the rows; the owner's
// source defines them; the binding entry registers each under its dotted
// path (the name with "__" read as "."); the match reset writes the start
// values the rows give; the launchers carry what the rows mark as carried; the
// saves and loads of progression read their keys from the rows. Nothing of a
// global is written anywhere else, so none can be declared and forgotten.
// State headers are data only (declarations and constants), so any layer may
// include them.
//
// Rows, X(kind, ...):
//   X(VAR, type, name, init, life)         a scalar (int32_t, float) or a record
//   X(ARRAY, type, name, count, life)      a plain array, zero at load
//   X(COLUMN, type, table, column, count, life)
//                                          table__column[count], zero at load: the column
//                                          "column" of the table at the path of "table"
//   X(SAVED, type, name, init, life, group, policy, key, fallback, form)
//   X(SAVED_ARRAY, type, name, count, life, group, policy, key, fallback, form)
//                                          a VAR or an ARRAY the store keeps (see below)
//   X(PRIVATE, type, name, init)           state of the owner's source alone: neither exported
//                                          nor registered, and the match reset leaves it
// The rows expand at the outermost scope as well as inside namespace game, so
// their types, counts and values name the game's own with game:: in front.
//
// Lifetimes, what the match reset does to the global (to every element of an array):
//   KEPT        leaves it as it is
//   RESET(v)    writes v
//   CARRIED(v)  writes v; a launcher's reset keeps the value it had instead (progress
//               the player keeps across a run started from a menu)
//   ARMY        the standard army the reset places writes it
//   RULES       the reset returns the active run definition to the standard rules
//   FLOWS       the flow fields the reset rebuilds last write it
//
// Saved rows: the store keeps the global under `key` in the game's namespace, in
// the save `group` whose dirty flag writes it at the end of the frame. A group
// saves its rows in table order; a CHAINED row is attempted only while every
// earlier save of the group in this frame landed, an ALWAYS row whatever
// happened before. At start-up a row reads `fallback` when nothing is stored,
// and the stored value through its `form`. A SAVED_ARRAY keeps element i under
// `key` followed by i + 1 in two digits ("campaign_best_01").
//
// Record types, whose fields are rows of their own:
//   a record,  F(FIELD, type, name)  F(FIELDS, type, name, count)  F(CAPACITY, name, value):
//              each field is registered under "<record path>.<field path>"; a CAPACITY is
//              an int32_t that holds its value from load (the exported capacity of an array)
//   a table,   C(COLUMN, type, name, count)  C(EMBED, type, name):
//              each column is a field of the table at the record's path; an embedded
//              table's columns join it as "<name>.<column>"
//   listed in the owner's CORVELLAMONT_<OWNER>_TYPES(T) as T(RECORD, Type, fields)
//   or T(TABLE, Type, columns), inner types first.
#pragma once
// layer: data

#include <cstdint>

// clang-format off

// ---- Declarations (in the owner's state header, inside its export marks) ----
#define CORVELLAMONT_DECLARE(kind, ...) CORVELLAMONT_DECLARE_##kind(__VA_ARGS__)
#define CORVELLAMONT_DECLARE_VAR(type, name, init, life) extern type name;
#define CORVELLAMONT_DECLARE_ARRAY(type, name, count, life) extern type name[count];
#define CORVELLAMONT_DECLARE_COLUMN(type, table, column, count, life) extern type table##__##column[count];
#define CORVELLAMONT_DECLARE_SAVED(type, name, init, life, ...) extern type name;
#define CORVELLAMONT_DECLARE_SAVED_ARRAY(type, name, count, life, ...) extern type name[count];
#define CORVELLAMONT_DECLARE_PRIVATE(type, name, init)

// ---- Record types ----
#define CORVELLAMONT_DEFINE_TYPE(kind, type, rows) struct type { rows(CORVELLAMONT_MEMBER) };
#define CORVELLAMONT_MEMBER(kind, ...) CORVELLAMONT_MEMBER_##kind(__VA_ARGS__)
#define CORVELLAMONT_MEMBER_FIELD(type, name) type name;
#define CORVELLAMONT_MEMBER_FIELDS(type, name, count) type name[count];
#define CORVELLAMONT_MEMBER_CAPACITY(name, value) int32_t name = value;
#define CORVELLAMONT_MEMBER_COLUMN(type, name, count) type name[count];
#define CORVELLAMONT_MEMBER_EMBED(type, name) type name;

// clang-format on
