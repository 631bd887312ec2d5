/*
 * Checks how a campaign mission number and a difficulty become a level and its run rules.
 * build_campaign_level leaves its result in two shared globals, pending_level and
 * pending_run_definition, and returns 1, so a test builds first and reads the globals afterwards.
 * Builds follow one another over the same globals, which also shows that one mission's rules do
 * not linger in the next. Exact values for chosen missions are backed by a sweep over 21 missions
 * and six difficulties, and by direct calls to the functions that pick a spawn's goal, kind and
 * statistics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/campaign.h"
#include "game/levels/level.h"
#include "game/mission_builder.h"
#include "game/run_definition.h"

namespace {

using game::build_campaign_level;
using game::pick_campaign_enemy_kind;
using game::pick_campaign_spawn_goal;

struct Spawn {
  int32_t tick, kind, hp, speed, damage, cadence, goal, file;
};

// Reads spawn i straight from pending_level, so a build must have filled it first. The trace puts
// the index into each failure, which tells the first spawn from the last.
void expect_spawn(int32_t i, const Spawn& s) {
  SCOPED_TRACE(testing::Message() << "spawn " << i);
  const auto& sp = pending_level.spawns;
  EXPECT_EQ(sp.tick[i], s.tick);
  EXPECT_EQ(sp.enemy.kind[i], s.kind);
  EXPECT_EQ(sp.enemy.hp[i], s.hp);
  EXPECT_EQ(sp.enemy.speed_milli_cells_per_second[i], s.speed);
  EXPECT_EQ(sp.enemy.strike_damage[i], s.damage);
  EXPECT_EQ(sp.enemy.strike_cadence_ticks[i], s.cadence);
  EXPECT_EQ(sp.goal[i], s.goal);
  EXPECT_EQ(sp.file[i], s.file);
  EXPECT_EQ(sp.rank[i], 0);
}

// In the rows below, -1 for ward or power means that no region applies; other values index the
// mission's regions from 0. Mission 10 has three regions and seven phases, so its ward runs 0, 1,
// 2, 0, 1, 2, 0.
struct Phase {
  int32_t start, ward, power, regen;
};
// The meaning of the target depends on the kind: mission 20 asks for its 3 marked bosses, mission
// 18 for the whole run of 25200 ticks. In these rows role 1 goes with spawns that are marked with
// role 1.
struct Objective {
  int32_t kind, role, piece_kind, region, target, reset_on_exit;
};

// Values worked out by hand from the catalogue row, the difficulty row and
// the creep statistics.
struct MissionCase {
  int32_t mission, difficulty;
  int32_t spawn_count;
  // Mission 9 on VERY EASY shows how the numbers arise: at rank 4 a scamp has 46 health, so 46 *
  // 70 / 100 = 32, speed is 300 * 55 / 100 = 165 and damage is 9 * 50 / 100 = 4, with remainders
  // dropped.
  Spawn first, last;
  int32_t duration, waves, regen, budget, regions;
  std::vector<Phase> phases;
  std::vector<Objective> objectives;
  std::vector<int32_t> marked;  // spawn indices with role 1
};

// clang-format off
const MissionCase kCases[] = {
    // Mission 1, VERY EASY: 24 * 70 / 100 = 16 scamps through the centre gate.
    {1, 0, 16, {0, 0, 21, 165, 4, 90, 0, 3}, {20137, 0, 21, 165, 4, 90, 0, 3},
     21600, 6, 600, -1, 0, {{0, -1, -1, 600}}, {{0, 0, 5, -1, 0, 0}}, {}},
    // Mission 21, EXTREME: 64 * 145 / 100 = 92, the last a marked boss.
    {21, 5, 92, {0, 0, 101, 390, 14, 90, 0, 0}, {35490, 5, 304, 156, 44, 90, 1, 3},
     36000, 10, 600, -1, 3,
     {{0, -1, 0, 600}, {7200, -1, 1, 600}, {14400, -1, 2, 600}, {21600, -1, 0, 600}, {28800, -1, 1, 600}},
     {{1, 1, 5, -1, 1, 0}, {0, 0, 5, -1, 0, 0}}, {91}},
    // Mission 10, MEDIUM: warded squares on a 7-minute clock, crosswinds.
    {10, 2, 40, {0, 0, 46, 300, 9, 90, 0, 0}, {24453, 0, 46, 300, 9, 90, 0, 0},
     25200, 7, 600, -1, 3,
     {{0, 0, -1, 600}, {3600, 1, -1, 600}, {7200, 2, -1, 600}, {10800, 0, -1, 600}, {14400, 1, -1, 600},
      {18000, 2, -1, 600}, {21600, 0, -1, 600}},
     {{0, 0, 5, -1, 0, 0}}, {}},
    // Mission 15, HARD: three relay posts, regions 0 to 2.
    {15, 3, 55, {0, 0, 62, 330, 10, 90, 0, 0}, {24624, 0, 62, 330, 10, 90, 0, 0},
     25200, 7, 600, -1, 3, {{0, -1, -1, 600}}, {{4, 0, 5, 0, 3, 0}, {0, 0, 5, -1, 0, 0}}, {}},
    // Mission 20, VERY HARD: three marked bosses, a budget of 18, one objective.
    {20, 4, 78, {0, 0, 85, 360, 12, 90, 0, 0}, {21204, 5, 257, 144, 39, 90, 0, 7},
     21600, 6, 600, 18, 0, {{0, -1, -1, 600}}, {{1, 1, 5, -1, 3, 0}}, {75, 76, 77}},
    // Mission 14, EASY: two bosses, divided purpose.
    {14, 1, 44, {0, 0, 49, 240, 6, 90, 0, 0}, {31546, 5, 147, 96, 21, 90, 1, 3},
     32400, 9, 600, -1, 0, {{0, -1, -1, 600}}, {{1, 1, 5, -1, 2, 0}, {0, 0, 5, -1, 0, 0}}, {42, 43}},
    // Mission 9, VERY EASY: hold the centre region.
    {9, 0, 28, {0, 0, 32, 165, 4, 90, 0, 0}, {24184, 0, 32, 165, 4, 90, 0, 0},
     25200, 7, 600, -1, 1, {{0, -1, -1, 600}}, {{2, 0, 5, 0, 600, 1}}, {}},
    // Mission 18, MEDIUM: survive under fog.
    {18, 2, 56, {0, 0, 62, 300, 9, 90, 0, 0}, {24632, 0, 62, 300, 9, 90, 0, 3},
     25200, 7, 600, -1, 0, {{0, -1, -1, 600}}, {{3, 0, 5, -1, 25200, 0}}, {}},
    // Mission 5 (fast commands) and 16 (scarce commands) recharge at their own rate.
    {5, 2, 40, {0, 0, 46, 300, 9, 90, 0, 0}, {20943, 0, 46, 300, 9, 90, 0, 0},
     21600, 6, 360, -1, 0, {{0, -1, -1, 360}}, {{0, 0, 5, -1, 0, 0}}, {}},
    {16, 5, 75, {0, 0, 84, 390, 14, 90, 0, 0}, {24745, 0, 84, 390, 14, 90, 0, 7},
     25200, 7, 840, -1, 0, {{0, -1, -1, 840}}, {{0, 0, 5, -1, 0, 0}}, {}},
    // Mission 17: the power edge shifts every 7200 ticks over 8 minutes.
    {17, 2, 52, {0, 0, 58, 300, 9, 90, 0, 0}, {28128, 0, 58, 300, 9, 90, 0, 0},
     28800, 8, 600, -1, 3,
     {{0, -1, 0, 600}, {7200, -1, 1, 600}, {14400, -1, 2, 600}, {21600, -1, 0, 600}},
     {{0, 0, 5, -1, 0, 0}}, {}},
};
// clang-format on

TEST(MissionBuilder, ChosenMissionsBuildAsWorkedOut) {
  for (const MissionCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "mission " << c.mission << " difficulty " << c.difficulty);
    ASSERT_EQ(build_campaign_level(c.mission, c.difficulty), 1);
    EXPECT_EQ(pending_level.schema_version, 2);
    EXPECT_EQ(pending_level.spawn_count, c.spawn_count);
    EXPECT_EQ(pending_level.fingerprint, c.mission * 10 + c.difficulty);
    expect_spawn(0, c.first);
    expect_spawn(c.spawn_count - 1, c.last);

    const game::RunDefinition& run = pending_run_definition;
    EXPECT_EQ(run.enabled, 1);
    EXPECT_EQ(run.duration_ticks, c.duration);
    EXPECT_EQ(run.wave_count, c.waves);
    EXPECT_EQ(run.command_regen_ticks, c.regen);
    EXPECT_EQ(run.command_budget, c.budget);
    EXPECT_EQ(run.region_count, c.regions);
    // The counts must match before the loop runs, because the loop is bounded by the expected list
    // and could otherwise compare entries that this build did not fill.
    ASSERT_EQ(run.phase_count, static_cast<int32_t>(c.phases.size()));
    for (size_t p = 0; p < c.phases.size(); ++p) {
      SCOPED_TRACE(testing::Message() << "phase " << p);
      EXPECT_EQ(run.phases.start_tick[p], c.phases[p].start);
      EXPECT_EQ(run.phases.ward_region[p], c.phases[p].ward);
      EXPECT_EQ(run.phases.power_region[p], c.phases[p].power);
      EXPECT_EQ(run.phases.command_regen_ticks[p], c.phases[p].regen);
    }
    ASSERT_EQ(run.objective_count, static_cast<int32_t>(c.objectives.size()));
    for (size_t o = 0; o < c.objectives.size(); ++o) {
      SCOPED_TRACE(testing::Message() << "objective " << o);
      EXPECT_EQ(run.objectives.kind[o], c.objectives[o].kind);
      EXPECT_EQ(run.objectives.role[o], c.objectives[o].role);
      EXPECT_EQ(run.objectives.piece_kind[o], c.objectives[o].piece_kind);
      EXPECT_EQ(run.objectives.region[o], c.objectives[o].region);
      EXPECT_EQ(run.objectives.target[o], c.objectives[o].target);
      EXPECT_EQ(run.objectives.reset_on_exit[o], c.objectives[o].reset_on_exit);
    }
    // All 128 entries are compared, not just those of the spawns built. The cases share one run
    // definition, so the mark that mission 21 puts on spawn 91 must be gone once mission 10 is
    // built.
    for (int32_t i = 0; i < 128; ++i) {
      const bool marked = std::find(c.marked.begin(), c.marked.end(), i) != c.marked.end();
      EXPECT_EQ(run.spawn_roles[i], marked ? 1 : 0) << "spawn role " << i;
    }
  }
}

// Cells lie in one flat array, 64 per region, rank by rank. File 3, rank 2 of region 1 is entry 1
// * 64 + 2 * 8 + 3 = 83. Nothing is bounds-checked, so callers must keep file and rank within 0 to
// 7.
bool region_has(int32_t region, int32_t file, int32_t rank) {
  return pending_run_definition.region_cells[region * 64 + rank * 8 + file] == 1;
}

// Adding the values counts cells as long as they are 0 or 1. Together with region_has it shows
// that a region holds the named cells and no others.
int32_t region_size(int32_t region) {
  int32_t n = 0;
  for (int32_t c = 0; c < 64; ++c) n += pending_run_definition.region_cells[region * 64 + c];
  return n;
}

TEST(MissionBuilder, RegionsHoldTheirCells) {
  ASSERT_EQ(build_campaign_level(10, 2), 1);  // wards
  EXPECT_TRUE(region_has(0, 2, 3) && region_has(0, 5, 4) && region_size(0) == 2);
  EXPECT_TRUE(region_has(1, 3, 2) && region_has(1, 4, 5) && region_size(1) == 2);
  EXPECT_TRUE(region_has(2, 1, 4) && region_has(2, 6, 3) && region_size(2) == 2);

  ASSERT_EQ(build_campaign_level(17, 2), 1);  // power edges: file 5 in both P1 and P2
  for (int32_t f = 0; f < 8; ++f) {
    EXPECT_EQ(region_has(0, f, 7), f <= 2) << f;
    EXPECT_EQ(region_has(1, f, 7), f >= 3 && f <= 5) << f;
    EXPECT_EQ(region_has(2, f, 7), f >= 5) << f;
  }
  // Three cells per region make 9 although rank 7 has eight files, because file 5 counts twice.
  // The sum also rules out cells on other ranks.
  EXPECT_EQ(region_size(0) + region_size(1) + region_size(2), 9);

  ASSERT_EQ(build_campaign_level(9, 0), 1);  // the marked centre
  EXPECT_TRUE(region_has(0, 3, 3) && region_has(0, 4, 3) && region_has(0, 3, 4) && region_has(0, 4, 4));
  EXPECT_EQ(region_size(0), 4);

  ASSERT_EQ(build_campaign_level(15, 0), 1);  // the three posts, in order
  EXPECT_TRUE(region_has(0, 2, 5) && region_has(1, 4, 4) && region_has(2, 6, 2));
  EXPECT_EQ(region_size(0) + region_size(1) + region_size(2), 3);
}

TEST(MissionBuilder, FormationsRemoveTheirPieces) {
  struct Case {
    int32_t mission;
    std::vector<int32_t> absent;
  };
  // The absent numbers are army slots. In the standard army 5, 7, 12 and 14 are the pawns on files
  // 0, 2, 4 and 6, while 3, 4, 9 and 10 are the bishops and knights.
  const Case cases[] = {{1, {}}, {4, {5, 7, 12, 14}}, {19, {5, 7, 12, 14}}, {11, {3, 4, 9, 10}}};
  for (const Case& c : cases) {
    ASSERT_EQ(build_campaign_level(c.mission, 2), 1);
    for (int32_t slot = 0; slot < 16; ++slot) {
      const bool absent = std::find(c.absent.begin(), c.absent.end(), slot) != c.absent.end();
      EXPECT_EQ(pending_run_definition.starting_pieces.present[slot], absent ? 0 : 1)
          << "mission " << c.mission << " slot " << slot;
    }
  }
}

TEST(MissionBuilder, GambitMarketAndFogChangeOnlyTheirRules) {
  ASSERT_EQ(build_campaign_level(13, 2), 1);
  EXPECT_EQ(pending_run_definition.gambit_wave_a, 2);
  EXPECT_EQ(pending_run_definition.gambit_wave_b, 4);
  EXPECT_EQ(pending_run_definition.gambit_wave_c, 6);
  EXPECT_EQ(pending_run_definition.visibility, 0);
  // This build runs over the results of mission 13, so the first gambit wave must change from 2 to
  // 3 here.
  ASSERT_EQ(build_campaign_level(18, 2), 1);
  EXPECT_EQ(pending_run_definition.visibility, 1);
  EXPECT_EQ(pending_run_definition.visibility_radius, 2);
  EXPECT_EQ(pending_run_definition.visibility_period_ticks, 300);
  EXPECT_EQ(pending_run_definition.visibility_pulse_ticks, 75);
  EXPECT_EQ(pending_run_definition.gambit_wave_a, 3);
  EXPECT_EQ(pending_run_definition.advisor_voice_enabled, 1);
}

// Every mission at every difficulty gives a playable level and rules.
TEST(MissionBuilder, EveryMissionAtEveryDifficultyValidates) {
  for (int32_t m = 1; m <= 21; ++m) {
    for (int32_t d = 0; d < 6; ++d) {
      SCOPED_TRACE(testing::Message() << "mission " << m << " difficulty " << d);
      ASSERT_EQ(build_campaign_level(m, d), 1);
      const int32_t n = pending_level.spawn_count;
      EXPECT_GE(n, 16);
      EXPECT_LE(n, 92);
      EXPECT_EQ(pending_level.title_length, 8);
      // The title is bounded by its length and gets no terminator, so its eight bytes, trailing
      // space included, are compared with memcmp rather than as a C string.
      EXPECT_EQ(std::memcmp(pending_level.title, "Mission ", 8), 0);
      EXPECT_EQ(pending_level.fingerprint, m * 10 + d);
      const int32_t duration = campaign_missions.duration_ticks[m - 1];
      int32_t previous = 0;
      for (int32_t i = 0; i < n; ++i) {
        const auto& sp = pending_level.spawns;
        // Equal ticks pass but a step back does not, and the last 120 ticks take no spawns: in
        // mission 1 none may come after 21600 - 120 = 21480.
        EXPECT_GE(sp.tick[i], previous);
        EXPECT_LE(sp.tick[i], duration - 120);
        previous = sp.tick[i];
        EXPECT_EQ(game::is_pending_spawn_profile_valid(i), 1) << i;
        EXPECT_GE(sp.enemy.strike_damage[i], 1);
        EXPECT_TRUE(sp.file[i] == 0 || sp.file[i] == 3 || sp.file[i] == 7);
        EXPECT_EQ(sp.rank[i], 0);
      }
      EXPECT_EQ(game::validate_pending_run_definition(n), 1);
    }
  }
}

// Bad numbers are pulled to the nearest valid one and the build still succeeds. The fingerprint,
// mission * 10 + difficulty, shows what was used: difficulty 7 becomes 5 and gives 35, mission 0
// with -3 becomes 1 and 0 and gives 10, and mission 99 becomes 21 and gives 212.
TEST(MissionBuilder, OutOfRangeMissionAndDifficultyAreClamped) {
  ASSERT_EQ(build_campaign_level(3, 7), 1);
  EXPECT_EQ(pending_level.fingerprint, 35);
  EXPECT_EQ(pending_level.spawn_count, (4 * 2 + 24) * 145 / 100);
  ASSERT_EQ(build_campaign_level(0, -3), 1);
  EXPECT_EQ(pending_level.fingerprint, 10);
  EXPECT_EQ(pending_level.spawn_count, 16);
  ASSERT_EQ(build_campaign_level(99, 2), 1);
  EXPECT_EQ(pending_level.fingerprint, 212);
}

// A build writes spawns up to its count and title bytes up to its length, and leaves the rest
// alone. Readers have to stop at spawn_count and title_length, because later entries may belong to
// an earlier level.
TEST(MissionBuilder, EntriesBeyondTheCountsKeepWhatTheyHeld) {
  for (int32_t i = 0; i < 128; ++i) pending_level.spawns.tick[i] = 77777;
  for (int32_t b = 0; b < 32; ++b) pending_level.title[b] = 'z';
  ASSERT_EQ(build_campaign_level(1, 0), 1);
  EXPECT_EQ(pending_level.spawns.tick[15], 20137);
  for (int32_t i = 16; i < 128; ++i) EXPECT_EQ(pending_level.spawns.tick[i], 77777) << i;
  for (int32_t b = 8; b < 32; ++b) EXPECT_EQ(pending_level.title[b], 'z') << b;
}

TEST(MissionBuilder, StrikeDamageNeverFallsBelowOne) {
  game::ensure_campaign_catalog();
  const game::DifficultySpecTable saved = difficulty_specs;
  // At 0 percent any base damage scales to 0, so a result of 1 can come only from the lower limit.
  difficulty_specs.strike_percent[0] = 0;
  const int32_t built = build_campaign_level(6, 0);
  // The table is shared with the other tests, so it is restored before the ASSERT, which leaves
  // the function on failure and would keep the zero in place.
  difficulty_specs = saved;
  ASSERT_EQ(built, 1);
  for (int32_t i = 0; i < pending_level.spawn_count; ++i)
    EXPECT_EQ(pending_level.spawns.enemy.strike_damage[i], 1);
}

TEST(MissionBuilder, SpawnPatternsChooseTheGates) {
  // Mission 2: forked gates, blocks of four on files 0 and 7.
  ASSERT_EQ(build_campaign_level(2, 2), 1);
  const int32_t forked[12] = {0, 0, 0, 0, 7, 7, 7, 7, 0, 0, 0, 0};
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(pending_level.spawns.file[i], forked[i]) << i;
  // Mission 5: crosswinds, the lanes shift by one every six spawns.
  ASSERT_EQ(build_campaign_level(5, 2), 1);
  // The values match entry (i % 3 + i / 6) % 3 of the files 0, 3, 7. Spawn 5 gives 2 + 0 = 2, file
  // 7; spawn 6 gives 0 + 1 = 1, file 3.
  const int32_t crosswinds[12] = {0, 3, 7, 0, 3, 7, 3, 7, 0, 3, 7, 0};
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(pending_level.spawns.file[i], crosswinds[i]) << i;
  // Mission 3: rotating gates.
  ASSERT_EQ(build_campaign_level(3, 2), 1);
  const int32_t rotating[3] = {0, 3, 7};
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(pending_level.spawns.file[i], rotating[i % 3]) << i;
}

TEST(MissionBuilder, GoalsFollowTheGoalPattern) {
  game::ensure_campaign_catalog();
  for (int32_t i = 0; i < 9; ++i) {
    EXPECT_EQ(pick_campaign_spawn_goal(3, i), i % 3 == 0 ? 0 : 1) << i;   // pilgrim pressure
    EXPECT_EQ(pick_campaign_spawn_goal(12, i), i % 3 == 0 ? 0 : 1) << i;  // divided purpose
    EXPECT_EQ(pick_campaign_spawn_goal(1, i), 0) << i;
  }
}

TEST(MissionBuilder, EnemyKindRulesInOrder) {
  game::ensure_campaign_catalog();
  struct Case {
    int32_t mission, index, count, kind;
  };
  // A spawn's place near the end can override the repeating mix. Mission 20 has 78 spawns and
  // three bosses, so kind 5 starts at 78 - 3 = 75, and 74 still follows the siege mix. Index 5
  // also leaves 5 modulo 11, yet mission 9 gives kind 1 there, since rank 4 has no wisps.
  const Case cases[] = {
      {1, 1, 16, 0},                                                      // rank 0: only scamps
      {4, 3, 40, 2},   {4, 5, 40, 1},   {4, 4, 40, 0},   {4, 10, 40, 2},  // rank 3
      {6, 2, 40, 2},   {6, 4, 40, 3},   {6, 5, 40, 4},   {6, 3, 40, 2},
      {6, 13, 40, 3},  {6, 1, 40, 1},                     // siege, rank 5
      {9, 4, 40, 3},   {9, 5, 40, 1},                     // rank 4: shields, no wisps
      {20, 75, 78, 5}, {20, 74, 78, 3}, {20, 72, 78, 2},  // bosses last, siege mix before them
      {7, 39, 40, 5},  {7, 38, 40, 4},  {7, 0, 40, 0},    // 38 % 11 == 5: a wisp
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pick_campaign_enemy_kind(c.mission, c.index, c.count), c.kind)
        << "mission " << c.mission << " spawn " << c.index;
  }
}

TEST(MissionBuilder, CreepStatisticsByKind) {
  const int32_t hp_rank_4[6] = {46, 29, 96, 73, 23, 138};
  const int32_t speed[6] = {300, 480, 240, 300, 360, 120};
  const int32_t damage[6] = {9, 6, 18, 12, 8, 28};
  const int32_t cadence[6] = {90, 60, 120, 100, 75, 90};
  for (int32_t k = 0; k < 6; ++k) {
    EXPECT_EQ(game::compute_campaign_enemy_base_hp(k, 4), hp_rank_4[k]) << k;
    EXPECT_EQ(game::lookup_campaign_enemy_speed(k), speed[k]) << k;
    EXPECT_EQ(game::lookup_campaign_enemy_strike_damage(k), damage[k]) << k;
    EXPECT_EQ(game::lookup_campaign_enemy_strike_cadence(k), cadence[k]) << k;
  }
  // Kinds outside 0 to 5 take the values of kind 0, here 46 health and speed 300.
  for (int32_t k : {-1, 6, 99}) {
    EXPECT_EQ(game::compute_campaign_enemy_base_hp(k, 4), 46) << k;
    EXPECT_EQ(game::lookup_campaign_enemy_speed(k), 300) << k;
  }
}

// This step takes a catalogue row, not a mission number, and does not clamp: 21 missions make rows
// 0 to 20 valid, and a row outside them is reported by returning 0.
TEST(MissionBuilder, RowOutsideTheCatalogueBuildsNothing) {
  EXPECT_EQ(game::build_mission_run_definition(-1, 20), 0);
  EXPECT_EQ(game::build_mission_run_definition(21, 20), 0);
}

}  // namespace
