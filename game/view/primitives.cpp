#include "game/view/primitives.h"

#include "game/app/input_layout.h"
#include "ostrel/abi.h"

namespace game {

namespace {

float window_x(float x) { return game__layout_x + x * game__layout_scale; }
float window_y(float y) { return game__layout_y + y * game__layout_scale; }

float clamp_fraction(float fraction) {
  if (fraction < 0.0f) return 0.0f;
  if (fraction > 1.0f) return 1.0f;
  return fraction;
}

}  // namespace

void declare_canvas() {
  set_canvas_px(game__layout_x, game__layout_y, kCanvasWidth * game__layout_scale,
                kCanvasHeight * game__layout_scale, game__layout_scale);
}

void fill_rect(float x, float y, float w, float h, float r, float g, float b, float a) {
  fill_rect_px(window_x(x), window_y(y), w * game__layout_scale, h * game__layout_scale, r, g, b, a);
}

void draw_line(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  draw_line_px(window_x(x1), window_y(y1), window_x(x2), window_y(y2), r, g, b, a);
}

void draw_sprite(RecordRef sprite, float x, float y, float w, float h) {
  draw_sprite_rotated(sprite, x, y, w, h, 0, 255);
}

void draw_sprite_rotated(RecordRef sprite, float x, float y, float w, float h, int32_t rotation,
                         int32_t alpha) {
  const int32_t handle = record_handle(sprite);
  if (handle <= 0) return;
  // The guard compares canvas units with the record's size as it stands, so a
  // box is never stretched beyond the raster it was loaded at.
  if (w > static_cast<float>(sprite_record_width(sprite))) return;
  if (h > static_cast<float>(sprite_record_height(sprite))) return;
  emit_sprite_command(handle, window_x(x), window_y(y), w * game__layout_scale, h * game__layout_scale,
                      rotation, alpha);
}

void draw_sprite_segment(RecordRef sprite, float x1, float y1, float x2, float y2, float thickness,
                         int32_t alpha) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float ax = abs_f32(dx);
  const float ay = abs_f32(dy);
  // An octagonal estimate of the distance: close enough for a trail, no sqrt.
  float length = ay > ax ? ay + 0.35f * ax : ax + 0.35f * ay;
  if (length < 2.0f) length = 2.0f;
  const int32_t rotation = quantize_direction_degrees(dx, dy);
  const float x = (x2 + x1) * 0.5f - length * 0.5f;
  const float y = (y2 + y1) * 0.5f - thickness * 0.5f;
  draw_sprite_rotated(sprite, x, y, length, thickness, rotation, alpha);
}

int32_t quantize_direction_degrees(float dx, float dy) {
  const float ax = abs_f32(dx);
  const float ay = abs_f32(dy);
  if (ax < 0.5f) return dy < 0.0f ? -90 : 90;
  if (ay < 0.5f) return dx < 0.0f ? 180 : 0;
  const float ratio = ay / ax;
  // 27 and 63 are the knight's legs, 45 the bishop's diagonal.
  int32_t base = 45;
  if (ratio < 0.65f) {
    base = 27;
  } else if (ratio > 1.5f) {
    base = 63;
  }
  if (dx >= 0.0f) return dy >= 0.0f ? base : -base;
  return dy >= 0.0f ? 180 - base : base - 180;
}

float abs_f32(float v) { return v < 0.0f ? -v : v; }

void draw_horizontal_bar(RecordRef fill, float x, float y, float w, float h, float fraction) {
  const float f = clamp_fraction(fraction);
  draw_sprite(sprites::bar_track(), x, y, w, h);
  if (f > 0.0f) draw_sprite(fill, x, y, w * f, h);
}

void draw_vertical_bar(RecordRef fill, float x, float y, float w, float h, float fraction) {
  const float f = clamp_fraction(fraction);
  const float cx = x + w * 0.5f;
  // The horizontal gauge's sprites turned upright: a box h long and w thick
  // centred where the upright box has its centre.
  draw_sprite_rotated(sprites::bar_track(), cx - h * 0.5f, y + h * 0.5f - w * 0.5f, h, w, -90, 255);
  if (f > 0.0f) {
    const float fh = h * f;
    draw_sprite_rotated(fill, cx - fh * 0.5f, y + h - fh * 0.5f - w * 0.5f, fh, w, -90, 255);
  }
}

}  // namespace game
