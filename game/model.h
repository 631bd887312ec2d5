// The match state (model_state.h), its part of the match reset, and the small
// queries over the piece and creep tables.
#pragma once

#include <cstdint>

#include "game/model_state.h"

namespace game {

// This owner's part of the match reset: its start values and the creep table
// cleared, then (after the other owners' start values) the standard army.
void reset_model_for_match();
void place_standard_army();
void place_piece(int32_t slot, int32_t kind, int32_t file, int32_t rank);
void apply_run_definition_to_match();
int32_t is_cell_occupied_by_other_piece(int32_t file, int32_t rank, int32_t except);
int32_t is_cell_occupied_by_other_creep(int32_t file, int32_t rank, int32_t except);
int32_t creep_index_at_cell(int32_t file, int32_t rank);
int32_t creep_index_occupying_cell(int32_t file, int32_t rank);
int32_t find_king_slot();
int32_t count_active_creeps();
int32_t is_cell_on_board(int32_t file, int32_t rank);
int32_t creep_file_milli(int32_t slot);
int32_t creep_rank_milli(int32_t slot);

}  // namespace game
