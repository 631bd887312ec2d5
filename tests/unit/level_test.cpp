/*
 * Fills the global pending level with patterns derived from a seed, commits it, and checks which
 * parts of the global active level were overwritten. Different seeds before and after make
 * leftovers of the first commit recognisable after the second. No test resets these globals, so
 * each commit test first fills and commits a baseline of its own. The last test checks the enemy
 * profile limits directly and again through a pending spawn slot.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/levels/level.h"

using namespace game;

namespace {

// Writes all spawn slots and 32 title bytes whatever the counts say, so an element copied beyond
// its count would show the newer seed.
void fill_pending(int32_t spawns, int32_t title_length, int32_t seed) {
  pending_level.schema_version = 2;
  pending_level.spawn_count = spawns;
  pending_level.title_length = title_length;
  pending_level.fingerprint = seed;
  for (int32_t i = 0; i < 32; ++i) pending_level.title[i] = static_cast<uint8_t>('A' + (i + seed) % 26);
  for (int32_t i = 0; i < kLevelSpawns; ++i) {
    pending_level.spawns.tick[i] = seed * 1000 + i;
    pending_level.spawns.enemy.kind[i] = (i + seed) % 6;
    pending_level.spawns.enemy.hp[i] = 10 + i + seed;
    pending_level.spawns.enemy.speed_milli_cells_per_second[i] = 300 + seed;
    pending_level.spawns.enemy.strike_damage[i] = 5 + seed;
    pending_level.spawns.enemy.strike_cadence_ticks[i] = 60 + seed;
    pending_level.spawns.goal[i] = (i + seed) % 2;
    pending_level.spawns.file[i] = (i + seed) % 8;
    pending_level.spawns.rank[i] = (i + seed) % 6;
  }
}

TEST(LevelCommit, CopiesOnlyTheUsedPrefixes) {
  fill_pending(99, 19, 1);
  commit_pending_level();
  fill_pending(66, 8, 2);
  const LevelDefinition pending_before = pending_level;
  commit_pending_level();
  EXPECT_EQ(memcmp(&pending_before, &pending_level, sizeof(LevelDefinition)), 0);
  EXPECT_EQ(active_level.spawn_count, 66);
  EXPECT_EQ(active_level.title_length, 8);
  EXPECT_EQ(active_level.fingerprint, 2);
  EXPECT_EQ(active_level.spawns.tick[65], 2065);
  // Slot 65 under seed 2 holds 10 + 65 + 2 = 77.
  EXPECT_EQ(active_level.spawns.enemy.hp[65], 77);
  // Spawns 66 to 98 and title bytes 8 to 18 keep the first level's values.
  EXPECT_EQ(active_level.spawns.tick[66], 1066);
  EXPECT_EQ(active_level.spawns.tick[98], 1098);
  EXPECT_EQ(active_level.title[7], 'A' + 9);
  EXPECT_EQ(active_level.title[8], 'A' + 9);
  EXPECT_EQ(active_level.title[18], 'A' + 19);

  const LevelDefinition active_before = active_level;
  commit_pending_level();
  EXPECT_EQ(memcmp(&active_before, &active_level, sizeof(LevelDefinition)), 0);
}

TEST(LevelCommit, NonPositiveCountsCopyNoElement) {
  fill_pending(10, 10, 3);
  commit_pending_level();
  // The counts themselves are still stored, but element 0 keeps seed 3's tick, 3 * 1000 + 0 =
  // 3000, where seed 4 would have left 4000.
  fill_pending(0, -1, 4);
  commit_pending_level();
  EXPECT_EQ(active_level.spawn_count, 0);
  EXPECT_EQ(active_level.spawns.tick[0], 3000);
  EXPECT_EQ(active_level.title[0], 'A' + 3);
}

TEST(ProfileBounds, EveryBoundIsInclusive) {
  struct Case {
    int32_t kind, hp, speed, damage, cadence, expected;
  };
  // The first two rows put the fields on their limits and pass; each later row moves one field a
  // single step outside, such as cadence 3601 against 3600.
  const Case cases[] = {
      {0, 1000000, 10000, 1000000, 3600, 1},
      {5, 1, 0, 0, 1, 1},
      {6, 10, 10, 10, 10, 0},
      {-1, 10, 10, 10, 10, 0},
      {0, 1000001, 10, 10, 10, 0},
      {0, 0, 10, 10, 10, 0},
      {0, 10, 10001, 10, 10, 0},
      {0, 10, -1, 10, 10, 0},
      {0, 10, 10, -1, 10, 0},
      {0, 10, 10, 1000001, 10, 0},
      {0, 10, 10, 10, 0, 0},
      {0, 10, 10, 10, 3601, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.hp << " " << c.speed << " " << c.damage << " "
                                    << c.cadence);
    EXPECT_EQ(is_enemy_profile_valid(c.kind, c.hp, c.speed, c.damage, c.cadence), c.expected);
    pending_level.spawns.enemy.kind[3] = c.kind;
    pending_level.spawns.enemy.hp[3] = c.hp;
    pending_level.spawns.enemy.speed_milli_cells_per_second[3] = c.speed;
    pending_level.spawns.enemy.strike_damage[3] = c.damage;
    pending_level.spawns.enemy.strike_cadence_ticks[3] = c.cadence;
    EXPECT_EQ(is_pending_spawn_profile_valid(3), c.expected);
  }
  EXPECT_EQ(is_pending_spawn_profile_valid(128), 0);
  EXPECT_EQ(is_active_spawn_profile_valid(-1), 0);
}

}  // namespace
