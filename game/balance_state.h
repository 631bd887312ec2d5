// The balance tables: the copy the platform may tune while the game runs and
// the copy the match reads.
#pragma once
// layer: data

#include <cstdint>

#include "game/kinds.h"
#include "game/state_rows.h"
#include "ostrel/abi.h"

// Piece hit points and armor, creep strike cadence and damage, by kind; each
// table is a plain array under "<record>.<table>", with its capacity beside it.
// clang-format off
#define CORVELLAMONT_BALANCE_DATA_FIELDS(F) \
  F(FIELDS, int32_t, piece_max_hp, game::kPieceKinds) \
  F(FIELDS, int32_t, piece_armor, game::kPieceKinds) \
  F(FIELDS, int32_t, enemy_strike_cadence, game::kEnemyKinds) \
  F(FIELDS, int32_t, enemy_strike_damage, game::kEnemyKinds) \
  F(FIELD, int32_t, initialized) \
  F(CAPACITY, piece_max_hp__max_length, game::kPieceKinds) \
  F(CAPACITY, piece_armor__max_length, game::kPieceKinds) \
  F(CAPACITY, enemy_strike_cadence__max_length, game::kEnemyKinds) \
  F(CAPACITY, enemy_strike_damage__max_length, game::kEnemyKinds)

#define CORVELLAMONT_BALANCE_TYPES(T) \
  T(RECORD, BalanceData, CORVELLAMONT_BALANCE_DATA_FIELDS)

#define CORVELLAMONT_BALANCE_STATE(X) \
  /* The copy the platform may overwrite while the game runs (tuning): the built-in tables at load. */ \
  X(VAR, game::BalanceData, live_balance_data, game::kBuiltInBalance, KEPT) \
  /* The copy the match reads, refreshed from the live copy every frame. */ \
  X(VAR, game::BalanceData, balance_data, {}, KEPT)
// clang-format on

namespace game {
CORVELLAMONT_BALANCE_TYPES(CORVELLAMONT_DEFINE_TYPE)
}  // namespace game

extern "C" {
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_BALANCE_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
