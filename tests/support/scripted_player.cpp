/*
 * Picks a command by exhaustive search over pieces and cells, scoring each legal move with the
 * game's own visible kill and hit counts.
 */
#include "support/scripted_player.h"

#include "game/model.h"
#include "game/rules.h"
#include "game/strikes.h"

namespace support {

bool best_scripted_command(ScriptedCommand& command) {
  if (game__command_charges < 1) return false;
  ScriptedCommand best;
  int32_t best_score = 0;
  for (int32_t p = 0; p < game::kPieceSlots; ++p) {
    if (game__pieces__alive[p] == 0 || game__pieces__kind[p] == game::PIECE_KING) continue;
    if (game__pieces__move_cooldown[p] > 0) continue;
    for (int32_t rank = 0; rank < 8; ++rank) {
      for (int32_t file = 0; file < 8; ++file) {
        if (game::can_command_piece_to(p, file, rank) == 0) continue;
        // Two kills and three hits score 19.
        const int32_t score = game::count_visible_kills_for_move(p, file, rank) * 8 +
                              game::count_visible_hits_for_move(p, file, rank);
        // Strictly greater, so the first of equal moves wins and a score of 0 is never chosen.
        if (score > best_score) {
          best = {p, file, rank};
          best_score = score;
        }
      }
    }
  }
  // On failure the caller's command stays untouched.
  if (best.piece < 0) return false;
  command = best;
  return true;
}

}  // namespace support
