/*
 * Builds tiers 1 to 9 with build_tier_level, which writes its result into the global
 * pending_level, and compares that with the tables below. Speed and damage are looked up by tier
 * and kind, hit points by kind and wave, so hit points do not change with the tier. Tier 1 has its
 * own smaller waves; tiers 2 to 9 share one set of wave sizes and rows. Each build overwrites the
 * last one, so a test has to read pending_level before it builds the next tier.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/levels.generated.h"
#include "game/levels/level.h"

using namespace game;

namespace {

struct TierSpeeds {
  int32_t speed[6];
  int32_t damage[6];
};

// Speeds and strike damages by tier, kinds scamp to boss.
const TierSpeeds kTierValues[9] = {
    {{75, 120, 60, 75, 90, 30}, {4, 2, 7, 5, 3, 11}},
    {{165, 264, 132, 165, 198, 66}, {5, 3, 10, 7, 4, 15}},
    {{180, 288, 144, 180, 216, 72}, {5, 4, 11, 7, 5, 17}},
    {{210, 336, 168, 210, 252, 84}, {6, 4, 13, 8, 6, 20}},
    {{240, 384, 192, 240, 288, 96}, {7, 5, 14, 10, 6, 22}},
    {{285, 456, 228, 285, 342, 114}, {9, 6, 17, 11, 8, 27}},
    {{330, 528, 264, 330, 396, 132}, {10, 7, 20, 13, 9, 31}},
    {{360, 576, 288, 360, 432, 144}, {12, 8, 23, 16, 10, 36}},
    {{390, 624, 312, 390, 468, 156}, {14, 9, 27, 18, 12, 42}},
};

// Hit points by kind and wave; 0 where the kind does not occur.
const int32_t kHpByKindWave[6][9] = {
    {30, 49, 53, 58, 63, 69, 75, 82, 90},    {0, 31, 34, 37, 40, 44, 48, 53, 58},
    {0, 0, 0, 121, 132, 144, 157, 172, 189}, {0, 0, 0, 0, 0, 110, 120, 131, 144},
    {0, 0, 0, 0, 0, 0, 37, 41, 45},          {0, 0, 0, 0, 0, 0, 0, 0, 270},
};

// Kinds and goals per wave for tiers 2 to 9 ("p" marks goal 1).
const char* const kWaveRows[9] = {
    "0 0p 0 0",
    "0 1p 0 0 0p 1",
    "0 1p 0 0 0p 1 0 0p",
    "0 1p 0 2p 0 1p 0 0p 0 2p",
    "0 1p 0 2p 0 1p 0 0p 0 2p 0 0p",
    "0 1p 0 2p 3 1p 0 0p 0 2p 0 0p 0 3p",
    "0 1p 0p 2 3p 4p 0 0p 0p 2 0p 0p 0 3p",
    "0 1p 0p 2 3p 4p 0 0p 0p 2 0p 0p 0 3p 0p 2",
    "0 1p 0p 2 3p 4p 0 0p 0p 2 0p 0p 0 3p 5",
};

// Renders a stretch of the built level in the notation of kWaveRows, so that a mismatch prints as
// two readable rows. Kinds 0 and 1 with goals 0 and 1 become "0 1p". A kind has to be a single
// digit for this to work.
std::string wave_row(int32_t first, int32_t count) {
  std::string row;
  for (int32_t i = first; i < first + count; ++i) {
    if (!row.empty()) row += ' ';
    row += static_cast<char>('0' + pending_level.spawns.enemy.kind[i]);
    if (pending_level.spawns.goal[i] == 1) row += 'p';
  }
  return row;
}

TEST(TierLevels, EveryTierFollowsTheRule) {
  const int32_t tier1_waves[9] = {3, 4, 5, 7, 8, 9, 9, 11, 10};
  const int32_t later_waves[9] = {4, 6, 8, 10, 12, 14, 14, 16, 15};
  for (int32_t tier = 1; tier <= 9; ++tier) {
    SCOPED_TRACE(tier);
    ASSERT_EQ(build_tier_level(tier), 1);
    const LevelDefinition& level = pending_level;
    EXPECT_EQ(level.schema_version, 2);
    EXPECT_EQ(level.fingerprint, 0);
    // Twelve letters, a space, "Tier", another space and one digit make 19. The length is asserted
    // because the next check reads that many bytes.
    ASSERT_EQ(level.title_length, 19);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(level.title), 19),
              "Corvellamont Tier " + std::to_string(tier));
    const int32_t* waves = tier == 1 ? tier1_waves : later_waves;
    // The wave sizes add up to 66 for tier 1 and to 99 for the others. A wrong count ends the test
    // here, before the loop walks the table by those sizes.
    ASSERT_EQ(level.spawn_count, tier == 1 ? 66 : 99);

    int32_t kinds[6] = {};
    int32_t power_goals = 0;
    int32_t index = 0;
    for (int32_t w = 0; w < 9; ++w) {
      if (tier > 1) {
        EXPECT_EQ(wave_row(index, waves[w]), kWaveRows[w]) << "wave " << w;
      }
      for (int32_t i = 0; i < waves[w]; ++i, ++index) {
        const int32_t kind = level.spawns.enemy.kind[index];
        // The division drops its remainder: a wave of 7 is spaced 514 ticks apart, so tier 1's
        // wave 3 spawns at 10800, 11314, 11828 and so on.
        EXPECT_EQ(level.spawns.tick[index], 3600 * w + i * (3600 / waves[w]));
        // A kind that turns up in a wave too early is compared with a 0 from the table, so any hit
        // points it has make this fail.
        EXPECT_EQ(level.spawns.enemy.hp[index], kHpByKindWave[kind][w]) << "kind " << kind << " wave " << w;
        EXPECT_EQ(level.spawns.enemy.speed_milli_cells_per_second[index], kTierValues[tier - 1].speed[kind]);
        EXPECT_EQ(level.spawns.enemy.strike_damage[index], kTierValues[tier - 1].damage[kind]);
        EXPECT_EQ(level.spawns.rank[index], 0);
        EXPECT_TRUE(is_pending_spawn_profile_valid(index));
        ++kinds[kind];
        power_goals += level.spawns.goal[index];
      }
    }
    if (tier == 1) {
      const int32_t expected[6] = {40, 11, 7, 4, 3, 1};
      for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(kinds[k], expected[k]) << "kind " << k;
      EXPECT_EQ(power_goals, 34);
      // Tier 1's last ten spawns begin at 66 - 10 = 56. Its earlier waves have no rows to compare,
      // just the totals above.
      EXPECT_EQ(wave_row(56, 10), "0 1p 0p 2 3p 4p 0 0p 0p 5");
    } else {
      const int32_t expected[6] = {61, 13, 13, 8, 3, 1};
      for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(kinds[k], expected[k]) << "kind " << k;
      EXPECT_EQ(power_goals, 52);
    }
  }
}

TEST(TierLevels, CheckValues) {
  build_tier_level(1);
  // This is a reference, so after the second build below the same name reads tier 9's values.
  const LevelSpawnTable& s = pending_level.spawns;
  // Tier 1, spawn 4: wave 1, i = 1.
  EXPECT_EQ(s.tick[4], 4500);
  EXPECT_EQ(s.enemy.kind[4], 1);
  EXPECT_EQ(s.enemy.hp[4], 31);
  EXPECT_EQ(s.enemy.speed_milli_cells_per_second[4], 120);
  EXPECT_EQ(s.enemy.strike_damage[4], 2);
  EXPECT_EQ(s.enemy.strike_cadence_ticks[4], 60);
  EXPECT_EQ(s.goal[4], 1);
  EXPECT_EQ(s.file[4], 3);
  const int32_t files[3] = {0, 3, 7};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(s.tick[i], 1200 * i);
    EXPECT_EQ(s.file[i], files[i]);
    EXPECT_EQ(s.goal[i], i == 1 ? 1 : 0);
  }
  // Tier 1's boss.
  EXPECT_EQ(s.tick[65], 32040);
  // Last of ten spawns set 360 ticks apart: 28800 + 9 * 360 = 32040.
  EXPECT_EQ(s.enemy.kind[65], 5);
  EXPECT_EQ(s.enemy.hp[65], 270);
  EXPECT_EQ(s.enemy.speed_milli_cells_per_second[65], 30);
  EXPECT_EQ(s.enemy.strike_damage[65], 11);
  EXPECT_EQ(s.goal[65], 0);
  EXPECT_EQ(s.file[65], 0);

  // Tier 9 ends with 15 spawns set 240 ticks apart, so its boss comes at 28800 + 14 * 240 = 32160.
  build_tier_level(9);
  EXPECT_EQ(s.tick[98], 32160);
  EXPECT_EQ(s.enemy.kind[98], 5);
  EXPECT_EQ(s.enemy.hp[98], 270);
  EXPECT_EQ(s.enemy.speed_milli_cells_per_second[98], 156);
  EXPECT_EQ(s.enemy.strike_damage[98], 42);
  EXPECT_EQ(s.enemy.strike_cadence_ticks[98], 90);
  EXPECT_EQ(s.goal[98], 0);
  EXPECT_EQ(s.file[98], 7);
  EXPECT_EQ(s.rank[98], 0);
}

TEST(TierLevels, LeavesEverythingElseUntouched) {
  // A nonzero filler exposes stray writes, including stray zeroes.
  memset(static_cast<void*>(&pending_level), 0x5A, sizeof(pending_level));
  const LevelDefinition before = pending_level;
  for (int32_t tier : {0, 10, -1}) {
    EXPECT_EQ(build_tier_level(tier), 0);
    EXPECT_EQ(memcmp(&before, &pending_level, sizeof(LevelDefinition)), 0);
  }
  ASSERT_EQ(build_tier_level(3), 1);
  // Tier 3 fills entries 0 to 98, so the 29 entries from 99 to 127 must still hold the filler.
  EXPECT_EQ(memcmp(&before.spawns.tick[99], &pending_level.spawns.tick[99], 29 * sizeof(int32_t)), 0);
  EXPECT_EQ(memcmp(&before.spawns.enemy.hp[99], &pending_level.spawns.enemy.hp[99], 29 * sizeof(int32_t)), 0);
  EXPECT_EQ(memcmp(&before.title[19], &pending_level.title[19], 13), 0);
  EXPECT_EQ(pending_level.title__length, before.title__length);
  EXPECT_EQ(pending_level.spawns__length, before.spawns__length);

  // Building another tier first changes nothing of a later build.
  build_tier_level(4);
  // The whole struct is compared, so a value left over from tier 7 would show up in the last
  // build.
  const LevelDefinition fresh = pending_level;
  build_tier_level(7);
  build_tier_level(4);
  EXPECT_EQ(memcmp(&fresh, &pending_level, sizeof(LevelDefinition)), 0);
}

}  // namespace
