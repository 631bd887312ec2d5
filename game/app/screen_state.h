// Which screen is shown and which overlay owns the taps, with the screen-flow
// actions that move between them.
#pragma once

#include <cstdint>
#include "ostrel/abi.h"

namespace game {
enum FrontendScreen : int32_t {
  SCREEN_NONE = 0,
  SCREEN_TITLE = 1,
  SCREEN_MODE_SELECT = 2,
  SCREEN_MISSION_SELECT = 3,
  SCREEN_MISSION_SETUP = 4,
  SCREEN_CUSTOM_ASSAULT = 5,
};
}  // namespace game

extern "C" {
OSTREL_EXPORTS_BEGIN
extern int32_t game__frontend_screen;
extern int32_t game__tier_select_open;
extern int32_t game__level_code_panel_open;
extern int32_t game__briefing_open;
extern int32_t game__briefing_page;
extern int32_t game__briefing_origin;
extern int32_t game__briefing_seen;
extern int32_t game__glossary_open;
extern int32_t game__glossary_page;
extern int32_t game__settings_open;
extern int32_t game__exit_level_confirm_open;
extern int32_t game__campaign_narration_open;
extern int32_t game__paused;
extern int32_t game__selected_piece;
extern int32_t game__pending_file;
extern int32_t game__pending_rank;
extern int32_t game__exit_requested;
extern int32_t game__speed_multiplier;
OSTREL_EXPORTS_END
}

namespace game {

// The screen-flow actions live in screen_flow.h; this one is called at start-up.
void show_title_screen();

void export_screen_state_globals();

}  // namespace game
