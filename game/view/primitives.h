// Shapes and sprites in canvas units, mapped through the window layout to the
// platform's pixel commands. Each call reads the layout afresh.
#pragma once

#include <cstdint>

#include "game/view/assets.h"

namespace game {

// Tells the platform where the canvas lies in the window and its scale, once a
// frame after begin_frame: nothing is painted outside the canvas, and lines
// are one canvas unit wide at any window size.
void declare_canvas();

void fill_rect(float x, float y, float w, float h, float r, float g, float b, float a);
void draw_line(float x1, float y1, float x2, float y2, float r, float g, float b, float a);

// A sprite is drawn only while its handle is above 0 and the box is no larger
// than the size its record reports.
void draw_sprite(RecordRef sprite, float x, float y, float w, float h);
// rotation: whole degrees about the box centre; alpha 0 to 255.
void draw_sprite_rotated(RecordRef sprite, float x, float y, float w, float h, int32_t rotation,
                         int32_t alpha);
// The sprite laid along a segment as a band of the given thickness.
void draw_sprite_segment(RecordRef sprite, float x1, float y1, float x2, float y2, float thickness,
                         int32_t alpha);

// The direction of (dx, dy), y downward, snapped to the lines of the chess moves.
int32_t quantize_direction_degrees(float dx, float dy);
float abs_f32(float v);

// Gauges over game.sprites.bar_track; fraction is clamped to 0..1.
void draw_horizontal_bar(RecordRef fill, float x, float y, float w, float h, float fraction);
void draw_vertical_bar(RecordRef fill, float x, float y, float w, float h, float fraction);

}  // namespace game
