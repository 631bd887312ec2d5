/*
 * Copies a finished level from pending_level to active_level and checks creep profiles in either.
 * Producers fill the pending record first, and the launchers and code import commit it only after
 * the build or decode succeeds, because the commit itself validates nothing. The two index checks
 * differ only in the record they read.
 */
#include "game/levels/level.h"

#include "game/kinds.h"
#include "game/state_expand.h"

extern "C" {
CORVELLAMONT_LEVEL_STATE(CORVELLAMONT_DEFINE)
}

namespace game {

namespace {

bool within(int32_t index, int32_t limit) { return index >= 0 && index < limit; }

// The index is held to the table's 128 rows, not to spawn_count, so a leftover row past the count
// can still return 1.
int32_t is_spawn_profile_valid(const LevelDefinition& level, int32_t index) {
  if (!within(index, kLevelSpawns)) return 0;  // reads as an all-zero profile, which fails on hp
  const EnemyProfileTable& enemy = level.spawns.enemy;
  return is_enemy_profile_valid(enemy.kind[index], enemy.hp[index], enemy.speed_milli_cells_per_second[index],
                                enemy.strike_damage[index], enemy.strike_cadence_ticks[index]);
}

}  // namespace

void commit_pending_level() {
  const LevelDefinition& from = pending_level;
  LevelDefinition& to = active_level;
  to.schema_version = from.schema_version;
  to.title_length = from.title_length;
  to.spawn_count = from.spawn_count;
  to.fingerprint = from.fingerprint;
  for (int32_t i = 0; i < from.title_length && i < kLevelTitleBytes; ++i) to.title[i] = from.title[i];
  // Rows from spawn_count on keep the previous level's data: committing 10 spawns over 40 leaves
  // rows 10 to 39 stale, so readers must stop at the count.
  for (int32_t i = 0; i < from.spawn_count && i < kLevelSpawns; ++i) {
    to.spawns.tick[i] = from.spawns.tick[i];
    to.spawns.enemy.kind[i] = from.spawns.enemy.kind[i];
    to.spawns.enemy.hp[i] = from.spawns.enemy.hp[i];
    to.spawns.enemy.speed_milli_cells_per_second[i] = from.spawns.enemy.speed_milli_cells_per_second[i];
    to.spawns.enemy.strike_damage[i] = from.spawns.enemy.strike_damage[i];
    to.spawns.enemy.strike_cadence_ticks[i] = from.spawns.enemy.strike_cadence_ticks[i];
    to.spawns.goal[i] = from.spawns.goal[i];
    to.spawns.file[i] = from.spawns.file[i];
    to.spawns.rank[i] = from.spawns.rank[i];
  }
}

int32_t is_enemy_profile_valid(int32_t kind, int32_t hp, int32_t speed, int32_t strike_damage,
                               int32_t strike_cadence_ticks) {
  if (kind < 0 || kind >= kEnemyKinds) return 0;
  if (hp <= 0 || hp > 1000000) return 0;
  // Zero speed or damage passes, unlike zero hp or cadence; 10000 means ten cells per second.
  if (speed < 0 || speed > 10000) return 0;
  if (strike_damage < 0 || strike_damage > 1000000) return 0;
  if (strike_cadence_ticks <= 0 || strike_cadence_ticks > 3600) return 0;
  return 1;
}

int32_t is_active_spawn_profile_valid(int32_t index) { return is_spawn_profile_valid(active_level, index); }

int32_t is_pending_spawn_profile_valid(int32_t index) { return is_spawn_profile_valid(pending_level, index); }

}  // namespace game
