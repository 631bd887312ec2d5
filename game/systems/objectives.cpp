#include "game/systems/objectives.h"

#include "game/levels/level.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/systems/navigation.h"
#include "game/systems/progression.h"

namespace game {

namespace {

// Only the king is ever tested against a region; a hold objective also asks
// that the king's kind matches the objective's piece kind.
int32_t king_stands_in_region(int32_t region, bool test_kind, int32_t required_kind) {
  const int32_t king = find_king_slot();
  if (king < 0) return 0;
  if (test_kind && game__pieces__kind[king] != required_kind) return 0;
  if (region < 0 || region >= active_run_definition.region_count || region >= kRunRegions) return 0;
  const int32_t file = game__pieces__file[king];
  const int32_t rank = game__pieces__rank[king];
  if (file < 0 || file > 7 || rank < 0 || rank > 7) return 0;
  return active_run_definition.region_cells[region * 64 + rank * 8 + file] != 0 ? 1 : 0;
}

int32_t evaluate_objective(int32_t i) {
  const RunObjectiveTable& objectives = active_run_definition.objectives;
  int32_t& progress = game__run_objective_progress[i];
  switch (objectives.kind[i]) {
    case OBJECTIVE_CLEAR_ALL:
      return game__level_tick >= active_run_definition.duration_ticks &&
                     game__next_level_spawn >= active_level.spawn_count && count_active_creeps() == 0
                 ? 1
                 : 0;
    case OBJECTIVE_DEFEAT_ROLE:  // counted by the command kills
      return progress >= objectives.target[i] ? 1 : 0;
    case OBJECTIVE_HOLD_REGION:
      if (king_stands_in_region(objectives.region[i], true, objectives.piece_kind[i]) != 0) {
        progress += 1;
      } else if (objectives.reset_on_exit[i] != 0) {
        progress = 0;
      }
      return progress >= objectives.target[i] ? 1 : 0;
    case OBJECTIVE_SURVIVE:
      progress = game__level_tick;
      return game__level_tick >= objectives.target[i] ? 1 : 0;
    case OBJECTIVE_RELAY:
      // One region at a time, in order: standing in a later region early counts nothing.
      if (find_king_slot() >= 0 && progress < objectives.target[i] &&
          king_stands_in_region(objectives.region[i] + progress, false, 0) != 0) {
        progress += 1;
      }
      return progress >= objectives.target[i] ? 1 : 0;
    default:
      return 0;  // an unknown kind is never met
  }
}

}  // namespace

int32_t evaluate_run_objectives() {
  if (active_run_definition.enabled == 0 || game__match_state != MATCH_PLAYING) return 0;

  const int32_t count = active_run_definition.objective_count < kRunObjectives
                            ? active_run_definition.objective_count
                            : kRunObjectives;
  int32_t all = 1;
  // No early exit: every counter moves in every tick.
  for (int32_t i = 0; i < count; ++i) {
    if (evaluate_objective(i) == 0) all = 0;
  }

  game__campaign_objective_progress = game__run_objective_progress[0];
  game__campaign_hold_ticks = game__run_objective_progress[0];

  const int32_t phase = current_phase_index();
  if (phase != game__campaign_phase) {
    game__campaign_phase = phase;
    game__command_regen_ticks = active_run_definition.phases.command_regen_ticks[phase];
    game__fields_dirty = 1;  // the next creep update rebuilds for the new wards and power edge
  }
  return all;
}

void update_objectives() {
  if (evaluate_run_objectives() == 0) return;
  record_victory();
  // The waves run earlier in the same step and may have just offered a
  // gambit at a wave boundary; a won match takes no gambit, and the offer
  // would hide the result.
  game__gambit_pending = 0;
}

}  // namespace game
