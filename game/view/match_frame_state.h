// The match frame's state: the scope of the frame being drawn (match_frame.h).
#pragma once
// layer: data

namespace game {
class MatchFrameScope;
}  // namespace game

// clang-format off
#define CORVELLAMONT_MATCH_FRAME_STATE(X) \
  X(PRIVATE, game::MatchFrameScope*, current_frame, nullptr) /* null between frames */
// clang-format on
