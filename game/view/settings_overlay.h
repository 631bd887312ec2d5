// The in-match settings panel: music switch, volume sliders, the field guide,
// leaving the level (with its confirmation) and RESUME.
#pragma once

#include <cstdint>

namespace game {

// Draws the panel while game__settings_open is set.
void draw_settings_overlay();
// One volume slider (value clamped to 0..100) centred on canvas line y.
void draw_volume_slider(int32_t value, float y);

}  // namespace game
