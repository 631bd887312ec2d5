// Strike geometry: how strongly one move reaches one creep (miss, path, near,
// land) in integer milli-cells, the damage tables, the queen's six-target
// limit, the preview counters and the fog rule.
#pragma once

#include <cstdint>

#include "game/model.h"

namespace game {

constexpr int32_t kQueenTargetLimit = 6;

int32_t impact_level_percent(int32_t level);
int32_t piece_strike_damage_percent(int32_t kind);
int32_t creep_hit_radius_milli(int32_t creep);
int32_t range_percent();
int32_t strike_path_tolerance(int32_t kind);

// Damage of one strike: the kind's percent times the impact percent, truncated.
int32_t strike_base_damage(int32_t kind, int32_t level);
// The POWER gambits' bonus on a command's damage: * (100 + 35 * POWER) / 100, truncated.
int32_t power_scaled_damage(int32_t amount);
// Hit points a strike of that kind and level takes from a creep, POWER included.
// The survival test, the knock-out preview and the hit all use this number.
int32_t strike_damage(int32_t kind, int32_t level);

int32_t knight_corner_file(int32_t from_file, int32_t from_rank, int32_t to_file, int32_t to_rank);
int32_t knight_corner_rank(int32_t from_file, int32_t from_rank, int32_t to_file, int32_t to_rank);
int32_t point_near_segment(int32_t x, int32_t y, int32_t file1, int32_t rank1, int32_t file2, int32_t rank2,
                           int32_t tolerance);
int32_t point_on_move_path(int32_t kind, int32_t x, int32_t y, int32_t from_file, int32_t from_rank,
                           int32_t to_file, int32_t to_rank, int32_t tolerance);
int32_t strike_impact_level(int32_t kind, int32_t from_file, int32_t from_rank, int32_t to_file,
                            int32_t to_rank, int32_t creep);
int32_t creep_distance_key(int32_t creep, int32_t file, int32_t rank);
int32_t is_within_queen_target_limit(int32_t creep, int32_t from_file, int32_t from_rank, int32_t to_file,
                                     int32_t to_rank);
int32_t piece_strike_impact_level(int32_t piece, int32_t to_file, int32_t to_rank, int32_t creep);
// Every creep's level for one command, as piece_strike_impact_level answers it
// slot by slot (the queen's limit of six included), in one pass over the creeps.
struct MoveImpactLevels {
  int32_t piece;
  int32_t to_file;
  int32_t to_rank;
  int32_t level[kEnemySlots];
};
void compute_move_impact_levels(int32_t piece, int32_t to_file, int32_t to_rank, MoveImpactLevels& out);
int32_t count_visible_hits(const MoveImpactLevels& impact);
int32_t count_visible_kills(const MoveImpactLevels& impact);

int32_t count_visible_hits_for_move(int32_t piece, int32_t to_file, int32_t to_rank);
int32_t count_visible_kills_for_move(int32_t piece, int32_t to_file, int32_t to_rank);
int32_t is_creep_visible(int32_t creep);

}  // namespace game
