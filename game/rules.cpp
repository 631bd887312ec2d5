/*
 * Decides which commands are legal and where a pushed creep lands, reading the match globals and
 * the active run definition. A command passes the match and screen checks, then the economy, then
 * the shape and path of the move, and finally its outcome: a creep that would survive on the
 * destination must have somewhere to be pushed. The view asks the same questions through
 * command_target_mask, without the match and screen checks. The one write is a trial move in
 * can_push_survivor_after_move, undone before it returns, so the answers leave the state as it
 * was.
 */
#include "game/rules.h"

#include "game/app/screen_state.h"
#include "game/balance.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/strikes.h"

namespace game {

namespace {

// A region index counts only below the run's region count; the table bound is
// checked too, so a run definition that was never validated cannot read past it.
int32_t is_cell_in_region(int32_t region, int32_t file, int32_t rank) {
  const RunDefinition& run = active_run_definition;
  if (region < 0 || region >= run.region_count || region >= kRunRegions) return 0;
  // Without this check file 8 on rank 2 would read the entry of file 0 on rank 3.
  if (is_cell_on_board(file, rank) == 0) return 0;
  // Each region takes 64 entries in a row: region 1, file 3, rank 6 is entry 64 + 48 + 3 = 115.
  return run.region_cells[region * 64 + rank * 8 + file] != 0 ? 1 : 0;
}

// Pawns advance towards lower ranks, so the double step goes from rank 6 to rank 4.
constexpr int32_t kPawnHomeRank = 6;
// The longest slide on the board takes 7 steps, so this bound just ends walks that never meet
// their destination.
constexpr int32_t kMaxSlideSteps = 8;

// Relies on is_legal_piece_move having checked the slot, the board and that no other piece stands
// on the destination.
int32_t is_pawn_move_legal(int32_t piece, int32_t to_file, int32_t to_rank) {
  const int32_t file = game__pieces__file[piece];
  const int32_t rank = game__pieces__rank[piece];
  // Creeps on, entering or still leaving a cell all count: a pawn captures what it cannot walk through.
  if (is_pawn_capture_step(file, rank, to_file, to_rank) != 0) {
    return creep_index_occupying_cell(to_file, to_rank) >= 0 ? 1 : 0;
  }
  if (to_file != file) return 0;
  if (to_rank == rank - 1) return creep_index_occupying_cell(to_file, to_rank) < 0 ? 1 : 0;
  if (rank == kPawnHomeRank && to_rank == rank - 2) {
    // Both cells need a creep test of their own because the slide check sees pieces alone; that
    // check is here for a piece on the cell in between.
    return (creep_index_occupying_cell(to_file, to_rank) < 0 &&
            creep_index_occupying_cell(file, rank - 1) < 0 &&
            is_slide_path_clear(piece, to_file, to_rank) != 0)
               ? 1
               : 0;
  }
  return 0;
}

// Gates 6 to 11 of the command rule, shared with the view's target dots.
int32_t passes_economy_and_move_gates(int32_t piece, int32_t to_file, int32_t to_rank) {
  if (game__command_charges < 1) return 0;
  // A negative command_budget in the run means no limit, and the remaining budget is then not
  // looked at.
  if (active_run_definition.command_budget >= 0 && game__campaign_command_budget < 1) return 0;
  if (piece < 0 || piece >= kPieceSlots) return 0;
  if (game__pieces__alive[piece] == 0 || game__pieces__move_cooldown[piece] > 0) return 0;
  if (is_legal_piece_move(piece, to_file, to_rank) == 0) return 0;
  return is_move_outcome_legal(piece, to_file, to_rank);
}

}  // namespace

int32_t is_pawn_capture_step(int32_t from_file, int32_t from_rank, int32_t to_file, int32_t to_rank) {
  return ((to_file == from_file - 1 || to_file == from_file + 1) && to_rank == from_rank - 1) ? 1 : 0;
}

// Walks one cell at a time in the direction given by the signs of the two differences. A
// destination off that line is never met: from (0, 0) towards (2, 1) the walk goes (1, 1), (2, 2)
// and on, and the answer is 0.
int32_t is_slide_path_clear(int32_t piece, int32_t to_file, int32_t to_rank) {
  if (piece < 0 || piece >= kPieceSlots) return 0;
  int32_t file = game__pieces__file[piece];
  int32_t rank = game__pieces__rank[piece];
  const int32_t step_file = sign_i32(to_file - file);
  const int32_t step_rank = sign_i32(to_rank - rank);
  for (int32_t step = 0; step < kMaxSlideSteps; ++step) {
    file += step_file;
    rank += step_rank;
    if (file == to_file && rank == to_rank) return 1;
    // Only pieces block a slide: creeps and warded cells are passed over.
    if (is_cell_occupied_by_other_piece(file, rank, piece) != 0) return 0;
  }
  return 0;
}

// Judges shape and path alone. For pieces other than pawns a creep on the destination does not
// matter here; is_move_outcome_legal deals with it.
int32_t is_legal_piece_move(int32_t piece, int32_t to_file, int32_t to_rank) {
  if (piece < 0 || piece >= kPieceSlots || game__pieces__alive[piece] == 0) return 0;
  if (is_cell_on_board(to_file, to_rank) == 0) return 0;
  if (is_cell_occupied_by_other_piece(to_file, to_rank, piece) != 0) return 0;
  const int32_t df = abs_i32(to_file - game__pieces__file[piece]);
  const int32_t dr = abs_i32(to_rank - game__pieces__rank[piece]);
  if (df == 0 && dr == 0) return 0;
  switch (game__pieces__kind[piece]) {
    case PIECE_PAWN:
      return is_pawn_move_legal(piece, to_file, to_rank);
    case PIECE_KNIGHT:
      return ((df == 1 && dr == 2) || (df == 2 && dr == 1)) ? 1 : 0;
    case PIECE_BISHOP:
      return (df == dr && is_slide_path_clear(piece, to_file, to_rank) != 0) ? 1 : 0;
    case PIECE_ROOK:
      return ((df == 0 || dr == 0) && is_slide_path_clear(piece, to_file, to_rank) != 0) ? 1 : 0;
    case PIECE_QUEEN:
      return ((df == dr || df == 0 || dr == 0) && is_slide_path_clear(piece, to_file, to_rank) != 0) ? 1 : 0;
    default:
      // Serves the king, and any kind without a case of its own: one step in any direction.
      return (df <= 1 && dr <= 1) ? 1 : 0;
  }
}

int32_t does_destination_creep_survive(int32_t piece, int32_t to_file, int32_t to_rank) {
  // Looks for a creep standing on or entering the cell; one that is just leaving needs no push.
  const int32_t creep = creep_index_at_cell(to_file, to_rank);
  if (creep < 0) return 0;
  if (piece < 0 || piece >= kPieceSlots) return 1;
  const int32_t level = piece_strike_impact_level(piece, to_file, to_rank, creep);
  if (level == IMPACT_MISS) return 1;
  // A creep whose health equals the damage dies: 30 against 30 is no survivor.
  return game__enemies__hp[creep] > strike_damage(game__pieces__kind[piece], level) ? 1 : 0;
}

// Answers 1 when there is nothing to push, either because the cell holds no creep or because the
// creep dies.
int32_t can_push_survivor_after_move(int32_t piece, int32_t to_file, int32_t to_rank, int32_t survives) {
  const int32_t creep = creep_index_at_cell(to_file, to_rank);
  if (creep < 0 || survives == 0) return 1;
  if (piece < 0 || piece >= kPieceSlots) return 0;
  // The trial stands the piece on its destination and asks where the push
  // would land; a push reads only the board, so no flow field is rebuilt, and
  // the piece goes back before the answer (the view asks for every cell).
  const int32_t file = game__pieces__file[piece];
  const int32_t rank = game__pieces__rank[piece];
  game__pieces__file[piece] = to_file;
  game__pieces__rank[piece] = to_rank;
  // If the moving piece is the king, the push direction is taken from his trial position. He then
  // shares the creep's cell, both differences are 0, and the search goes straight to the four
  // neighbours.
  const int32_t cell = push_destination_cell(creep);
  game__pieces__file[piece] = file;
  game__pieces__rank[piece] = rank;
  return cell >= 0 ? 1 : 0;
}

int32_t is_move_outcome_legal(int32_t piece, int32_t to_file, int32_t to_rank) {
  return can_push_survivor_after_move(piece, to_file, to_rank,
                                      does_destination_creep_survive(piece, to_file, to_rank));
}

int32_t can_command_piece_to(int32_t piece, int32_t to_file, int32_t to_rank) {
  if (game__match_state != MATCH_PLAYING) return 0;
  if (game__paused != 0) return 0;
  if (game__gambit_pending != 0) return 0;
  if (game__briefing_open != 0) return 0;
  if (game__frontend_screen != 0) return 0;
  return passes_economy_and_move_gates(piece, to_file, to_rank);
}

// Leaves out the checks for match state, pause, gambit, briefing and screen, so targets can still
// be shown while commands are refused.
int32_t is_command_target_available(int32_t piece, int32_t to_file, int32_t to_rank) {
  return passes_economy_and_move_gates(piece, to_file, to_rank);
}

uint64_t command_target_mask(int32_t piece) {
  uint64_t mask = 0;
  for (int32_t cell = 0; cell < kBoardCells; ++cell) {
    // Bit number is rank * 8 + file. The one must be 64 bits wide before the shift, as cells go up
    // to 63.
    if (is_command_target_available(piece, cell % 8, cell / 8) != 0) mask |= uint64_t{1} << cell;
  }
  return mask;
}

// ---- The run's cells: blocked, warded, on the power edge ----

int32_t is_cell_blocked(int32_t file, int32_t rank) {
  if (is_cell_occupied_by_other_piece(file, rank, -1) != 0) return 1;
  return is_warded_cell(file, rank);
}

int32_t is_king_neighbor_cell(int32_t file, int32_t rank) {
  const int32_t king = find_king_slot();
  if (king < 0) return 0;
  // Counts steps along files and ranks, so a diagonal neighbour has distance 2 and does not
  // qualify.
  const int32_t distance =
      abs_i32(file - game__pieces__file[king]) + abs_i32(rank - game__pieces__rank[king]);
  return distance == 1 ? 1 : 0;
}

int32_t is_power_edge_cell(int32_t file, int32_t rank) {
  if (rank != 7) return 0;
  const int32_t region = active_run_definition.phases.power_region[current_phase_index()];
  // A negative region stands for the whole of rank 7.
  if (region < 0) return 1;
  return is_cell_in_region(region, file, rank);
}

int32_t is_warded_cell(int32_t file, int32_t rank) {
  // A phase without wards can hold a negative region, which is_cell_in_region answers with 0.
  return is_cell_in_region(active_run_definition.phases.ward_region[current_phase_index()], file, rank);
}

int32_t current_phase_index() {
  const RunDefinition& run = active_run_definition;
  const int32_t phases = run.phase_count < kRunPhases ? run.phase_count : kRunPhases;
  int32_t result = 0;
  for (int32_t p = 1; p < phases; ++p) {
    // Keeps the last phase whose start has been reached: with starts 0, 3600 and 7200, tick 5000
    // gives phase 1. Phase 0 is the answer before that, even when the run has no phases, so the
    // result can always index the phase table.
    if (game__simulation_ticks >= run.phases.start_tick[p]) result = p;
  }
  return result;
}

// ---- Where a push lands ----

bool can_push_creep_to_cell(int32_t creep, int32_t file, int32_t rank) {
  return is_cell_on_board(file, rank) != 0 && is_cell_blocked(file, rank) == 0 &&
         is_cell_occupied_by_other_creep(file, rank, creep) == 0;
}

// Returns the cell number of the first candidate that is free, or -1 if the creep is inactive or
// has nowhere to go. The order of candidates is therefore part of the rule.
int32_t push_destination_cell(int32_t creep) {
  if (creep < 0 || creep >= kEnemySlots || game__enemies__active[creep] == 0) return -1;
  const int32_t cf = game__enemies__file[creep];
  const int32_t cr = game__enemies__rank[creep];
  int32_t sx = 0;
  int32_t sy = 0;
  const int32_t king = find_king_slot();
  if (king >= 0) {
    sx = sign_i32(cf - game__pieces__file[king]);
    sy = sign_i32(cr - game__pieces__rank[king]);
  }
  // Away from the king first, then sideways to that direction, then every
  // neighbour; a repeated candidate fails again, as it did the first time.
  int32_t candidates[9][2];
  // At most 1 + 2 + 2 + 4 = 9 candidates are added, which is exactly the room in the array;
  // another add needs a larger one.
  int32_t count = 0;
  const auto add = [&](int32_t file, int32_t rank) {
    candidates[count][0] = file;
    candidates[count][1] = rank;
    ++count;
  };
  // With the king on (4, 6) and the creep on (2, 3) both signs are -1, so (1, 2) is tried first,
  // then (2, 2), (2, 4), (1, 3) and (3, 3).
  if (sx != 0 || sy != 0) add(cf + sx, cr + sy);
  if (sx != 0) {
    add(cf, cr - 1);
    add(cf, cr + 1);
  }
  if (sy != 0) {
    add(cf - 1, cr);
    add(cf + 1, cr);
  }
  add(cf - 1, cr);
  add(cf + 1, cr);
  add(cf, cr - 1);
  add(cf, cr + 1);
  for (int32_t i = 0; i < count; ++i) {
    if (can_push_creep_to_cell(creep, candidates[i][0], candidates[i][1])) {
      return candidates[i][1] * 8 + candidates[i][0];
    }
  }
  return -1;
}

}  // namespace game
