/*
 * Measures and aligns text in canvas units and converts to window pixels only at the last step,
 * where draw_text and draw_digit_run hand a run to the platform with the layout's offset and
 * scale. Numbers are built from single digit runs, each moving the pen on by its own width. The
 * measuring functions therefore have to clamp and split a number exactly as the drawing functions
 * do, or centred numbers would drift from their boxes.
 */
#include "game/view/text.h"

#include "game/app/input_layout.h"
#include "game/view/palette.h"
#include "game/view/primitives.h"
#include "ostrel/abi.h"

namespace game {

namespace {

// Scale first, then offset: with an offset of 20 and a scale of 1.5, canvas x 100 lands on pixel
// 170.
float window_x(float x) { return game__layout_x + x * game__layout_scale; }
float window_y(float y) { return game__layout_y + y * game__layout_scale; }

// A digit outside 0..9 has no run: it measures 0 and draws nothing.
float digit_width(int32_t d) { return d >= 0 && d <= 9 ? game__texts__digits__width[d] : 0.0f; }
float digit_height(int32_t d) { return d >= 0 && d <= 9 ? game__texts__digits__height[d] : 0.0f; }

int32_t clamp_int(int32_t n, int32_t low, int32_t high) {
  if (n < low) return low;
  if (n > high) return high;
  return n;
}

// Does not test d itself: draw_digit turns away values outside 0 to 9 before calling, and the
// cooldown badge checks its tens. Unlike draw_text it takes an alpha, which the badge needs.
void draw_digit_run(int32_t d, float x, float y, float r, float g, float b, float a) {
  const RecordRef digit = texts::digits(d);
  draw_text_run_record(digit.table, digit.index, digit.count, window_x(x), window_y(y), r, g, b, a,
                       game__layout_scale);
}

}  // namespace

void draw_text(RecordRef text, float x, float y, float scale, float r, float g, float b) {
  if (scale < 0.0f) return;
  if (record_handle(text) <= 0) return;
  // Shown at the layout's scale, so the run keeps its proportion to the art
  // at any window size; the platform renders it afresh at that size.
  draw_text_run_record(text.table, text.index, text.count, window_x(x), window_y(y), r, g, b, 1.0f,
                       game__layout_scale);
}

void draw_text_centered(RecordRef text, float x, float y, float w, float h, float r, float g, float b) {
  // A run without a handle is dropped here, before its width and height are used for placing it.
  if (record_handle(text) <= 0) return;
  const float px = align_on_x_axis(x, w, text_record_width(text), AXIS_ALIGN_CENTER);
  const float py = align_on_y_axis(y, h, text_record_height(text), AXIS_ALIGN_CENTER);
  draw_text(text, px, py, 1.0f, r, g, b);
}

void draw_text_centered_cream(RecordRef text, float x, float y, float w, float h) {
  draw_text_centered(text, x, y, w, h, Cream.r, Cream.g, Cream.b);
}

void draw_text_left_middle(RecordRef text, float x, float y, float w, float h, float r, float g, float b) {
  (void)w;  // the run starts at x whatever the box's width
  if (record_handle(text) <= 0) return;
  // A run 12 high in a box 28 high starts 8 below the box's top. One taller than the box gives a
  // negative offset and sticks out equally above and below.
  draw_text(text, x, y + (h - text_record_height(text)) * 0.5f, 1.0f, r, g, b);
}

void draw_text_centered_on_canvas(RecordRef text, float y, float r, float g, float b) {
  if (record_handle(text) <= 0) return;
  draw_text(text, (kCanvasWidth - text_record_width(text)) * 0.5f, y, 1.0f, r, g, b);
}

void draw_digit(int32_t d, float x, float y, float scale, float r, float g, float b) {
  (void)scale;
  if (d < 0 || d > 9) return;
  draw_digit_run(d, x, y, r, g, b, 1.0f);
}

// Values outside the range are shown as its nearest end: 142 becomes 99 and -5 becomes 00.
void draw_two_digit_number(int32_t n, float x, float y, float scale, float r, float g, float b) {
  const int32_t v = clamp_int(n, 0, 99);
  const int32_t tens = v / 10;
  const int32_t ones = v % 10;
  draw_digit(tens, x, y, scale, r, g, b);
  draw_digit(ones, x + digit_width(tens), y, scale, r, g, b);
}

void draw_three_digit_number(int32_t n, float x, float y, float scale, float r, float g, float b) {
  const int32_t v = clamp_int(n, 0, 999);
  const int32_t hundreds = v / 100;
  // For 207, v / 10 is 20 and its last digit 0 is the tens; without the remainder the hundreds
  // would still be in it.
  const int32_t tens = (v / 10) % 10;
  const int32_t ones = v % 10;
  draw_digit(hundreds, x, y, scale, r, g, b);
  const float tens_x = x + digit_width(hundreds);
  draw_digit(tens, tens_x, y, scale, r, g, b);
  draw_digit(ones, tens_x + digit_width(tens), y, scale, r, g, b);
}

float measure_two_digit_number(int32_t n) {
  // The same clamp as in draw_two_digit_number, so 142 is measured as the 99 that is drawn.
  const int32_t v = clamp_int(n, 0, 99);
  return digit_width(v / 10) + digit_width(v % 10);
}

float measure_three_digit_number(int32_t n) {
  const int32_t v = clamp_int(n, 0, 999);
  return digit_width(v / 100) + digit_width((v / 10) % 10) + digit_width(v % 10);
}

void draw_two_digit_number_centered(int32_t n, float x, float y, float w, float h, float r, float g,
                                    float b) {
  const float px = align_on_x_axis(x, w, measure_two_digit_number(n), AXIS_ALIGN_CENTER);
  // The height of the digit 0 stands for the whole number, so the baseline does not shift as the
  // value changes.
  const float py = align_on_y_axis(y, h, digit_height(0), AXIS_ALIGN_CENTER);
  draw_two_digit_number(n, px, py, 1.0f, r, g, b);
}

void draw_percent_centered(int32_t n, float x, float y, float w, float h, float r, float g, float b) {
  // One test picks both the measuring and the drawing function, which keeps them in step. Below
  // 100 the two-digit form is used, so 7 shows as 07 before the sign; from 100 up to 999 three
  // digits are shown.
  const bool three_digits = n >= 100;
  const float nw = three_digits ? measure_three_digit_number(n) : measure_two_digit_number(n);
  const float total = nw + 3.0f + game__texts__percent__width;
  const float px = align_on_x_axis(x, w, total, AXIS_ALIGN_CENTER);
  const float py = align_on_y_axis(y, h, digit_height(0), AXIS_ALIGN_CENTER);
  // The sign is centred by its own height, since it need not be as tall as the digits.
  const float sign_y = align_on_y_axis(y, h, game__texts__percent__height, AXIS_ALIGN_CENTER);
  if (three_digits) {
    draw_three_digit_number(n, px, py, 1.0f, r, g, b);
  } else {
    draw_two_digit_number(n, px, py, 1.0f, r, g, b);
  }
  draw_text(texts::percent(), px + nw + 3.0f, sign_y, 1.0f, r, g, b);
}

void draw_percent_right_aligned(int32_t n, float right, float y) {
  const int32_t v = clamp_int(n, 0, 100);
  const int32_t ones = v % 10;
  const int32_t tens = (v / 10) % 10;
  const int32_t hundreds = v / 100;
  // Only digits that will be drawn are added, so the conditions here must match those around the
  // draw calls below. For 7 the total is one digit and the sign; for 100 it is three digits and
  // the sign.
  float total = digit_width(ones) + game__texts__percent__width;
  if (v >= 10) total += digit_width(tens);
  if (v == 100) total += digit_width(hundreds);
  // The total is taken off the right edge first and the pen then moves rightwards, so the sign
  // ends exactly at right however many digits precede it.
  float pen = right - total;
  const Colour ink = InkBrown;
  if (v == 100) {
    draw_digit(hundreds, pen, y, 1.0f, ink.r, ink.g, ink.b);
    pen += digit_width(hundreds);
  }
  if (v >= 10) {
    draw_digit(tens, pen, y, 1.0f, ink.r, ink.g, ink.b);
    pen += digit_width(tens);
  }
  draw_digit(ones, pen, y, 1.0f, ink.r, ink.g, ink.b);
  pen += digit_width(ones);
  draw_text(texts::percent(), pen, y, 1.0f, ink.r, ink.g, ink.b);
}

void draw_label_and_number_centered(RecordRef label, int32_t n, float x, float y, float w, float r, float g,
                                    float b) {
  if (record_handle(label) <= 0) return;
  const float label_w = text_record_width(label);
  const float total = label_w + 4.0f + measure_two_digit_number(n);
  const float px = align_on_x_axis(x, w, total, AXIS_ALIGN_CENTER);
  // Here y is the top of the digits, not of a box; the label is centred against the digit height
  // and may start above or below y.
  const float label_y = y + (digit_height(0) - text_record_height(label)) * 0.5f;
  draw_text(label, px, label_y, 1.0f, r, g, b);
  draw_two_digit_number(n, px + label_w + 4.0f, y, 1.0f, r, g, b);
}

void draw_label_and_digit_centered(RecordRef label, int32_t d, float x, float y, float w, float r, float g,
                                   float b) {
  // A digit out of range drops the label as well, so the label never appears without its number.
  if (record_handle(label) <= 0 || d < 0 || d > 9) return;
  const float label_w = text_record_width(label);
  const float total = label_w + 4.0f + digit_width(d);
  const float px = align_on_x_axis(x, w, total, AXIS_ALIGN_CENTER);
  const float label_y = y + (digit_height(d) - text_record_height(label)) * 0.5f;
  draw_text(label, px, label_y, 1.0f, r, g, b);
  draw_digit(d, px + label_w + 4.0f, y, 1.0f, r, g, b);
}

void draw_cooldown_badge(int32_t ticks, float x, float y, float w, float h, float size, int32_t alpha) {
  if (ticks <= 0) return;
  const float ix = align_on_x_axis(x, w, size, AXIS_ALIGN_CENTER);
  const float iy = align_on_y_axis(y, h, size, AXIS_ALIGN_CENTER);
  // The icon is raised by 6 percent of its size, 3 units at size 50, while the number stays
  // centred in the box. The alpha argument fades the icon alone; the digits keep their fixed 0.92.
  draw_sprite_rotated(sprites::cooldown_stopwatch(), ix, iy - size * 0.06f, size, size, 0, alpha);
  // Two digits only: the cooldowns drawn last at most 30 seconds.
  const int32_t s = ticks_to_whole_seconds(ticks);
  const int32_t tens = s / 10;
  const int32_t ones = s % 10;
  const float total = digit_width(tens) + digit_width(ones);
  const float nx = align_on_x_axis(x, w, total, AXIS_ALIGN_CENTER);
  const float ny = align_on_y_axis(y, h, digit_height(tens), AXIS_ALIGN_CENTER);
  if (tens <= 9) draw_digit_run(tens, nx, ny, 1.0f, 0.9f, 0.58f, 0.92f);
  draw_digit_run(ones, nx + digit_width(tens), ny, 1.0f, 0.9f, 0.58f, 0.92f);
}

// Sixty ticks make a second, and a started second counts in full: 1 and 60 give 1, 61 gives 2,
// 1800 gives 30. A running cooldown therefore never reads 00.
int32_t ticks_to_whole_seconds(int32_t ticks) {
  if (ticks <= 0) return 0;
  // Rounded up without forming ticks + 59, which would overflow near the top
  // of the range.
  return ticks / 60 + (ticks % 60 != 0 ? 1 : 0);
}

}  // namespace game
