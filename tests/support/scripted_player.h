// The simple player of the whole-match tests and of bench/script_player: the
// command that knocks out the most creeps, then hits the most.
#pragma once

#include <cstdint>

namespace support {

struct ScriptedCommand {
  int32_t piece = -1;
  int32_t file = 0, rank = 0;
};

// The best command for the board as it stands, scanning pieces and cells in
// order; the king never moves and only a move that hits something counts.
// False with no charge in hand or no such move.
bool best_scripted_command(ScriptedCommand& command);

}  // namespace support
