/*
 * Fills the pending run definition piece by piece, judges it as a whole and copies it over the
 * active one. A producer starts from the pending reset, then sets pieces, regions, phases and
 * objectives; the reset alone does not validate, since it leaves no king on the board. Region
 * references resolve against the pending copy, so regions must be added before their cells and
 * before validation. The commit checks nothing itself, so validation has to pass first.
 */
#include "game/run_definition.h"

#include "game/standard_army.h"
#include "game/state_expand.h"

extern "C" {
// Both instances start zeroed, so until a reset runs the pending copy has enabled 0 and fails
// validation.
CORVELLAMONT_RUN_DEFINITION_STATE(CORVELLAMONT_DEFINE)
}

namespace game {

namespace {

void write_scalar_defaults(RunDefinition& run, int32_t enabled) {
  run.enabled = enabled;
  run.duration_ticks = 32400;
  run.wave_count = 9;
  run.command_regen_ticks = 600;
  run.command_budget = -1;
  run.region_count = 0;
  // Validation refuses zero phases or objectives, so one of each is counted here and both resets
  // fill slot 0 to match.
  run.phase_count = 1;
  run.objective_count = 1;
  run.gambit_wave_a = 3;
  run.gambit_wave_b = 6;
  run.gambit_wave_c = 8;
  run.visibility = 0;
  run.visibility_radius = 2;
  run.visibility_period_ticks = 300;
  run.visibility_pulse_ticks = 75;
  run.advisor_voice_enabled = 1;
}

// Every slot gets start tick 0, so raising phase_count to 2 without setting start_tick[1] fails
// validation: starts must strictly increase.
void write_phase_default(RunDefinition& run, int32_t i) {
  run.phases.start_tick[i] = 0;
  run.phases.ward_region[i] = -1;
  run.phases.power_region[i] = -1;
  run.phases.command_regen_ticks[i] = 600;
}

// Target 0 passes for OBJECTIVE_CLEAR_ALL only; switching to another listed kind needs a positive
// target too.
void write_objective_default(RunDefinition& run, int32_t i) {
  run.objectives.kind[i] = OBJECTIVE_CLEAR_ALL;
  run.objectives.role[i] = 0;
  run.objectives.piece_kind[i] = PIECE_KING;
  run.objectives.region[i] = -1;
  run.objectives.target[i] = 0;
  run.objectives.reset_on_exit[i] = 0;
}

// The scalar rules of validation, in their order; the first that holds fails.
bool scalars_invalid(const RunDefinition& run, int32_t spawn_count) {
  // The limits 128, 8, 16 and 4 are the array sizes of the definition. The later checks loop up to
  // these counts, so this test must come first to keep them in bounds.
  return run.enabled == 0 || spawn_count <= 0 || spawn_count > 128 || run.duration_ticks < 3600 ||
         run.wave_count <= 0 || run.wave_count > 32 || run.command_regen_ticks <= 0 ||
         run.command_budget < -1 || run.region_count < 0 || run.region_count > 8 || run.phase_count <= 0 ||
         run.phase_count > 16 || run.objective_count <= 0 || run.objective_count > 4;
}

bool starting_pieces_valid(const RunDefinition& run) {
  const StartingPieceTable& pieces = run.starting_pieces;
  int32_t kings = 0;
  for (int32_t s = 0; s < 16; ++s) {
    if (pieces.present[s] == 0) continue;
    if (pieces.file[s] < 0 || pieces.file[s] >= 8) return false;
    if (pieces.rank[s] < 0 || pieces.rank[s] >= 8) return false;
    if (pieces.hp_percent[s] <= 0 || pieces.hp_percent[s] > 100) return false;
    if (pieces.kind[s] == PIECE_KING) ++kings;
    for (int32_t earlier = 0; earlier < s; ++earlier) {
      // A cleared slot keeps its old file and rank, so the earlier slot's present flag must be
      // tested or a removed piece would still claim its cell.
      if (pieces.present[earlier] != 0 && pieces.file[earlier] == pieces.file[s] &&
          pieces.rank[earlier] == pieces.rank[s]) {
        return false;
      }
    }
  }
  return kings == 1;
}

bool phases_valid(const RunDefinition& run) {
  // Starting at -1 admits a first phase at tick 0 and refuses a negative one. Starts of 0, 600,
  // 600 fail at the third, as 600 <= 600.
  int32_t previous_start = -1;
  for (int32_t i = 0; i < run.phase_count; ++i) {
    const int32_t start = run.phases.start_tick[i];
    if (start <= previous_start || start >= run.duration_ticks) return false;
    if (check_region_ref(run.phases.ward_region[i]) == 0) return false;
    if (check_region_ref(run.phases.power_region[i]) == 0) return false;
    if (run.phases.command_regen_ticks[i] <= 0) return false;
    previous_start = start;
  }
  return true;
}

bool objectives_valid(const RunDefinition& run, int32_t spawn_count) {
  const RunObjectiveTable& objectives = run.objectives;
  for (int32_t i = 0; i < run.objective_count; ++i) {
    const int32_t target = objectives.target[i];
    const int32_t region = objectives.region[i];
    if (target < 0 || check_region_ref(region) == 0) return false;
    switch (objectives.kind[i]) {
      case OBJECTIVE_DEFEAT_ROLE: {
        int32_t count = 0;
        for (int32_t j = 0; j < spawn_count; ++j) {
          if (run.spawn_roles[j] == objectives.role[i]) ++count;
        }
        if (target <= 0 || count < target) return false;
        break;
      }
      case OBJECTIVE_HOLD_REGION:
        // The shared check above accepts -1 as no region, so kinds that need a real one refuse it
        // here.
        if (region < 0 || target <= 0) return false;
        break;
      // The run of target regions beginning at region must fit in the list: with region_count 5
      // and region 2, target 3 passes (3 <= 5 - 2) and target 4 fails.
      case OBJECTIVE_RELAY:
        // region + target > region_count, written so that a huge target cannot wrap.
        if (region < 0 || target <= 0 || target > run.region_count - region) return false;
        break;
      case OBJECTIVE_SURVIVE:
        if (target <= 0 || target > run.duration_ticks) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

// The other visibility fields are checked only when visibility is exactly 1; a pulse may last the
// whole period.
bool fog_valid(const RunDefinition& run) {
  if (run.visibility != 1) return true;
  return run.visibility_radius >= 0 && run.visibility_period_ticks > 0 && run.visibility_pulse_ticks >= 0 &&
         run.visibility_pulse_ticks <= run.visibility_period_ticks;
}

}  // namespace

void reset_pending_run_definition() {
  RunDefinition& run = pending_run_definition;
  write_scalar_defaults(run, 1);
  for (int32_t s = 0; s < 16; ++s) {
    run.starting_pieces.present[s] = 0;
    run.starting_pieces.kind[s] = 0;
    run.starting_pieces.file[s] = 0;
    run.starting_pieces.rank[s] = 0;
    run.starting_pieces.hp_percent[s] = 100;
    run.starting_pieces.cooldown_ticks[s] = 0;
  }
  for (int32_t& role : run.spawn_roles) role = 0;
  for (int32_t& used : run.regions.used) used = 0;
  for (int32_t& cell : run.region_cells) cell = 0;
  for (int32_t i = 0; i < kRunPhases; ++i) write_phase_default(run, i);
  for (int32_t i = 0; i < kRunObjectives; ++i) write_objective_default(run, i);
}

// Only slot 0 of the phases and objectives is rewritten, matching the counts of one; pieces and
// region cells keep their former values while enabled and region_count drop to 0.
void reset_active_run_definition() {
  RunDefinition& run = active_run_definition;
  write_scalar_defaults(run, 0);
  write_phase_default(run, 0);
  write_objective_default(run, 0);
  for (int32_t& role : run.spawn_roles) role = 0;
}

void clear_starting_piece(int32_t slot) {
  if (slot < 0 || slot >= 16) return;
  pending_run_definition.starting_pieces.present[slot] = 0;
}

// Health and cooldown go back to 100 and 0 on each call, so set custom values afterwards. File and
// rank are stored unchecked; validation judges them.
void set_starting_piece(int32_t slot, int32_t kind, int32_t file, int32_t rank) {
  if (slot < 0 || slot >= 16) return;
  StartingPieceTable& pieces = pending_run_definition.starting_pieces;
  pieces.present[slot] = 1;
  pieces.kind[slot] = kind;
  pieces.file[slot] = file;
  pieces.rank[slot] = rank;
  pieces.hp_percent[slot] = 100;
  pieces.cooldown_ticks[slot] = 0;
}

void set_standard_formation() {
  // With fewer rows, slots past the end would keep earlier pieces; with more, set_starting_piece
  // would drop the extras.
  static_assert(kStandardArmySize == 16, "the standard formation fills every starting piece");
  for (int32_t slot = 0; slot < kStandardArmySize; ++slot) {
    const ArmySlot& a = kStandardArmy[slot];
    set_starting_piece(slot, a.kind, a.file, a.rank);
  }
}

// Regions are handed out in index order without gaps; -1 means all eight are taken. The new
// region's cells are empty only because the pending reset cleared them.
int32_t add_pending_region() {
  RunDefinition& run = pending_run_definition;
  if (run.region_count >= kRunRegions) return -1;
  const int32_t region = run.region_count;
  run.regions.used[region] = 1;
  run.region_count += 1;
  return region;
}

int32_t add_region_cell(int32_t region, int32_t file, int32_t rank) {
  RunDefinition& run = pending_run_definition;
  if (region < 0 || region >= run.region_count || file < 0 || file > 7 || rank < 0 || rank > 7) return 0;
  // Region 2, file 3, rank 5 gives 2 * 64 + 5 * 8 + 3 = 171. Adding a cell twice changes nothing.
  run.region_cells[region * 64 + rank * 8 + file] = 1;
  return 1;
}

// Looks at the pending copy whatever definition the caller is checking; -1 counts as a valid "no
// region".
int32_t check_region_ref(int32_t region) {
  const RunDefinition& run = pending_run_definition;
  if (region == -1) return 1;
  return region >= 0 && region < run.region_count && run.regions.used[region] != 0 ? 1 : 0;
}

int32_t validate_pending_run_definition(int32_t spawn_count) {
  const RunDefinition& run = pending_run_definition;
  if (scalars_invalid(run, spawn_count)) return 0;
  if (!starting_pieces_valid(run)) return 0;
  if (!phases_valid(run)) return 0;
  if (!objectives_valid(run, spawn_count)) return 0;
  if (!fog_valid(run)) return 0;
  return 1;
}

// The tables are arrays held by value, so the copy is complete and later pending edits do not
// reach the active run.
void commit_pending_run_definition() { active_run_definition = pending_run_definition; }

}  // namespace game
