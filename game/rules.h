// Move rules and command legality: the chess move of every piece kind on the
// board (with the game's own pawn rules against creeps), the gates that decide
// whether a command may be spent now, and the outcome rule that refuses a move
// onto a creep that survives the strike and cannot be pushed off afterwards.
#pragma once

#include <cstdint>

namespace game {

int32_t is_legal_piece_move(int32_t piece, int32_t to_file, int32_t to_rank);
int32_t is_slide_path_clear(int32_t piece, int32_t to_file, int32_t to_rank);
int32_t is_pawn_capture_step(int32_t from_file, int32_t from_rank, int32_t to_file, int32_t to_rank);

// The command rule: every gate, then the move pattern, then the outcome.
int32_t can_command_piece_to(int32_t piece, int32_t to_file, int32_t to_rank);
// The view's target-dot test: the command rule without the screen and match gates.
int32_t is_command_target_available(int32_t piece, int32_t to_file, int32_t to_rank);
// is_command_target_available for every cell, bit rank * 8 + file.
uint64_t command_target_mask(int32_t piece);

int32_t is_move_outcome_legal(int32_t piece, int32_t to_file, int32_t to_rank);
int32_t does_destination_creep_survive(int32_t piece, int32_t to_file, int32_t to_rank);
// Tries the survivor push with the piece on its destination; writes nothing.
int32_t can_push_survivor_after_move(int32_t piece, int32_t to_file, int32_t to_rank, int32_t survives);

// The run's cells: a piece or the ward of the phase in force blocks a cell; the
// power edge is rank 7 within the phase's power region (all of it without one).
int32_t is_cell_blocked(int32_t file, int32_t rank);
int32_t is_king_neighbor_cell(int32_t file, int32_t rank);
int32_t is_power_edge_cell(int32_t file, int32_t rank);
int32_t is_warded_cell(int32_t file, int32_t rank);
int32_t current_phase_index();

// The cell push_creep_off_cell would move the creep to (rank * 8 + file), or -1;
// it writes nothing. Where a push lands depends only on the pieces, the wards
// and the other creeps, never on the flow fields.
int32_t push_destination_cell(int32_t creep);
// A creep may be pushed to a cell on the board that nothing blocks and no other creep holds.
bool can_push_creep_to_cell(int32_t creep, int32_t file, int32_t rank);

}  // namespace game
