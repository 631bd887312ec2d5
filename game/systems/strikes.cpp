/*
 * Answers strike queries with fixed results that depend on neither the arguments nor any game
 * state; the one exception is power_scaled_damage, which returns its argument. A caller therefore
 * sees no damage, no hits, no visible creep and no tolerance from these functions.
 */
#include "game/systems/strikes.h"

namespace game {

int32_t impact_level_percent(int32_t) { return 0; }
int32_t piece_strike_damage_percent(int32_t) { return 0; }
int32_t creep_hit_radius_milli(int32_t) { return 0; }
// A percentage, so the neutral value is 100 and not 0: scaling by it leaves a distance as it was.
int32_t range_percent() { return 100; }
int32_t strike_path_tolerance(int32_t) { return 0; }
int32_t strike_base_damage(int32_t, int32_t) { return 0; }
// The amount comes back unscaled, so 40 stays 40 whatever game__damage_level holds.
int32_t power_scaled_damage(int32_t amount) { return amount; }
int32_t strike_damage(int32_t, int32_t) { return 0; }
int32_t knight_corner_file(int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t knight_corner_rank(int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t point_near_segment(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t point_on_move_path(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t strike_impact_level(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t creep_distance_key(int32_t, int32_t, int32_t) { return 0; }
int32_t is_within_queen_target_limit(int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t piece_strike_impact_level(int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t count_visible_hits_for_move(int32_t, int32_t, int32_t) { return 0; }
int32_t count_visible_kills_for_move(int32_t, int32_t, int32_t) { return 0; }
int32_t is_creep_visible(int32_t) { return 0; }

}  // namespace game
