// The menu screens under the null backend: what each draws from the state it
// reads, and that drawing writes no game state.
#include <gtest/gtest.h>

#include <cstring>

#include "game/binding.h"
#include "game/levels/level.h"
#include "game/view/level_code_panel.h"
#include "game/view/tier_select.h"
#include "ostrel/null/null_backend.h"

namespace {

TEST(TierStats, TablesAreClampedToTheNineTiers) {
  struct Case {
    int32_t tier, speed, damage;
  };
  const Case cases[] = {{-3, 25, 40},  {0, 25, 40},   {1, 25, 40},   {2, 55, 55},    {5, 80, 80},
                        {7, 110, 110}, {8, 120, 130}, {9, 130, 150}, {10, 130, 150}, {12, 130, 150}};
  for (const Case& c : cases) {
    EXPECT_EQ(game::tier_enemy_speed_percent(c.tier), c.speed) << "tier " << c.tier;
    EXPECT_EQ(game::tier_strike_damage_percent(c.tier), c.damage) << "tier " << c.tier;
  }
}

class SpawnProfiles : public testing::Test {
 protected:
  void SetUp() override { std::memset(&active_level.spawns, 0, sizeof active_level.spawns); }

  static void set_spawn(int32_t i, int32_t kind, int32_t hp, int32_t speed, int32_t damage, int32_t cadence) {
    game::EnemyProfileTable& enemy = active_level.spawns.enemy;
    enemy.kind[i] = kind;
    enemy.hp[i] = hp;
    enemy.speed_milli_cells_per_second[i] = speed;
    enemy.strike_damage[i] = damage;
    enemy.strike_cadence_ticks[i] = cadence;
  }
};

TEST_F(SpawnProfiles, OnlyTheFiveProfileFieldsAreCompared) {
  set_spawn(0, 1, 100, 900, 12, 60);
  set_spawn(1, 1, 100, 900, 12, 60);
  // Where and when a creep comes does not make it another variant.
  active_level.spawns.tick[1] = 500;
  active_level.spawns.goal[1] = 1;
  active_level.spawns.file[1] = 6;
  active_level.spawns.rank[1] = 3;
  EXPECT_EQ(game::spawns_share_profile(0, 1), 1);

  set_spawn(2, 1, 100, 900, 12, 61);  // strike cadence alone differs
  EXPECT_EQ(game::spawns_share_profile(0, 2), 0);
  set_spawn(3, 2, 100, 900, 12, 60);
  EXPECT_EQ(game::spawns_share_profile(0, 3), 0);
  set_spawn(4, 1, 101, 900, 12, 60);
  EXPECT_EQ(game::spawns_share_profile(0, 4), 0);
  set_spawn(5, 1, 100, 901, 12, 60);
  EXPECT_EQ(game::spawns_share_profile(0, 5), 0);
  set_spawn(6, 1, 100, 900, 13, 60);
  EXPECT_EQ(game::spawns_share_profile(0, 6), 0);
}

TEST_F(SpawnProfiles, AnIndexOutsideTheTableReadsAsAnEmptyProfile) {
  set_spawn(0, 1, 100, 900, 12, 60);
  EXPECT_EQ(game::spawns_share_profile(-1, 128), 1);
  EXPECT_EQ(game::spawns_share_profile(0, 128), 0);
  EXPECT_EQ(game::spawns_share_profile(-1, 5), 1);  // slot 5 is all zero
  EXPECT_EQ(game::spawns_share_profile(0, -1), 0);
}

TEST_F(SpawnProfiles, DistinctProfilesAmongTheUsedSpawns) {
  active_level.spawn_count = 0;
  EXPECT_EQ(game::count_distinct_spawn_profiles(), 0);

  for (int32_t i = 0; i < 7; ++i) set_spawn(i, 0, 60, 1000, 5, 90);
  active_level.spawn_count = 7;
  EXPECT_EQ(game::count_distinct_spawn_profiles(), 1);

  // A profile used only past the count is not counted.
  set_spawn(7, 3, 60, 1000, 5, 90);
  EXPECT_EQ(game::count_distinct_spawn_profiles(), 1);

  for (int32_t i = 0; i < 128; ++i) set_spawn(i, 0, 50 + (i % 100), 1000, 5, 90);
  active_level.spawn_count = 128;
  EXPECT_EQ(game::count_distinct_spawn_profiles(), 100);
}

}  // namespace
