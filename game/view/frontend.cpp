#include "game/view/frontend.h"

namespace game {

void draw_title_screen() {}
void draw_mode_select_screen() {}
void draw_custom_assault_screen() {}

}  // namespace game
