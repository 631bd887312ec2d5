// The title, mode-select and custom-assault screens of the front end.
#pragma once

namespace game {

void draw_title_screen();
void draw_mode_select_screen();
void draw_custom_assault_screen();

}  // namespace game
