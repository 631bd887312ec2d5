// Where the board lies on the 360 by 720 canvas: 8 by 8 cells of 42 units
// with the top-left corner at (12, 112). Shared by the tap handling and the
// match view so a drawn cell and its hit cell can never drift apart.
#pragma once

#include <cstdint>

namespace game {

struct BoardGeometry {
  static constexpr int32_t kCells = 8;
  static constexpr float kLeft = 12.0f;
  static constexpr float kTop = 112.0f;
  static constexpr float kCellSize = 42.0f;
  static constexpr float kRight = 348.0f;   // kLeft + 8 cells, exclusive
  static constexpr float kBottom = 448.0f;  // kTop + 8 cells, exclusive

  // Top-left corner of cell (file, rank).
  static constexpr float cell_x(int32_t file) { return static_cast<float>(12 + 42 * file); }
  static constexpr float cell_y(int32_t rank) { return static_cast<float>(112 + 42 * rank); }

  // Centre of cell (file, rank).
  static constexpr float cell_centre_x(int32_t file) { return static_cast<float>(33 + 42 * file); }
  static constexpr float cell_centre_y(int32_t rank) { return static_cast<float>(133 + 42 * rank); }

  // A milli-cell position (1000 per cell, 0 at the centre of cell 0).
  static constexpr float milli_x(int32_t mx) { return 33.0f + 0.042f * static_cast<float>(mx); }
  static constexpr float milli_y(int32_t my) { return 133.0f + 0.042f * static_cast<float>(my); }

  // Whether a canvas point lies on the board: [12, 348) x [112, 448).
  static constexpr bool contains(float x, float y) {
    return x >= kLeft && x < kRight && y >= kTop && y < kBottom;
  }

  // The file and rank under a canvas point on the board (0 to 7 while
  // contains() holds); truncation toward zero, as the cells are half-open.
  static constexpr int32_t file_at(float x) { return static_cast<int32_t>((x - kLeft) / kCellSize); }
  static constexpr int32_t rank_at(float y) { return static_cast<int32_t>((y - kTop) / kCellSize); }
};

}  // namespace game
