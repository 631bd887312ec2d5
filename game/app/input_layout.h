// Fits the 360 by 720 canvas into the window, maps window pixels back to
// canvas units, and turns a pointer on a settings slider into a volume.
#pragma once

#include <cstdint>

#include "game/app/layout_state.h"
#include "ostrel/abi.h"

namespace game {

constexpr float kCanvasWidth = 360.0f;
constexpr float kCanvasHeight = 720.0f;

// In the order of the slider bands of control_boxes.h.
enum VolumeChannel : int32_t {
  VOLUME_MUSIC = 0,
  VOLUME_SFX = 1,
  VOLUME_VOICE = 2,
};

void update_layout();
// Called on every frame in which pointer 0 is held; acts only while the
// settings are open.
void drag_settings_slider(float px, float py);
void set_volume_from_slider(int32_t channel, float x);

// Window pixel to canvas unit, unclamped: a pixel in a letterbox bar lands
// outside 0..360 or 0..720 and meets no hit region.
float canvas_x_from_window(float px);
float canvas_y_from_window(float py);

}  // namespace game
