// Carrying out a confirmed command (move, rest, guard, strike, heals,
// promotion, survivor push, effect record) and the per-tick command economy.
#pragma once

#include <cstdint>

namespace game {

constexpr int32_t kMaxCommandCharges = 3;
constexpr int32_t kCommandRestTicks = 1800;
constexpr int32_t kCommandFxTicks = 18;

int32_t commit_piece_command(int32_t piece, int32_t to_file, int32_t to_rank);
void resolve_command_strike(int32_t piece, int32_t from_file, int32_t from_rank);
void resolve_queen_strike(int32_t piece, int32_t from_file, int32_t from_rank);
void apply_command_hit(int32_t creep, int32_t amount);
void damage_creep(int32_t creep, int32_t amount);
int32_t promote_pawn_on_far_rank(int32_t piece);
void heal_piece(int32_t piece, int32_t amount);
void tick_command_charges();
int32_t moved_piece_guard_ticks();
int32_t king_guard_ticks();

}  // namespace game
