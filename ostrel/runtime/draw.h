// The draw-command stream of one frame: fixed capacity, filled by the module
// between begin_frame and end_frame, painted in order by a backend.
#pragma once

#include <cstdint>

#include "ostrel/abi.h"

namespace ostrel {

// The largest scale a text run is shown at, and the widest line: it bounds
// the rasters a window can make the painter render (a 16-pixel font becomes
// at most 256 pixels) and the pixels of one line.
constexpr float kMaxTextScale = 16.0f;

enum class DrawKind : uint8_t { Rect, Line, Sprite, Text };

struct DrawCommand {
  DrawKind kind;
  // Rect: x, y, w, h. Line: x1 = x, y1 = y, x2 = w, y2 = h. Sprite: box. Text: x, y and the
  // run's extent as shown (its record's width and height times scale).
  float x, y, w, h;
  float r, g, b, a;  // Rect, Line, Text colour 0..1
  int32_t handle;    // Sprite handle, or Text run handle
  int32_t font;      // Text font handle
  int32_t rotation;  // Sprite, whole degrees clockwise about the box centre
  int32_t alpha;     // Sprite, 0..255
  float scale;       // Text, window pixels per pixel of the run as made
};

struct DrawList {
  DrawCommand commands[OSTREL_MAX_COMMANDS_PER_FRAME];
  int32_t count = 0;
  int32_t shapes = 0;  // lines and rectangles kept
  int32_t sprites = 0;
  int32_t texts = 0;
  float clear_r = 0, clear_g = 0, clear_b = 0, clear_a = 1;
  // The module's canvas in window pixels (set_canvas_px): nothing is painted
  // outside it. Without one, the whole window.
  bool has_canvas = false;
  float canvas_x = 0, canvas_y = 0, canvas_w = 0, canvas_h = 0;
  float line_width = 1;  // pixels: the canvas scale, at least 1
  // What exceeded a limit in this frame.
  int32_t dropped_shapes = 0;
  int32_t dropped_sprites = 0;
  int32_t dropped_texts = 0;
  int32_t dropped_commands = 0;
  bool complete = false;  // end_frame was called
};

}  // namespace ostrel
