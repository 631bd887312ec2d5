/*
 * Paints the settings panel while its flag is set, and the leave question over it while a second
 * flag is set as well. Music state and volumes are read from shared globals on each call, and
 * nothing here changes them. Button places and slider bands come from the shared control tables,
 * so what is drawn follows those tables. Everything is painted back to front, so the question must
 * stay last.
 */
#include "game/view/settings_overlay.h"

#include <cstddef>
#include <iterator>

#include "game/app/control_boxes.h"
#include "game/app/screen_state.h"
#include "game/systems/progression.h"
#include "game/view/assets.h"
#include "game/view/palette.h"
#include "game/view/panels.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

namespace {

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

// This overload uses the colour's own opacity; the one below replaces it with alpha.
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

// A volume's label and percentage, above its slider.
struct VolumeRow {
  // A function rather than a record, so the label is looked up when the row is drawn.
  RecordRef (*label)();
  float label_top;
  float percent_top;
  // Points at the live volume setting, which is read at draw time; the row does not own it.
  const int32_t* value;
};

void draw_volume_row(const VolumeRow& row, const SliderBand& band) {
  draw_text(row.label(), 54, row.label_top, 1, InkBrown.r, InkBrown.g, InkBrown.b);
  // 306 is the right edge, so the percent sign stays in place as the number gains or loses digits.
  draw_percent_right_aligned(*row.value, 306, row.percent_top);
  // The slider's height comes from the band, not from the row, whose own fields place just the
  // text above it.
  draw_volume_slider(*row.value, band.centre_y);
}

// A button filled in one colour and framed in another.
void draw_framed(const CanvasBox& b, Colour face, Colour frame) {
  fill(b.x, b.y, b.w, b.h, face);
  outline(b.x, b.y, b.w, b.h, frame);
}

// Leaving would lose the run's progress: only CANCEL and EXIT LEVEL answer.
void draw_exit_confirmation() {
  // This second veil falls on the finished settings panel, dimming it behind the question.
  fill(0, 0, 360, 720, kConfirmDim);
  fill(28, 224, 304, 282, Gold);
  // Full opacity replaces the colour's 0.98 so that no gold from the box beneath shows through;
  // the 4-unit inset leaves the rest of it as a frame.
  fill(32, 228, 296, 274, NightPanel, 1.0f);
  draw_text_centered(texts::abandon_level(), 44, 266, 272, 36, Cream.r, Cream.g, Cream.b);
  draw_text_centered(texts::run_progress_lost(), 44, 326, 272, 28, kConfirmText.r, kConfirmText.g,
                     kConfirmText.b);
  const CanvasBox& cancel = kLeaveQuestionControls.cancel.drawn;
  draw_framed(cancel, kCancelFill, Teal);
  draw_text_centered_cream(texts::cancel(), cancel.x, cancel.y, cancel.w, cancel.h);
  const CanvasBox& leave = kLeaveQuestionControls.exit_level.drawn;
  draw_framed(leave, kLeaveFill, kLeaveEdge);
  draw_text_centered_cream(texts::exit_level(), leave.x, leave.y, leave.w, leave.h);
}

}  // namespace

void draw_settings_overlay() {
  if (game__settings_open == 0) return;
  fill(0, 0, 360, 720, kDim);
  // Three nested boxes, each 4 units further in than the last, make the dark edge, the rim and the
  // parchment face.
  fill(22, 116, 316, 500, kParchmentEdge);
  fill(26, 120, 308, 492, kParchmentRim);
  fill(30, 124, 300, 484, kParchment);
  // The header band covers the top 64 units of the parchment and ends at 188, where the rule is
  // drawn.
  fill(30, 124, 300, 64, kHeader);
  draw_text_centered(texts::settings_title(), 30, 140, 300, 34, InkBrown.r, InkBrown.g, InkBrown.b);
  fill(48, 188, 264, 2, kRule);

  const SettingsControls& controls = kSettingsControls;
  draw_text(texts::music(), 54, 211, 1, InkBrown.r, InkBrown.g, InkBrown.b);
  const CanvasBox& music = controls.music_switch.drawn;
  draw_sprite(sprites::secondary_button(), music.x, music.y, music.w, music.h);
  // The label gives the present state: any nonzero flag shows as on.
  draw_text_centered_cream(game__music_enabled == 0 ? texts::music_stopped() : texts::music_on(), music.x,
                           music.y, music.w, music.h);

  // In VolumeChannel order, as the slider bands.
  const VolumeRow rows[] = {
      {texts::music_volume, 256, 258, &game__music_volume},
      {texts::sound_effects, 326, 328, &game__sfx_volume},
      {texts::voice_over, 396, 398, &game__voice_volume},
  };
  // This catches a row added without a band, or the reverse, but not a change of order: rows and
  // bands are paired by index, so swapping two rows would put a label over another channel's
  // slider.
  static_assert(std::size(rows) == std::size(kSliderBands));
  for (size_t i = 0; i < std::size(rows); ++i) draw_volume_row(rows[i], kSliderBands[i]);

  draw_panel_button(controls.field_guide.drawn, texts::settings_guide());
  const CanvasBox& leave = controls.exit_level.drawn;
  draw_framed(leave, Crimson, Gold);
  draw_text_centered_cream(texts::exit_level(), leave.x, leave.y, leave.w, leave.h);
  draw_primary_button(controls.resume.drawn, texts::resume());

  // Drawn after every control so that its veil and box cover them.
  if (game__exit_level_confirm_open != 0) draw_exit_confirmation();
}

void draw_volume_slider(int32_t value, float y) {
  // Clamped before the division, so the knob's centre stays on the track even for a stored value
  // outside the range: 130 is drawn as 100 and -5 as 0.
  int32_t v = value;
  if (v < 0) v = 0;
  if (v > 100) v = 100;
  const float f = static_cast<float>(v) / 100.0f;
  // The track spans the x range the slider setter maps back to 0..100, so the
  // knob sits where a tap or a drag at that x would put the value.
  fill(kSliderTrackLeft, y - 4, kSliderTrackWidth, 8, kTrack);
  // For a value of 25 the filled part is a quarter of the track and the knob is centred at its
  // end. At 0 there is no filled part to draw.
  if (v > 0) fill(kSliderTrackLeft, y - 4, kSliderTrackWidth * f, 8, kTrackFill);
  const float knob = kSliderTrackLeft + kSliderTrackWidth * f;
  // The knob is centred on the value, so at 0 and 100 half of it reaches past the end of the
  // track.
  fill(knob - kSliderKnobHalfWidth, y - kSliderKnobHalfHeight, 2 * kSliderKnobHalfWidth,
       2 * kSliderKnobHalfHeight, InkBrown, 1.0f);
  // The light face, 12 by 16, shares the knob's centre and is painted over the dark shape.
  fill(knob - 6, y - 8, 12, 16, kKnobFace);
}

}  // namespace game
