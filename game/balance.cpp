#include "game/balance.h"

#include "game/exports.h"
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
  data.piece_max_hp__max_length = kPieceKinds;
  data.piece_armor__max_length = kPieceKinds;
  data.enemy_strike_cadence__max_length = kEnemyKinds;
  data.enemy_strike_damage__max_length = kEnemyKinds;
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
constinit game::BalanceData live_balance_data = game::kBuiltInBalance;
constinit game::BalanceData balance_data = {
    {}, {}, {}, {}, 0, game::kPieceKinds, game::kPieceKinds, game::kEnemyKinds, game::kEnemyKinds};
}

namespace game {

void init_balance_defaults() { copy_tables(balance_data, kBuiltInBalance); }

void ensure_balance_data() {
  if (balance_data.initialized == 0) init_balance_defaults();
}

void sync_live_balance_data() {
  if (live_balance_data.initialized == 0) return;
  copy_tables(balance_data, live_balance_data);
}

int32_t piece_max_hp_for_kind(int32_t kind) {
  ensure_balance_data();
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

float triangle_wave(int32_t t, int32_t period) {
  if (period < 2) return 0.0f;
  int32_t m = t % period;
  if (m < 0) m += period;
  const int32_t h = period / 2;
  if (m <= h) return static_cast<float>(m) / static_cast<float>(h);
  return static_cast<float>(period - m) / static_cast<float>(period - h);
}

namespace {
// Tables are plain arrays under "<record>.<table>"; the flag and the capacities
// are scalars under their dotted paths.
void export_balance_record(const char* record, BalanceData& data) {
  export_i32_array(JoinedPath(record, "piece_max_hp").c_str(), data.piece_max_hp);
  export_i32_array(JoinedPath(record, "piece_armor").c_str(), data.piece_armor);
  export_i32_array(JoinedPath(record, "enemy_strike_cadence").c_str(), data.enemy_strike_cadence);
  export_i32_array(JoinedPath(record, "enemy_strike_damage").c_str(), data.enemy_strike_damage);
  export_i32(JoinedPath(record, "initialized").c_str(), &data.initialized);
  export_i32(JoinedPath(record, "piece_max_hp.max_length").c_str(), &data.piece_max_hp__max_length);
  export_i32(JoinedPath(record, "piece_armor.max_length").c_str(), &data.piece_armor__max_length);
  export_i32(JoinedPath(record, "enemy_strike_cadence.max_length").c_str(),
             &data.enemy_strike_cadence__max_length);
  export_i32(JoinedPath(record, "enemy_strike_damage.max_length").c_str(),
             &data.enemy_strike_damage__max_length);
}
}  // namespace

void export_balance_globals() {
  export_balance_record("live_balance_data", live_balance_data);
  export_balance_record("balance_data", balance_data);
}

}  // namespace game
