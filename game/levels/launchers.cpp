#include "game/levels/launchers.h"

#include "game/app/screen_state.h"
#include "game/audio_presentation_state.h"
#include "game/campaign.h"
#include "game/exports.h"
#include "game/levels.generated.h"
#include "game/levels/codec.h"
#include "game/levels/exchange.h"
#include "game/levels/level.h"
#include "game/levels/match_reset.h"
#include "game/mission_builder.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/state_expand.h"
#include "game/systems/navigation.h"
#include "game/systems/progression.h"
#include "game/systems/waves.h"

extern "C" {
CORVELLAMONT_LAUNCHER_STATE(CORVELLAMONT_DEFINE)
}

namespace game {

namespace {

// The advisor's voice state while its briefing is being prepared, and when the
// mission has no voice at all.
constexpr int32_t kNarrationPreparing = 0;
constexpr int32_t kNarrationOff = 3;
// Ticks the mission must hold the marked centre.
constexpr int32_t kHoldCentreTicks = 600;

// The wave clock and flow fields of a fresh run, common to every launcher;
// answers the route check, which the run starts whatever it says.
int32_t start_fresh_run() {
  game__wave = 1;
  game__wave_spawned = 0;
  game__wave_total = count_wave_spawns(1);
  game__level_tick = 0;
  game__next_level_spawn = 0;
  game__wave_ticks_remaining = 3600;
  // The first spawns wait three seconds, not the reset's eight.
  game__intermission = 180;
  recompute_flow_fields();
  return check_spawn_routes_open();
}

}  // namespace

int32_t start_selected_tier() {
  if (game__tier_select_open == 0) return 0;
  if (game__selected_tier < 1 || game__selected_tier > game__unlocked_tier) return 0;
  const int32_t selected_tier = game__selected_tier;
  if (build_tier_level(selected_tier) == 0) return 0;
  reset_match_for_launch();
  commit_pending_level();
  game__standalone_assault = 1;
  game__custom_level = 0;
  game__tier_select_open = 0;
  game__selected_tier = selected_tier;  // the tier launched stays selected
  return start_fresh_run();
}

int32_t start_custom_level(OstrelId code_buffer) {
  if (decode_level_code(code_buffer) == 0) return 0;
  reset_match_for_launch();
  commit_pending_level();
  game__standalone_assault = 1;
  game__custom_level = 1;
  game__tier_select_open = 0;
  return start_fresh_run();
}

int32_t start_campaign_mission() {
  if (game__frontend_screen != SCREEN_MISSION_SETUP) return 0;
  if (game__campaign_selected_level < 1 || game__campaign_selected_level > game__campaign_unlocked_level) {
    return 0;
  }
  const int32_t mission = game__campaign_selected_level;
  const int32_t difficulty = game__campaign_selected_difficulty;
  if (build_campaign_level(mission, difficulty) == 0) return 0;
  reset_match_for_launch();
  commit_pending_level();
  commit_pending_run_definition();
  apply_run_definition_to_match();
  game__standalone_assault = 1;
  game__custom_level = 0;
  game__tier_select_open = 0;
  game__frontend_screen = SCREEN_NONE;
  begin_campaign_run(mission, difficulty);
  const int32_t routes_open = start_fresh_run();
  // A mission whose routes are cut plays at once, without the briefing.
  if (routes_open != 0) {
    const int32_t voiced = active_run_definition.advisor_voice_enabled;
    game__campaign_narration_open = 1;
    game__campaign_narration_active = voiced;
    game__campaign_narration_audio_state = voiced != 0 ? kNarrationPreparing : kNarrationOff;
    game__paused = 1;
  }
  return routes_open;
}

int32_t play_imported_level() {
  const int32_t menu_shown = game__tier_select_open != 0 || game__frontend_screen == SCREEN_CUSTOM_ASSAULT;
  if (!menu_shown || game__imported_level_ready == 0) return 0;
  if (start_custom_level(LIT("level_code_buffer")) != 0) {
    game__level_code_panel_open = 0;
    return 1;
  }
  game__level_code_status = LEVEL_CODE_INVALID;
  return 0;
}

void begin_campaign_run(int32_t level, int32_t difficulty) {
  ensure_campaign_catalog();
  game__campaign_run = 1;
  game__campaign_selected_level = level;
  game__campaign_selected_difficulty = difficulty;
  // Only a started mission reaches here, so the row lies in the catalogue.
  const int32_t row = level - 1;
  game__campaign_objective = campaign_missions.objective[row];
  game__campaign_objective_progress = 0;
  game__campaign_objective_target = campaign_missions.boss_count[row];
  if (game__campaign_objective == MISSION_HOLD_MARKED_CENTER)
    game__campaign_objective_target = kHoldCentreTicks;
  game__campaign_hold_ticks = 0;
}

void reset_launcher_state_for_match() { CORVELLAMONT_RESET_FOR_MATCH(CORVELLAMONT_LAUNCHER_STATE) }

}  // namespace game
