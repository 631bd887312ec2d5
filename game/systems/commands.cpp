#include "game/systems/commands.h"

namespace game {

int32_t commit_piece_command(int32_t, int32_t, int32_t) { return 0; }
void resolve_command_strike(int32_t, int32_t, int32_t) {}
void resolve_queen_strike(int32_t, int32_t, int32_t) {}
void apply_command_hit(int32_t, int32_t) {}
void damage_creep(int32_t, int32_t) {}
int32_t promote_pawn_on_far_rank(int32_t) { return 0; }
void heal_piece(int32_t, int32_t) {}
void tick_command_charges() {}
int32_t moved_piece_guard_ticks() { return 0; }
int32_t king_guard_ticks() { return 0; }

}  // namespace game
