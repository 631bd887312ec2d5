/*
 * Gives each match-screen layer an empty body, so calling one draws nothing, and has the impact
 * classifier answer 0, the header's level for no impact, whatever move or point it gets.
 */
#include "game/view/gameplay.h"

namespace game {

void draw_board_background_and_regions() {}
void draw_selected_piece_move_preview() {}
void draw_enemies() {}
void draw_strike_target_markers() {}
void draw_pieces() {}
void draw_power_edge_and_objective_region() {}
void draw_command_effect() {}
void draw_legal_destinations() {}

int32_t classify_preview_cell_impact(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
  return 0;
}

void draw_move_path(int32_t, int32_t, int32_t, int32_t, int32_t, float, int32_t) {}

void draw_piece_cooldown_badge(int32_t, float, float) {}

}  // namespace game
