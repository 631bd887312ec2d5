#include "game/rules.h"

namespace game {

int32_t is_legal_piece_move(int32_t, int32_t, int32_t) { return 0; }
int32_t is_slide_path_clear(int32_t, int32_t, int32_t) { return 0; }
int32_t is_pawn_capture_step(int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t can_command_piece_to(int32_t, int32_t, int32_t) { return 0; }
int32_t is_command_target_available(int32_t, int32_t, int32_t) { return 0; }
int32_t is_move_outcome_legal(int32_t, int32_t, int32_t) { return 0; }
int32_t does_destination_creep_survive(int32_t, int32_t, int32_t) { return 0; }
int32_t can_push_survivor_after_move(int32_t, int32_t, int32_t, int32_t) { return 0; }

}  // namespace game
