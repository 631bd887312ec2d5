// The draw-command stream of one frame: fixed capacity, filled by the module
// between begin_frame and end_frame, painted in order by a backend.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ostrel/abi.h"

namespace ostrel {

// The largest scale a text run is shown at, and the widest line: it bounds
// the rasters a window can make the painter render (a 16-pixel font becomes
// at most 256 pixels) and the pixels of one line.
constexpr float kMaxTextScale = 16.0f;

// 32 bits, like every field of a command: a command has no padding, so two
// frames compare byte for byte.
enum class DrawKind : uint32_t { Rect, Line, Sprite, Text };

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
static_assert(sizeof(DrawCommand) == 14 * 4, "a command has no padding");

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

// What of a frame besides its commands shows in its picture: the clear
// colour, the canvas and the line width.
inline void frame_settings(const DrawList& list, float (&out)[10]) {
  const float settings[10] = {
      list.clear_r,  list.clear_g,  list.clear_b,  list.clear_a,  list.has_canvas ? 1.0f : 0.0f,
      list.canvas_x, list.canvas_y, list.canvas_w, list.canvas_h, list.line_width};
  std::memcpy(out, settings, sizeof out);
}

// Whether two frames paint the same picture: the same settings and the same
// commands in the same order, bit for bit. The drop counts do not show.
inline bool same_picture(const DrawList& a, const DrawList& b) {
  if (a.count != b.count) return false;
  float sa[10], sb[10];
  frame_settings(a, sa);
  frame_settings(b, sb);
  const auto n = static_cast<size_t>(std::clamp<int32_t>(a.count, 0, OSTREL_MAX_COMMANDS_PER_FRAME));
  return std::memcmp(sa, sb, sizeof sa) == 0 &&
         std::memcmp(a.commands, b.commands, n * sizeof(DrawCommand)) == 0;
}

// Copies into `to` what same_picture compares of `from`.
inline void keep_picture(DrawList& to, const DrawList& from) {
  const auto n = static_cast<size_t>(std::clamp<int32_t>(from.count, 0, OSTREL_MAX_COMMANDS_PER_FRAME));
  std::memcpy(to.commands, from.commands, n * sizeof(DrawCommand));
  to.count = from.count;
  to.clear_r = from.clear_r, to.clear_g = from.clear_g, to.clear_b = from.clear_b, to.clear_a = from.clear_a;
  to.has_canvas = from.has_canvas;
  to.canvas_x = from.canvas_x, to.canvas_y = from.canvas_y;
  to.canvas_w = from.canvas_w, to.canvas_h = from.canvas_h;
  to.line_width = from.line_width;
}

}  // namespace ostrel
