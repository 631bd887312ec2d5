// Creep behaviour: one tick of every active creep (stepping along its flow
// field, serving a stun, choosing a target, striking it), the empowerment of
// pilgrims on the power edge and the damage a creep strike deals to a piece.
#pragma once

#include <cstdint>

namespace game {

constexpr int32_t kSlowPercent = 65;
constexpr int32_t kKingFirstStrikeMinTicks = 180;

void update_creeps();
int32_t choose_creep_target(int32_t creep);
void step_creep_along_flow(int32_t creep);
int32_t can_creep_still_strike(int32_t creep, int32_t piece);
int32_t count_other_king_attackers(int32_t creep);
int32_t king_attacker_limit();
int32_t weakest_piece_next_to(int32_t piece);
int32_t is_creep_adjacent_to_piece(int32_t creep, int32_t piece);
int32_t are_pieces_adjacent(int32_t a, int32_t b);
int32_t does_piece_block_shorter_route(int32_t creep, int32_t piece);
void empower_pilgrim(int32_t creep);
// A pilgrim standing on the power edge, however it got there (its own step, a
// push or a rook's knockback), is empowered; anything else is left alone.
void empower_pilgrim_on_power_edge(int32_t creep);
void damage_piece(int32_t piece, int32_t amount, int32_t powered);

}  // namespace game
