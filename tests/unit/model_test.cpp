/*
 * Checks the match's shared global arrays after a reset, after a run definition is applied on top
 * of it, and through the queries that read pieces and creeps by cell. The globals outlive a test,
 * so each test calls reset_match_state first, or right after dirtying a few of them on purpose. A
 * run definition takes three steps in order: edit the pending record, commit it, apply it to the
 * match. The query tests write creep slots by hand and then ask who is on a cell.
 */
#include <gtest/gtest.h>

#include "game/app/screen_state.h"
#include "game/balance.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/systems/progression.h"

using namespace game;

namespace {

// One expected piece. There is one hp column because a reset piece starts at full strength, so hp
// and max_hp are both compared with it.
struct ArmyRow {
  int32_t slot, kind, file, rank, hp, armor;
};

TEST(MatchReset, PlacesTheStandardArmyAndClearsTheCreeps) {
  reset_match_state();
  // Slots do not follow board order: the second rook, bishop and knight are slots 8 to 10, so the
  // pawns are split into 5 to 7 and 11 to 15.
  const ArmyRow army[] = {
      {0, PIECE_KING, 4, 7, 400, 3},  {1, PIECE_QUEEN, 3, 7, 100, 2},   {2, PIECE_ROOK, 0, 7, 150, 4},
      {3, PIECE_BISHOP, 2, 7, 85, 1}, {4, PIECE_KNIGHT, 1, 7, 110, 2},  {5, PIECE_PAWN, 0, 6, 70, 0},
      {6, PIECE_PAWN, 1, 6, 70, 0},   {7, PIECE_PAWN, 2, 6, 70, 0},     {8, PIECE_ROOK, 7, 7, 150, 4},
      {9, PIECE_BISHOP, 5, 7, 85, 1}, {10, PIECE_KNIGHT, 6, 7, 110, 2}, {11, PIECE_PAWN, 3, 6, 70, 0},
      {12, PIECE_PAWN, 4, 6, 70, 0},  {13, PIECE_PAWN, 5, 6, 70, 0},    {14, PIECE_PAWN, 6, 6, 70, 0},
      {15, PIECE_PAWN, 7, 6, 70, 0},
  };
  for (const ArmyRow& row : army) {
    SCOPED_TRACE(row.slot);
    EXPECT_EQ(game__pieces__alive[row.slot], 1);
    EXPECT_EQ(game__pieces__kind[row.slot], row.kind);
    EXPECT_EQ(game__pieces__file[row.slot], row.file);
    EXPECT_EQ(game__pieces__rank[row.slot], row.rank);
    EXPECT_EQ(game__pieces__hp[row.slot], row.hp);
    EXPECT_EQ(game__pieces__max_hp[row.slot], row.hp);
    EXPECT_EQ(game__pieces__armor[row.slot], row.armor);
    EXPECT_EQ(game__pieces__move_cooldown[row.slot], 0);
    EXPECT_EQ(game__pieces__guard_ticks[row.slot], 0);
  }
  EXPECT_EQ(find_king_slot(), 0);
  EXPECT_EQ(count_active_creeps(), 0);
  // An empty creep slot is not all zeros. Target -1 means no piece, since 0 is the king's slot.
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    EXPECT_EQ(game__enemies__strike_cadence[e], 1);
    EXPECT_EQ(game__enemies__target_piece[e], -1);
  }
  EXPECT_EQ(game__fields_dirty, 0);
  EXPECT_EQ(game__intermission, 480);
  EXPECT_EQ(game__command_charges, 1);
  EXPECT_EQ(game__command_regen, 600);
  EXPECT_EQ(game__run_duration_ticks, 32400);
  EXPECT_EQ(game__run_wave_count, 9);
  EXPECT_EQ(game__selected_piece, -1);
  EXPECT_EQ(game__speed_multiplier, 1);
}

TEST(MatchReset, KeepsProgressAndPanelsButResetsTheTiers) {
  // These values differ from what a reset writes, so the checks below show which fields were
  // rewritten and which were left alone.
  game__unlocked_tier = 7;
  game__selected_tier = 5;
  game__campaign_unlocked_level = 12;
  game__level_code_panel_open = 1;
  game__fx_kind = FX_KNIGHT_LEAP;
  game__fx_ticks = 30;
  game__enemies__active[9] = 1;
  game__enemies__hp[9] = 50;
  reset_match_state();
  EXPECT_EQ(game__unlocked_tier, 1);
  EXPECT_EQ(game__selected_tier, 1);
  EXPECT_EQ(game__campaign_unlocked_level, 12);
  EXPECT_EQ(game__level_code_panel_open, 1);
  EXPECT_EQ(game__fx_kind, FX_KNIGHT_LEAP);
  EXPECT_EQ(game__fx_ticks, 0);
  EXPECT_EQ(game__enemies__active[9], 0);
  EXPECT_EQ(game__enemies__hp[9], 0);
  EXPECT_EQ(active_run_definition.enabled, 0);
  // The reset keeps this flag, so it is closed by hand for the tests that follow.
  game__level_code_panel_open = 0;
}

TEST(MatchReset, RunDefinitionReplacesTheArmy) {
  reset_match_state();
  reset_pending_run_definition();
  set_standard_formation();
  clear_starting_piece(3);
  set_starting_piece(4, PIECE_KNIGHT, 1, 5);
  pending_run_definition.starting_pieces.hp_percent[4] = 50;
  pending_run_definition.starting_pieces.cooldown_ticks[4] = 240;
  pending_run_definition.command_regen_ticks = 900;
  pending_run_definition.command_budget = 12;
  pending_run_definition.duration_ticks = 7200;
  pending_run_definition.wave_count = 2;
  commit_pending_run_definition();
  apply_run_definition_to_match();

  // An absent slot dies but keeps the reset army's kind and cell.
  EXPECT_EQ(game__pieces__alive[3], 0);
  EXPECT_EQ(game__pieces__kind[3], PIECE_BISHOP);
  EXPECT_EQ(game__pieces__file[3], 2);
  EXPECT_EQ(game__pieces__rank[3], 7);
  // Half-strength knight: 110 * 50 / 100.
  EXPECT_EQ(game__pieces__hp[4], 55);
  EXPECT_EQ(game__pieces__max_hp[4], 110);
  EXPECT_EQ(game__pieces__rank[4], 5);
  EXPECT_EQ(game__pieces__move_cooldown[4], 240);
  EXPECT_EQ(game__command_regen_ticks, 900);
  // The apply also restarts the running countdown at the new length; the plain reset had left it
  // at 600.
  EXPECT_EQ(game__command_regen, 900);
  EXPECT_EQ(game__campaign_command_budget, 12);
  EXPECT_EQ(game__run_duration_ticks, 7200);
  EXPECT_EQ(game__run_wave_count, 2);
  EXPECT_EQ(game__command_charges, 1);
}

TEST(CellQueries, TiesGoToTheLowestSlotAndLeavingCreepsCountLast) {
  reset_match_state();
  // Slot 5 is 400 thousandths of the way from (2,2) to (2,3), and slot 7 already stands on (2,3).
  game__enemies__active[5] = 1;
  game__enemies__file[5] = 2;
  game__enemies__rank[5] = 3;
  game__enemies__from_file[5] = 2;
  game__enemies__from_rank[5] = 2;
  game__enemies__move_progress[5] = 400;
  game__enemies__active[7] = 1;
  game__enemies__file[7] = 2;
  game__enemies__rank[7] = 3;
  EXPECT_EQ(creep_index_at_cell(2, 3), 5);
  // (2,2) is being left by slot 5 and nobody stands on it.
  EXPECT_EQ(creep_index_at_cell(2, 2), -1);
  EXPECT_EQ(creep_index_occupying_cell(2, 2), 5);
  game__enemies__active[9] = 1;
  game__enemies__file[9] = 2;
  game__enemies__rank[9] = 2;
  // Slot 9 stands on the cell, so it wins over slot 5, which has the lower number but is leaving.
  EXPECT_EQ(creep_index_occupying_cell(2, 2), 9);
  EXPECT_EQ(is_cell_occupied_by_other_creep(2, 3, 5), 1);
  // With slot 9 excluded only the leaving slot 5 remains, and this query does not count it.
  EXPECT_EQ(is_cell_occupied_by_other_creep(2, 2, 9), 0);
  EXPECT_EQ(is_cell_occupied_by_other_piece(4, 7, -1), 1);
  EXPECT_EQ(is_cell_occupied_by_other_piece(4, 7, 0), 0);
  EXPECT_EQ(count_active_creeps(), 3);
}

TEST(CellQueries, CreepPositionSlidesBetweenCells) {
  reset_match_state();
  game__enemies__from_file[1] = 2;
  game__enemies__file[1] = 3;
  game__enemies__from_rank[1] = 4;
  game__enemies__rank[1] = 4;
  game__enemies__move_progress[1] = 250;
  // 2 * 1000 + (3 - 2) * 250 = 2250.
  EXPECT_EQ(creep_file_milli(1), 2250);
  EXPECT_EQ(creep_rank_milli(1), 4000);
  // Progress 0 means at rest on the target cell, so from_file is ignored and the result is 3000,
  // not 2000.
  game__enemies__move_progress[1] = 0;
  EXPECT_EQ(creep_file_milli(1), 3000);
}

TEST(CellQueries, KingSlotAndBoardBounds) {
  reset_match_state();
  game__pieces__alive[0] = 0;
  EXPECT_EQ(find_king_slot(), -1);
  // The king is found by kind and alive flag, not by slot: slot 6 held a pawn until now.
  place_piece(6, PIECE_KING, 3, 3);
  EXPECT_EQ(find_king_slot(), 6);
  place_piece(16, PIECE_KING, 3, 3);  // ignored
  place_piece(-1, PIECE_KING, 3, 3);
  EXPECT_EQ(is_cell_on_board(0, 7), 1);
  EXPECT_EQ(is_cell_on_board(8, 0), 0);
  EXPECT_EQ(is_cell_on_board(0, -1), 0);
}

}  // namespace
