/*
 * Holds the start-up, per-tick and code-swap entry points. Start-up resets the match and loads
 * saved progress before it shows the title and loads the assets. A tick handles quitting, then
 * input, then zero or more simulation steps, and lastly audio and saving. A nonzero result from a
 * tick accompanies a quit or exit request.
 */
#include "game/game.h"

#include "game/app/dispatcher.h"
#include "game/app/input_layout.h"
#include "game/app/screen_flow.h"
#include "game/app/screen_state.h"
#include "game/audio_presentation.h"
#include "game/balance.h"
#include "game/exports.h"
#include "game/levels/exchange.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/state_expand.h"
#include "game/systems/progression.h"
#include "game/systems/simulation.h"
#include "game/view/assets.h"
#include "ostrel/abi.h"

extern "C" {
CORVELLAMONT_HOST_STATE(CORVELLAMONT_DEFINE)
}

namespace game {

int32_t main() {
  set_window(360, 720, LIT("Corvellamont"));
  set_window_mode(1);
  sync_live_balance_data();
  reset_match_state();
  load_audio_settings();
  init_tier_progression(load_unlocked_tier());
  load_campaign_progress();
  load_saved_imported_level();
  show_title_screen();
  // Audio and layout are set up only once the assets have loaded; a failure ends start-up with
  // exit code 86.
  if (load_assets() == 0) {
    report_fatal_asset_error();
    return kFatalAssetExit;
  }
  init_audio_presentation();
  update_layout();
  return 0;
}

int32_t tick() {
  if (is_quit_requested() != 0) {
    shutdown_audio_presentation();
    return 1;
  }
  sync_live_balance_data();
  update_layout();
  if (get_pointer_count() > 0) {
    // Every held frame, so a press begun with the settings closed is a hold
    // of its own too.
    if (is_pointer_down(0) != 0) drag_settings_slider(get_pointer_x(0), get_pointer_y(0));
    if (is_pointer_clicked(0) != 0) handle_pointer_press(get_pointer_x(0), get_pointer_y(0));
  }
  // Read after the input, so an exit requested during this tick's press takes effect before any
  // simulation step.
  if (game__exit_requested != 0) return 1;
  // Copied before the loop, so a change made during a step counts from the next tick. At 0 or
  // below no step runs.
  const int32_t steps = game__speed_multiplier;
  for (int32_t i = 0; i < steps; ++i) step_simulation();
  update_audio_presentation();
  save_progression();
  save_audio_settings();
  return 0;
}

void on_code_swap() {
  update_layout();
  game__fields_dirty = 1;
}

}  // namespace game
