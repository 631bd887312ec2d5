#include "game/systems/simulation.h"

#include "game/app/screen_state.h"
#include "game/model.h"
#include "game/systems/commands.h"
#include "game/systems/enemies.h"
#include "game/systems/waves.h"

namespace game {

void step_simulation() {
  // Anything in front of the match stops the whole step, the clock included.
  // The guard is tested on entry only: a sub-step that ends the match does not
  // stop the later sub-steps of the same tick.
  if (game__paused != 0 || game__gambit_pending != 0 || game__briefing_open != 0 ||
      game__glossary_open != 0 || game__tier_select_open != 0 || game__frontend_screen != SCREEN_NONE ||
      game__match_state != MATCH_PLAYING) {
    return;
  }
  game__simulation_ticks += 1;
  tick_command_charges();
  update_creeps();
  update_waves();
  update_objectives();
  track_pressure_stats();
  if (game__fx_ticks > 0) game__fx_ticks -= 1;
}

void track_pressure_stats() {
  if (count_active_creeps() > 0 && game__command_charges >= 3) game__cap_ticks_while_enemies_active += 1;
  const int32_t king = find_king_slot();
  int32_t attackers = 0;
  if (king >= 0) {
    for (int32_t e = 0; e < kEnemySlots; ++e) {
      if (game__enemies__active[e] != 0 && game__enemies__target_piece[e] == king) attackers += 1;
    }
  }
  if (attackers > game__peak_simultaneous_king_attackers) game__peak_simultaneous_king_attackers = attackers;
}

}  // namespace game
