/*
 * Holds the storage for the globals that say which screen, overlay, page and board selection is
 * current, and registers them by name through export_i32. The screen-flow actions write these
 * variables directly, so no setter stands between a change and its readers.
 */
#include "game/app/screen_state.h"

#include "game/exports.h"

extern "C" {
// None of these has an initialiser, so all are 0 at load: SCREEN_NONE with every overlay closed.
// The -1 that leave_level stores in the selection fields is there only after such a write.
int32_t game__frontend_screen;
int32_t game__tier_select_open;
int32_t game__level_code_panel_open;
int32_t game__briefing_open;
int32_t game__briefing_page;
int32_t game__briefing_origin;
int32_t game__briefing_seen;
int32_t game__glossary_open;
int32_t game__glossary_page;
int32_t game__settings_open;
int32_t game__exit_level_confirm_open;
int32_t game__campaign_narration_open;
int32_t game__paused;
int32_t game__selected_piece;
int32_t game__pending_file;
int32_t game__pending_rank;
int32_t game__exit_requested;
int32_t game__speed_multiplier;
}

namespace game {

// Passes the address of each variable, not its current value. Nothing ties this list to the
// definitions above, so a new global needs its own line here.
void export_screen_state_globals() {
  export_i32("game.frontend_screen", &game__frontend_screen);
  export_i32("game.tier_select_open", &game__tier_select_open);
  export_i32("game.level_code_panel_open", &game__level_code_panel_open);
  export_i32("game.briefing_open", &game__briefing_open);
  export_i32("game.briefing_page", &game__briefing_page);
  export_i32("game.briefing_origin", &game__briefing_origin);
  export_i32("game.briefing_seen", &game__briefing_seen);
  export_i32("game.glossary_open", &game__glossary_open);
  export_i32("game.glossary_page", &game__glossary_page);
  export_i32("game.settings_open", &game__settings_open);
  export_i32("game.exit_level_confirm_open", &game__exit_level_confirm_open);
  export_i32("game.campaign_narration_open", &game__campaign_narration_open);
  export_i32("game.paused", &game__paused);
  export_i32("game.selected_piece", &game__selected_piece);
  export_i32("game.pending_file", &game__pending_file);
  export_i32("game.pending_rank", &game__pending_rank);
  export_i32("game.exit_requested", &game__exit_requested);
  export_i32("game.speed_multiplier", &game__speed_multiplier);
}

}  // namespace game
