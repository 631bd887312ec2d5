// Turns a campaign mission and a difficulty into the pending level and the
// pending run definition. Nothing of a mission is stored as level data.
#pragma once

#include <cstdint>

namespace game {

int32_t build_campaign_level(int32_t mission, int32_t difficulty);
int32_t build_mission_run_definition(int32_t row, int32_t spawn_count);
int32_t pick_campaign_enemy_kind(int32_t mission, int32_t spawn_index, int32_t spawn_count);
int32_t pick_campaign_spawn_goal(int32_t mission, int32_t spawn_index);
int32_t compute_campaign_enemy_base_hp(int32_t kind, int32_t encounter_rank);
int32_t lookup_campaign_enemy_speed(int32_t kind);
int32_t lookup_campaign_enemy_strike_damage(int32_t kind);
int32_t lookup_campaign_enemy_strike_cadence(int32_t kind);

}  // namespace game
