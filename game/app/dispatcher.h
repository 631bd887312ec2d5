// Every tap of the player: finds the screen or overlay that owns it and
// performs the one action whose hit rectangle holds it.
#pragma once

namespace game {

void handle_pointer_press(float px, float py);

// One owner each; x and y are canvas units.
void press_narration_overlay(float x, float y);
void press_field_guide(float x, float y);
void press_settings_overlay(float x, float y);
void press_title_screen(float x, float y);
void press_mode_select(float x, float y);
void press_mission_select(float x, float y);
void press_mission_setup(float x, float y);
void press_custom_assault(float x, float y);
void press_level_code_panel(float x, float y);
void press_tier_select(float x, float y);
void press_briefing(float x, float y);
void press_gambit_cards(float x, float y);
void press_match(float x, float y);

}  // namespace game
