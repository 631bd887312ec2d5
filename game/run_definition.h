// The rules of one run beyond its level (run_definition_state.h): their
// defaults, the producers' helpers, the validation and the commit.
#pragma once

#include <cstdint>

#include "game/run_definition_state.h"

namespace game {

void reset_pending_run_definition();
void reset_active_run_definition();
void clear_starting_piece(int32_t slot);
void set_starting_piece(int32_t slot, int32_t kind, int32_t file, int32_t rank);
void set_standard_formation();
int32_t add_pending_region();
int32_t add_region_cell(int32_t region, int32_t file, int32_t rank);
int32_t check_region_ref(int32_t region);
int32_t validate_pending_run_definition(int32_t spawn_count);
void commit_pending_run_definition();

}  // namespace game
