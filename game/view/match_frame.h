// What one match frame draws from the selection, worked out once for the
// frame: every creep's impact level for the pending command (the strike
// markers and the confirm panel's counts) and the selected piece's legal
// destinations. The render root holds a scope for the frame; nothing of it
// outlives the frame, so a drawer never sees a table of an earlier state. A
// scope opened inside another one adds nothing: the outer frame's tables hold.
#pragma once

#include <cstdint>

#include "game/strikes.h"

namespace game {

class MatchFrameScope {
 public:
  MatchFrameScope();
  ~MatchFrameScope();
  MatchFrameScope(const MatchFrameScope&) = delete;
  MatchFrameScope& operator=(const MatchFrameScope&) = delete;

  bool has_levels = false;
  MoveImpactLevels levels;
  bool has_targets = false;
  int32_t targets_piece = -1;
  uint64_t targets = 0;

 private:
  bool installed_;
};

// The levels of that command: the frame's own table while a match frame is
// drawn (worked out on first use), else computed into scratch.
const MoveImpactLevels& frame_move_impact_levels(int32_t piece, int32_t to_file, int32_t to_rank,
                                                 MoveImpactLevels& scratch);
// command_target_mask of that piece, once a frame likewise.
uint64_t frame_command_target_mask(int32_t piece);

}  // namespace game
