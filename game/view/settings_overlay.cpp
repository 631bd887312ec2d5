#include "game/view/settings_overlay.h"

namespace game {

void draw_settings_overlay() {}
void draw_volume_slider(int32_t, float) {}

}  // namespace game
