#include "game/view/mission_screens.h"

namespace game {

void draw_mission_select_screen() {}
void draw_mission_setup_screen() {}
void draw_mission_modifier_line(int32_t module, float y) {
  (void)module;
  (void)y;
}

}  // namespace game
