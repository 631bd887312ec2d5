// Balance tables (piece hit points and armor, creep strike numbers, by kind) and
// the small arithmetic shared across the match and the view.
#pragma once

#include <cstdint>
#include "game/kinds.h"
#include "ostrel/abi.h"

namespace game {

struct BalanceData {
  int32_t piece_max_hp[kPieceKinds];
  int32_t piece_armor[kPieceKinds];
  int32_t enemy_strike_cadence[kEnemyKinds];
  int32_t enemy_strike_damage[kEnemyKinds];
  int32_t initialized;
  // Exported capacity companions of the four tables.
  int32_t piece_max_hp__max_length;
  int32_t piece_armor__max_length;
  int32_t enemy_strike_cadence__max_length;
  int32_t enemy_strike_damage__max_length;
};

}  // namespace game

extern "C" {
OSTREL_EXPORTS_BEGIN
// The copy the platform may overwrite while the game runs (tuning).
extern game::BalanceData live_balance_data;
// The copy the match reads, refreshed from the live copy every frame.
extern game::BalanceData balance_data;
OSTREL_EXPORTS_END
}

namespace game {

void init_balance_defaults();
void ensure_balance_data();
void sync_live_balance_data();
int32_t piece_max_hp_for_kind(int32_t kind);
int32_t piece_armor_for_kind(int32_t kind);

int32_t abs_i32(int32_t v);
int32_t sign_i32(int32_t v);
int32_t clamp_tier(int32_t t);
int32_t clamp_mission(int32_t n);
int32_t clamp_percent(int32_t p);
float triangle_wave(int32_t t, int32_t period);

void export_balance_globals();

}  // namespace game
