/*
 * Drives the command rules through commit_piece_command and a few lower-level calls, then reads
 * the game's global arrays to see what was written. Creeps and pieces are slots in parallel
 * arrays, so a test sets up a slot's fields, commits one move and checks the same slot afterwards.
 * The globals outlive a single test, which is why the fixture and the plain tests begin with
 * reset_match_state, and why table-driven tests on the fixture call SetUp again for a fresh board.
 * Set-up order matters: reset first, then pieces and creeps, then the special values a case needs,
 * and the commit last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/screen_state.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/rules.h"
#include "game/run_definition.h"
#include "game/systems/commands.h"
#include "game/systems/navigation.h"
#include "support/board_fixture.h"

using namespace game;

namespace {

// Puts a space after each name, so an empty list gives an empty string. Comparing with ""
// therefore means that nothing changed, and a failure prints the names of the globals that did.
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + " ";
  return text;
}

// An empty board with the king on (4, 7), three charges in hand and an idle
// regeneration clock; each test adds the pieces and creeps it needs.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_match_state();
    // The reset leaves a starting line-up on the board (the promotion test below finds a pawn in
    // slot 5 and a knight in slot 4), so the slots are emptied before the king is placed.
    for (int32_t p = 0; p < kPieceSlots; ++p) game__pieces__alive[p] = 0;
    place_piece(0, PIECE_KING, 4, 7);
    game__command_charges = 3;
    game__command_regen = 0;
    game__command_regen_ticks = 600;
    // Runs last because the fields depend on which pieces stand where; computed earlier, they
    // would still describe the line-up from the reset.
    recompute_flow_fields();
  }

  static void piece(int32_t slot, int32_t kind, int32_t file, int32_t rank) {
    // Placing a piece and rebuilding the fields are kept together, so a test can't commit a
    // command with fields that miss the new piece. Code that changes a piece's alive flag by hand
    // has to call the rebuild itself.
    place_piece(slot, kind, file, rank);
    recompute_flow_fields();
  }

  // An idle creep with its strike numbers; high hit points unless a test wants a kill.
  static void creep(int32_t slot, int32_t file, int32_t rank, int32_t hp = 1000, int32_t kind = ENEMY_SCAMP) {
    support::put_creep(slot, kind, file, rank);
    // Current and maximum hit points get the same value, so the creep starts at full health and
    // the damage taken is simply hp minus what is left.
    game__enemies__hp[slot] = hp;
    game__enemies__max_hp[slot] = hp;
    game__enemies__speed[slot] = 300;
    game__enemies__strike_damage[slot] = 9;
    game__enemies__strike_cadence[slot] = 90;
  }

  static void ward(int32_t file, int32_t rank) {
    // Defines a single region, number 0, names it as the ward region and adds one cell to it.
    // Cells are indexed by rank * 8 + file, so (2, 3) is cell 26.
    active_run_definition.region_count = 1;
    active_run_definition.phases.ward_region[0] = 0;
    active_run_definition.region_cells[rank * 8 + file] = 1;
  }
};

// ---- Bookkeeping of the command itself ----

TEST_F(CommandTest, MovesRestsGuardsSpendsAndRecordsTheEffect) {
  piece(2, PIECE_ROOK, 0, 4);
  // A value far above the expected 180 tells the possible rules apart: adding would give 5180,
  // keeping the larger would give 5000, and replacing gives 180.
  game__pieces__guard_ticks[2] = 5000;
  game__selected_piece = 2;
  game__pending_file = 0;
  game__pending_rank = 2;

  ASSERT_EQ(commit_piece_command(2, 0, 2), 1);

  EXPECT_EQ(game__pieces__file[2], 0);
  EXPECT_EQ(game__pieces__rank[2], 2);
  EXPECT_EQ(game__pieces__move_cooldown[2], 1800);
  EXPECT_EQ(game__pieces__guard_ticks[2], 180);  // replaced, not added
  EXPECT_EQ(game__pieces__guard_ticks[0], 0);    // no FORTIFY: the king's guard is left alone
  EXPECT_EQ(game__command_charges, 2);
  EXPECT_EQ(game__command_regen, 600);
  EXPECT_EQ(game__commands_committed, 1);
  EXPECT_EQ(game__campaign_command_budget, 0);  // unlimited budget: untouched
  EXPECT_EQ(game__fx_ticks, 18);
  EXPECT_EQ(game__fx_kind, FX_STRIKE);
  // The effect keeps both ends of the move, so the origin has to be recorded before the piece's
  // own file and rank are overwritten.
  EXPECT_EQ(game__fx_from_file, 0);
  EXPECT_EQ(game__fx_from_rank, 4);
  EXPECT_EQ(game__fx_to_file, 0);
  EXPECT_EQ(game__fx_to_rank, 2);
  EXPECT_EQ(game__selected_piece, -1);
  EXPECT_EQ(game__pending_file, -1);
  EXPECT_EQ(game__pending_rank, -1);
  // A clear dirty flag shows that the rebuild happened inside the commit and was not left for
  // later. Index 8 in the check below is cell (0, 1), one step from the rook on (0, 2), hence
  // distance 0.
  EXPECT_EQ(game__fields_dirty, 0);
  // The fields were rebuilt for the rook's new cell: it is a siege target now.
  EXPECT_EQ(game__flow_siege[1 * 8 + 0], 0);
}

TEST_F(CommandTest, StartsTheChargeClockOnlyFromAFullBank) {
  piece(2, PIECE_ROOK, 0, 4);
  piece(4, PIECE_KNIGHT, 1, 7);
  ASSERT_EQ(commit_piece_command(2, 0, 2), 1);
  EXPECT_EQ(game__command_charges, 2);
  EXPECT_EQ(game__command_regen, 600);

  // A hundred ticks take the clock from 600 to 500 without completing a period, so the bank still
  // holds two charges when the knight moves.
  for (int32_t t = 0; t < 100; ++t) tick_command_charges();
  EXPECT_EQ(game__command_regen, 500);
  ASSERT_EQ(commit_piece_command(4, 2, 5), 1);
  EXPECT_EQ(game__command_charges, 1);
  EXPECT_EQ(game__command_regen, 500);  // a running clock is not restarted
  EXPECT_EQ(game__commands_committed, 2);
}

TEST_F(CommandTest, SpendsOneUnitOfALimitedBudget) {
  piece(2, PIECE_ROOK, 0, 4);
  // A non-zero command_budget in the run definition makes the budget limited, while the units left
  // are counted in game__campaign_command_budget. The two start at different values, 5 and 2, so
  // the expected 1 can only come from the counter.
  active_run_definition.command_budget = 5;
  game__campaign_command_budget = 2;
  ASSERT_EQ(commit_piece_command(2, 0, 2), 1);
  EXPECT_EQ(game__campaign_command_budget, 1);
}

TEST_F(CommandTest, FortifyRaisesTheKingsGuardButNeverLowersIt) {
  // game__active_level carries the FORTIFY level. The mover's guard is 180 + 300 per level, the
  // king's is 180 + 120 per level, and the king's is applied as a maximum over what he already
  // has.
  struct Case {
    int32_t fortify, king_guard_before, mover, to_file, to_rank, king_guard_after, mover_guard;
  };
  const Case cases[] = {
      {0, 50, 2, 0, 2, 50, 180},      // no FORTIFY: the king is not touched
      {1, 50, 2, 0, 2, 300, 480},     // raised to 180 + 120
      {2, 50, 2, 0, 2, 420, 780},     // 180 + 240, and the mover 180 + 600
      {1, 1000, 2, 0, 2, 1000, 480},  // never lowered
      {1, 0, 0, 4, 6, 480, 480},      // the king moved itself: its own guard is larger
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fortify * 10000 + c.king_guard_before * 10 + c.mover);
    SetUp();
    piece(2, PIECE_ROOK, 0, 4);
    game__active_level = c.fortify;
    game__pieces__guard_ticks[0] = c.king_guard_before;
    ASSERT_EQ(commit_piece_command(c.mover, c.to_file, c.to_rank), 1);
    // When the king is the mover at level 1, he gets the mover's 480 first; the king's rule would
    // give 300, which is lower, so 480 stays.
    EXPECT_EQ(game__pieces__guard_ticks[0], c.king_guard_after);
    EXPECT_EQ(game__pieces__guard_ticks[c.mover], c.mover_guard);
  }
}

TEST_F(CommandTest, ARefusedCommandChangesNothing) {
  piece(2, PIECE_ROOK, 0, 4);
  creep(0, 0, 3);
  // These values differ from what a successful commit leaves behind, so a refusal that restarted
  // the clock or dropped the selection would alter them.
  game__command_regen = 77;
  game__selected_piece = 2;
  game__pending_file = 0;
  game__pending_rank = 2;
  struct Case {
    const char* name;
    int32_t charges, to_file, to_rank;
  };
  const Case cases[] = {{"no charge", 0, 0, 2}, {"no rook move", 3, 1, 3}, {"onto the king", 3, 4, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game__command_charges = c.charges;
    // Taken after the charges are set, so the case's own preparation does not count as a change
    // and only the refused call is measured.
    const support::GlobalsSnapshot before;
    EXPECT_EQ(commit_piece_command(2, c.to_file, c.to_rank), 0);
    EXPECT_EQ(joined(before.changed()), "");
  }
}

// ---- The destination creep and the survivor push ----

TEST_F(CommandTest, TakesTheDestinationCreepBeforeTheStrike) {
  // Two creeps share the destination: the lower slot is the one the command
  // takes and kills; the other survives and is not pushed.
  piece(3, PIECE_BISHOP, 1, 6);
  // With 1 hit point this creep falls to the command, while its neighbour in slot 1 has enough to
  // live through the strike and show its exact damage.
  creep(0, 4, 3, 1);
  creep(1, 4, 3, 1000);
  ASSERT_EQ(commit_piece_command(3, 4, 3), 1);
  EXPECT_EQ(game__enemies__active[0], 0);
  EXPECT_EQ(game__enemies__active[1], 1);
  EXPECT_EQ(game__enemies__file[1], 4);
  EXPECT_EQ(game__enemies__rank[1], 3);
  // 115 is the bishop's full damage on the landing cell; one cell away it is 60 percent of that,
  // 69, as later tests expect.
  EXPECT_EQ(game__enemies__hp[1], 1000 - 115);
  // The push off the destination stuns for at least 120 ticks, so a zero here confirms, along with
  // the unchanged cell, that slot 1 was not pushed.
  EXPECT_EQ(game__enemies__stun_ticks[1], 0);
}

TEST_F(CommandTest, PushesASurvivorOffTheDestinationAwayFromTheKing) {
  // The rook lands on the creep: no knockback direction, so the survivor push
  // moves it diagonally away from the king on (4, 7).
  piece(2, PIECE_ROOK, 0, 4);
  creep(0, 3, 4);
  game__enemies__target_piece[0] = 2;
  game__enemies__strike_timer[0] = 40;
  ASSERT_EQ(commit_piece_command(2, 3, 4), 1);
  EXPECT_EQ(game__enemies__hp[0], 1000 - 170);
  // Seen from the king on (4, 7), the creep on (3, 4) lies towards lower files and lower ranks, so
  // both coordinates drop by one: (2, 3).
  EXPECT_EQ(game__enemies__file[0], 2);
  EXPECT_EQ(game__enemies__rank[0], 3);
  // The step origin equals the new cell and progress is 0, so the creep stands still there instead
  // of finishing a step that began elsewhere.
  EXPECT_EQ(game__enemies__from_file[0], 2);
  EXPECT_EQ(game__enemies__from_rank[0], 3);
  EXPECT_EQ(game__enemies__move_progress[0], 0);
  // Unlike the rook's knockback, this push breaks off the creep's attack: target and strike timer
  // are cleared and a stun is added.
  EXPECT_EQ(game__enemies__target_piece[0], -1);
  EXPECT_EQ(game__enemies__strike_timer[0], 0);
  EXPECT_GE(game__enemies__stun_ticks[0], 120);
}

// ---- Per-kind effects ----

TEST_F(CommandTest, RookKnocksCreepsBackOneCellUnlessSomethingStopsIt) {
  // The landing cell sets the direction: a creep is moved one cell directly away from it. A piece,
  // a ward or the board edge cancels the move, but another creep does not, so two creeps may end
  // up on one cell.
  struct Case {
    const char* name;
    int32_t creep_file, creep_rank;
    int32_t blocker;  // 0 none, 1 piece on the target cell, 2 ward on it, 3 creep on it
    int32_t to_file, to_rank, expect_file, expect_rank;
  };
  // The rook moves (0, 4) -> (3, 4) unless the case sends it to (0, 1).
  const Case cases[] = {
      {"straight", 4, 4, 0, 3, 4, 5, 4},     {"diagonal", 4, 3, 0, 3, 4, 5, 2},
      {"onto a piece", 3, 5, 1, 3, 4, 3, 5}, {"onto a ward", 2, 3, 2, 3, 4, 2, 3},
      {"onto a creep", 4, 4, 3, 3, 4, 5, 4}, {"off the board", 0, 0, 0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    piece(2, PIECE_ROOK, 0, 4);
    creep(0, c.creep_file, c.creep_rank);
    // A stepping creep is set down idle; its combat state is left as it was.
    game__enemies__from_file[0] = c.creep_file;
    // Puts the creep in the middle of a step that came from the rank above, so a knockback that
    // forgot to reset the step would be visible. On rank 0 there is no such cell, so the creep
    // starts idle.
    game__enemies__from_rank[0] = c.creep_rank == 0 ? 0 : c.creep_rank - 1;
    game__enemies__move_progress[0] = c.creep_rank == 0 ? 0 : 999;
    game__enemies__target_piece[0] = 7;
    game__enemies__strike_timer[0] = 40;
    game__enemies__stun_ticks[0] = 7;
    game__enemies__slow_ticks[0] = 9;
    game__enemies__move_fraction[0] = 11;
    // Adds the sign of the difference on each axis. With the rook on (3, 4) and the creep on (4,
    // 3), this gives file 4 + 1 and rank 3 - 1, so (5, 2). Off the board it gives rank -1, which
    // is why the blocker cases use on-board cells.
    const int32_t next_file = c.creep_file + (c.creep_file > c.to_file) - (c.creep_file < c.to_file);
    const int32_t next_rank = c.creep_rank + (c.creep_rank > c.to_rank) - (c.creep_rank < c.to_rank);
    if (c.blocker == 1) piece(11, PIECE_PAWN, next_file, next_rank);
    if (c.blocker == 2) ward(next_file, next_rank);
    if (c.blocker == 3) creep(1, next_file, next_rank);
    const int32_t moved = c.expect_file != c.creep_file || c.expect_rank != c.creep_rank;

    ASSERT_EQ(commit_piece_command(2, c.to_file, c.to_rank), 1);
    EXPECT_LT(game__enemies__hp[0], 1000);
    EXPECT_EQ(game__enemies__file[0], c.expect_file);
    EXPECT_EQ(game__enemies__rank[0], c.expect_rank);
    // The step fields are compared only if the creep changed cell; a blocked creep is checked for
    // its cell and its damage.
    if (moved) {
      EXPECT_EQ(game__enemies__from_file[0], c.expect_file);
      EXPECT_EQ(game__enemies__from_rank[0], c.expect_rank);
      EXPECT_EQ(game__enemies__move_progress[0], 0);
    }
    // Target, timers and the movement fraction must keep their odd preset values in every case,
    // blocked or not. This is what separates the knockback from the push off the destination,
    // which clears the attack and stuns.
    EXPECT_EQ(game__enemies__target_piece[0], 7);
    EXPECT_EQ(game__enemies__strike_timer[0], 40);
    EXPECT_EQ(game__enemies__stun_ticks[0], 7);
    EXPECT_EQ(game__enemies__slow_ticks[0], 9);
    EXPECT_EQ(game__enemies__move_fraction[0], 11);
  }
}

// A pilgrim that a command leaves on the power edge, by the rook's knockback or
// by the push off the destination, is empowered there as if it had walked in;
// the move rule's trial of that push writes nothing.
TEST_F(CommandTest, APilgrimLeftOnThePowerEdgeIsEmpoweredThere) {
  struct Case {
    const char* name;
    int32_t rook_file, rook_rank, to_file, to_rank;
    int32_t creep_file, creep_rank, hp;
    int32_t goal, powered;
    int32_t end_file, end_rank;
    bool empowered;
  };
  const Case cases[] = {
      {"knocked back onto rank 7", 4, 4, 4, 5, 5, 6, 500, GOAL_POWER_EDGE, 0, 6, 7, true},
      {"pushed off the rook's cell onto rank 7", 5, 3, 5, 6, 5, 6, 1000, GOAL_POWER_EDGE, 0, 6, 7, true},
      {"knocked back onto rank 6", 4, 3, 4, 4, 5, 5, 500, GOAL_POWER_EDGE, 0, 6, 6, false},
      {"pushed onto rank 6", 5, 2, 5, 5, 5, 5, 1000, GOAL_POWER_EDGE, 0, 6, 6, false},
      {"already powered", 4, 4, 4, 5, 5, 6, 500, GOAL_KING, 1, 6, 7, false},
      {"a hunter of the king", 4, 4, 4, 5, 5, 6, 500, GOAL_KING, 0, 6, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The king moves to the corner (0, 0) so that a push away from him leads to higher files and
    // ranks: from (5, 6) to (6, 7), on the power edge. On (4, 7) he would send the creep away from
    // that edge.
    game__pieces__alive[0] = 0;
    piece(0, PIECE_KING, 0, 0);
    piece(2, PIECE_ROOK, c.rook_file, c.rook_rank);
    creep(0, c.creep_file, c.creep_rank, c.hp);
    game__enemies__goal[0] = c.goal;
    game__enemies__powered[0] = c.powered;
    {
      // The inner block limits the snapshot to the availability check; the commit that follows is
      // expected to change a great deal.
      const support::GlobalsSnapshot before;
      ASSERT_EQ(is_command_target_available(2, c.to_file, c.to_rank), 1);
      EXPECT_EQ(joined(before.changed()), "");
    }

    ASSERT_EQ(commit_piece_command(2, c.to_file, c.to_rank), 1);
    ASSERT_EQ(game__enemies__active[0], 1);
    EXPECT_EQ(game__enemies__file[0], c.end_file);
    EXPECT_EQ(game__enemies__rank[0], c.end_rank);
    EXPECT_EQ(game__pilgrims_transformed, c.empowered ? 1 : 0);
    EXPECT_EQ(game__enemies__powered[0], c.empowered ? 1 : c.powered);
    // Empowerment needs all three conditions: the creep ends on rank 7, its goal is the power
    // edge, and it is not yet powered. It then turns to hunting the king.
    EXPECT_EQ(game__enemies__goal[0], c.empowered ? GOAL_KING : c.goal);
    // The bonus is a quarter of the maximum: 500 becomes 500 + 125 = 625, and 1000 becomes 1250.
    // Speed goes from 300 to 330.
    EXPECT_EQ(game__enemies__max_hp[0], c.empowered ? c.hp + c.hp / 4 : c.hp);
    EXPECT_EQ(game__enemies__speed[0], c.empowered ? 330 : 300);
    // The strike's damage differs between the cases, so current hit points are only required to
    // stay within the maximum.
    EXPECT_LE(game__enemies__hp[0], game__enemies__max_hp[0]);
  }
}

TEST_F(CommandTest, KnightStunsAndBishopSlowsEvenWhenTheHitKills) {
  // The two timers follow different rules. The knight's stun is raised to 90 but never shortened,
  // so 50 becomes 90 and 500 stays. The bishop's slow is overwritten with 180, even when 500 ticks
  // were left.
  struct Case {
    int32_t kind, from_file, from_rank, hp, stun_before, slow_before, stun_after, slow_after, active_after;
  };
  // Both land next to the creep on (2, 4), a near hit (knight 87, bishop 69).
  const Case cases[] = {
      {PIECE_KNIGHT, 1, 7, 1000, 50, 0, 90, 0, 1}, {PIECE_KNIGHT, 1, 7, 1000, 500, 0, 500, 0, 1},
      {PIECE_KNIGHT, 1, 7, 80, 0, 0, 90, 0, 0},    {PIECE_BISHOP, 0, 7, 1000, 0, 500, 0, 180, 1},
      {PIECE_BISHOP, 0, 7, 1000, 0, 0, 0, 180, 1}, {PIECE_BISHOP, 0, 7, 60, 0, 0, 0, 180, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10000 + c.hp);
    SetUp();
    piece(5, c.kind, c.from_file, c.from_rank);
    creep(0, 2, 4, c.hp);
    game__enemies__stun_ticks[0] = c.stun_before;
    game__enemies__slow_ticks[0] = c.slow_before;
    const int32_t to_file = 2;
    const int32_t to_rank = 5;
    ASSERT_EQ(commit_piece_command(5, to_file, to_rank), 1);
    EXPECT_EQ(game__enemies__active[0], c.active_after);
    // Damage stops at zero: 80 hit points against 87 leaves 0, not -7. The stun or slow is still
    // written to the slot of a creep that was knocked out.
    EXPECT_EQ(game__enemies__hp[0], c.active_after ? c.hp - (c.kind == PIECE_KNIGHT ? 87 : 69) : 0);
    EXPECT_EQ(game__enemies__stun_ticks[0], c.stun_after);
    EXPECT_EQ(game__enemies__slow_ticks[0], c.slow_after);
    EXPECT_EQ(game__fx_kind, c.kind == PIECE_KNIGHT ? FX_KNIGHT_LEAP : FX_STRIKE);
  }
}

TEST_F(CommandTest, DamageFirstThenTheStunsOfASurvivor) {
  // Target 0 is the king's slot, so such a creep counts as a king attacker. If it survives, its
  // attack is cancelled and it is stunned for 600 ticks. Each range level adds a stun of 300 to a
  // surviving creep, and the longer stun wins: level 3 gives 900, not 1500.
  struct Case {
    const char* name;
    int32_t king_alive, target, power, range, hp;
    int32_t hp_after, active_after, target_after, timer_after, stun_after;
  };
  // A bishop lands on (4, 3), next to the creep on (4, 2): 115 * 60 / 100 = 69.
  const Case cases[] = {
      {"king attacker survives", 1, 0, 0, 0, 1000, 931, 1, -1, 0, 600},
      {"king attacker knocked out", 1, 0, 0, 0, 60, 0, 0, 0, 33, 0},
      {"other target", 1, 6, 0, 0, 1000, 931, 1, 6, 33, 0},
      {"range 1", 1, 6, 0, 1, 1000, 931, 1, 6, 33, 300},
      {"range 3 on a king attacker", 1, 0, 0, 3, 1000, 931, 1, -1, 0, 900},
      {"power 2", 1, 6, 2, 0, 1000, 1000 - 69 * 170 / 100, 1, 6, 33, 0},
      {"power kills", 1, 6, 1, 0, 93, 0, 0, 6, 33, 0},
      // Without a king, a creep with no target is no king attacker.
      {"no king, no target", 0, -1, 0, 0, 1000, 931, 1, -1, 33, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    piece(3, PIECE_BISHOP, 1, 6);
    // Gives target 6 a living piece to point at, so the cases with another target describe an
    // ordinary attack on a pawn.
    piece(6, PIECE_PAWN, 7, 6);
    if (c.king_alive == 0) game__pieces__alive[0] = 0;
    // Needed after the king's alive flag is cleared by hand, because the earlier rebuild still
    // counted him.
    recompute_flow_fields();
    creep(0, 4, 2, c.hp);
    game__enemies__target_piece[0] = c.target;
    game__enemies__strike_timer[0] = 33;
    game__damage_level = c.power;
    game__range_level = c.range;
    ASSERT_EQ(commit_piece_command(3, 4, 3), 1);
    EXPECT_EQ(game__enemies__hp[0], c.hp_after);
    EXPECT_EQ(game__enemies__active[0], c.active_after);
    // A king attacker that is knocked out keeps target 0 and timer 33: the interruption is applied
    // after the damage and passes over creeps that are gone.
    EXPECT_EQ(game__enemies__target_piece[0], c.target_after);
    EXPECT_EQ(game__enemies__strike_timer[0], c.timer_after);
    EXPECT_EQ(game__enemies__stun_ticks[0], c.stun_after);
    EXPECT_EQ(game__enemies__slow_ticks[0], 180);
    // The power bonus is part of the same hit, not a second one. At level 2 the hit is 69 * 170 /
    // 100 = 117, leaving 883, and it still counts once.
    EXPECT_EQ(game__command_damage_hits, 1);
    EXPECT_EQ(game__enemies_defeated, c.active_after ? 0 : 1);
  }
}

TEST_F(CommandTest, QueenStrikesTheSixNearestAndNothingElse) {
  // Eight creeps around (3, 3): four one cell away, four diagonal. The four
  // diagonal ones tie on distance, so the two lower slots (2 and 5) are picked.
  piece(1, PIECE_QUEEN, 3, 7);
  // The creep on (3, 4) stands on the queen's path from (3, 7) to (3, 3); the move is still
  // accepted, so creeps do not block a sliding piece.
  const int32_t cells[8][2] = {{3, 2}, {3, 4}, {4, 2}, {2, 3}, {4, 3}, {4, 4}, {2, 4}, {2, 2}};
  for (int32_t e = 0; e < 8; ++e) creep(e, cells[e][0], cells[e][1]);
  game__enemies__target_piece[0] = 0;  // attacking the king
  game__enemies__strike_timer[0] = 25;
  game__range_level = 2;
  ASSERT_EQ(commit_piece_command(1, 3, 3), 1);
  const int32_t hit[8] = {1, 1, 1, 1, 1, 1, 0, 0};
  for (int32_t e = 0; e < 8; ++e) {
    SCOPED_TRACE(e);
    // One cell away is a near hit, 90 * 60 / 100; the diagonals too.
    EXPECT_EQ(game__enemies__hp[e], hit[e] ? 1000 - 54 : 1000);
    // Range level 2 would stun a creep hit by the bishop for 600 ticks. The queen's strike adds no
    // stun, and it leaves the king's attacker with its target and timer as well.
    EXPECT_EQ(game__enemies__stun_ticks[e], 0);
    EXPECT_EQ(game__enemies__slow_ticks[e], 0);
    EXPECT_EQ(game__enemies__file[e], cells[e][0]);
    EXPECT_EQ(game__enemies__rank[e], cells[e][1]);
  }
  EXPECT_EQ(game__enemies__target_piece[0], 0);
  EXPECT_EQ(game__enemies__strike_timer[0], 25);
  EXPECT_EQ(game__command_damage_hits, 6);
  EXPECT_EQ(game__fx_kind, FX_STRIKE);
}

TEST_F(CommandTest, QueenKnockOutsDoNotShortenHerSixPicks) {
  piece(1, PIECE_QUEEN, 3, 7);
  const int32_t cells[7][2] = {{3, 2}, {3, 4}, {4, 2}, {2, 3}, {4, 3}, {4, 4}, {2, 4}};
  // Slots 0 and 1 fall at once. If a knocked-out creep gave its pick back, slot 6 would be struck
  // too and the hit count would exceed six.
  for (int32_t e = 0; e < 7; ++e) creep(e, cells[e][0], cells[e][1], e < 2 ? 10 : 1000);
  ASSERT_EQ(commit_piece_command(1, 3, 3), 1);
  EXPECT_EQ(game__enemies_defeated, 2);
  EXPECT_EQ(game__command_damage_hits, 6);
  EXPECT_EQ(game__enemies__hp[6], 1000);  // seventh in line: out of reach
}

// ---- Heals and promotion ----

TEST_F(CommandTest, KingHealsItselfAndItsOrthogonalNeighbours) {
  // The king is shifted by writing his cell directly; the piece calls that follow rebuild the
  // fields with his new position.
  game__pieces__file[0] = 4;
  game__pieces__rank[0] = 6;
  game__pieces__hp[0] = 390;
  piece(5, PIECE_PAWN, 3, 5);    // left of the new cell
  piece(8, PIECE_ROOK, 5, 5);    // right
  piece(4, PIECE_KNIGHT, 5, 4);  // diagonal: not healed
  piece(3, PIECE_BISHOP, 4, 4);  // above, dead
  game__pieces__hp[5] = 10;
  game__pieces__hp[8] = 149;
  game__pieces__hp[4] = 10;
  game__pieces__hp[3] = 5;
  // The bishop is out of play but still holds 5 hit points on a neighbouring cell, which shows
  // that the heal neither raises nor revives a fallen piece.
  game__pieces__alive[3] = 0;
  recompute_flow_fields();
  ASSERT_EQ(commit_piece_command(0, 4, 5), 1);
  EXPECT_EQ(game__pieces__hp[0], 400);  // 390 + 25, capped
  // Neighbours gain 15, so 10 becomes 25, while the rook at 149 stops at its maximum of 150.
  EXPECT_EQ(game__pieces__hp[5], 25);
  EXPECT_EQ(game__pieces__hp[8], 150);
  EXPECT_EQ(game__pieces__hp[4], 10);
  EXPECT_EQ(game__pieces__hp[3], 5);
  EXPECT_EQ(game__pieces__alive[3], 0);
}

TEST_F(CommandTest, PawnHealsAfterEveryCommandAndPromotesOnRankZero) {
  // The order is heal, then promote. The heal is 15, capped at the pawn's maximum, and promotion
  // then adds the difference between the two maxima. From 40 of 70: 40 + 15 = 55, then 55 + (100 -
  // 70) = 85.
  struct Case {
    const char* name;
    int32_t fortify, from_file, from_rank, to_file, to_rank, max_hp, hp, capture;
    int32_t kind_after, max_after, hp_after, armor_after, fx_after;
  };
  const Case cases[] = {
      {"advance", 0, 0, 6, 0, 5, 70, 30, 0, PIECE_PAWN, 70, 45, 0, FX_PAWN_ADVANCE},
      {"advance at full health", 0, 0, 6, 0, 5, 70, 70, 0, PIECE_PAWN, 70, 70, 0, FX_PAWN_ADVANCE},
      {"capture", 0, 0, 6, 1, 5, 70, 30, 1, PIECE_PAWN, 70, 45, 0, FX_PAWN_CAPTURE},
      {"promotion", 0, 0, 1, 0, 0, 70, 40, 0, PIECE_QUEEN, 100, 85, 2, FX_PAWN_ADVANCE},
      // FORTIFY 1: the pawn holds 50 of 112, heals to 65, then gains 160 - 112.
      {"promotion at fortify 1", 1, 0, 1, 0, 0, 112, 50, 0, PIECE_QUEEN, 160, 113, 2, FX_PAWN_ADVANCE},
      {"capture promotion", 1, 1, 1, 0, 0, 112, 112, 1, PIECE_QUEEN, 160, 160, 2, FX_PAWN_CAPTURE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    game__active_level = c.fortify;
    piece(5, PIECE_PAWN, c.from_file, c.from_rank);
    // The table supplies the pawn's maximum by hand so that it matches the FORTIFY level: 112 at
    // level 1 against 70 at level 0. The queen's maximum after promotion has to follow the same
    // level, 160 against 100.
    game__pieces__max_hp[5] = c.max_hp;
    game__pieces__hp[5] = c.hp;
    // A creep on the diagonal cell is what turns the pawn's move into a capture; with 1 hit point
    // it is sure to fall.
    if (c.capture) creep(0, c.to_file, c.to_rank, 1);
    ASSERT_EQ(commit_piece_command(5, c.to_file, c.to_rank), 1);
    EXPECT_EQ(game__pieces__kind[5], c.kind_after);
    EXPECT_EQ(game__pieces__max_hp[5], c.max_after);
    EXPECT_EQ(game__pieces__hp[5], c.hp_after);
    EXPECT_EQ(game__pieces__armor[5], c.armor_after);
    // The effect describes the move, so a promotion shows the same advance or capture effect as an
    // ordinary pawn move.
    EXPECT_EQ(game__fx_kind, c.fx_after);
    EXPECT_EQ(game__pieces__move_cooldown[5], 1800);
    EXPECT_EQ(game__pieces__guard_ticks[5], 180 + 300 * c.fortify);
    if (c.capture) {
      EXPECT_EQ(game__enemies__active[0], 0);
    }
  }
}

TEST(PromotePawn, OnlyAnAlivePawnOnRankZero) {
  reset_match_state();
  // Slots outside 0 to 15 are refused before any array is read, so -1 and 16 return 0.
  EXPECT_EQ(promote_pawn_on_far_rank(-1), 0);
  EXPECT_EQ(promote_pawn_on_far_rank(16), 0);
  EXPECT_EQ(promote_pawn_on_far_rank(5), 0);  // a pawn on rank 6
  // Conditions are added one by one: first the right rank with a fallen pawn, then the right rank
  // with the wrong kind, and finally a living pawn on rank 0, which succeeds.
  game__pieces__rank[5] = 0;
  game__pieces__alive[5] = 0;
  EXPECT_EQ(promote_pawn_on_far_rank(5), 0);
  game__pieces__rank[4] = 0;
  EXPECT_EQ(promote_pawn_on_far_rank(4), 0);  // a knight
  EXPECT_EQ(game__pieces__kind[4], PIECE_KNIGHT);
  game__pieces__alive[5] = 1;
  EXPECT_EQ(promote_pawn_on_far_rank(5), 1);
  EXPECT_EQ(game__pieces__kind[5], PIECE_QUEEN);
}

// ---- Knock-outs and objectives ----

TEST_F(CommandTest, KnockOutsOfMarkedCreepsAdvanceDefeatRoleObjectives) {
  // The enabled flag doubles as the expected progress: 0 when the run definition is off, 1 when it
  // is on. The general defeat counter goes up in both rounds.
  for (int32_t enabled = 0; enabled <= 1; ++enabled) {
    SCOPED_TRACE(enabled);
    SetUp();
    active_run_definition.enabled = enabled;
    active_run_definition.objective_count = 3;
    active_run_definition.objectives.kind[0] = OBJECTIVE_DEFEAT_ROLE;
    active_run_definition.objectives.role[0] = ROLE_MARKED;
    active_run_definition.objectives.kind[1] = OBJECTIVE_DEFEAT_ROLE;
    active_run_definition.objectives.role[1] = ROLE_ORDINARY;
    // Objectives 0 and 2 ask for the same role, so one knock-out has to advance both; the search
    // must not stop at the first match.
    active_run_definition.objectives.kind[2] = OBJECTIVE_DEFEAT_ROLE;
    active_run_definition.objectives.role[2] = ROLE_MARKED;
    active_run_definition.objectives.kind[3] = OBJECTIVE_DEFEAT_ROLE;  // beyond the count
    active_run_definition.objectives.role[3] = ROLE_MARKED;
    piece(2, PIECE_ROOK, 0, 4);
    creep(0, 0, 2, 100);
    creep(1, 1, 2, 2000);  // hit but not knocked out
    game__enemies__role[0] = ROLE_MARKED;
    game__enemies__role[1] = ROLE_MARKED;
    ASSERT_EQ(commit_piece_command(2, 0, 3), 1);
    EXPECT_EQ(game__enemies__active[0], 0);
    EXPECT_EQ(game__enemies__hp[0], 0);
    EXPECT_EQ(game__enemies_defeated, 1);
    EXPECT_EQ(game__run_objective_progress[0], enabled);
    EXPECT_EQ(game__run_objective_progress[1], 0);
    EXPECT_EQ(game__run_objective_progress[2], enabled);
    EXPECT_EQ(game__run_objective_progress[3], 0);
  }
}

TEST(CommandHits, CountOnlyActiveCreeps) {
  reset_match_state();
  // Only slot 3 is made active. The hits on slot 4, on -1 and on 128, just past the last slot 127,
  // must be ignored and left out of the count.
  game__enemies__active[3] = 1;
  game__enemies__hp[3] = 50;
  apply_command_hit(3, 20);
  apply_command_hit(4, 20);  // inactive
  apply_command_hit(-1, 20);
  apply_command_hit(128, 20);
  EXPECT_EQ(game__command_damage_hits, 1);
  EXPECT_EQ(game__enemies__hp[3], 30);
  damage_creep(3, 30);  // exactly to 0: knocked out
  EXPECT_EQ(game__enemies__active[3], 0);
  EXPECT_EQ(game__enemies_defeated, 1);
  damage_creep(3, 30);  // already out: no second count
  EXPECT_EQ(game__enemies_defeated, 1);
  EXPECT_EQ(game__enemies__hp[3], 0);
}

// ---- The command economy of every tick ----

TEST(TickCommandCharges, RegeneratesUpToThreeAndRestsAtZero) {
  // When a charge arrives, the clock restarts at 600 if the bank is still short of three, and
  // rests at 0 once it is full. With a full bank the clock is not touched, so 40 stays 40. A clock
  // at 0 with two charges pays out on the next tick.
  struct Case {
    int32_t charges, regen, charges_after, regen_after;
  };
  const Case cases[] = {
      {0, 1, 1, 600}, {1, 5, 1, 4}, {2, 1, 3, 0}, {3, 0, 3, 0}, {3, 40, 3, 40}, {2, 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charges * 1000 + c.regen);
    reset_match_state();
    game__command_regen_ticks = 600;
    game__command_charges = c.charges;
    game__command_regen = c.regen;
    tick_command_charges();
    EXPECT_EQ(game__command_charges, c.charges_after);
    EXPECT_EQ(game__command_regen, c.regen_after);
  }
}

TEST(TickCommandCharges, CountsDownRestAndGuardOfAlivePiecesOnly) {
  reset_match_state();
  game__pieces__move_cooldown[1] = 2;
  // The guard runs out one tick before the rest period does, so the second tick checks that a
  // finished timer stays at 0 and does not go negative.
  game__pieces__guard_ticks[1] = 1;
  game__pieces__move_cooldown[2] = 5;
  game__pieces__guard_ticks[2] = 5;
  game__pieces__alive[2] = 0;
  tick_command_charges();
  tick_command_charges();
  EXPECT_EQ(game__pieces__move_cooldown[1], 0);
  EXPECT_EQ(game__pieces__guard_ticks[1], 0);
  EXPECT_EQ(game__pieces__move_cooldown[2], 5);
  EXPECT_EQ(game__pieces__guard_ticks[2], 5);
  EXPECT_EQ(game__pieces__move_cooldown[3], 0);
}

TEST(TickCommandCharges, ARegenerationCycleYieldsAChargeEveryPeriod) {
  reset_match_state();  // 1 charge, clock at 600
  // After 599 ticks the clock stands at 1 and no charge has been added; the tick that brings it to
  // 0 pays the charge, so a period is exactly 600 ticks.
  for (int32_t t = 0; t < 599; ++t) tick_command_charges();
  EXPECT_EQ(game__command_charges, 1);
  tick_command_charges();
  EXPECT_EQ(game__command_charges, 2);
  EXPECT_EQ(game__command_regen, 600);
  for (int32_t t = 0; t < 600; ++t) tick_command_charges();
  EXPECT_EQ(game__command_charges, 3);
  EXPECT_EQ(game__command_regen, 0);
  // A full bank does not save up time: a further 1000 ticks, more than a whole period, add
  // nothing.
  for (int32_t t = 0; t < 1000; ++t) tick_command_charges();
  EXPECT_EQ(game__command_charges, 3);
}

TEST(CommandGuards, GrowWithFortify) {
  reset_match_state();
  EXPECT_EQ(moved_piece_guard_ticks(), 180);
  EXPECT_EQ(king_guard_ticks(), 180);
  // At level 3 the mover gets 180 + 3 * 300 = 1080 and the king 180 + 3 * 120 = 540; at level 0
  // both are 180.
  game__active_level = 3;
  EXPECT_EQ(moved_piece_guard_ticks(), 1080);
  EXPECT_EQ(king_guard_ticks(), 540);
}

}  // namespace
