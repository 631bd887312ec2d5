#include <gtest/gtest.h>

#include <vector>

#include "game/model.h"
#include "game/systems/enemies.h"
#include "game/systems/navigation.h"
#include "support/board_fixture.h"

using namespace game;

namespace {

int32_t cell(int32_t file, int32_t rank) { return rank * 8 + file; }

// ---- Motion ----

struct MotionCase {
  const char* name;
  int32_t speed, slow_ticks, fraction;
  std::vector<int32_t> progress;  // after each tick, starting from 1
};

TEST(CreepMotion, AdvancesByTheTickShareOfItsSpeedCarryingTheRemainder) {
  const MotionCase cases[] = {
      {"speed 90 alternates", 90, 0, 0, {2, 4, 5, 7, 8}},
      {"speed 60 is one per mille a tick", 60, 0, 0, {2, 3, 4}},
      {"slowed 100 is 65 a second", 100, 5, 0, {2, 3, 4, 5, 6}},
      {"slow wears off after two ticks", 120, 2, 0, {2, 3, 5, 7}},
      {"a carried remainder counts", 30, 0, 45, {2, 2, 3, 3}},
      {"speed 0 never moves", 0, 0, 0, {1, 1, 1, 1}},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    support::set_board({"", "", "", "", "", "", "", "K"});
    const int32_t e = support::add_creep(ENEMY_SCAMP, 4, 2);
    support::set_creep_stepping(e, 4, 1, 1);
    game__enemies__speed[e] = c.speed;
    game__enemies__slow_ticks[e] = c.slow_ticks;
    game__enemies__move_fraction[e] = c.fraction;
    std::vector<int32_t> seen;
    for (size_t t = 0; t < c.progress.size(); ++t) {
      update_creeps();
      seen.push_back(game__enemies__move_progress[e]);
    }
    EXPECT_EQ(seen, c.progress);
  }
}

TEST(CreepMotion, SlowedSpeed100CoversExactly65PerMilleInASecond) {
  support::set_board({"", "", "", "", "", "", "", "K"});
  const int32_t e = support::add_creep(ENEMY_SCAMP, 4, 2);
  support::set_creep_stepping(e, 4, 1, 1);
  game__enemies__speed[e] = 100;
  game__enemies__slow_ticks[e] = 100;
  for (int32_t t = 0; t < 60; ++t) update_creeps();
  EXPECT_EQ(game__enemies__move_progress[e], 66);
  EXPECT_EQ(game__enemies__move_fraction[e], 0);
  EXPECT_EQ(game__enemies__slow_ticks[e], 40);
}

TEST(CreepMotion, AFinishedStepDropsTheExcessButKeepsTheRemainderForTheNext) {
  // A lone creep walking down toward the king's side.
  support::set_board({"", "", "", "", "", "", "", "...K"});
  const int32_t e = support::add_creep(ENEMY_SCAMP, 3, 2);
  support::set_creep_stepping(e, 3, 1, 990);
  game__enemies__speed[e] = 700;
  game__enemies__move_fraction[e] = 50;
  update_creeps();  // 750 / 60 = 12: the step ends at 1002, the 2 are lost
  EXPECT_EQ(game__enemies__move_progress[e], 0);
  EXPECT_EQ(game__enemies__move_fraction[e], 30);
  EXPECT_EQ(game__enemies__from_file[e], 3);
  EXPECT_EQ(game__enemies__from_rank[e], 2);
  update_creeps();  // idle: takes the next step down, the remainder untouched
  EXPECT_EQ(game__enemies__rank[e], 3);
  EXPECT_EQ(game__enemies__from_rank[e], 2);
  EXPECT_EQ(game__enemies__move_progress[e], 1);
  EXPECT_EQ(game__enemies__move_fraction[e], 30);
  update_creeps();  // 730 / 60 = 12 remainder 10
  EXPECT_EQ(game__enemies__move_progress[e], 13);
  EXPECT_EQ(game__enemies__move_fraction[e], 10);
}

// ---- One branch per tick ----

TEST(CreepTick, StepsFirstThenServesAStunThenChoosesThenStrikes) {
  // A pawn on (3, 3), the creep beside it on (3, 2) with the king far away and
  // walled off, so the creep's goal is unreachable and the pawn is its target.
  support::set_board({"", "", "", "...P", "", "", "P", "KP"});
  const int32_t pawn = support::piece_at(3, 3);
  const int32_t e = support::add_creep(ENEMY_SCAMP, 3, 2);
  ASSERT_EQ(goal_flow_value(0, cell(3, 2)), kUnreachable);

  // Stepping and stunned: the step goes on, the stun waits.
  support::set_creep_stepping(e, 2, 2, 500);
  game__enemies__stun_ticks[e] = 2;
  update_creeps();
  EXPECT_EQ(game__enemies__stun_ticks[e], 2);
  EXPECT_GT(game__enemies__move_progress[e], 500);
  game__enemies__move_progress[e] = 999;
  update_creeps();  // finishes the step, nothing else
  EXPECT_EQ(game__enemies__move_progress[e], 0);
  EXPECT_EQ(game__enemies__stun_ticks[e], 2);
  EXPECT_EQ(game__enemies__target_piece[e], -1);

  // Idle and stunned: only the countdown.
  update_creeps();
  update_creeps();
  EXPECT_EQ(game__enemies__stun_ticks[e], 0);
  EXPECT_EQ(game__enemies__target_piece[e], -1);

  // Choosing: the target is taken with the cadence as its timer, no strike yet.
  update_creeps();
  EXPECT_EQ(game__enemies__target_piece[e], pawn);
  EXPECT_EQ(game__enemies__strike_timer[e], game__enemies__strike_cadence[e]);
  EXPECT_EQ(game__pieces__hp[pawn], 70);

  // Striking: cadence ticks after the choice, then again every cadence.
  const int32_t cadence = game__enemies__strike_cadence[e];
  for (int32_t t = 1; t < cadence; ++t) update_creeps();
  EXPECT_EQ(game__pieces__hp[pawn], 70);
  update_creeps();
  EXPECT_EQ(game__pieces__hp[pawn], 70 - game__enemies__strike_damage[e]);
  EXPECT_EQ(game__enemies__strike_timer[e], cadence);

  // The pawn walks off: the target is dropped and nothing else happens that tick.
  game__pieces__file[pawn] = 5;
  game__fields_dirty = 1;
  update_creeps();
  EXPECT_EQ(game__enemies__target_piece[e], -1);
  EXPECT_EQ(game__enemies__strike_timer[e], 0);
  EXPECT_EQ(game__enemies__move_progress[e], 0);
}

// ---- Targets beside the king ----

TEST(CreepTargets, AGuardBesideTheKingDrawsTheAttackTheWeakestFirst) {
  // King (3, 3) with pawns left, right and below; the creep above the king.
  support::set_board({"", "", "...s", "..PKP", "...P"});
  const int32_t left = support::piece_at(2, 3);
  const int32_t right = support::piece_at(4, 3);
  const int32_t below = support::piece_at(3, 4);
  const int32_t e = creep_index_at_cell(3, 2);
  game__pieces__hp[left] = 50;
  game__pieces__hp[right] = 30;
  game__pieces__hp[below] = 30;
  EXPECT_EQ(choose_creep_target(e), right);  // ties go to the lower slot
  game__pieces__hp[below] = 29;
  EXPECT_EQ(choose_creep_target(e), below);

  // The guard is not beside the creep: half the strike, rounded up.
  game__enemies__strike_damage[e] = 9;
  game__enemies__target_piece[e] = below;
  game__enemies__strike_timer[e] = 1;
  update_creeps();
  EXPECT_EQ(game__pieces__hp[below], 29 - 5);
  // The guard leaves the king's side: the creep can no longer strike it.
  game__pieces__file[below] = 6;
  EXPECT_EQ(can_creep_still_strike(e, below), 0);
  EXPECT_EQ(can_creep_still_strike(e, left), 1);
}

TEST(CreepTargets, TheKingIsAttackedByOneCreepBeforeWaveNineAndByTwoFrom) {
  // The king alone on (3, 3); creeps in slots 4 and 5 on two of its sides, and
  // one in slot 0 far off.
  for (const int32_t wave : {1, 8, 9, 12}) {
    SCOPED_TRACE(wave);
    support::set_board({"", "", "", "...K"});
    support::put_creep(0, ENEMY_SCAMP, 7, 7);
    support::put_creep(4, ENEMY_SCAMP, 3, 2);
    support::put_creep(5, ENEMY_SCAMP, 2, 3);
    game__enemies__strike_cadence[4] = 60;
    game__enemies__strike_cadence[5] = 60;
    game__wave = wave;
    const int32_t king = find_king_slot();
    update_creeps();
    EXPECT_EQ(game__enemies__target_piece[4], king);
    EXPECT_EQ(game__enemies__strike_timer[4], 180);  // max(2 * 60, 180) + 15 * 0
    if (wave >= 9) {
      EXPECT_EQ(game__enemies__target_piece[5], king);
      EXPECT_EQ(game__enemies__strike_timer[5], 195);  // staggered by 15
    } else {
      EXPECT_EQ(game__enemies__target_piece[5], -1);
    }
    EXPECT_EQ(count_other_king_attackers(0), wave >= 9 ? 2 : 1);
  }
}

TEST(CreepTargets, TheFirstStrikeOnTheKingWaitsLongerThanOnAnyPiece) {
  const int32_t cadences[][3] = {{60, 4, 180}, {90, 1, 195}, {100, 6, 230}, {150, 3, 345}};
  for (const auto& c : cadences) {
    support::set_board({"", "", "", "...K"});
    support::put_creep(c[1], ENEMY_SCAMP, 4, 3);
    game__enemies__strike_cadence[c[1]] = c[0];
    update_creeps();
    EXPECT_EQ(game__enemies__strike_timer[c[1]], c[2]) << "cadence " << c[0] << " slot " << c[1];
  }
}

TEST(CreepTargets, WithoutAKingNoCreepCountsAsAKingAttacker) {
  support::set_board({"", "", "", "...P"});
  support::add_creep(ENEMY_SCAMP, 0, 0);
  support::add_creep(ENEMY_SCAMP, 1, 0);
  ASSERT_EQ(find_king_slot(), -1);
  EXPECT_EQ(game__enemies__target_piece[0], -1);
  EXPECT_EQ(count_other_king_attackers(0), 0);
  EXPECT_EQ(count_other_king_attackers(2), 0);
}

// ---- Blockers ----

// A pawn wall across rank 2 with a gap on file 7; the king below it on (3, 4).
// The king field around the wall reads 13 on (0, 1), 8 on (5, 1), 3 on (0, 3).
const std::initializer_list<const char*> kWall = {"", "", "PPPPPPP.", "", "...K"};

TEST(CreepTargets, AHunterStrikesAPieceThatBlocksAShorterRoute) {
  support::set_board(kWall);
  ASSERT_EQ(goal_flow_value(0, cell(0, 1)), 13);
  ASSERT_EQ(goal_flow_value(0, cell(5, 1)), 8);
  ASSERT_EQ(goal_flow_value(0, cell(0, 3)), 3);
  const int32_t e = support::add_creep(ENEMY_SCAMP, 0, 1);
  const int32_t wall_pawn = support::piece_at(0, 2);
  // Through (0, 2) the creep would be 3 + 1 + 1 steps away instead of 13.
  EXPECT_EQ(does_piece_block_shorter_route(e, wall_pawn), 1);
  EXPECT_EQ(choose_creep_target(e), wall_pawn);
  // A pilgrim walks round; a brute or a boss breaks through whatever it wants.
  game__enemies__goal[e] = GOAL_POWER_EDGE;
  EXPECT_EQ(choose_creep_target(e), -1);
  game__enemies__kind[e] = ENEMY_BRUTE;
  EXPECT_EQ(choose_creep_target(e), wall_pawn);
  game__enemies__kind[e] = ENEMY_BOSS;
  EXPECT_EQ(choose_creep_target(e), wall_pawn);
  // A powered pilgrim hunts again.
  game__enemies__kind[e] = ENEMY_SCAMP;
  game__enemies__powered[e] = 1;
  EXPECT_EQ(choose_creep_target(e), wall_pawn);
}

TEST(CreepTargets, APieceBehindTheCreepBlocksNothingAndTheLowestHpBlockerWins) {
  support::set_board(kWall);
  const int32_t behind = support::add_piece(PIECE_PAWN, 4, 1);
  recompute_flow_fields();
  const int32_t e = support::add_creep(ENEMY_SCAMP, 5, 1);
  ASSERT_EQ(goal_flow_value(0, cell(5, 1)), 8);
  EXPECT_EQ(does_piece_block_shorter_route(e, behind), 0);
  // (5, 2) below the creep still cuts its route short: it is the target.
  const int32_t below = support::piece_at(5, 2);
  EXPECT_EQ(does_piece_block_shorter_route(e, below), 1);
  EXPECT_EQ(choose_creep_target(e), below);
  // A brute may take either; the weaker one, the lower slot on a tie.
  game__enemies__kind[e] = ENEMY_BRUTE;
  EXPECT_EQ(choose_creep_target(e), below);
  game__pieces__hp[behind] = 69;
  EXPECT_EQ(choose_creep_target(e), behind);
  // A king beside a creep is never a blocker target.
  support::set_board({"", "", "", "K", "s"});
  game__pieces__hp[0] = 1;
  game__enemies__kind[0] = ENEMY_BRUTE;
  game__wave = 1;
  support::put_creep(1, ENEMY_SCAMP, 7, 7);
  game__enemies__target_piece[1] = 0;  // the one king attacker allowed
  EXPECT_EQ(choose_creep_target(0), -1);
}

TEST(CreepTargets, CutOffFromItsGoalACreepAttacksAnyNeighbourOrStandsStill) {
  // The wall is closed: the king cannot be reached from above.
  support::set_board({"", "", "PPPPPPPP", "", "...K"});
  const int32_t e = support::add_creep(ENEMY_SCAMP, 6, 1);
  ASSERT_EQ(goal_flow_value(0, cell(6, 1)), kUnreachable);
  game__pieces__hp[support::piece_at(6, 2)] = 40;
  EXPECT_EQ(choose_creep_target(e), support::piece_at(6, 2));
  // No piece beside it: it marches on the nearest piece by the siege field.
  game__enemies__rank[e] = 0;
  game__enemies__from_rank[e] = 0;
  EXPECT_EQ(choose_creep_target(e), -1);
  step_creep_along_flow(e);
  EXPECT_EQ(game__enemies__rank[e], 1);
  EXPECT_EQ(game__enemies__move_progress[e], 1);
  // Nothing to reach at all: it stays.
  support::set_board({"", "", "", "", "", "", "", "K"});
  const int32_t lonely = support::add_creep(ENEMY_SCAMP, 2, 2);
  for (int32_t c = 0; c < kBoardCells; ++c) game__flow_king[c] = kUnreachable;
  for (int32_t c = 0; c < kBoardCells; ++c) game__flow_siege[c] = kUnreachable;
  step_creep_along_flow(lonely);
  EXPECT_EQ(game__enemies__move_progress[lonely], 0);
  EXPECT_EQ(game__enemies__file[lonely], 2);
  EXPECT_EQ(game__enemies__rank[lonely], 2);
}

// ---- Stepping along the field ----

struct NeighbourCase {
  const char* name;
  int32_t down, left, right, up;  // field values around (3, 3), which holds 5
  int32_t file, rank;             // the chosen cell, (3, 3) for none
};

TEST(CreepSteps, TheStrictlySmallestNeighbourInTheOrderDownLeftRightUp) {
  const NeighbourCase cases[] = {
      {"all equal and smaller", 4, 4, 4, 4, 3, 4},
      {"left ties up", 5, 4, 6, 4, 2, 3},
      {"right ties up", 6, 6, 4, 4, 4, 3},
      {"only up", 6, 6, 6, 4, 3, 2},
      {"smaller wins over earlier", 4, 3, 2, 1, 3, 2},
      {"equal to its own is no step", 5, 5, 5, 5, 3, 3},
  };
  for (const NeighbourCase& c : cases) {
    SCOPED_TRACE(c.name);
    support::set_board({"", "", "", "", "", "", "", "K"});
    const int32_t e = support::add_creep(ENEMY_SCAMP, 3, 3);
    game__enemies__move_fraction[e] = 17;
    for (int32_t i = 0; i < kBoardCells; ++i) game__flow_king[i] = 50;
    game__flow_king[cell(3, 3)] = 5;
    game__flow_king[cell(3, 4)] = c.down;
    game__flow_king[cell(2, 3)] = c.left;
    game__flow_king[cell(4, 3)] = c.right;
    game__flow_king[cell(3, 2)] = c.up;
    step_creep_along_flow(e);
    EXPECT_EQ(game__enemies__file[e], c.file);
    EXPECT_EQ(game__enemies__rank[e], c.rank);
    const bool moved = c.file != 3 || c.rank != 3;
    EXPECT_EQ(game__enemies__move_progress[e], moved ? 1 : 0);
    EXPECT_EQ(game__enemies__from_file[e], 3);
    EXPECT_EQ(game__enemies__from_rank[e], 3);
    EXPECT_EQ(game__enemies__move_fraction[e], 17);
  }
}

TEST(CreepSteps, PilgrimsFollowThePowerFieldAndEdgesAreSkipped) {
  support::set_board({"K"});
  const int32_t e = support::add_creep(ENEMY_SCAMP, 0, 7);
  game__enemies__goal[e] = GOAL_POWER_EDGE;
  for (int32_t i = 0; i < kBoardCells; ++i) {
    game__flow_king[i] = 9;
    game__flow_power[i] = 9;
  }
  game__flow_power[cell(0, 7)] = 5;
  game__flow_power[cell(1, 7)] = 4;
  game__flow_king[cell(0, 7)] = 5;
  game__flow_king[cell(0, 6)] = 4;
  step_creep_along_flow(e);
  EXPECT_EQ(game__enemies__file[e], 1);
  EXPECT_EQ(game__enemies__rank[e], 7);
}

// ---- Pilgrims on the power edge ----

TEST(Pilgrims, EmpoweredAtTheEndOfTheStepOntoTheBackRankOnlyOnce) {
  support::set_board({"K"});
  const int32_t e = support::add_creep(ENEMY_SCAMP, 2, 7);
  support::set_creep_stepping(e, 2, 6, 999);
  game__enemies__goal[e] = GOAL_POWER_EDGE;
  game__enemies__hp[e] = 80;
  update_creeps();
  EXPECT_EQ(game__enemies__powered[e], 1);
  EXPECT_EQ(game__enemies__goal[e], GOAL_KING);
  EXPECT_EQ(game__enemies__max_hp[e], 125);
  EXPECT_EQ(game__enemies__hp[e], 105);
  EXPECT_EQ(game__enemies__speed[e], 1100);
  EXPECT_EQ(game__pilgrims_transformed, 1);
  // Powered already, or hunting the king from the start: nothing more.
  game__enemies__goal[e] = GOAL_POWER_EDGE;
  empower_pilgrim(e);
  EXPECT_EQ(game__enemies__max_hp[e], 125);
  const int32_t hunter = support::add_creep(ENEMY_SCAMP, 3, 7);
  support::set_creep_stepping(hunter, 3, 6, 999);
  update_creeps();
  EXPECT_EQ(game__enemies__powered[hunter], 0);
  EXPECT_EQ(game__pilgrims_transformed, 1);
}

TEST(Pilgrims, TheBonusIsAQuarterTruncatedAndASlowPilgrimGainsAtLeastOneSpeed) {
  support::set_board({"K"});
  const int32_t e = support::add_creep(ENEMY_SCAMP, 2, 7);
  game__enemies__goal[e] = GOAL_POWER_EDGE;
  game__enemies__max_hp[e] = 30;
  game__enemies__hp[e] = 30;
  game__enemies__speed[e] = 9;
  empower_pilgrim(e);
  EXPECT_EQ(game__enemies__max_hp[e], 37);
  EXPECT_EQ(game__enemies__hp[e], 37);
  EXPECT_EQ(game__enemies__speed[e], 10);
  // A step that ends short of the back rank empowers nothing.
  const int32_t early = support::add_creep(ENEMY_SCAMP, 2, 6);
  support::set_creep_stepping(early, 2, 5, 999);
  game__enemies__goal[early] = GOAL_POWER_EDGE;
  update_creeps();
  EXPECT_EQ(game__enemies__powered[early], 0);
}

// ---- Damage to pieces ----

struct PieceDamageCase {
  const char* name;
  int32_t amount, powered, armor, guard, lost;
};

TEST(PieceDamage, PowerThenArmorThenGuardAndAlwaysAtLeastOne) {
  const PieceDamageCase cases[] = {
      {"plain", 10, 0, 0, 0, 10},
      {"powered", 11, 1, 0, 0, 14},
      {"armor", 10, 0, 3, 0, 7},
      {"guarded", 11, 0, 0, 5, 5},
      {"powered, armored and guarded", 10, 1, 3, 1, 5},
      {"armor above the strike", 2, 0, 4, 0, 1},
      {"guard halves to zero", 3, 0, 2, 1, 1},
      {"powered before armor", 20, 1, 5, 0, 22},
  };
  for (const PieceDamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    support::set_board({"P"});
    game__pieces__armor[0] = c.armor;
    game__pieces__guard_ticks[0] = c.guard;
    damage_piece(0, c.amount, c.powered);
    EXPECT_EQ(game__pieces__hp[0], 70 - c.lost);
    EXPECT_EQ(game__pieces__alive[0], 1);
  }
}

struct CreepStrikeCase {
  const char* name;
  bool beside_king;  // the pawn is struck from beside the king, not from beside itself
  int32_t strike_damage, powered, armor, guard, lost;
};

TEST(PieceDamage, ACreepsStrikeHalvesFromBesideTheKingThenCarriesItsPowerToTheArmorAndGuard) {
  const CreepStrikeCase cases[] = {
      {"next to the pawn", false, 9, 0, 0, 0, 9},
      {"beside the king: half, rounded up", true, 9, 0, 0, 0, 5},
      {"powered", false, 10, 1, 0, 0, 13},
      {"beside the king, then powered", true, 10, 1, 0, 0, 6},
      {"powered, armored and guarded", false, 10, 1, 3, 1, 5},
      {"all of it", true, 9, 1, 2, 1, 2},
  };
  for (const CreepStrikeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The creep on (3, 2); the pawn below it, or diagonal to it beside the king.
    if (c.beside_king) {
      support::set_board({"", "", "...s", "..PK"});
    } else {
      support::set_board({"", "", "...s", "...P"});
    }
    const int32_t pawn = support::piece_at(c.beside_king ? 2 : 3, 3);
    const int32_t e = creep_index_at_cell(3, 2);
    game__pieces__armor[pawn] = c.armor;
    game__pieces__guard_ticks[pawn] = c.guard;
    game__enemies__strike_damage[e] = c.strike_damage;
    game__enemies__powered[e] = c.powered;
    game__enemies__target_piece[e] = pawn;
    game__enemies__strike_timer[e] = 1;
    update_creeps();
    EXPECT_EQ(game__pieces__hp[pawn], 70 - c.lost);
    EXPECT_EQ(game__enemies__strike_timer[e], game__enemies__strike_cadence[e]);
  }
}

TEST(PieceDamage, AKilledPieceDiesAndTheKingsDeathLosesTheMatch) {
  support::set_board({"KP"});
  game__pieces__hp[1] = 4;
  damage_piece(1, 9, 0);
  EXPECT_EQ(game__pieces__alive[1], 0);
  EXPECT_EQ(game__pieces__hp[1], 0);
  EXPECT_EQ(game__pieces_lost, 1);
  EXPECT_EQ(game__fields_dirty, 1);
  EXPECT_EQ(game__match_state, MATCH_PLAYING);
  EXPECT_EQ(game__king_damage_taken, 0);
  damage_piece(1, 9, 0);  // dead pieces take nothing
  EXPECT_EQ(game__pieces_lost, 1);

  game__pieces__hp[0] = 20;
  damage_piece(0, 13, 0);  // 13 - 3 armor
  EXPECT_EQ(game__king_damage_taken, 10);
  damage_piece(0, 50, 0);  // only the 10 left count
  EXPECT_EQ(game__king_damage_taken, 20);
  EXPECT_EQ(game__pieces__alive[0], 0);
  EXPECT_EQ(game__match_state, MATCH_DEFEAT);
  EXPECT_EQ(game__pieces_lost, 2);
  damage_piece(-1, 5, 0);
  damage_piece(16, 5, 0);
}

TEST(PieceDamage, TheKingFallsMidTickTheOthersStillStrikeAndTheFieldsAreRebuiltOnce) {
  // The king on (3, 3) with one creep above; a pawn on (6, 6) with one beside.
  support::set_board({"", "", "...s", "...K", "", "", "......Ps"});
  const int32_t king = support::piece_at(3, 3);
  const int32_t pawn = support::piece_at(6, 6);
  game__pieces__hp[king] = 1;
  for (int32_t e = 0; e < 2; ++e) game__enemies__strike_timer[e] = 1;
  game__enemies__target_piece[0] = king;
  game__enemies__target_piece[1] = pawn;
  update_creeps();
  EXPECT_EQ(game__match_state, MATCH_DEFEAT);
  EXPECT_EQ(game__pieces__alive[king], 0);
  EXPECT_EQ(game__enemies__target_piece[0], -1);
  EXPECT_LT(game__pieces__hp[pawn], 70);
  EXPECT_EQ(game__fields_dirty, 0);
  for (int32_t c = 0; c < kBoardCells; ++c) EXPECT_EQ(game__flow_king[c], kUnreachable) << c;
}

// ---- Adjacency ----

TEST(Adjacency, OrthogonalOnlyAndOnlyTheFirstPiecesLifeCounts) {
  support::set_board({"KP", ".P", "s"});
  EXPECT_EQ(are_pieces_adjacent(1, 0), 1);
  EXPECT_EQ(are_pieces_adjacent(2, 0), 0);  // diagonal
  EXPECT_EQ(are_pieces_adjacent(0, 0), 0);
  EXPECT_EQ(are_pieces_adjacent(-1, 0), 0);
  EXPECT_EQ(are_pieces_adjacent(1, -1), 0);
  game__pieces__alive[0] = 0;
  EXPECT_EQ(are_pieces_adjacent(1, 0), 1);
  EXPECT_EQ(are_pieces_adjacent(0, 1), 0);
  const int32_t e = creep_index_at_cell(0, 2);
  EXPECT_EQ(is_creep_adjacent_to_piece(e, 0), 0);  // dead
  EXPECT_EQ(is_creep_adjacent_to_piece(e, 2), 0);  // diagonal
  game__pieces__alive[0] = 1;
  game__pieces__rank[0] = 1;
  EXPECT_EQ(is_creep_adjacent_to_piece(e, 0), 1);
  EXPECT_EQ(weakest_piece_next_to(0), 2);
}

}  // namespace
