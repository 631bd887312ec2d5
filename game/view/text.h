// Pre-rendered text runs and numbers composed from the ten digit runs, placed
// on the canvas. A run's extent is in canvas units; it is shown at the
// layout's scale like every other element.
#pragma once

#include <cstdint>

#include "game/view/assets.h"

namespace game {

// The platform's alignment modes; any other value acts as Start.
enum AxisAlign : int32_t {
  AXIS_ALIGN_START = 0,
  AXIS_ALIGN_CENTER = 1,
  AXIS_ALIGN_END = 2,
};

// scale is 1 at every caller: below 0 draws nothing, otherwise ignored.
void draw_text(RecordRef text, float x, float y, float scale, float r, float g, float b);
void draw_text_centered(RecordRef text, float x, float y, float w, float h, float r, float g, float b);
// Every button label.
void draw_text_centered_cream(RecordRef text, float x, float y, float w, float h);
void draw_text_left_middle(RecordRef text, float x, float y, float w, float h, float r, float g, float b);
void draw_text_centered_on_canvas(RecordRef text, float y, float r, float g, float b);

void draw_digit(int32_t d, float x, float y, float scale, float r, float g, float b);
// Leading zeros are kept: 7 shows as 07, 42 as 042.
void draw_two_digit_number(int32_t n, float x, float y, float scale, float r, float g, float b);
void draw_three_digit_number(int32_t n, float x, float y, float scale, float r, float g, float b);
float measure_two_digit_number(int32_t n);
float measure_three_digit_number(int32_t n);
void draw_two_digit_number_centered(int32_t n, float x, float y, float w, float h, float r, float g, float b);
void draw_percent_centered(int32_t n, float x, float y, float w, float h, float r, float g, float b);
// No leading zeros; the sign ends at right; always InkBrown.
void draw_percent_right_aligned(int32_t n, float right, float y);
void draw_label_and_number_centered(RecordRef label, int32_t n, float x, float y, float w, float r, float g,
                                    float b);
void draw_label_and_digit_centered(RecordRef label, int32_t d, float x, float y, float w, float r, float g,
                                   float b);
// A stopwatch icon of the given size and the remaining whole seconds.
void draw_cooldown_badge(int32_t ticks, float x, float y, float w, float h, float size, int32_t alpha);
int32_t ticks_to_whole_seconds(int32_t ticks);

}  // namespace game
