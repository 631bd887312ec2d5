// Which pixels a frame paints, whatever renders it: the canvas it is clipped
// to and the pixels a wide line covers, both in whole pixels, so that a window
// and a headless target paint the very same ones.
#pragma once

#include <cstdint>

#include "ostrel/runtime/draw.h"

namespace ostrel {

// Columns x to x + w - 1 of rows y to y + h - 1; empty when w or h is 0.
struct PixelBox {
  int32_t x = 0, y = 0, w = 0, h = 0;
};

// The pixels of a width by height target that a frame may paint: those whose
// centres lie inside its canvas, or every one when it has none.
PixelBox canvas_pixels(const DrawList& list, int32_t width, int32_t height);

// The pixels a line `width` pixels wide covers (see draw_line_px), inside
// `clip`, handed to `take` as boxes that never overlap, so a translucent line
// blends once everywhere. A pixel is covered when the square's sweep passes
// over it the way a box from x to x + w covers the columns floor(x) to
// floor(x + w) - 1: wide lines tile like rectangles do. Allocates nothing.
using PixelBoxSink = void (*)(void* context, const PixelBox& box);
void cover_line(float x1, float y1, float x2, float y2, float width, const PixelBox& clip, PixelBoxSink take,
                void* context);

}  // namespace ostrel
