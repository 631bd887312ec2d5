/*
 * Keeps one pointer to the open frame scope and lets drawers share its lazily filled tables,
 * computing afresh when no scope is open.
 */
#include "game/view/match_frame.h"

#include "game/rules.h"
#include "game/state_expand.h"
#include "game/view/match_frame_state.h"

namespace game {

namespace {

CORVELLAMONT_MATCH_FRAME_STATE(CORVELLAMONT_DEFINE_PRIVATE_ROW)

}  // namespace

MatchFrameScope::MatchFrameScope() : installed_(current_frame == nullptr) {
  if (installed_) current_frame = this;
}

// A nested scope must leave the pointer alone, as the outer frame is still drawing.
MatchFrameScope::~MatchFrameScope() {
  if (installed_) current_frame = nullptr;
}

const MoveImpactLevels& frame_move_impact_levels(int32_t piece, int32_t to_file, int32_t to_rank,
                                                 MoveImpactLevels& scratch) {
  MatchFrameScope* frame = current_frame;
  if (frame == nullptr) {
    compute_move_impact_levels(piece, to_file, to_rank, scratch);
    return scratch;
  }
  MoveImpactLevels& levels = frame->levels;
  // One entry is kept, so asking for another command overwrites the table that earlier references
  // point to.
  if (!frame->has_levels || levels.piece != piece || levels.to_file != to_file || levels.to_rank != to_rank) {
    compute_move_impact_levels(piece, to_file, to_rank, levels);
    frame->has_levels = true;
  }
  return levels;
}

uint64_t frame_command_target_mask(int32_t piece) {
  MatchFrameScope* frame = current_frame;
  if (frame == nullptr) return command_target_mask(piece);
  if (!frame->has_targets || frame->targets_piece != piece) {
    frame->targets = command_target_mask(piece);
    frame->targets_piece = piece;
    frame->has_targets = true;
  }
  return frame->targets;
}

}  // namespace game
