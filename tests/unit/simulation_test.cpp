/*
 * Drives the match simulation through its global state: a test arranges the board, usually takes
 * real steps, then reads the globals back. Every test begins with the match reset, called directly
 * or through king_alone or start_run, because the globals outlive a single test. start_run builds
 * on king_alone and one_spawn_level, and add_objective and add_region_cell_active then extend the
 * run definition it prepared. The expected values pin the order inside one step: pieces count
 * down, creeps act, waves spawn, objectives are evaluated, and pressure is measured after the
 * creeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/screen_state.h"
#include "game/levels/launchers.h"
#include "game/levels/level.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/systems/commands.h"
#include "game/systems/navigation.h"
#include "game/systems/simulation.h"
#include "support/board_fixture.h"

using namespace game;

namespace {

// An empty list gives an empty string, so comparing the result with "" makes a failing expectation
// print the names themselves.
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + " ";
  return text;
}

// The fixture call comes first so that the speed and strike values written here are the ones that
// stay. With speed 0 the creep stays on its cell.
void idle_creep(int32_t slot, int32_t file, int32_t rank, int32_t speed = 300) {
  support::put_creep(slot, ENEMY_SCAMP, file, rank);
  game__enemies__speed[slot] = speed;
  game__enemies__strike_damage[slot] = 9;
  game__enemies__strike_cadence[slot] = 90;
}

// The reset, then only the king on (4, 7): nothing else on the board.
void king_alone() {
  reset_match_state();
  // Slot 0 is the king, so clearing starts at 1. The flags are written directly, which is why the
  // flow fields are recomputed afterwards for the board as it now stands.
  for (int32_t p = 1; p < kPieceSlots; ++p) game__pieces__alive[p] = 0;
  recompute_flow_fields();
}

// A level of one scamp (speed 0, so it never arrives) due at `tick`, on (0, 0).
void one_spawn_level(int32_t tick) {
  // Only row 0 of the spawn table is filled, matching a spawn count of 1. A test that needs a
  // moving creep or another file overwrites row 0 after this call.
  active_level.schema_version = 2;
  active_level.spawn_count = 1;
  active_level.spawns.tick[0] = tick;
  active_level.spawns.enemy.kind[0] = ENEMY_SCAMP;
  active_level.spawns.enemy.hp[0] = 30;
  active_level.spawns.enemy.speed_milli_cells_per_second[0] = 0;
  active_level.spawns.enemy.strike_damage[0] = 9;
  active_level.spawns.enemy.strike_cadence_ticks[0] = 90;
  active_level.spawns.goal[0] = GOAL_KING;
  active_level.spawns.file[0] = 0;
  active_level.spawns.rank[0] = 0;
}

// A run under an enabled run definition, as the campaign launcher leaves it:
// the level clock running after `intermission` ticks, no objectives yet.
void start_run(int32_t duration, int32_t intermission, int32_t spawn_tick) {
  // The reset has to come first because it writes some of the same globals. It leaves
  // game__intermission at 480, for example, which would replace the value set at the end of this
  // function.
  king_alone();
  one_spawn_level(spawn_tick);
  active_run_definition.enabled = 1;
  active_run_definition.duration_ticks = duration;
  active_run_definition.objective_count = 0;
  // Every slot gets neutral values, not just the ones a test will use, since add_objective writes
  // only kind and target. Without this, a role, region or exit rule from an earlier test would
  // still apply.
  for (int32_t i = 0; i < kRunObjectives; ++i) {
    active_run_definition.objectives.kind[i] = OBJECTIVE_CLEAR_ALL;
    active_run_definition.objectives.role[i] = ROLE_ORDINARY;
    active_run_definition.objectives.piece_kind[i] = PIECE_KING;
    active_run_definition.objectives.region[i] = -1;
    active_run_definition.objectives.target[i] = 0;
    active_run_definition.objectives.reset_on_exit[i] = 0;
  }
  // Cells must be zeroed here because add_region_cell_active only ever sets them, so regions from
  // an earlier test would otherwise remain.
  for (int32_t& cell : active_run_definition.region_cells) cell = 0;
  game__run_duration_ticks = duration;
  game__standalone_assault = 1;
  game__wave = 1;
  game__level_tick = 0;
  game__next_level_spawn = 0;
  game__wave_ticks_remaining = 3600;
  game__intermission = intermission;
}

// Appends at the current count, so start_run must have set the count to 0 before. Role, region,
// piece kind and exit rule keep their defaults until the test writes them at the same index.
void add_objective(int32_t kind, int32_t target) {
  const int32_t i = active_run_definition.objective_count;
  active_run_definition.objectives.kind[i] = kind;
  active_run_definition.objectives.target[i] = target;
  active_run_definition.objective_count = i + 1;
}

// Regions lie one after another in a flat array of 64 cells each, row by row. Region 1, file 0,
// rank 3 is index 64 + 24 + 0 = 88. The region count only grows: adding a cell to region 3 makes
// it at least 4.
void add_region_cell_active(int32_t region, int32_t file, int32_t rank) {
  if (active_run_definition.region_count <= region) active_run_definition.region_count = region + 1;
  active_run_definition.region_cells[region * 64 + rank * 8 + file] = 1;
}

// Writes the king's cell in slot 0 directly, without a command, so the next step finds it there
// whatever the distance.
void move_king(int32_t file, int32_t rank) {
  game__pieces__file[0] = file;
  game__pieces__rank[0] = rank;
}

// Steps until the match ends or `limit` steps were taken; the steps taken.
int32_t step_until_over(int32_t limit) {
  int32_t steps = 0;
  // The state is checked before each step, so the step that ends the match is counted and a match
  // already over gives 0. A result equal to the limit does not by itself tell whether the last
  // step ended the match.
  while (game__match_state == MATCH_PLAYING && steps < limit) {
    step_simulation();
    ++steps;
  }
  return steps;
}

// ---- Guards ----

TEST(StepSimulation, EveryGuardStopsTheWholeStep) {
  // Holding the address of the flag lets one loop body raise and lower any guard. Two globals
  // appear twice with different blocking values, to show that more than one value stops the step.
  struct Guard {
    const char* name;
    int32_t* flag;
    int32_t value;
  };
  const Guard guards[] = {
      {"paused", &game__paused, 1},
      {"gambit pending", &game__gambit_pending, 1},
      {"briefing", &game__briefing_open, 1},
      {"field guide", &game__glossary_open, 1},
      {"tier selection", &game__tier_select_open, 1},
      {"front-end screen", &game__frontend_screen, SCREEN_TITLE},
      {"mission setup", &game__frontend_screen, SCREEN_MISSION_SETUP},
      {"victory", &game__match_state, MATCH_VICTORY},
      {"defeat", &game__match_state, MATCH_DEFEAT},
  };
  for (const Guard& guard : guards) {
    SCOPED_TRACE(guard.name);
    // Reset for each guard, because the previous round ended with a real step and the checks below
    // expect the untouched starting values.
    reset_match_state();
    idle_creep(0, 3, 2);
    game__enemies__file[0] = 3;
    game__enemies__rank[0] = 3;
    game__enemies__move_progress[0] = 100;  // mid-step: would advance
    // These counters are given values that a running step would visibly change, for instance the
    // cooldown from 5 to 4, so a step that slips past the guard cannot go unnoticed.
    game__pieces__move_cooldown[1] = 5;
    game__pieces__guard_ticks[1] = 5;
    game__fx_ticks = 10;
    game__fields_dirty = 1;
    *guard.flag = guard.value;

    // Taken after the flag is raised, so the flag itself is not among the changes.
    const support::GlobalsSnapshot before;
    step_simulation();
    EXPECT_EQ(joined(before.changed()), "");
    EXPECT_EQ(game__simulation_ticks, 0);
    // 480 and 600 are what the reset leaves in the intermission and command timers. One step after
    // release they read 479 and 599.
    EXPECT_EQ(game__intermission, 480);
    EXPECT_EQ(game__command_regen, 600);
    EXPECT_EQ(game__pieces__move_cooldown[1], 5);
    EXPECT_EQ(game__pieces__guard_ticks[1], 5);
    EXPECT_EQ(game__enemies__move_progress[0], 100);
    EXPECT_EQ(game__fx_ticks, 10);
    EXPECT_EQ(game__fields_dirty, 1);
    EXPECT_EQ(game__cap_ticks_while_enemies_active, 0);

    *guard.flag = 0;
    // Zero is the open value for every flag in the table. The same board now advances, which
    // proves that the guard alone was holding it back.
    step_simulation();
    EXPECT_EQ(game__simulation_ticks, 1);
    EXPECT_EQ(game__intermission, 479);
    EXPECT_EQ(game__command_regen, 599);
    EXPECT_EQ(game__pieces__move_cooldown[1], 4);
    EXPECT_GT(game__enemies__move_progress[0], 100);
    EXPECT_EQ(game__fx_ticks, 9);
    EXPECT_EQ(game__fields_dirty, 0);
  }
}

// ---- Order of the sub-steps ----

TEST(StepSimulation, PiecesCountDownBeforeCreepsStrike) {
  // A guard with one tick left is gone by the time the creep strikes in the
  // same step: the pawn takes the full 9, not the halved 4.
  king_alone();
  place_piece(5, PIECE_PAWN, 2, 4);
  recompute_flow_fields();
  idle_creep(0, 2, 3);
  // Target and timer are preset so that the strike falls within this one step, the same step in
  // which the last guard tick runs out.
  game__enemies__target_piece[0] = 5;
  game__enemies__strike_timer[0] = 1;
  game__pieces__guard_ticks[5] = 1;
  step_simulation();
  // The pawn is left with 61. Had the creep struck before the countdown, the halved hit of 4 would
  // leave 66.
  EXPECT_EQ(game__pieces__hp[5], 70 - 9);
  EXPECT_EQ(game__pieces__guard_ticks[5], 0);
}

// Fixes the order of creeps, waves and objectives. The creep spawned in step one has made no
// progress because movement was already done, while the objective already reads the advanced level
// clock.
TEST(StepSimulation, SpawnsMoveFromTheNextStepButObjectivesSeeThemAtOnce) {
  start_run(32400, 0, 0);
  add_objective(OBJECTIVE_SURVIVE, 7200);
  // The helper's scamp has speed 0, so it needs a real speed for the second step to show any
  // movement.
  active_level.spawns.enemy.speed_milli_cells_per_second[0] = 300;
  active_level.spawns.file[0] = 3;

  step_simulation();
  ASSERT_EQ(game__enemies__active[0], 1);
  EXPECT_EQ(game__enemies__move_progress[0], 0);
  EXPECT_EQ(game__level_tick, 1);
  EXPECT_EQ(game__run_objective_progress[0], 1);  // the clock as the waves left it
  // With a single objective, the campaign progress and hold counters agree with that objective's
  // own progress.
  EXPECT_EQ(game__campaign_objective_progress, 1);
  EXPECT_EQ(game__campaign_hold_ticks, 1);

  step_simulation();
  EXPECT_GT(game__enemies__move_progress[0], 0);
}

// The creep has no king target set by the test; it picks one during the step. A peak of 1 after
// that same step shows the measurement came later, since measuring first would have given 0.
TEST(StepSimulation, PressureIsMeasuredAfterTheCreepsActed) {
  king_alone();
  idle_creep(0, 4, 6);  // next to the lone king: it takes the king as its target this step
  // Three charges is a full bank: the table in the pressure test counts a tick at 3 and none at 2.
  game__command_charges = 3;
  game__command_regen = 0;
  step_simulation();
  EXPECT_EQ(game__enemies__target_piece[0], 0);
  EXPECT_EQ(game__peak_simultaneous_king_attackers, 1);
  EXPECT_EQ(game__cap_ticks_while_enemies_active, 1);
}

TEST(StepSimulation, AVictoryInTheObjectivesStillLetsTheRestOfTheStepRun) {
  start_run(32400, 0, 30000);
  add_objective(OBJECTIVE_SURVIVE, 1);
  // A motionless creep far from the king gives the statistics an active enemy without interfering
  // with the win.
  idle_creep(0, 0, 0, 0);
  game__command_charges = 3;
  game__command_regen = 0;
  game__fx_ticks = 5;

  step_simulation();
  EXPECT_EQ(game__match_state, MATCH_VICTORY);
  EXPECT_EQ(game__fx_ticks, 4);
  EXPECT_EQ(game__cap_ticks_while_enemies_active, 1);

  // The match state now blocks the whole step, so every counter keeps the value it had when the
  // match was won.
  step_simulation();
  EXPECT_EQ(game__simulation_ticks, 1);
  EXPECT_EQ(game__fx_ticks, 4);
  EXPECT_EQ(game__level_tick, 1);
  EXPECT_EQ(game__cap_ticks_while_enemies_active, 1);
}

TEST(StepSimulation, CountsTheEffectDownToZero) {
  king_alone();
  game__fx_ticks = 2;
  step_simulation();
  EXPECT_EQ(game__fx_ticks, 1);
  step_simulation();
  // The third step starts with the effect already at 0 and must leave it there, while the tick
  // count of 3 confirms that the step really ran.
  step_simulation();
  EXPECT_EQ(game__fx_ticks, 0);
  EXPECT_EQ(game__simulation_ticks, 3);
}

// ---- Objectives ----

TEST(RunObjectives, SurviveIsMetWhenTheLevelClockReachesTheTarget) {
  start_run(32400, 180, 30000);
  add_objective(OBJECTIVE_SURVIVE, 7200);
  // 180 + 7200 = 7380. The level clock below stands at 7200, so it did not advance during the
  // intermission.
  EXPECT_EQ(step_until_over(20000), 7380);  // the intermission runs before the level clock
  EXPECT_EQ(game__match_state, MATCH_VICTORY);
  EXPECT_EQ(game__level_tick, 7200);
  EXPECT_EQ(game__run_objective_progress[0], 7200);
}

TEST(RunObjectives, AVictoryOnAGambitBoundaryWithdrawsTheOffer) {
  // Wave 3 ends at level tick 10800, a gambit wave, in the same step as the win.
  start_run(32400, 0, 30000);
  // Waves last 3600 ticks and there is no intermission, so the third one ends at 3 x 3600 = 10800,
  // the same tick as the target.
  add_objective(OBJECTIVE_SURVIVE, 10800);
  step_until_over(20000);
  EXPECT_EQ(game__level_tick, 10800);
  EXPECT_EQ(game__match_state, MATCH_VICTORY);
  EXPECT_EQ(game__gambit_pending, 0);
  EXPECT_EQ(game__gambits_taken, 0);
}

TEST(RunObjectives, ClearAllWaitsForTheDurationAndTheLastCreep) {
  struct Case {
    int32_t kill_at, victory_at;
  };
  // Both conditions are needed, and whichever comes last decides. Killed after step 300, the creep
  // is gone but the win waits for tick 600. Killed after step 600 or 700, the win comes with the
  // very next step, 601 or 701.
  const Case cases[] = {{300, 600}, {600, 601}, {700, 701}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kill_at);
    start_run(600, 0, 0);
    add_objective(OBJECTIVE_CLEAR_ALL, 0);
    // Getting the full count back proves that the match did not end before the kill.
    ASSERT_EQ(step_until_over(c.kill_at), c.kill_at);
    ASSERT_EQ(game__enemies__active[0], 1);
    damage_creep(0, 1000);
    EXPECT_EQ(c.kill_at + step_until_over(2000), c.victory_at);
    EXPECT_EQ(game__match_state, MATCH_VICTORY);
    // The level clock stops at the duration, even in the case that goes on to step 701.
    EXPECT_EQ(game__level_tick, 600);
  }
}

TEST(RunObjectives, DefeatARoleCountsOnlyMarkedKnockOuts) {
  start_run(32400, 0, 30000);
  add_objective(OBJECTIVE_DEFEAT_ROLE, 2);
  active_run_definition.objectives.role[0] = ROLE_MARKED;
  // Creeps 0 and 1 are marked and creep 2 is ordinary. All have speed 0, so they stay put and only
  // the explicit damage removes them.
  for (int32_t e = 0; e < 3; ++e) {
    idle_creep(e, e, 0, 0);
    game__enemies__role[e] = e < 2 ? ROLE_MARKED : ROLE_ORDINARY;
  }
  step_simulation();
  damage_creep(2, 1000);  // ordinary
  damage_creep(0, 1000);
  step_simulation();
  EXPECT_EQ(game__match_state, MATCH_PLAYING);
  EXPECT_EQ(game__run_objective_progress[0], 1);
  damage_creep(1, 1000);
  step_simulation();
  EXPECT_EQ(game__match_state, MATCH_VICTORY);
  EXPECT_EQ(game__simulation_ticks, 3);
  EXPECT_EQ(game__campaign_objective_progress, 2);
}

TEST(RunObjectives, HoldRestartsOnExitOnlyWhenAskedTo) {
  struct Case {
    int32_t reset_on_exit, piece_kind, progress_after_exit, victory_at;
  };
  // Every case holds for 599 steps and leaves for one. With the reset the count starts again and
  // needs 600 more, so 600 + 600 = 1200. Without it 599 is kept and one more step wins at 601. A
  // victory step of -1 means the match is never won.
  const Case cases[] = {
      {1, PIECE_KING, 0, 1200},
      {0, PIECE_KING, 599, 601},
      {0, PIECE_QUEEN, 0, -1},  // only the king is tested, so a queen hold never counts
      {0, -1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reset_on_exit * 10 + c.piece_kind);
    start_run(32400, 0, 30000);
    add_objective(OBJECTIVE_HOLD_REGION, 600);
    active_run_definition.objectives.region[0] = 0;
    active_run_definition.objectives.piece_kind[0] = c.piece_kind;
    active_run_definition.objectives.reset_on_exit[0] = c.reset_on_exit;
    // The king starts on (4, 7), so holding begins with the first step. In the last two cases he
    // stands here as well, and still nothing is counted.
    add_region_cell_active(0, 4, 7);
    add_region_cell_active(0, 3, 7);

    for (int32_t t = 0; t < 599; ++t) step_simulation();
    EXPECT_EQ(game__run_objective_progress[0], c.piece_kind == PIECE_KING ? 599 : 0);
    move_king(4, 5);
    step_simulation();
    EXPECT_EQ(game__run_objective_progress[0], c.progress_after_exit);
    EXPECT_EQ(game__campaign_hold_ticks, c.progress_after_exit);
    move_king(3, 7);  // another cell of the region
    // The limit of 1000 exceeds the 600 steps that a full hold takes, so a match still in play
    // means the hold does not count rather than that time ran short.
    const int32_t steps = step_until_over(1000);
    if (c.victory_at < 0) {
      EXPECT_EQ(game__match_state, MATCH_PLAYING);
      EXPECT_EQ(game__run_objective_progress[0], 0);
    } else {
      EXPECT_EQ(game__match_state, MATCH_VICTORY);
      EXPECT_EQ(600 + steps, c.victory_at);
      EXPECT_EQ(game__run_objective_progress[0], 600);
    }
  }
}

TEST(RunObjectives, RelayCountsRegionsOnlyInOrder) {
  start_run(32400, 0, 30000);
  add_objective(OBJECTIVE_RELAY, 3);
  // The relay begins at region 1, and a target of 3 takes it through regions 1, 2 and 3.
  active_run_definition.objectives.region[0] = 1;
  add_region_cell_active(0, 7, 0);  // not part of the relay
  add_region_cell_active(1, 0, 3);
  add_region_cell_active(2, 1, 3);
  add_region_cell_active(3, 2, 3);
  struct Visit {
    int32_t file, rank, progress;
  };
  // Region 3 and then region 0 count for nothing at the start, region 1 gives 1, and staying there
  // adds nothing. Region 3 is still too early, region 2 gives 2, and only then does region 3
  // complete the relay.
  const Visit visits[] = {{2, 3, 0}, {7, 0, 0}, {0, 3, 1}, {0, 3, 1},
                          {2, 3, 1}, {1, 3, 2}, {1, 3, 2}, {2, 3, 3}};
  for (const Visit& v : visits) {
    ASSERT_EQ(game__match_state, MATCH_PLAYING);
    move_king(v.file, v.rank);
    step_simulation();
    EXPECT_EQ(game__run_objective_progress[0], v.progress);
  }
  EXPECT_EQ(game__match_state, MATCH_VICTORY);
  EXPECT_EQ(game__simulation_ticks, 8);
}

TEST(RunObjectives, RelayWithoutAKingStandsStill) {
  start_run(32400, 0, 30000);
  add_objective(OBJECTIVE_RELAY, 1);
  active_run_definition.objectives.region[0] = 0;
  add_region_cell_active(0, 4, 7);
  // The king's file and rank still point into the region, so progress can stay at 0 only if the
  // alive flag is checked. Clearing the flag by hand does not end the match either.
  game__pieces__alive[0] = 0;
  step_simulation();
  EXPECT_EQ(game__run_objective_progress[0], 0);
  EXPECT_EQ(game__match_state, MATCH_PLAYING);
}

TEST(RunObjectives, EveryObjectiveIsEvaluatedAndAllMustBeMet) {
  start_run(32400, 0, 30000);
  // Placed first on purpose: the two objectives behind it must still advance, and they run past
  // their targets of 5 and 3 up to 10.
  add_objective(7, 0);  // an unknown kind is never met
  add_objective(OBJECTIVE_SURVIVE, 5);
  add_objective(OBJECTIVE_HOLD_REGION, 3);
  active_run_definition.objectives.region[2] = 0;
  add_region_cell_active(0, 4, 7);
  for (int32_t t = 0; t < 10; ++t) step_simulation();
  EXPECT_EQ(game__match_state, MATCH_PLAYING);
  EXPECT_EQ(game__run_objective_progress[0], 0);
  EXPECT_EQ(game__run_objective_progress[1], 10);
  EXPECT_EQ(game__run_objective_progress[2], 10);

  // Objective 0 becomes one that the clock at 10 already satisfies, so all three are met and the
  // direct call returns 1.
  active_run_definition.objectives.kind[0] = OBJECTIVE_SURVIVE;
  active_run_definition.objectives.target[0] = 5;
  EXPECT_EQ(evaluate_run_objectives(), 1);
}

TEST(RunObjectives, NothingIsEvaluatedWithoutARunOrAfterTheMatch) {
  start_run(32400, 0, 30000);
  add_objective(OBJECTIVE_SURVIVE, 5);
  active_run_definition.phase_count = 2;
  active_run_definition.phases.start_tick[1] = 0;
  active_run_definition.phases.ward_region[1] = -1;
  active_run_definition.phases.power_region[1] = -1;
  active_run_definition.phases.command_regen_ticks[1] = 600;
  game__level_tick = 10;
  // A marker value: an evaluation would replace it with the clock's 10. Phase 1 is likewise
  // already due, so a phase switch would show too.
  game__run_objective_progress[0] = 3;

  game__match_state = MATCH_DEFEAT;
  EXPECT_EQ(evaluate_run_objectives(), 0);
  active_run_definition.enabled = 0;
  game__match_state = MATCH_PLAYING;
  EXPECT_EQ(evaluate_run_objectives(), 0);
  update_objectives();
  EXPECT_EQ(game__match_state, MATCH_PLAYING);
  EXPECT_EQ(game__run_objective_progress[0], 3);
  EXPECT_EQ(game__campaign_objective_progress, 0);
  EXPECT_EQ(game__campaign_phase, 0);

  // The same setup now takes effect, which shows that the enabled flag and the match state were
  // what prevented it above.
  active_run_definition.enabled = 1;
  EXPECT_EQ(evaluate_run_objectives(), 1);
  EXPECT_EQ(game__run_objective_progress[0], 10);
  EXPECT_EQ(game__campaign_phase, 1);
}

// ---- Phases ----

TEST(RunPhases, ASwitchTakesTheNewPeriodAndRebuildsTheFieldsNextStep) {
  king_alone();
  active_run_definition.enabled = 1;
  active_run_definition.objective_count = 1;
  active_run_definition.objectives.kind[0] = OBJECTIVE_SURVIVE;
  // Far beyond the 601 steps taken here, so the match stays in play throughout.
  active_run_definition.objectives.target[0] = 1000000;
  active_run_definition.phase_count = 2;
  active_run_definition.phases.start_tick[0] = 0;
  active_run_definition.phases.command_regen_ticks[0] = 900;
  active_run_definition.phases.ward_region[0] = -1;
  active_run_definition.phases.start_tick[1] = 600;
  active_run_definition.phases.command_regen_ticks[1] = 300;
  active_run_definition.phases.ward_region[1] = 0;
  active_run_definition.phases.power_region[1] = -1;
  for (int32_t& cell : active_run_definition.region_cells) cell = 0;
  add_region_cell_active(0, 2, 2);
  game__command_regen_ticks = 777;  // phase 0's own period is never applied by itself
  const int32_t warded = 2 * 8 + 2;

  for (int32_t t = 0; t < 599; ++t) step_simulation();
  EXPECT_EQ(game__campaign_phase, 0);
  EXPECT_EQ(game__command_regen_ticks, 777);
  EXPECT_LT(game__flow_king[warded], kUnreachable);

  // Step 600 reaches the start of phase 1. The new period applies at once, but the fields are only
  // marked dirty, so the warded cell is still reachable after this step.
  step_simulation();
  EXPECT_EQ(game__simulation_ticks, 600);
  EXPECT_EQ(game__campaign_phase, 1);
  EXPECT_EQ(game__command_regen_ticks, 300);
  EXPECT_EQ(game__fields_dirty, 1);
  EXPECT_LT(game__flow_king[warded], kUnreachable);

  // Fields are rebuilt early in a step, before objectives and phases, so the ward from step 600
  // closes its cell only now.
  step_simulation();
  EXPECT_EQ(game__fields_dirty, 0);
  EXPECT_EQ(game__flow_king[warded], kUnreachable);
  EXPECT_EQ(game__command_regen_ticks, 300);
}

// ---- Pressure statistics ----

TEST(PressureStats, CapTicksAndPeakKingAttackers) {
  struct Case {
    const char* name;
    int32_t charges, creeps, king_attackers, king_alive, cap_after, peak_before, peak_after;
  };
  // A cap tick needs both a full bank of 3 and an active creep. The peak is a running maximum: two
  // attackers raise it from 0 to 2, and one attacker leaves an earlier 2 alone.
  const Case cases[] = {
      {"full bank with creeps", 3, 2, 0, 1, 1, 0, 0},
      {"bank not full", 2, 2, 0, 1, 0, 0, 0},
      {"no creeps", 3, 0, 0, 1, 0, 0, 0},
      {"two attackers", 1, 3, 2, 1, 0, 0, 2},
      {"fewer than the peak", 1, 3, 1, 1, 0, 2, 2},
      {"no king", 1, 3, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_match_state();
    game__command_charges = c.charges;
    game__peak_simultaneous_king_attackers = c.peak_before;
    for (int32_t e = 0; e < c.creeps; ++e) idle_creep(e, e, 0);
    for (int32_t e = 0; e < c.king_attackers; ++e) game__enemies__target_piece[e] = 0;
    if (c.king_alive == 0) game__pieces__alive[0] = 0;
    // This also sharpens the row without creeps: a filled but inactive slot must not make the cap
    // tick count.
    idle_creep(100, 5, 0);  // an inactive creep still aimed at the king counts for nothing
    game__enemies__target_piece[100] = 0;
    game__enemies__active[100] = 0;
    // Called directly rather than through a step, so no creep can choose another target before the
    // count.
    track_pressure_stats();
    EXPECT_EQ(game__cap_ticks_while_enemies_active, c.cap_after);
    EXPECT_EQ(game__peak_simultaneous_king_attackers, c.peak_after);
  }
}

}  // namespace
