/*
 * Tells which control, grid cell or slider band a point falls on, reading the boxes of
 * control_boxes.h. tap_rect settles which box counts and holds tests a point against it; the grid
 * functions shift the first cell by whole pitches and put the result through that same test.
 * Nothing here keeps state, so calls may come in any order.
 */
#include "game/app/control_hits.h"

namespace game {

TapRect tap_rect(const Control& control) {
  if (control.tap.given) return control.tap;
  const CanvasBox& b = control.drawn;
  return TapRect{b.x, b.x + b.w, b.y, b.y + b.h};
}

bool holds(const TapRect& rect, float x, float y) {
  const bool in_x = x >= rect.x0 && (rect.x1_open ? x < rect.x1 : x <= rect.x1);
  const bool in_y = y >= rect.y0 && (rect.y1_open ? y < rect.y1 : y <= rect.y1);
  return in_x && in_y;
}

bool pressed(const Control& control, float x, float y) { return holds(tap_rect(control), x, y); }

Control moved(const Control& control, CanvasOffset by) {
  Control out = control;
  out.drawn.x = control.drawn.x + by.dx;
  out.drawn.y = control.drawn.y + by.dy;
  // Without a given tap box there is nothing more to shift: tap_rect derives the box from the
  // drawn one, already moved above.
  if (control.tap.given) {
    out.tap.x0 = control.tap.x0 + by.dx;
    out.tap.x1 = control.tap.x1 + by.dx;
    out.tap.y0 = control.tap.y0 + by.dy;
    out.tap.y1 = control.tap.y1 + by.dy;
  }
  return out;
}

CanvasOffset grid_cell_offset(const ControlGrid& grid, int32_t cell) {
  return CanvasOffset{grid.pitch_x * static_cast<float>(cell % grid.columns),
                      grid.pitch_y * static_cast<float>(cell / grid.columns)};
}

Control grid_cell(const ControlGrid& grid, int32_t cell) {
  return moved(grid.first, grid_cell_offset(grid, cell));
}

TapRect grid_bounds(const ControlGrid& grid) {
  if (grid.bounds.given) return grid.bounds;
  const TapRect first = tap_rect(grid.first);
  const TapRect last = tap_rect(grid_cell(grid, grid.columns * grid.rows - 1));
  // With kTierCards the last cell ends at x 141 + 2 * 96 = 333 and y 468 + 2 * 52 = 572, both
  // edges open as in the first cell.
  return TapRect{first.x0, last.x1, first.y0, last.y1, first.x1_open, first.y1_open};
}

int32_t grid_cell_at(const ControlGrid& grid, float x, float y) {
  if (!holds(grid_bounds(grid), x, y)) return -1;
  for (int32_t cell = 0; cell < grid.columns * grid.rows; ++cell) {
    if (pressed(grid_cell(grid, cell), x, y)) return cell;
  }
  return -1;
}

int32_t slider_band_at(float y) {
  int32_t channel = 0;
  for (const SliderBand& band : kSliderBands) {
    if (y >= band.centre_y - kSliderBandReach && y <= band.centre_y + kSliderBandReach) return channel;
    ++channel;
  }
  return -1;
}

}  // namespace game
