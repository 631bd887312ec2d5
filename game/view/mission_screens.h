// The campaign's mission select and mission setup screens.
#pragma once

#include <cstdint>

namespace game {

void draw_mission_select_screen();
void draw_mission_setup_screen();
void draw_mission_modifier_line(int32_t module, float y);

}  // namespace game
