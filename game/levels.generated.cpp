// The tier levels follow one rule over a few small tables; every value a tier
// writes ends up in its shared level code and checksum, so nothing here may
// change without changing every copied tier code.
#include "game/levels.generated.h"

#include "game/kinds.h"
#include "game/levels/level.h"
#include "game/tiers.h"

namespace game {

namespace {

constexpr int32_t kWaves = 9;
// The counts add up to 66 here and 99 below. build_tier writes those sums as literals, so they
// must change together.
constexpr int32_t kSpawnsTier1[kWaves] = {3, 4, 5, 7, 8, 9, 9, 11, 10};
constexpr int32_t kSpawnsTier2Up[kWaves] = {4, 6, 8, 10, 12, 14, 14, 16, 15};
// Indexed by a spawn's place in its wave. The largest wave has 16 spawns, so a longer one would
// read past the end.
constexpr int32_t kKindPattern[16] = {0, 1, 0, 2, 3, 4, 0, 0, 0, 2, 0, 0, 0, 3, 0, 2};
// A kind is unlocked from this wave on; before that it is replaced.
constexpr int32_t kKindUnlockWave[5] = {0, 1, 3, 5, 6};
// Each replacement is a lower kind, so the chain always ends at 0, which needs no unlocking.
constexpr int32_t kKindReplacement[5] = {0, 0, 0, 0, 1};
constexpr int32_t kBaseHp[kWaves] = {30, 49, 53, 58, 63, 69, 75, 82, 90};
constexpr char kTitlePrefix[] = "Corvellamont Tier ";

int32_t unlocked_kind(int32_t kind, int32_t wave) {
  while (kind != 0 && wave < kKindUnlockWave[kind]) kind = kKindReplacement[kind];
  // In wave 0, kind 4 becomes 1 and then 0; in wave 3 it stops at 1, which is unlocked from wave
  // 1.
  return kind;
}

int32_t spawn_goal(int32_t wave, int32_t i) {
  // Waves count from 0. The share of spawns with goal 1 grows: of nine spawns, 3 get it in the
  // early waves, 4 in the middle ones and 6 in the late ones.
  if (wave <= 2) return i % 3 == 1 ? 1 : 0;
  if (wave <= 5) return i % 2 == 1 ? 1 : 0;
  return i % 3 != 0 ? 1 : 0;
}

void build_tier(int32_t tier) {
  // The tier must be 1 to 9: it indexes the percentages and is written as a single digit.
  const int32_t* per_wave = tier == 1 ? kSpawnsTier1 : kSpawnsTier2Up;
  const TierPercents& percent = kTierPercents[tier - 1];
  LevelDefinition& level = pending_level;
  level.schema_version = 2;
  // The prefix has 18 characters and the tier digit makes 19; no terminator is stored.
  level.title_length = 19;
  for (int32_t i = 0; i < 18; ++i) level.title[i] = static_cast<uint8_t>(kTitlePrefix[i]);
  level.title[18] = static_cast<uint8_t>('0' + tier);
  level.spawn_count = tier == 1 ? 66 : 99;

  // Runs on across the waves, while i restarts in each.
  int32_t index = 0;
  for (int32_t wave = 0; wave < kWaves; ++wave) {
    const int32_t count = per_wave[wave];
    for (int32_t i = 0; i < count; ++i, ++index) {
      const bool boss = wave == kWaves - 1 && i == count - 1;
      const int32_t kind = boss ? ENEMY_BOSS : unlocked_kind(kKindPattern[i], wave);
      const EnemyKindValues& values = kEnemyKindValues[kind];
      // The spacing is rounded down, so a wave never spills into the next: with 7 spawns it is
      // 514, and the last comes 3084 ticks in. Ticks thus never go down, which the level encoder
      // requires.
      level.spawns.tick[index] = 3600 * wave + i * (3600 / count);
      level.spawns.enemy.kind[index] = kind;
      // Rounded down: a runner in wave 1 gets 49 * 65 / 100 = 31.
      level.spawns.enemy.hp[index] = kBaseHp[wave] * values.hp_percent / 100;
      level.spawns.enemy.speed_milli_cells_per_second[index] = values.speed * percent.enemy_speed / 100;
      // The added 50 rounds to the nearest whole number, unlike health and speed: a product of
      // 1350 gives 14, not 13.
      level.spawns.enemy.strike_damage[index] = (values.strike_damage * percent.strike_damage + 50) / 100;
      level.spawns.enemy.strike_cadence_ticks[index] = values.strike_cadence;
      level.spawns.goal[index] = boss ? 0 : spawn_goal(wave, i);
      level.spawns.file[index] = kEntryFiles[i % 3];
      level.spawns.rank[index] = 0;
    }
  }
  level.fingerprint = 0;
}

}  // namespace

void build_tier_1_level() { build_tier(1); }
void build_tier_2_level() { build_tier(2); }
void build_tier_3_level() { build_tier(3); }
void build_tier_4_level() { build_tier(4); }
void build_tier_5_level() { build_tier(5); }
void build_tier_6_level() { build_tier(6); }
void build_tier_7_level() { build_tier(7); }
void build_tier_8_level() { build_tier(8); }
void build_tier_9_level() { build_tier(9); }

int32_t build_tier_level(int32_t tier) {
  using Builder = void (*)();
  static constexpr Builder kBuilders[kTiers] = {build_tier_1_level, build_tier_2_level, build_tier_3_level,
                                                build_tier_4_level, build_tier_5_level, build_tier_6_level,
                                                build_tier_7_level, build_tier_8_level, build_tier_9_level};
  // A tier out of range leaves pending_level untouched.
  if (tier < 1 || tier > kTiers) return 0;
  kBuilders[tier - 1]();
  return 1;
}

}  // namespace game
