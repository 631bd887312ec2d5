/*
 * Moves between screens by writing shared globals: one frontend screen number plus open flags for
 * the layers that cover or replace it. The show functions set the number and close the layers they
 * replace, while the select functions check the current screen and the allowed range before
 * storing a choice. Leaving a match starts from the open settings: a request either raises the
 * confirmation or leaves at once, and the menu returned to depends on how the run was started.
 */
#include "game/app/screen_flow.h"

#include "game/audio_presentation_state.h"
#include "game/balance.h"
#include "game/campaign.h"
#include "game/levels/exchange.h"
#include "game/levels/launchers.h"
#include "game/model.h"
#include "game/systems/progression.h"

namespace game {

namespace {

// Seven missions in each of three chapters make the 21 that clamp_mission allows.
constexpr int32_t kMissionsPerChapter = 7;
constexpr int32_t kChapters = 3;

// Every menu screen closes the tier selection, the level-code panel and the
// tutorial briefing it replaces.
void close_menu_layers() {
  game__tier_select_open = 0;
  game__level_code_panel_open = 0;
  game__briefing_open = 0;
}

}  // namespace

void show_title_screen() {
  game__frontend_screen = SCREEN_TITLE;
  close_menu_layers();
  game__gambit_pending = 0;
}

void show_mode_select() {
  game__frontend_screen = SCREEN_MODE_SELECT;
  close_menu_layers();
}

void open_campaign_mode() { show_mission_select(); }

void show_mission_select() {
  game__frontend_screen = SCREEN_MISSION_SELECT;
  close_menu_layers();
  game__gambit_pending = 0;
  // The list opens on the chapter of the selected, else the highest open, mission.
  if (game__campaign_selected_level <= 0 || game__campaign_selected_level > game__campaign_unlocked_level) {
    game__campaign_selected_level = game__campaign_unlocked_level;
  }
  // Missions count from 1 and chapters from 0: mission 7 gives 6 / 7 = 0, mission 8 gives 7 / 7 =
  // 1.
  game__campaign_chapter = (game__campaign_selected_level - 1) / kMissionsPerChapter;
}

int32_t select_campaign_chapter(int32_t chapter) {
  if (game__frontend_screen != SCREEN_MISSION_SELECT) return 0;
  if (chapter < 0 || chapter >= kChapters) return 0;
  game__campaign_chapter = chapter;
  return 1;
}

int32_t select_campaign_mission(int32_t mission) {
  // Clamping comes before the unlock test, so 0 picks mission 1, and 30 is treated as 21 and
  // refused unless that is unlocked.
  const int32_t n = clamp_mission(mission);
  if (game__frontend_screen != SCREEN_MISSION_SELECT) return 0;
  if (n > game__campaign_unlocked_level) return 0;
  game__campaign_selected_level = n;
  game__frontend_screen = SCREEN_MISSION_SETUP;
  return 1;
}

int32_t select_campaign_difficulty(int32_t difficulty) {
  if (game__frontend_screen != SCREEN_MISSION_SETUP) return 0;
  if (difficulty < 0 || difficulty >= kDifficulties) return 0;
  game__campaign_selected_difficulty = difficulty;
  return 1;
}

void show_tier_select() {
  // The tier list is a flag and not a frontend screen, so the number goes to SCREEN_NONE.
  game__frontend_screen = SCREEN_NONE;
  game__tier_select_open = 1;
  game__level_code_panel_open = 0;
  game__briefing_open = 0;
  game__gambit_pending = 0;
  if (game__selected_tier <= 0 || game__selected_tier > game__unlocked_tier) {
    game__selected_tier = game__unlocked_tier;
  }
}

int32_t select_tier(int32_t tier) {
  const int32_t t = clamp_tier(tier);
  if (game__tier_select_open == 0) return 0;
  if (t > game__unlocked_tier) return 0;
  game__selected_tier = t;
  return 1;
}

void open_tutorial_briefing() {
  game__frontend_screen = SCREEN_NONE;
  game__tier_select_open = 0;
  game__level_code_panel_open = 0;
  // Origin 1 sends close_briefing back to the title; with another value it leaves the screen as it
  // stands.
  game__briefing_origin = 1;
  game__briefing_page = 0;
  game__briefing_open = 1;
}

void close_briefing() {
  game__briefing_open = 0;
  game__briefing_seen = 1;
  if (game__briefing_origin == 1) show_title_screen();
}

void dismiss_campaign_narration() {
  // Without this test, a call with no narration open would lift a pause held for another reason.
  if (game__campaign_narration_open == 0) return;
  game__campaign_narration_open = 0;
  game__paused = 0;
}

void request_leave_level() {
  if (game__settings_open == 0) return;
  // Only a match the player has put something into asks before it is dropped.
  if (game__commands_committed > 0 || game__gambits_taken > 0) {
    game__exit_level_confirm_open = 1;
    return;
  }
  leave_level();
}

void cancel_leave_level() { game__exit_level_confirm_open = 0; }

void leave_level() {
  // The open settings act as the guard: a second call finds them closed and changes nothing.
  if (game__settings_open == 0) return;
  game__settings_open = 0;
  game__exit_level_confirm_open = 0;
  game__glossary_open = 0;
  game__paused = 0;
  game__campaign_narration_open = 0;
  // With this at 0, the next update_narration stops a briefing that is still loaded.
  game__campaign_narration_active = 0;
  game__selected_piece = -1;
  game__pending_file = -1;
  game__pending_rank = -1;
  // Back to the menu the run was started from; the match stays as it is until
  // the next launch resets it.
  if (game__campaign_run != 0) {
    game__frontend_screen = SCREEN_MISSION_SETUP;
  } else if (game__custom_level != 0) {
    show_custom_assault_screen();
  } else if (game__standalone_assault != 0) {
    show_tier_select();
  } else {
    show_title_screen();
  }
}

}  // namespace game
