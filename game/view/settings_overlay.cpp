/*
 * Paints the settings panel in canvas units from back to front: a dim over the 360 by 720 canvas,
 * the nested parchment boxes, the controls, and last the leave confirmation while its flag is set.
 * The flags and volumes are read anew on every call and nothing here assigns them, so the picture
 * follows whatever the rest of the game has set by that frame. A table of rows drives the three
 * volumes: each row carries its placements and a pointer to its value, which goes to the percent
 * text and to the slider, and each of those clamps it separately.
 */
#include "game/view/settings_overlay.h"

#include "game/app/input_layout.h"
#include "game/app/screen_state.h"
#include "game/systems/progression.h"
#include "game/view/assets.h"
#include "game/view/palette.h"
#include "game/view/panels.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

namespace {

// The track spans the x range the slider setter maps back to 0..100, so the
// knob sits where a tap or a drag at that x would put the value.
constexpr float kTrackLeft = kSliderTrackLeft;
constexpr float kTrackWidth = kSliderTrackWidth;

constexpr Colour kDim{0.03f, 0.025f, 0.05f, 0.72f};
constexpr Colour kParchmentEdge{0.20f, 0.11f, 0.12f, 1.0f};
constexpr Colour kParchmentRim{0.91f, 0.63f, 0.36f, 1.0f};
constexpr Colour kParchment{1.0f, 0.90f, 0.67f, 1.0f};
constexpr Colour kHeader{0.89f, 0.68f, 0.42f, 1.0f};
constexpr Colour kRule{0.63f, 0.38f, 0.24f, 1.0f};
constexpr Colour kTrack{0.30f, 0.20f, 0.17f, 1.0f};
constexpr Colour kTrackFill{0.91f, 0.51f, 0.24f, 1.0f};
constexpr Colour kKnobFace{1.0f, 0.94f, 0.76f, 1.0f};
constexpr Colour kConfirmDim{0.01f, 0.02f, 0.05f, 0.68f};
constexpr Colour kConfirmText{0.92f, 0.96f, 0.96f, 1.0f};
constexpr Colour kCancelFill{0.04f, 0.38f, 0.38f, 1.0f};
constexpr Colour kLeaveFill{0.18f, 0.05f, 0.10f, 1.0f};
constexpr Colour kLeaveEdge{0.98f, 0.38f, 0.30f, 1.0f};

void fill(float x, float y, float w, float h, Colour c) { fill_rect(x, y, w, h, c.r, c.g, c.b, c.a); }
void fill(float x, float y, float w, float h, Colour c, float alpha) {
  fill_rect(x, y, w, h, c.r, c.g, c.b, alpha);
}

// A box's four edges in the order top, bottom, left, right.
void outline(float x, float y, float w, float h, Colour c) {
  const float right = x + w;
  const float bottom = y + h;
  draw_line(x, y, right, y, c.r, c.g, c.b, c.a);
  draw_line(x, bottom, right, bottom, c.r, c.g, c.b, c.a);
  draw_line(x, y, x, bottom, c.r, c.g, c.b, c.a);
  draw_line(right, y, right, bottom, c.r, c.g, c.b, c.a);
}

// The label is held as a function and the volume as a pointer, so both are looked up when the row
// is drawn. The pointer is not owned and must stay valid until then; the rows below point at
// globals.
struct VolumeRow {
  RecordRef (*label)();
  float label_top;
  float percent_top;
  float slider_y;
  const int32_t* value;
};

void draw_volume_row(const VolumeRow& row) {
  draw_text(row.label(), 54, row.label_top, 1, InkBrown.r, InkBrown.g, InkBrown.b);
  draw_percent_right_aligned(*row.value, 306, row.percent_top);
  draw_volume_slider(*row.value, row.slider_y);
}

// Leaving would lose the run's progress: only CANCEL and EXIT LEVEL answer.
void draw_exit_confirmation() {
  // This second dim also covers the settings panel, which stays visible but darker behind the
  // question.
  fill(0, 0, 360, 720, kConfirmDim);
  // The gold box is 4 units larger on every side than the one drawn over it, and what remains
  // uncovered is the border.
  fill(28, 224, 304, 282, Gold);
  fill(32, 228, 296, 274, NightPanel, 1.0f);
  draw_text_centered(texts::abandon_level(), 44, 266, 272, 36, Cream.r, Cream.g, Cream.b);
  draw_text_centered(texts::run_progress_lost(), 44, 326, 272, 28, kConfirmText.r, kConfirmText.g,
                     kConfirmText.b);
  fill(52, 420, 122, 50, kCancelFill);
  outline(52, 420, 122, 50, Teal);
  draw_text_centered_cream(texts::cancel(), 52, 420, 122, 50);
  fill(186, 420, 122, 50, kLeaveFill);
  outline(186, 420, 122, 50, kLeaveEdge);
  draw_text_centered_cream(texts::exit_level(), 186, 420, 122, 50);
}

}  // namespace

void draw_settings_overlay() {
  // The match screen calls this every frame, so this test decides whether the panel shows. While
  // it fails, the confirmation flag has no effect either.
  if (game__settings_open == 0) return;
  fill(0, 0, 360, 720, kDim);
  // Each of these three boxes is inset 4 units from the one before, which leaves two thin frames
  // around the parchment. Drawn in another order, the larger boxes would hide the smaller.
  fill(22, 116, 316, 500, kParchmentEdge);
  fill(26, 120, 308, 492, kParchmentRim);
  fill(30, 124, 300, 484, kParchment);
  fill(30, 124, 300, 64, kHeader);
  draw_text_centered(texts::settings_title(), 30, 140, 300, 34, InkBrown.r, InkBrown.g, InkBrown.b);
  fill(48, 188, 264, 2, kRule);

  draw_text(texts::music(), 54, 211, 1, InkBrown.r, InkBrown.g, InkBrown.b);
  draw_sprite(sprites::secondary_button(), 196, 198, 112, 50);
  draw_text_centered_cream(game__music_enabled == 0 ? texts::music_stopped() : texts::music_on(), 196, 198,
                           112, 50);

  // The rows are 70 units apart, and each slider's centre line lies 38 below the top of its label;
  // a new row should keep both distances.
  const VolumeRow rows[] = {
      {texts::music_volume, 256, 258, 294, &game__music_volume},
      {texts::sound_effects, 326, 328, 364, &game__sfx_volume},
      {texts::voice_over, 396, 398, 434, &game__voice_volume},
  };
  for (const VolumeRow& row : rows) draw_volume_row(row);

  draw_panel(52, 476, 122, 44);
  draw_text_centered_cream(texts::settings_guide(), 52, 476, 122, 44);
  fill(186, 476, 122, 44, Crimson);
  outline(186, 476, 122, 44, Gold);
  draw_text_centered_cream(texts::exit_level(), 186, 476, 122, 44);
  draw_sprite(sprites::primary_button(), 52, 536, 256, 50);
  draw_text_centered_cream(texts::resume(), 52, 536, 256, 50);

  // Drawn last so that its dim and its buttons cover the panel's own controls.
  if (game__exit_level_confirm_open != 0) draw_exit_confirmation();
}

void draw_volume_slider(int32_t value, float y) {
  int32_t v = value;
  if (v < 0) v = 0;
  if (v > 100) v = 100;
  // Converted to float before dividing, as an integer division would give 0 for every value below
  // 100. A value of 25 gives 0.25: a quarter of the track is filled and the knob is centred there.
  const float f = static_cast<float>(v) / 100.0f;
  fill(kTrackLeft, y - 4, kTrackWidth, 8, kTrack);
  if (v > 0) fill(kTrackLeft, y - 4, kTrackWidth * f, 8, kTrackFill);
  // This is the knob's centre, so at 0 and at 100 half of its 18 units reach past the end of the
  // track. The face is 3 units smaller on each side, which leaves a brown rim.
  const float knob = kTrackLeft + kTrackWidth * f;
  fill(knob - 9, y - 11, 18, 22, InkBrown, 1.0f);
  fill(knob - 6, y - 8, 12, 16, kKnobFace);
}

}  // namespace game
