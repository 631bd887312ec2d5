// The fixed tables that more than one part of the game reads (each kind's
// numbers, the kinds' bounds, the tiers' percentages, the entry gates and the
// standard army), pinned to the game's written values, through every reader.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>

#include "game/balance.h"
#include "game/kinds.h"
#include "game/levels.generated.h"
#include "game/levels/codec.h"
#include "game/levels/level.h"
#include "game/levels/match_reset.h"
#include "game/mission_builder.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/standard_army.h"
#include "game/tiers.h"
#include "game/view/tier_select.h"

using namespace game;

namespace {

struct CreepRow {
  EnemyKind kind;
  int32_t hp_percent, speed, strike_damage, strike_cadence;
};

// Hit points as a percentage of the base, base speed, base strike damage and
// strike cadence: the same numbers stand for the balance defaults, the campaign's
// creeps and the tier levels.
const CreepRow kCreeps[] = {
    {ENEMY_SCAMP, 100, 300, 9, 90},    {ENEMY_RUNNER, 65, 480, 6, 60}, {ENEMY_BRUTE, 210, 240, 18, 120},
    {ENEMY_SHIELD, 160, 300, 12, 100}, {ENEMY_WISP, 50, 360, 8, 75},   {ENEMY_BOSS, 300, 120, 28, 90},
};

TEST(FixedTables, CreepValuesReachEveryReader) {
  ASSERT_EQ(std::size(kCreeps), static_cast<size_t>(kEnemyKinds));
  init_balance_defaults();
  ASSERT_EQ(build_tier_level(9), 1);
  for (const CreepRow& c : kCreeps) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    const EnemyKindValues& row = kEnemyKindValues[c.kind];
    EXPECT_EQ(row.kind, c.kind);
    EXPECT_EQ(row.hp_percent, c.hp_percent);
    EXPECT_EQ(row.speed, c.speed);
    EXPECT_EQ(row.strike_damage, c.strike_damage);
    EXPECT_EQ(row.strike_cadence, c.strike_cadence);

    // The balance defaults: the load-time live copy and the match's copy.
    EXPECT_EQ(live_balance_data.enemy_strike_cadence[c.kind], c.strike_cadence);
    EXPECT_EQ(live_balance_data.enemy_strike_damage[c.kind], c.strike_damage);
    EXPECT_EQ(balance_data.enemy_strike_cadence[c.kind], c.strike_cadence);
    EXPECT_EQ(balance_data.enemy_strike_damage[c.kind], c.strike_damage);

    // The campaign's creeps, at the lowest and the highest encounter rank.
    EXPECT_EQ(compute_campaign_enemy_base_hp(c.kind, 0), 30 * c.hp_percent / 100);
    EXPECT_EQ(compute_campaign_enemy_base_hp(c.kind, 10), 70 * c.hp_percent / 100);
    EXPECT_EQ(lookup_campaign_enemy_speed(c.kind), c.speed);
    EXPECT_EQ(lookup_campaign_enemy_strike_damage(c.kind), c.strike_damage);
    EXPECT_EQ(lookup_campaign_enemy_strike_cadence(c.kind), c.strike_cadence);

    // The tier levels: every creep of the kind in tier 9 (130 % speed, 150 %
    // strike damage); the last wave's base hit points are 90.
    int32_t seen = 0;
    for (int32_t i = 0; i < pending_level.spawn_count; ++i) {
      if (pending_level.spawns.enemy.kind[i] != c.kind) continue;
      ++seen;
      EXPECT_EQ(pending_level.spawns.enemy.speed_milli_cells_per_second[i], c.speed * 130 / 100) << i;
      EXPECT_EQ(pending_level.spawns.enemy.strike_damage[i], (c.strike_damage * 150 + 50) / 100) << i;
      EXPECT_EQ(pending_level.spawns.enemy.strike_cadence_ticks[i], c.strike_cadence) << i;
      if (pending_level.spawns.tick[i] >= 8 * 3600) {
        EXPECT_EQ(pending_level.spawns.enemy.hp[i], 90 * c.hp_percent / 100) << i;
      }
    }
    EXPECT_GT(seen, 0);
  }
}

// The platform's tuning of the live tables reaches the match's copy, never the
// levels: a tier's and a mission's creeps keep the built-in numbers.
TEST(FixedTables, LevelsReadTheBuiltInCreepValuesNotTheLiveTables) {
  struct KeepLiveTables {
    BalanceData saved = live_balance_data;
    ~KeepLiveTables() {
      live_balance_data = saved;
      sync_live_balance_data();
    }
  } keep;
  for (int32_t k = 0; k < kEnemyKinds; ++k) {
    live_balance_data.enemy_strike_cadence[k] = 7;
    live_balance_data.enemy_strike_damage[k] = 99;
  }
  sync_live_balance_data();
  ASSERT_EQ(balance_data.enemy_strike_damage[ENEMY_BRUTE], 99);

  ASSERT_EQ(build_tier_level(2), 1);
  for (int32_t i = 0; i < pending_level.spawn_count; ++i) {
    EXPECT_EQ(pending_level.spawns.enemy.strike_cadence_ticks[i],
              kCreeps[pending_level.spawns.enemy.kind[i]].strike_cadence)
        << i;
  }
  ASSERT_EQ(build_campaign_level(21, 2), 1);
  for (int32_t i = 0; i < pending_level.spawn_count; ++i) {
    const CreepRow& c = kCreeps[pending_level.spawns.enemy.kind[i]];
    EXPECT_EQ(pending_level.spawns.enemy.strike_cadence_ticks[i], c.strike_cadence) << i;
    EXPECT_EQ(pending_level.spawns.enemy.strike_damage[i], c.strike_damage) << i;  // medium: 100 %
  }
}

struct PieceRow {
  PieceKind kind;
  int32_t max_hp, armor;
};

const PieceRow kPieces[] = {
    {PIECE_PAWN, 70, 0},  {PIECE_KNIGHT, 110, 2}, {PIECE_BISHOP, 85, 1},
    {PIECE_ROOK, 150, 4}, {PIECE_QUEEN, 100, 2},  {PIECE_KING, 400, 3},
};

TEST(FixedTables, PieceValuesReachEveryReader) {
  ASSERT_EQ(std::size(kPieces), static_cast<size_t>(kPieceKinds));
  init_balance_defaults();
  for (const PieceRow& p : kPieces) {
    SCOPED_TRACE(testing::Message() << "kind " << p.kind);
    EXPECT_EQ(kPieceKindValues[p.kind].kind, p.kind);
    EXPECT_EQ(kPieceKindValues[p.kind].max_hp, p.max_hp);
    EXPECT_EQ(kPieceKindValues[p.kind].armor, p.armor);
    EXPECT_EQ(live_balance_data.piece_max_hp[p.kind], p.max_hp);
    EXPECT_EQ(live_balance_data.piece_armor[p.kind], p.armor);
    EXPECT_EQ(piece_max_hp_for_kind(p.kind), p.max_hp);
    EXPECT_EQ(piece_armor_for_kind(p.kind), p.armor);
  }
  EXPECT_EQ(live_balance_data.initialized, 1);
}

// Kinds 0 to 5 exist; every reader agrees on that bound.
TEST(FixedTables, EveryReaderKeepsTheSameKindBounds) {
  struct Case {
    int32_t kind;
    bool known;
  };
  const Case cases[] = {{INT32_MIN, false}, {-1, false}, {0, true},  {1, true},
                        {5, true},          {6, false},  {7, false}, {INT32_MAX, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    EXPECT_EQ(is_enemy_profile_valid(c.kind, 30, 300, 9, 90), c.known ? 1 : 0);
    EXPECT_EQ(enemy_kind_code(c.kind), c.known ? c.kind : ENEMY_SCAMP);
    // The campaign's statistics read an unknown kind as a scamp.
    const int32_t row = c.known ? c.kind : ENEMY_SCAMP;
    EXPECT_EQ(lookup_campaign_enemy_speed(c.kind), kCreeps[row].speed);
    EXPECT_EQ(lookup_campaign_enemy_strike_cadence(c.kind), kCreeps[row].strike_cadence);
    EXPECT_EQ(piece_max_hp_for_kind(c.kind) > 0, c.known);
    EXPECT_EQ(piece_armor_for_kind(c.kind), c.known ? kPieces[c.kind].armor : 0);
  }
}

TEST(FixedTables, TierPercentagesReachTheLevelsAndTheScreen) {
  struct Case {
    int32_t tier, enemy_speed, strike_damage;
  };
  const Case cases[] = {{1, 25, 40}, {2, 55, 55},   {3, 60, 60},   {4, 70, 70},  {5, 80, 80},
                        {6, 95, 95}, {7, 110, 110}, {8, 120, 130}, {9, 130, 150}};
  ASSERT_EQ(std::size(cases), static_cast<size_t>(kTiers));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tier " << c.tier);
    EXPECT_EQ(kTierPercents[c.tier - 1].tier, c.tier);
    EXPECT_EQ(kTierPercents[c.tier - 1].enemy_speed, c.enemy_speed);
    EXPECT_EQ(kTierPercents[c.tier - 1].strike_damage, c.strike_damage);
    EXPECT_EQ(tier_enemy_speed_percent(c.tier), c.enemy_speed);
    EXPECT_EQ(tier_strike_damage_percent(c.tier), c.strike_damage);
    // Every tier opens with a scamp: speed 300, strike damage 9.
    ASSERT_EQ(build_tier_level(c.tier), 1);
    ASSERT_EQ(pending_level.spawns.enemy.kind[0], ENEMY_SCAMP);
    EXPECT_EQ(pending_level.spawns.enemy.speed_milli_cells_per_second[0], 300 * c.enemy_speed / 100);
    EXPECT_EQ(pending_level.spawns.enemy.strike_damage[0], (9 * c.strike_damage + 50) / 100);
  }
}

TEST(FixedTables, TiersAndMissionsEnterByTheSameGates) {
  const int32_t gate_files[3] = {0, 3, 7};
  ASSERT_EQ(build_tier_level(2), 1);
  for (int32_t lane = 0; lane < 3; ++lane) {
    SCOPED_TRACE(testing::Message() << "lane " << lane);
    EXPECT_EQ(kEntryFiles[lane], gate_files[lane]);
    // A tier's spawn i enters by lane i % 3.
    EXPECT_EQ(pending_level.spawns.file[lane], gate_files[lane]);
  }
  // Mission 3 rotates its gates: spawn i by lane i % 3.
  build_campaign_level(3, 2);
  for (int32_t lane = 0; lane < 3; ++lane)
    EXPECT_EQ(pending_level.spawns.file[lane], gate_files[lane]) << lane;
}

TEST(FixedTables, ResetAndStandardFormationPlaceTheSameArmy) {
  struct Case {
    int32_t slot;
    PieceKind kind;
    int32_t file, rank;
  };
  const Case army[] = {
      {0, PIECE_KING, 4, 7},   {1, PIECE_QUEEN, 3, 7},  {2, PIECE_ROOK, 0, 7},    {3, PIECE_BISHOP, 2, 7},
      {4, PIECE_KNIGHT, 1, 7}, {5, PIECE_PAWN, 0, 6},   {6, PIECE_PAWN, 1, 6},    {7, PIECE_PAWN, 2, 6},
      {8, PIECE_ROOK, 7, 7},   {9, PIECE_BISHOP, 5, 7}, {10, PIECE_KNIGHT, 6, 7}, {11, PIECE_PAWN, 3, 6},
      {12, PIECE_PAWN, 4, 6},  {13, PIECE_PAWN, 5, 6},  {14, PIECE_PAWN, 6, 6},   {15, PIECE_PAWN, 7, 6},
  };
  ASSERT_EQ(std::size(army), static_cast<size_t>(kStandardArmySize));
  reset_match_state();
  reset_pending_run_definition();
  set_standard_formation();
  const StartingPieceTable& start = pending_run_definition.starting_pieces;
  for (const Case& c : army) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot);
    EXPECT_EQ(game__pieces__alive[c.slot], 1);
    EXPECT_EQ(game__pieces__kind[c.slot], c.kind);
    EXPECT_EQ(game__pieces__file[c.slot], c.file);
    EXPECT_EQ(game__pieces__rank[c.slot], c.rank);
    EXPECT_EQ(start.present[c.slot], 1);
    EXPECT_EQ(start.kind[c.slot], c.kind);
    EXPECT_EQ(start.file[c.slot], c.file);
    EXPECT_EQ(start.rank[c.slot], c.rank);
    EXPECT_EQ(start.hp_percent[c.slot], 100);
    EXPECT_EQ(start.cooldown_ticks[c.slot], 0);
  }
}

}  // namespace
