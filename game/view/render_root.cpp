// The frame entry: one screen, chosen afresh from the screen and overlay
// flags every frame, drawn from scratch between begin_frame and end_frame.
#include "game/view/render_root.h"

#include "game/app/screen_state.h"
#include "game/view/briefing.h"
#include "game/view/field_guide.h"
#include "game/view/frontend.h"
#include "game/view/gambit_overlay.h"
#include "game/view/gameplay.h"
#include "game/view/hud.h"
#include "game/view/level_code_panel.h"
#include "game/view/match_frame.h"
#include "game/view/mission_screens.h"
#include "game/view/narration_overlay.h"
#include "game/view/primitives.h"
#include "game/view/settings_overlay.h"
#include "game/view/tier_select.h"
#include "ostrel/abi.h"

namespace game {

namespace {

// Painter's order: creeps over the move preview and under the strike markers
// and the pieces; the destination rings over the pieces; the HUD over the
// board; of the three match overlays the settings are on top.
void draw_match_screen() {
  // The markers and the confirm panel share one table of the pending strike.
  MatchFrameScope frame;
  draw_board_background_and_regions();
  draw_selected_piece_move_preview();
  draw_enemies();
  draw_strike_target_markers();
  draw_pieces();
  draw_power_edge_and_objective_region();
  draw_command_effect();
  draw_legal_destinations();
  draw_match_hud();
  draw_gambit_overlay();
  draw_campaign_narration_overlay();
  draw_settings_overlay();
}

// A front-end screen number outside 1 to 5 falls through to the next test.
bool draw_frontend_screen() {
  switch (game__frontend_screen) {
    case SCREEN_TITLE:
      draw_title_screen();
      return true;
    case SCREEN_MODE_SELECT:
      draw_mode_select_screen();
      return true;
    case SCREEN_MISSION_SELECT:
      draw_mission_select_screen();
      return true;
    case SCREEN_MISSION_SETUP:
      draw_mission_setup_screen();
      return true;
    case SCREEN_CUSTOM_ASSAULT:
      draw_custom_assault_screen();
      return true;
    default:
      return false;
  }
}

// The first screen whose flag is set, and nothing else.
void draw_one_screen() {
  if (game__glossary_open != 0) {
    // The field guide covers everything, a match with the settings open included.
    draw_field_guide();
    return;
  }
  if (draw_frontend_screen()) return;
  if (game__tier_select_open != 0) {
    draw_tier_select_screen();
    draw_level_code_panel();
    return;
  }
  if (game__briefing_open != 0) {
    draw_tutorial_briefing();
    return;
  }
  draw_match_screen();
}

}  // namespace

int32_t render() {
  begin_frame();
  clear_frame(0.02f, 0.025f, 0.05f, 1.0f);
  declare_canvas();
  draw_one_screen();
  end_frame();
  return 0;
}

}  // namespace game
