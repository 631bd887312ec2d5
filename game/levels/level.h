// The level record: the schedule of creeps one run plays, held twice. Producers
// fill pending_level; only commit_pending_level writes active_level.
#pragma once

#include <cstdint>
#include "ostrel/abi.h"

namespace game {

constexpr int32_t kLevelSpawns = 128;
constexpr int32_t kLevelTitleBytes = 32;
// The files of the three gates, lanes 0 to 2, by which every built-in level's
// creeps enter (the tiers and the campaign's missions).
constexpr int32_t kEntryFiles[3] = {0, 3, 7};

// Statistics of one creep; the same bounds hold wherever a profile is checked.
struct EnemyProfileTable {
  int32_t kind[128];
  int32_t hp[128];
  int32_t speed_milli_cells_per_second[128];
  int32_t strike_damage[128];
  int32_t strike_cadence_ticks[128];
};

struct LevelSpawnTable {
  int32_t tick[128];
  EnemyProfileTable enemy;
  int32_t goal[128];
  int32_t file[128];
  int32_t rank[128];
};

struct LevelDefinition {
  int32_t schema_version;  // 0 no level, 2 current
  int32_t title_length;
  uint8_t title[32];
  int32_t title__length;  // exported companions; nothing writes the lengths
  int32_t title__max_length = 32;
  int32_t spawn_count;
  LevelSpawnTable spawns;
  int32_t spawns__length;
  int32_t spawns__max_length = 128;
  int32_t fingerprint;
};

}  // namespace game

extern "C" {
OSTREL_EXPORTS_BEGIN
extern game::LevelDefinition pending_level;
extern game::LevelDefinition active_level;
OSTREL_EXPORTS_END
}

namespace game {

void commit_pending_level();
int32_t is_active_spawn_profile_valid(int32_t index);
int32_t is_pending_spawn_profile_valid(int32_t index);
// Bounds shared by every profile check; used by the validators above and by the
// version-1 decoder's profile table.
int32_t is_enemy_profile_valid(int32_t kind, int32_t hp, int32_t speed, int32_t strike_damage,
                               int32_t strike_cadence_ticks);

void export_level_globals();

}  // namespace game
