#include "game/mission_builder.h"

#include "game/campaign.h"

namespace game {

int32_t build_campaign_level(int32_t, int32_t) { return 0; }
int32_t build_mission_run_definition(int32_t, int32_t) { return 0; }
int32_t pick_campaign_enemy_kind(int32_t, int32_t, int32_t) { return 0; }
int32_t pick_campaign_spawn_goal(int32_t, int32_t) { return 0; }
int32_t compute_campaign_enemy_base_hp(int32_t, int32_t) { return 0; }
int32_t lookup_campaign_enemy_speed(int32_t) { return 0; }
int32_t lookup_campaign_enemy_strike_damage(int32_t) { return 0; }
int32_t lookup_campaign_enemy_strike_cadence(int32_t) { return 0; }

}  // namespace game
