/*
 * Stands in for a run launcher by writing the wave clock globals directly, once a level has been
 * committed.
 */
#include "support/fresh_run.h"

#include "game/levels.generated.h"
#include "game/levels/launchers.h"
#include "game/levels/level.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/systems/navigation.h"
#include "game/systems/waves.h"

namespace support {

void start_fresh_run() {
  game__standalone_assault = 1;
  game__custom_level = 0;
  game__wave = 1;
  game__wave_spawned = 0;
  // Counted from the level in force, so start_tier_run commits first.
  game__wave_total = game::count_wave_spawns(1);
  game__level_tick = 0;
  game__next_level_spawn = 0;
  game__wave_ticks_remaining = 3600;
  game__intermission = 180;
}

bool start_tier_run(int32_t tier) {
  // A failed build returns before the reset, leaving the current match running.
  if (game::build_tier_level(tier) == 0) return false;
  game::reset_match_state();
  game::commit_pending_level();
  start_fresh_run();
  game::recompute_flow_fields();
  return true;
}

}  // namespace support
