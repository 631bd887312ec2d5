/*
 * Keeps the balance numbers in two copies, one open to tuning and one the match reads, and
 * provides small clamping and wave helpers. A sync copies the live tables over the match tables,
 * while the lookups by kind fill in the built-in defaults if no copy has happened yet. Both routes
 * go through copy_tables, which sets the flag that stops the defaults from being loaded over
 * synced values.
 */
#include "game/balance.h"

#include "game/balance.generated.h"
#include "game/exports.h"

extern "C" {
// Starts flagged as initialized and with the same numbers as the generated defaults, so a first
// sync without tuning gives the same tables as init_balance_defaults.
game::BalanceData live_balance_data = {
    {70, 110, 85, 150, 100, 400},
    {0, 2, 1, 4, 2, 3},
    {90, 60, 120, 100, 75, 90},
    {9, 6, 18, 12, 8, 28},
    1,
    6,
    6,
    6,
    6,
};
// Starts with empty tables and the flag at 0, so the first lookup fills it. The capacities are set
// here because copy_tables does not write them.
game::BalanceData balance_data = {{}, {}, {}, {}, 0, 6, 6, 6, 6};
}

namespace game {

namespace {
void copy_tables(BalanceData& to, const int32_t* hp, const int32_t* armor, const int32_t* cadence,
                 const int32_t* damage) {
  for (int32_t i = 0; i < 6; ++i) {
    to.piece_max_hp[i] = hp[i];
    to.piece_armor[i] = armor[i];
    to.enemy_strike_cadence[i] = cadence[i];
    to.enemy_strike_damage[i] = damage[i];
  }
  to.initialized = 1;
}
}  // namespace

void init_balance_defaults() {
  copy_tables(balance_data, kDefaultPieceMaxHp, kDefaultPieceArmor, kDefaultEnemyStrikeCadence,
              kDefaultEnemyStrikeDamage);
}

void ensure_balance_data() {
  if (balance_data.initialized == 0) init_balance_defaults();
}

void sync_live_balance_data() {
  // With the live flag at 0 the match keeps the tables it already has, so a cleared live record
  // cannot zero the hit points.
  if (live_balance_data.initialized == 0) return;
  copy_tables(balance_data, live_balance_data.piece_max_hp, live_balance_data.piece_armor,
              live_balance_data.enemy_strike_cadence, live_balance_data.enemy_strike_damage);
}

int32_t piece_max_hp_for_kind(int32_t kind) {
  ensure_balance_data();
  // A kind outside 0..5 answers 0 instead of reading past the table.
  return kind >= 0 && kind <= 5 ? balance_data.piece_max_hp[kind] : 0;
}

int32_t piece_armor_for_kind(int32_t kind) {
  ensure_balance_data();
  return kind >= 0 && kind <= 5 ? balance_data.piece_armor[kind] : 0;
}

int32_t abs_i32(int32_t v) { return v >= 0 ? v : -v; }

int32_t sign_i32(int32_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int32_t clamp_tier(int32_t t) { return t < 1 ? 1 : (t > 9 ? 9 : t); }

int32_t clamp_mission(int32_t n) { return n < 1 ? 1 : (n > 21 ? 21 : n); }

int32_t clamp_percent(int32_t p) { return p < 0 ? 0 : (p > 100 ? 100 : p); }

// Rises from 0 to 1 over the first half of the period and falls back over the rest. With period 5,
// h is 2: steps 0 to 4 give 0, 0.5, 1, 2/3 and 1/3, and step 5 is 0 again.
float triangle_wave(int32_t t, int32_t period) {
  // Periods below 2 would make h zero or negative, and a period of 0 would also break the
  // remainder.
  if (period < 2) return 0.0f;
  int32_t m = t % period;
  // The remainder keeps the sign of t, so negative times are shifted into range: t = -1 with
  // period 5 becomes 4.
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
