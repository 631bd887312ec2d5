// The match screen's board-bound layers: board and regions, move preview,
// creeps, strike markers, pieces, power edge and objective region, command
// effect and legal destinations. Each layer reads game state and writes none.
#pragma once

#include <cstdint>

namespace game {

// Layers in the render root's painter's order.
void draw_board_background_and_regions();
void draw_selected_piece_move_preview();
void draw_enemies();
void draw_strike_target_markers();
void draw_pieces();
void draw_power_edge_and_objective_region();
void draw_command_effect();
void draw_legal_destinations();

// The impact level (0 none, 1 path, 2 near, 3 land) the preview shows at a
// milli-cell point for a move of a piece of `kind`.
int32_t classify_preview_cell_impact(int32_t kind, int32_t from_file, int32_t from_rank, int32_t to_file,
                                     int32_t to_rank, int32_t point_x, int32_t point_y);

// The trail of a move, shared by the preview and the command effect.
void draw_move_path(int32_t kind, int32_t from_file, int32_t from_rank, int32_t to_file, int32_t to_rank,
                    float width, int32_t alpha);

// The seconds-left badge over a resting piece, centred on (x, y).
void draw_piece_cooldown_badge(int32_t ticks, float x, float y);

}  // namespace game
