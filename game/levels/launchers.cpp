#include "game/levels/launchers.h"

#include "game/app/screen_state.h"
#include "game/audio_presentation.h"
#include "game/campaign.h"
#include "game/exports.h"
#include "game/levels.generated.h"
#include "game/levels/codec.h"
#include "game/levels/exchange.h"
#include "game/levels/level.h"
#include "game/mission_builder.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/systems/navigation.h"
#include "game/systems/progression.h"
#include "game/systems/waves.h"

extern "C" {
int32_t game__standalone_assault;
int32_t game__custom_level;
int32_t game__campaign_run;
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

// What the match reset clears but a launcher must carry across it. The dirty
// flag goes with the unlocked tier: a tier save that has not landed yet must
// still be retried after the run starts, or the unlock is lost on restart.
struct KeptTierProgress {
  int32_t unlocked_tier;
  int32_t progression_dirty;
  int32_t briefing_seen;
};

KeptTierProgress keep_tier_progress() {
  return {game__unlocked_tier, game__progression_dirty, game__briefing_seen};
}

void restore_tier_progress(const KeptTierProgress& kept) {
  game__unlocked_tier = kept.unlocked_tier;
  game__progression_dirty = kept.progression_dirty;
  game__briefing_seen = kept.briefing_seen;
}

}  // namespace

int32_t start_selected_tier() {
  if (game__tier_select_open == 0) return 0;
  if (game__selected_tier < 1 || game__selected_tier > game__unlocked_tier) return 0;
  // The reset forgets progress; carry it across.
  const int32_t selected_tier = game__selected_tier;
  const KeptTierProgress kept = keep_tier_progress();
  if (build_tier_level(selected_tier) == 0) return 0;
  reset_match_state();
  commit_pending_level();
  game__standalone_assault = 1;
  game__custom_level = 0;
  game__tier_select_open = 0;
  game__selected_tier = selected_tier;
  restore_tier_progress(kept);
  return start_fresh_run();
}

int32_t start_custom_level(OstrelId code_buffer) {
  if (decode_level_code(code_buffer) == 0) return 0;
  const KeptTierProgress kept = keep_tier_progress();
  reset_match_state();
  commit_pending_level();
  game__standalone_assault = 1;
  game__custom_level = 1;
  game__tier_select_open = 0;
  restore_tier_progress(kept);
  return start_fresh_run();
}

int32_t start_campaign_mission() {
  if (game__frontend_screen != SCREEN_MISSION_SETUP) return 0;
  if (game__campaign_selected_level < 1 || game__campaign_selected_level > game__campaign_unlocked_level) {
    return 0;
  }
  const int32_t mission = game__campaign_selected_level;
  const int32_t difficulty = game__campaign_selected_difficulty;
  const int32_t unlocked_level = game__campaign_unlocked_level;
  const KeptTierProgress kept = keep_tier_progress();
  if (build_campaign_level(mission, difficulty) == 0) return 0;
  reset_match_state();
  commit_pending_level();
  commit_pending_run_definition();
  apply_run_definition_to_match();
  game__campaign_unlocked_level = unlocked_level;
  restore_tier_progress(kept);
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

void export_launcher_globals() {
  export_i32("game.standalone_assault", &game__standalone_assault);
  export_i32("game.custom_level", &game__custom_level);
  export_i32("game.campaign_run", &game__campaign_run);
}

}  // namespace game
