// Balance tables (piece hit points and armor, creep strike numbers, by kind) and
// the small arithmetic shared across the match and the view.
#pragma once

#include <cstdint>

#include "game/balance_state.h"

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

}  // namespace game
