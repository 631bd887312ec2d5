#include "game/app/dispatcher.h"

#include "game/app/board_geometry.h"
#include "game/app/input_layout.h"
#include "game/app/screen_state.h"

namespace game {

void press_narration_overlay(float, float) {}
void press_field_guide(float, float) {}
void press_settings_overlay(float, float) {}
void press_title_screen(float, float) {}
void press_mode_select(float, float) {}
void press_mission_select(float, float) {}
void press_mission_setup(float, float) {}
void press_custom_assault(float, float) {}
void press_level_code_panel(float, float) {}
void press_tier_select(float, float) {}
void press_briefing(float, float) {}
void press_gambit_cards(float, float) {}
void press_match(float, float) {}

void handle_pointer_press(float, float) {}

}  // namespace game
