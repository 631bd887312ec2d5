// The standard army in slot order (slot 0 is the king): what the match reset
// places and what a run definition's standard formation starts with.
// layer: data
#pragma once

#include <cstdint>

#include "game/kinds.h"

namespace game {

struct ArmySlot {
  PieceKind kind;
  int32_t file;
  int32_t rank;
};

// One row a piece slot.
constexpr ArmySlot kStandardArmy[] = {
    {PIECE_KING, 4, 7},   {PIECE_QUEEN, 3, 7},  {PIECE_ROOK, 0, 7},   {PIECE_BISHOP, 2, 7},
    {PIECE_KNIGHT, 1, 7}, {PIECE_PAWN, 0, 6},   {PIECE_PAWN, 1, 6},   {PIECE_PAWN, 2, 6},
    {PIECE_ROOK, 7, 7},   {PIECE_BISHOP, 5, 7}, {PIECE_KNIGHT, 6, 7}, {PIECE_PAWN, 3, 6},
    {PIECE_PAWN, 4, 6},   {PIECE_PAWN, 5, 6},   {PIECE_PAWN, 6, 6},   {PIECE_PAWN, 7, 6},
};

constexpr int32_t kStandardArmySize = sizeof(kStandardArmy) / sizeof(kStandardArmy[0]);

}  // namespace game
