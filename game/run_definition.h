// The rules of one run beyond its level, staged in two instances of one layout:
// the mission builder fills and validates the pending copy, the campaign
// launcher commits it whole over the active copy, which the match reads.
#pragma once

#include <cstdint>
#include "ostrel/abi.h"

namespace game {

enum RunObjectiveKind : int32_t {
  OBJECTIVE_CLEAR_ALL = 0,
  OBJECTIVE_DEFEAT_ROLE = 1,
  OBJECTIVE_HOLD_REGION = 2,
  OBJECTIVE_SURVIVE = 3,
  OBJECTIVE_RELAY = 4,
};

constexpr int32_t kRunRegions = 8;
constexpr int32_t kRunPhases = 16;
constexpr int32_t kRunObjectives = 4;

struct StartingPieceTable {
  int32_t present[16];
  int32_t kind[16];
  int32_t file[16];
  int32_t rank[16];
  int32_t hp_percent[16];
  int32_t cooldown_ticks[16];
};

struct RunRegionTable {
  int32_t used[8];
};

struct RunPhaseTable {
  int32_t start_tick[16];
  int32_t ward_region[16];
  int32_t power_region[16];
  int32_t command_regen_ticks[16];
};

struct RunObjectiveTable {
  int32_t kind[4];
  int32_t role[4];
  int32_t piece_kind[4];
  int32_t region[4];
  int32_t target[4];
  int32_t reset_on_exit[4];
};

struct RunDefinition {
  int32_t enabled;
  int32_t duration_ticks;
  int32_t wave_count;
  int32_t command_regen_ticks;
  int32_t command_budget;
  int32_t region_count;
  int32_t phase_count;
  int32_t objective_count;
  int32_t gambit_wave_a;
  int32_t gambit_wave_b;
  int32_t gambit_wave_c;
  int32_t visibility;
  int32_t visibility_radius;
  int32_t visibility_period_ticks;
  int32_t visibility_pulse_ticks;
  int32_t advisor_voice_enabled;
  StartingPieceTable starting_pieces;
  int32_t spawn_roles[128];
  RunRegionTable regions;
  int32_t region_cells[512];  // region r, cell (file, rank): r * 64 + rank * 8 + file
  RunPhaseTable phases;
  RunObjectiveTable objectives;
};

}  // namespace game

extern "C" {
OSTREL_EXPORTS_BEGIN
extern game::RunDefinition pending_run_definition;
extern game::RunDefinition active_run_definition;
OSTREL_EXPORTS_END
}

namespace game {

void reset_pending_run_definition();
void reset_active_run_definition();
void clear_starting_piece(int32_t slot);
void set_starting_piece(int32_t slot, int32_t kind, int32_t file, int32_t rank);
void set_standard_formation();
int32_t add_pending_region();
int32_t add_region_cell(int32_t region, int32_t file, int32_t rank);
int32_t check_region_ref(int32_t region);
int32_t validate_pending_run_definition(int32_t spawn_count);
void commit_pending_run_definition();

void export_run_definition_globals();

}  // namespace game
