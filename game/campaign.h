// The campaign: 21 missions in three chapters of seven, each playable at six
// difficulties. Both tables are built by code once, on first use.
#pragma once

#include <cstdint>

#include "game/campaign_state.h"

namespace game {

void ensure_campaign_catalog();
void set_mission_base(int32_t row, int32_t chapter, int32_t encounter_rank, int32_t minutes,
                      int32_t formation, int32_t objective);
void set_mission_modules(int32_t row, int32_t module_a, int32_t module_b, int32_t module_c,
                         int32_t boss_count);
int32_t check_mission_has_module(int32_t row, int32_t module);
int32_t clamp_difficulty_index(int32_t index);

}  // namespace game
