/*
 * Keeps two copies of the balance tables and answers lookups from the match's copy, next to small
 * arithmetic helpers. The live copy starts with the built-in values, and sync_live_balance_data
 * copies it over the match's copy. A lookup made before that copy is filled loads the built-in
 * values into it first.
 */
#include "game/balance.h"

#include "game/exports.h"
#include "game/state_expand.h"
#include "game/tiers.h"

namespace game {

namespace {

// The built-in tables, read from the kinds' rows: the live copy's load-time
// contents and what init_balance_defaults writes into the match's copy.
constexpr BalanceData built_in_balance_data() {
  BalanceData data{};
  for (int32_t k = 0; k < kPieceKinds; ++k) {
    data.piece_max_hp[k] = kPieceKindValues[k].max_hp;
    data.piece_armor[k] = kPieceKindValues[k].armor;
  }
  for (int32_t k = 0; k < kEnemyKinds; ++k) {
    data.enemy_strike_cadence[k] = kEnemyKindValues[k].strike_cadence;
    data.enemy_strike_damage[k] = kEnemyKindValues[k].strike_damage;
  }
  data.initialized = 1;
  return data;
}

constexpr BalanceData kBuiltInBalance = built_in_balance_data();

void copy_tables(BalanceData& to, const BalanceData& from) {
  for (int32_t k = 0; k < kPieceKinds; ++k) {
    to.piece_max_hp[k] = from.piece_max_hp[k];
    to.piece_armor[k] = from.piece_armor[k];
  }
  for (int32_t k = 0; k < kEnemyKinds; ++k) {
    to.enemy_strike_cadence[k] = from.enemy_strike_cadence[k];
    to.enemy_strike_damage[k] = from.enemy_strike_damage[k];
  }
  to.initialized = 1;
}

}  // namespace

}  // namespace game

extern "C" {
// Stands after kBuiltInBalance because the live copy's row uses it as its initial value.
CORVELLAMONT_BALANCE_STATE(CORVELLAMONT_DEFINE)
}

namespace game {

void init_balance_defaults() { copy_tables(balance_data, kBuiltInBalance); }

void ensure_balance_data() {
  if (balance_data.initialized == 0) init_balance_defaults();
}

void sync_live_balance_data() {
  // A live copy not marked as filled is ignored, so the match keeps the tables it has.
  if (live_balance_data.initialized == 0) return;
  copy_tables(balance_data, live_balance_data);
}

int32_t piece_max_hp_for_kind(int32_t kind) {
  ensure_balance_data();
  // A kind outside the table gives 0 instead of reading past the array.
  return kind >= 0 && kind < kPieceKinds ? balance_data.piece_max_hp[kind] : 0;
}

int32_t piece_armor_for_kind(int32_t kind) {
  ensure_balance_data();
  return kind >= 0 && kind < kPieceKinds ? balance_data.piece_armor[kind] : 0;
}

int32_t abs_i32(int32_t v) { return v >= 0 ? v : -v; }

int32_t sign_i32(int32_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int32_t clamp_tier(int32_t t) { return t < 1 ? 1 : (t > kTiers ? kTiers : t); }

int32_t clamp_mission(int32_t n) { return n < 1 ? 1 : (n > 21 ? 21 : n); }

int32_t clamp_percent(int32_t p) { return p < 0 ? 0 : (p > 100 ? 100 : p); }

// Rises from 0 to 1 over the first half of the period and falls back over the rest. With period 5,
// h is 2: t = 1 gives 0.5, t = 2 gives 1 and t = 3 gives 2 / 3, while t = -1 wraps to 4 and gives
// 1 / 3.
float triangle_wave(int32_t t, int32_t period) {
  // A period of 1 would make h 0 and divide by it.
  if (period < 2) return 0.0f;
  int32_t m = t % period;
  if (m < 0) m += period;
  const int32_t h = period / 2;
  if (m <= h) return static_cast<float>(m) / static_cast<float>(h);
  return static_cast<float>(period - m) / static_cast<float>(period - h);
}

}  // namespace game
