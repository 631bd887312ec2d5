/*
 * Steps the wave clock against shared global game state and checks what each step leaves behind:
 * creeps spawned, waves turned, gambits offered, the match won or lost. Every test starts from the
 * fixture's SetUp, adds spawns to an empty level, places the clock where it matters and then calls
 * update_waves or one of its helpers. The recurring path is intermission first, then due spawns,
 * then the clock's advance, then a wave boundary, which either starts the next wave or holds for
 * choose_gambit. Table-driven tests that change match state call SetUp again for each row, because
 * the globals would otherwise carry over from the previous one.
 */
#include <gtest/gtest.h>

#include "game/levels/launchers.h"
#include "game/levels/level.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/systems/navigation.h"
#include "game/systems/waves.h"
#include "support/fresh_run.h"

using namespace game;

namespace {

// A reset followed by the fresh-run values a launcher writes, on an empty level
// that each test fills with the spawns it needs.
class Waves : public ::testing::Test {
 protected:
  // The reset comes first and start_run last, so the fresh-run values are not overwritten by the
  // reset. The level and the spawn roles are globals that outlive a test, which is why both are
  // cleared here, before a test adds its own spawns.
  void SetUp() override {
    reset_match_state();
    active_level = LevelDefinition{};
    active_level.schema_version = 2;
    for (int32_t& role : active_run_definition.spawn_roles) role = 0;
    start_run();
  }

  // Leaves an intermission of 180 steps, against the 480 that the bare reset leaves.
  static void start_run() { support::start_fresh_run(); }

  // Appends one runner with fixed stats and returns its index in the spawn table. The index must
  // stay below kLevelSpawns, as nothing here checks it. Callers add spawns in non-descending tick
  // order, which suits game__next_level_spawn, a cursor that moves through the table by index.
  static int32_t add_spawn(int32_t tick, int32_t file = 3, int32_t rank = 0) {
    const int32_t j = active_level.spawn_count;
    LevelSpawnTable& s = active_level.spawns;
    s.tick[j] = tick;
    s.enemy.kind[j] = ENEMY_RUNNER;
    s.enemy.hp[j] = 40;
    s.enemy.speed_milli_cells_per_second[j] = 900;
    s.enemy.strike_damage[j] = 6;
    s.enemy.strike_cadence_ticks[j] = 60;
    s.goal[j] = GOAL_KING;
    s.file[j] = file;
    s.rank[j] = rank;
    active_level.spawn_count = j + 1;
    return j;
  }

  // The clock just before it turns to `level_tick`, with nothing left to spawn before it.
  static void run_clock_to(int32_t level_tick, int32_t wave) {
    // With the intermission at zero and the clock one tick early, the next update_waves lands
    // exactly on level_tick. The cursor is put past the last spawn, so a test that wants its
    // spawns made must set game__next_level_spawn back afterwards.
    game__intermission = 0;
    game__level_tick = level_tick - 1;
    game__wave = wave;
    game__next_level_spawn = active_level.spawn_count;
  }

  // Setting the active flag alone is enough to make a slot count as taken; the other fields of
  // these creeps are left as they were.
  static void fill_creep_table() {
    for (int32_t slot = 0; slot < kEnemySlots; ++slot) game__enemies__active[slot] = 1;
  }
};

TEST_F(Waves, FortifyPercentByGambitsTaken) {
  // The first gambit adds 60 points and the next two add 20 each. Levels below zero read as 100
  // and levels above three stay at 200.
  const int32_t cases[][2] = {{-1, 100}, {0, 100}, {1, 160}, {2, 180}, {3, 200}, {7, 200}};
  for (const auto& [level, percent] : cases) {
    // game__active_level is the fortify level. It is unrelated to active_level, the level
    // definition that holds the spawns.
    game__active_level = level;
    EXPECT_EQ(fortify_hp_percent(), percent) << level;
  }
}

TEST_F(Waves, PlainMatchRunsTheIntermissionOnly) {
  // A second reset drops the fresh-run values written by SetUp, leaving the match outside a run.
  // The 600 steps outlast the intermission of 480, yet the level clock never starts and the spawn
  // due at tick 0 is not made.
  reset_match_state();
  add_spawn(0);
  EXPECT_EQ(game__intermission, 480);
  for (int32_t i = 0; i < 600; ++i) update_waves();
  EXPECT_EQ(game__intermission, 0);
  EXPECT_EQ(game__level_tick, 0);
  EXPECT_EQ(count_active_creeps(), 0);
  EXPECT_EQ(game__match_state, MATCH_PLAYING);
}

TEST_F(Waves, FirstSpawnWaitsForTheIntermission) {
  add_spawn(0);
  // The step that brings the intermission down to zero, step 180, does not also run the clock.
  // Spawning and the first tick both wait for step 181.
  for (int32_t step = 1; step <= 180; ++step) {
    update_waves();
    ASSERT_EQ(count_active_creeps(), 0) << step;
    ASSERT_EQ(game__level_tick, 0) << step;
  }
  update_waves();  // step 181
  EXPECT_EQ(count_active_creeps(), 1);
  EXPECT_EQ(game__level_tick, 1);
  EXPECT_EQ(game__next_level_spawn, 1);
  EXPECT_EQ(game__wave_spawned, 1);
  // One tick of the 3600-tick wave has been used.
  EXPECT_EQ(game__wave_ticks_remaining, 3599);
}

TEST_F(Waves, SpawnsDueAtATickAppearWhileTheClockReadsIt) {
  add_spawn(2);
  add_spawn(2);
  add_spawn(4);
  game__intermission = 0;
  // Active creeps after the step in which the clock read `clock`.
  const int32_t after[][2] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 3}, {5, 3}};
  for (const auto& [clock, creeps] : after) {
    // Spawns are made before the clock advances: the step that starts at 2 makes both spawns of
    // tick 2 and ends at 3.
    ASSERT_EQ(game__level_tick, clock);
    update_waves();
    EXPECT_EQ(count_active_creeps(), creeps) << clock;
    EXPECT_EQ(game__level_tick, clock + 1);
  }
  EXPECT_EQ(game__wave_spawned, 3);
}

TEST_F(Waves, SpawnFillsTheLowestFreeSlotFromTheProfile) {
  // The profile is changed after add_spawn so that goal, role and cell all differ from the
  // defaults, which shows that they are copied from this entry.
  const int32_t j = add_spawn(0, 5, 2);
  active_level.spawns.goal[j] = GOAL_POWER_EDGE;
  active_run_definition.spawn_roles[j] = ROLE_MARKED;
  game__enemies__active[0] = 1;
  game__enemies__file[0] = 5;  // a creep already stands on the spawn cell
  game__enemies__rank[0] = 2;
  game__enemies__stun_ticks[1] = 30;  // leftovers of an earlier creep in the slot
  game__enemies__target_piece[1] = 4;
  game__enemies__powered[1] = 1;
  game__enemies__move_progress[1] = 500;

  // Slot 0 is taken, so the creep goes into slot 1. Sharing a cell with another creep does not
  // block a spawn.
  EXPECT_EQ(spawn_level_creep(j), 1);
  const int32_t s = 1;
  EXPECT_EQ(game__enemies__active[s], 1);
  EXPECT_EQ(game__enemies__kind[s], ENEMY_RUNNER);
  EXPECT_EQ(game__enemies__role[s], ROLE_MARKED);
  EXPECT_EQ(game__enemies__goal[s], GOAL_POWER_EDGE);
  // A creep heading for the power edge still starts unpowered, and the stale flag from the slot's
  // earlier use must be gone.
  EXPECT_EQ(game__enemies__powered[s], 0);
  EXPECT_EQ(game__enemies__file[s], 5);
  EXPECT_EQ(game__enemies__rank[s], 2);
  // The origin cell equals the current cell and progress is zero, so the new creep starts at rest
  // rather than partway through an old move.
  EXPECT_EQ(game__enemies__from_file[s], 5);
  EXPECT_EQ(game__enemies__from_rank[s], 2);
  EXPECT_EQ(game__enemies__move_progress[s], 0);
  EXPECT_EQ(game__enemies__hp[s], 40);
  EXPECT_EQ(game__enemies__max_hp[s], 40);
  EXPECT_EQ(game__enemies__speed[s], 900);
  EXPECT_EQ(game__enemies__strike_damage[s], 6);
  EXPECT_EQ(game__enemies__strike_cadence[s], 60);
  EXPECT_EQ(game__enemies__move_fraction[s], 0);
  EXPECT_EQ(game__enemies__slow_ticks[s], 0);
  EXPECT_EQ(game__enemies__stun_ticks[s], 0);
  EXPECT_EQ(game__enemies__strike_timer[s], 0);
  // No target is -1, not 0, because 0 is a valid piece slot: the king's.
  EXPECT_EQ(game__enemies__target_piece[s], -1);

  EXPECT_EQ(spawn_level_creep(-1), 0);
  EXPECT_EQ(spawn_level_creep(1), 0);  // past spawn_count
  EXPECT_EQ(count_active_creeps(), 2);
  fill_creep_table();
  // The index is valid this time; the spawn is refused only because the table has no free slot.
  EXPECT_EQ(spawn_level_creep(j), 0);
}

TEST_F(Waves, AFullTableOfSpawnsAtTickZeroComesOnAtOnce) {
  // The two remainders repeat after 24 spawns, so 128 creeps share 24 cells. One step has to make
  // them all, with no limit on spawns per tick or per cell.
  for (int32_t j = 0; j < kLevelSpawns; ++j) add_spawn(0, j % 8, j % 6);
  game__intermission = 0;
  update_waves();
  EXPECT_EQ(count_active_creeps(), 128);
  EXPECT_EQ(game__next_level_spawn, 128);
  EXPECT_EQ(game__match_state, MATCH_PLAYING);
  EXPECT_EQ(game__level_tick, 1);
}

TEST_F(Waves, ADueSpawnWithNoFreeSlotLosesWithoutAdvancingTheClock) {
  add_spawn(0);
  add_spawn(7);
  add_spawn(7);
  game__intermission = 0;
  game__level_tick = 7;
  game__next_level_spawn = 1;
  // Leaves just the last slot free, so the two spawns due at tick 7 compete for it.
  for (int32_t slot = 0; slot < kEnemySlots - 1; ++slot) game__enemies__active[slot] = 1;
  update_waves();
  EXPECT_EQ(game__match_state, MATCH_DEFEAT);
  EXPECT_EQ(game__next_level_spawn, 2);  // the first of the two found the last slot
  EXPECT_EQ(game__wave_spawned, 1);
  // The step ends at the failed spawn, before the clock's advance, so it still reads 7.
  EXPECT_EQ(game__level_tick, 7);
  EXPECT_EQ(count_active_creeps(), 128);
}

TEST_F(Waves, PlainWaveBoundaryStartsTheNextWave) {
  add_spawn(3600);
  add_spawn(7199);
  add_spawn(7200);
  run_clock_to(3600, 1);
  // Undoes the cursor position set by run_clock_to, so the spawn of tick 3600 is still to come.
  game__next_level_spawn = 0;
  game__wave_spawned = 5;
  update_waves();
  EXPECT_EQ(game__level_tick, 3600);
  EXPECT_EQ(game__wave, 2);
  EXPECT_EQ(game__wave_spawned, 0);
  // Wave 2 covers ticks 3600 to 7199. The spawn at 7200 already belongs to wave 3, which leaves
  // two.
  EXPECT_EQ(game__wave_total, 2);
  EXPECT_EQ(game__wave_ticks_remaining, 3600);
  EXPECT_EQ(game__gambit_pending, 0);
  EXPECT_EQ(count_active_creeps(), 0);  // the spawn of tick 3600 comes with the next step
  update_waves();
  EXPECT_EQ(count_active_creeps(), 1);
  EXPECT_EQ(game__wave_spawned, 1);
}

TEST_F(Waves, GambitBoundaries) {
  struct Case {
    const char* what;
    int32_t level_tick, wave, gambits_taken, match_state;
    int32_t pending, wave_after, remaining;
  } cases[] = {
      {"end of wave 3 offers the first gambit", 10800, 3, 0, MATCH_PLAYING, 1, 3, 0},
      {"end of wave 6 offers the second", 21600, 6, 1, MATCH_PLAYING, 1, 6, 0},
      {"end of wave 8 offers the third", 28800, 8, 2, MATCH_PLAYING, 1, 8, 0},
      {"a gambit already taken for its position is not offered again", 10800, 3, 1, MATCH_PLAYING, 0, 4,
       3600},
      {"a lost match offers no gambit", 10800, 3, 0, MATCH_DEFEAT, 0, 4, 3600},
      {"a won match offers no gambit", 21600, 6, 1, MATCH_VICTORY, 0, 7, 3600},
      {"the middle of a wave is no boundary", 10799, 3, 0, MATCH_PLAYING, 0, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    run_clock_to(c.level_tick, c.wave);
    // An offer is made only when the boundary's gambit position is above the number already taken.
    // Wave 3 holds position 1, so a count of 0 gives an offer and a count of 1 starts wave 4
    // instead.
    game__gambits_taken = c.gambits_taken;
    game__match_state = c.match_state;
    update_waves();
    EXPECT_EQ(game__level_tick, c.level_tick);
    EXPECT_EQ(game__gambit_pending, c.pending);
    EXPECT_EQ(game__wave, c.wave_after);
    // While an offer is pending the old wave stays current with 0 ticks left; the next wave's 3600
    // appear only once it starts.
    EXPECT_EQ(game__wave_ticks_remaining, c.remaining);
  }
}

TEST_F(Waves, GambitWaveAtTheRunsEndOffersNothing) {
  // Tick 32400 is nine waves of 3600, so this gambit wave ends together with the run.
  active_run_definition.gambit_wave_c = 9;
  add_spawn(0);
  run_clock_to(32400, 9);
  // With two taken, the third position would be the next to offer, so the missing offer comes from
  // the run's end and not from the count.
  game__gambits_taken = 2;
  game__enemies__active[0] = 1;  // keeps the run from being won here
  update_waves();
  EXPECT_EQ(game__level_tick, 32400);
  EXPECT_EQ(game__gambit_pending, 0);
  EXPECT_EQ(game__wave, 9);
  EXPECT_EQ(game__wave_ticks_remaining, 0);
}

TEST_F(Waves, TakingTheGambitResumesTheClockAtTheBoundary) {
  add_spawn(10800);
  add_spawn(11000);
  run_clock_to(10800, 3);
  game__next_level_spawn = 0;
  update_waves();
  ASSERT_EQ(game__gambit_pending, 1);
  EXPECT_EQ(choose_gambit(GAMBIT_POWER), 1);
  EXPECT_EQ(game__gambit_pending, 0);
  EXPECT_EQ(game__gambits_taken, 1);
  // The wave turns inside choose_gambit, not in the next update_waves. The clock stays at 10800
  // until then, so a spawn due exactly on the boundary is not skipped.
  EXPECT_EQ(game__wave, 4);
  EXPECT_EQ(game__wave_spawned, 0);
  EXPECT_EQ(game__wave_total, 2);
  EXPECT_EQ(game__wave_ticks_remaining, 3600);
  EXPECT_EQ(game__intermission, 0);
  update_waves();
  EXPECT_EQ(count_active_creeps(), 1);  // the spawn of tick 10800 first
  EXPECT_EQ(game__level_tick, 10801);
  EXPECT_EQ(game__wave_ticks_remaining, 3599);
}

TEST_F(Waves, GambitChoicesRaiseTheirLevels) {
  struct Case {
    int32_t choice, damage, range, fortify;
  } cases[] = {{GAMBIT_POWER, 1, 0, 0}, {GAMBIT_RANGE, 0, 1, 0}, {GAMBIT_FORTIFY, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    SetUp();
    game__wave = 3;
    game__gambit_pending = 1;
    // A nonzero value shows that a choice clears the intermission and does not merely leave it at
    // zero.
    game__intermission = 40;
    EXPECT_EQ(choose_gambit(c.choice), 1);
    EXPECT_EQ(game__damage_level, c.damage);
    EXPECT_EQ(game__range_level, c.range);
    EXPECT_EQ(game__active_level, c.fortify);
    EXPECT_EQ(game__gambits_taken, 1);
    EXPECT_EQ(game__wave, 4);
    EXPECT_EQ(game__intermission, 0);
  }
}

TEST_F(Waves, GambitRefusals) {
  struct Case {
    const char* what;
    int32_t pending, match_state, choice;
  } cases[] = {
      {"nothing pending", 0, MATCH_PLAYING, GAMBIT_POWER},
      {"choice below the three", 1, MATCH_PLAYING, -1},
      {"choice above the three", 1, MATCH_PLAYING, 3},
      {"the match is lost", 1, MATCH_DEFEAT, GAMBIT_FORTIFY},
      {"the match is won", 1, MATCH_VICTORY, GAMBIT_POWER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    game__wave = 8;
    game__gambit_pending = c.pending;
    game__match_state = c.match_state;
    // At wave 8 an accepted choice would also heal this rook from 30 to 112, so an unchanged 30
    // shows that a refusal has no side effect.
    game__pieces__hp[2] = 30;
    EXPECT_EQ(choose_gambit(c.choice), 0);
    EXPECT_EQ(game__gambit_pending, c.pending);
    EXPECT_EQ(game__gambits_taken, 0);
    EXPECT_EQ(game__damage_level + game__range_level + game__active_level, 0);
    EXPECT_EQ(game__wave, 8);
    EXPECT_EQ(game__pieces__hp[2], 30);
    EXPECT_EQ(game__pieces__max_hp[2], 150);
  }
}

// Each fortify adds the rise in maximum plus a fifth of the base maximum, then caps at the new
// maximum. For a pawn with a base of 70, the first gives 42 + 14. The second gives 14 + 14, since
// the maximum then moves only from 112 to 126.
TEST_F(Waves, FortifyRaisesMaximumsAndHealsTheLiving) {
  // Slots after the reset: 0 king, 2 rook, 5 and 6 pawns.
  game__pieces__hp[5] = 50;
  game__pieces__alive[2] = 0;
  game__pieces__hp[2] = 0;
  game__pieces__hp[0] = 100;
  game__wave = 3;
  game__gambit_pending = 1;
  ASSERT_EQ(choose_gambit(GAMBIT_FORTIFY), 1);
  struct Row {
    int32_t slot, hp, max_hp;
  } first[] = {
      {5, 106, 112},  // 50 + 42 + 14
      {6, 112, 112},  // a full pawn is capped at the new maximum
      {2, 0, 240},    // the dead are raised but not healed
      {0, 420, 640},  // 100 + 240 + 80
  };
  for (const Row& row : first) {
    EXPECT_EQ(game__pieces__hp[row.slot], row.hp) << row.slot;
    EXPECT_EQ(game__pieces__max_hp[row.slot], row.max_hp) << row.slot;
  }

  game__wave = 6;
  game__gambit_pending = 1;
  ASSERT_EQ(choose_gambit(GAMBIT_FORTIFY), 1);
  Row second[] = {
      {5, 126, 126},  // 106 + 14 + 14 = 134, capped at 70 * 180 / 100
      {6, 126, 126},
      {2, 0, 270},
      {0, 580, 720},  // 420 + 80 + 80
  };
  for (const Row& row : second) {
    EXPECT_EQ(game__pieces__hp[row.slot], row.hp) << row.slot;
    EXPECT_EQ(game__pieces__max_hp[row.slot], row.max_hp) << row.slot;
  }
  EXPECT_EQ(game__active_level, 2);
}

TEST_F(Waves, EndOfWaveEightHealsTheWoundedToThreeQuarters) {
  struct Case {
    const char* what;
    int32_t wave, choice, gambit_wave_c;
    int32_t rook_hp, rook_max, pawn_hp;
  } cases[] = {
      {"POWER at the end of wave 8", 8, GAMBIT_POWER, 8, 112, 150, 69},
      // 30 + 90 + 30 = 150, then 240 * 75 / 100; the pawn 69 + 42 + 14 capped at 112
      {"FORTIFY first, then the heal", 8, GAMBIT_FORTIFY, 8, 180, 240, 112},
      {"the heal comes with wave 8 whatever the run's gambit waves", 8, GAMBIT_RANGE, 5, 112, 150, 69},
      {"no heal at another wave", 6, GAMBIT_POWER, 8, 30, 150, 69},
  };
  // The heal lifts living pieces to 75 percent of their maximum, rounded down: 150 * 75 / 100 is
  // 112 for the rook. Order matters for FORTIFY: healing first would take the rook to 112 and then
  // to 232, not 180.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    active_run_definition.gambit_wave_c = c.gambit_wave_c;
    game__pieces__hp[2] = 30;  // rook
    game__pieces__hp[5] = 69;  // a pawn above three quarters keeps its hit points
    game__pieces__hp[6] = 10;  // a dead pawn stays where it is
    game__pieces__alive[6] = 0;
    game__wave = c.wave;
    game__gambit_pending = 1;
    ASSERT_EQ(choose_gambit(c.choice), 1);
    EXPECT_EQ(game__pieces__hp[2], c.rook_hp);
    EXPECT_EQ(game__pieces__max_hp[2], c.rook_max);
    EXPECT_EQ(game__pieces__hp[5], c.pawn_hp);
    EXPECT_EQ(game__pieces__hp[6], 10);
  }
}

// Victory needs a stopped clock, an exhausted spawn table and no active creeps, all at once. When
// the run definition is enabled, this check does not declare the win.
TEST_F(Waves, StandardRunIsWonOnlyOnceEverythingIsDone) {
  struct Case {
    const char* what;
    int32_t clock_before;  // the clock reads this before the step
    int32_t spawns_left;   // spawns of the level not yet made
    int32_t creeps;
    int32_t enabled;
    int32_t state;
  } cases[] = {
      {"clock turns to the end with nothing left", 32399, 0, 0, 0, MATCH_VICTORY},
      {"clock already stopped at the end", 32400, 0, 0, 0, MATCH_VICTORY},
      {"a creep still in play", 32400, 0, 1, 0, MATCH_PLAYING},
      {"a spawn still to come", 32400, 1, 0, 0, MATCH_PLAYING},
      {"one tick short of the end", 32398, 0, 0, 0, MATCH_PLAYING},
      {"a run definition decides for itself", 32400, 0, 0, 1, MATCH_PLAYING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    add_spawn(0);
    add_spawn(40000);  // never due: the clock stops at 32400
    active_run_definition.enabled = c.enabled;
    game__run_duration_ticks = 32400;
    game__run_wave_count = 9;
    game__intermission = 0;
    game__wave = 9;
    game__level_tick = c.clock_before;
    // Two spawns exist, so the cursor is 2 when none are left and 1 when the spawn at tick 40000
    // is still waiting.
    game__next_level_spawn = 2 - c.spawns_left;
    for (int32_t slot = 0; slot < c.creeps; ++slot) game__enemies__active[slot] = 1;
    update_waves();
    EXPECT_EQ(game__match_state, c.state);
    EXPECT_EQ(game__level_tick, c.clock_before < 32400 ? c.clock_before + 1 : 32400);
    EXPECT_EQ(game__wave_ticks_remaining, c.clock_before == 32398 ? 1 : 0);
    EXPECT_EQ(game__wave, 9);  // the run's end is no wave boundary
  }
}

TEST_F(Waves, TheRunIsWonInTheStepAfterTheLastCreepFalls) {
  add_spawn(0);
  run_clock_to(32400, 9);
  game__enemies__active[7] = 1;
  // The first step turns the clock to 32400; the other two show it holding there while the creep
  // lives.
  for (int32_t i = 0; i < 3; ++i) update_waves();
  EXPECT_EQ(game__match_state, MATCH_PLAYING);
  EXPECT_EQ(game__level_tick, 32400);
  game__enemies__active[7] = 0;
  // Clearing the creep does not end the match by itself. The result is set by the next wave step,
  // which finds the table empty.
  update_waves();
  EXPECT_EQ(game__match_state, MATCH_VICTORY);
}

TEST_F(Waves, RunDefinitionSetsTheClocksEnd) {
  // The duration and wave count of the run take effect through this flag. In a standard run tick
  // 7200 would be an ordinary boundary and start wave 3.
  active_run_definition.enabled = 1;
  game__run_duration_ticks = 7200;
  game__run_wave_count = 2;
  run_clock_to(7200, 2);
  update_waves();
  EXPECT_EQ(game__level_tick, 7200);
  EXPECT_EQ(game__wave, 2);
  EXPECT_EQ(game__wave_ticks_remaining, 0);
  update_waves();
  EXPECT_EQ(game__level_tick, 7200);
  EXPECT_EQ(game__match_state, MATCH_PLAYING);
}

TEST_F(Waves, CountWaveSpawns) {
  // The ticks sit on both sides of the boundaries. Wave w covers (w - 1) * 3600 up to but not
  // including w * 3600, so 3599 counts for wave 1 and both spawns at 3600 for wave 2.
  for (int32_t tick : {0, 3599, 3600, 3600, 7199, 28799, 28800, 32399}) add_spawn(tick);
  const int32_t standard[][2] = {{0, 0}, {1, 2}, {2, 3}, {3, 0}, {8, 1}, {9, 2}, {10, 0}, {-4, 0}};
  for (const auto& [wave, count] : standard) EXPECT_EQ(count_wave_spawns(wave), count) << wave;

  active_run_definition.enabled = 1;  // the run's own wave count
  game__run_wave_count = 2;
  // Waves past the run's count give 0 even when spawns fall in their range: wave 9 had two under
  // the standard count.
  const int32_t run[][2] = {{1, 2}, {2, 3}, {3, 0}, {9, 0}};
  for (const auto& [wave, count] : run) EXPECT_EQ(count_wave_spawns(wave), count) << wave;
}

TEST_F(Waves, GambitIndexForWave) {
  // A wave without a gambit answers 0, so positions count from 1.
  const int32_t standard[][2] = {{3, 1}, {6, 2}, {8, 3}, {1, 0}, {9, 0}, {0, 0}};
  for (const auto& [wave, index] : standard) EXPECT_EQ(gambit_index_for_wave(wave), index) << wave;
  active_run_definition.gambit_wave_a = 4;  // tested in order: a wave listed twice answers the first
  active_run_definition.gambit_wave_b = 4;
  EXPECT_EQ(gambit_index_for_wave(4), 1);
  EXPECT_EQ(gambit_index_for_wave(3), 0);
}

TEST_F(Waves, RunPhasesCountTheIntermissionTooButTheLevelClockDoesNot) {
  active_run_definition.phase_count = 2;
  active_run_definition.phases.start_tick[1] = 600;
  // Due far beyond the steps played here, so no creep appears during the test.
  add_spawn(30000);
  // What the simulation step does around the wave clock, from the run's start.
  for (int32_t step = 1; step <= 600; ++step) {
    game__simulation_ticks += 1;
    update_waves();
    // Phases are read from game__simulation_ticks, so the second begins at step 600 although the
    // level clock has lost 180 steps to the intermission and reads 420.
    ASSERT_EQ(current_phase_index(), step < 600 ? 0 : 1) << step;
  }
  EXPECT_EQ(game__level_tick, 420);
  // The run definition is a global, so the phase count is put back to one before the test ends.
  active_run_definition.phase_count = 1;
}

}  // namespace
