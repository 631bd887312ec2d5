#include "game/view/hud.h"

namespace game {

void draw_match_hud() {}

void draw_command_effect_summary(int32_t, int32_t, int32_t, float, float, float, float) {}

void draw_command_regen_badge(int32_t, float, float, float, float) {}

}  // namespace game
