// The level record, the schedule of creeps one run plays, held twice:
// producers fill pending_level; only commit_pending_level writes active_level.
#pragma once
// layer: data

#include <cstdint>

#include "game/state_rows.h"
#include "ostrel/abi.h"

namespace game {

constexpr int32_t kLevelSpawns = 128;
constexpr int32_t kLevelTitleBytes = 32;

}  // namespace game

// clang-format off
// Statistics of one creep; the same bounds hold wherever a profile is checked.
#define CORVELLAMONT_ENEMY_PROFILE_COLUMNS(C) \
  C(COLUMN, int32_t, kind, game::kLevelSpawns) \
  C(COLUMN, int32_t, hp, game::kLevelSpawns) \
  C(COLUMN, int32_t, speed_milli_cells_per_second, game::kLevelSpawns) \
  C(COLUMN, int32_t, strike_damage, game::kLevelSpawns) \
  C(COLUMN, int32_t, strike_cadence_ticks, game::kLevelSpawns)

#define CORVELLAMONT_LEVEL_SPAWN_COLUMNS(C) \
  C(COLUMN, int32_t, tick, game::kLevelSpawns) \
  C(EMBED, EnemyProfileTable, enemy) \
  C(COLUMN, int32_t, goal, game::kLevelSpawns) \
  C(COLUMN, int32_t, file, game::kLevelSpawns) \
  C(COLUMN, int32_t, rank, game::kLevelSpawns)

#define CORVELLAMONT_LEVEL_DEFINITION_FIELDS(F) \
  F(FIELD, int32_t, schema_version) /* 0 no level, 2 current */ \
  F(FIELD, int32_t, title_length) \
  F(FIELDS, uint8_t, title, game::kLevelTitleBytes) \
  F(FIELD, int32_t, title__length) /* exported companions; nothing writes the lengths */ \
  F(CAPACITY, title__max_length, game::kLevelTitleBytes) \
  F(FIELD, int32_t, spawn_count) \
  F(FIELD, LevelSpawnTable, spawns) \
  F(FIELD, int32_t, spawns__length) \
  F(CAPACITY, spawns__max_length, game::kLevelSpawns) \
  F(FIELD, int32_t, fingerprint)

#define CORVELLAMONT_LEVEL_TYPES(T) \
  T(TABLE, EnemyProfileTable, CORVELLAMONT_ENEMY_PROFILE_COLUMNS) \
  T(TABLE, LevelSpawnTable, CORVELLAMONT_LEVEL_SPAWN_COLUMNS) \
  T(RECORD, LevelDefinition, CORVELLAMONT_LEVEL_DEFINITION_FIELDS)

#define CORVELLAMONT_LEVEL_STATE(X) \
  X(VAR, game::LevelDefinition, pending_level, {}, KEPT) \
  X(VAR, game::LevelDefinition, active_level, {}, KEPT)
// clang-format on

namespace game {
CORVELLAMONT_LEVEL_TYPES(CORVELLAMONT_DEFINE_TYPE)
}  // namespace game

extern "C" {
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_LEVEL_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
