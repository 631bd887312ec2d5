#include "game/app/input_layout.h"

#include "game/app/control_boxes.h"
#include "game/app/control_hits.h"
#include "game/app/screen_state.h"
#include "game/exports.h"
#include "game/state_expand.h"
#include "game/systems/progression.h"
#include "ostrel/abi.h"

extern "C" {
CORVELLAMONT_LAYOUT_STATE(CORVELLAMONT_DEFINE)
}

namespace game {

namespace {

int32_t* volume_of(int32_t channel) {
  switch (channel) {
    case VOLUME_MUSIC:
      return &game__music_volume;
    case VOLUME_SFX:
      return &game__sfx_volume;
    case VOLUME_VOICE:
      return &game__voice_volume;
    default:
      return nullptr;
  }
}

}  // namespace

void update_layout() {
  float width = get_window_width();
  float height = get_window_height();
  // A window not yet sized (or misreported) is laid out as the canvas itself,
  // so the scale stays positive and the backward mapping never divides by 0.
  if (!(width > 0.0f)) width = kCanvasWidth;
  if (!(height > 0.0f)) height = kCanvasHeight;
  float scale = width / kCanvasWidth;
  const float tall = height / kCanvasHeight;
  if (scale > tall) scale = tall;
  game__layout_scale = scale;
  game__layout_x = (width - kCanvasWidth * scale) * 0.5f;
  game__layout_y = (height - kCanvasHeight * scale) * 0.5f;
}

float canvas_x_from_window(float px) { return (px - game__layout_x) / game__layout_scale; }
float canvas_y_from_window(float py) { return (py - game__layout_y) / game__layout_scale; }

void drag_settings_slider(float px, float py) {
  // Each new press starts a hold of its own, whatever was open when it began.
  if (is_pointer_clicked(0) != 0) game__slider_hold_barred = 0;
  if (game__settings_open == 0) return;
  // The leave question and the field guide cover the sliders. A finger that
  // met either stays off the sliders until it is lifted, even once they show
  // again: pressing CANCEL, which lies on the voice band, must not set the
  // voice volume.
  if (game__exit_level_confirm_open != 0 || game__glossary_open != 0) {
    game__slider_hold_barred = 1;
    return;
  }
  if (game__slider_hold_barred != 0) return;
  if (!(game__layout_scale > 0.0f)) return;
  const int32_t channel = slider_band_at(canvas_y_from_window(py));
  // x stays unbounded: a drag that slides off the track pins the volume.
  if (channel >= 0) set_volume_from_slider(channel, canvas_x_from_window(px));
}

void set_volume_from_slider(int32_t channel, float x) {
  int32_t* volume = volume_of(channel);
  if (volume == nullptr) return;
  if (x < kSliderTrackLeft) x = kSliderTrackLeft;
  if (x > kSliderTrackRight) x = kSliderTrackRight;
  // Nearest whole percent, halves up: subtract, multiply, divide, add.
  const int32_t value = static_cast<int32_t>((x - kSliderTrackLeft) * 100.0f / kSliderTrackWidth + 0.5f);
  // A pointer held still must not mark the settings dirty every frame.
  if (value == *volume) return;
  *volume = value;
  game__audio_settings_dirty = 1;
}

}  // namespace game
