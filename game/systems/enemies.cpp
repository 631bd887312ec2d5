#include "game/systems/enemies.h"

namespace game {

void update_creeps() {}
int32_t choose_creep_target(int32_t) { return -1; }
void step_creep_along_flow(int32_t) {}
int32_t can_creep_still_strike(int32_t, int32_t) { return 0; }
int32_t count_other_king_attackers(int32_t) { return 0; }
int32_t king_attacker_limit() { return 1; }
int32_t weakest_piece_next_to(int32_t) { return -1; }
int32_t is_creep_adjacent_to_piece(int32_t, int32_t) { return 0; }
int32_t are_pieces_adjacent(int32_t, int32_t) { return 0; }
int32_t does_piece_block_shorter_route(int32_t, int32_t) { return 0; }
void empower_pilgrim(int32_t) {}
void damage_piece(int32_t, int32_t, int32_t) {}

}  // namespace game
