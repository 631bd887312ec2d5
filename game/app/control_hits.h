// Reading the rows of control_boxes.h: where a control takes a press, and the
// cells of a grid, so that the view and the dispatcher place them alike.
#pragma once

#include <cstdint>

#include "game/app/control_boxes.h"

namespace game {

// The control's tap box: the one given, else its drawn box with every bound included.
TapRect tap_rect(const Control& control);
bool holds(const TapRect& rect, float x, float y);
bool pressed(const Control& control, float x, float y);

struct CanvasOffset {
  float dx, dy;
};
// The control moved by an offset, its tap box with it.
Control moved(const Control& control, CanvasOffset by);

// Cells are numbered column + columns * row, row by row from the top left.
// A cell lies that many pitches from the first.
CanvasOffset grid_cell_offset(const ControlGrid& grid, int32_t cell);
Control grid_cell(const ControlGrid& grid, int32_t cell);
TapRect grid_bounds(const ControlGrid& grid);
// The cell whose tap box holds the point, inside the grid's bounds; -1 for none.
int32_t grid_cell_at(const ControlGrid& grid, float x, float y);

// The volume channel whose slider band holds y, bounds included; -1 for none.
int32_t slider_band_at(float y);

}  // namespace game
