// The run definition's two instances, of one layout: the mission builder fills
// and validates the pending copy, the campaign launcher commits it whole over
// the active copy, which the match reads.
#pragma once
// layer: data

#include <cstdint>

#include "game/state_rows.h"
#include "ostrel/abi.h"

namespace game {

// The kind decides which objective columns validation reads: role and target for DEFEAT_ROLE,
// region and target for HOLD_REGION and RELAY, target against the duration for SURVIVE.
enum RunObjectiveKind : int32_t {
  OBJECTIVE_CLEAR_ALL = 0,
  OBJECTIVE_DEFEAT_ROLE = 1,
  OBJECTIVE_HOLD_REGION = 2,
  OBJECTIVE_SURVIVE = 3,
  OBJECTIVE_RELAY = 4,
};

// These size the tables below, but scalars_invalid repeats them as the literals 8, 16 and 4, so
// change both together.
constexpr int32_t kRunRegions = 8;
constexpr int32_t kRunPhases = 16;
constexpr int32_t kRunObjectives = 4;

}  // namespace game

// clang-format off
#define CORVELLAMONT_STARTING_PIECE_COLUMNS(C) \
  C(COLUMN, int32_t, present, 16) \
  C(COLUMN, int32_t, kind, 16) \
  C(COLUMN, int32_t, file, 16) \
  C(COLUMN, int32_t, rank, 16) \
  C(COLUMN, int32_t, hp_percent, 16) \
  C(COLUMN, int32_t, cooldown_ticks, 16)

// A region reference holds only if its index is below region_count and its used flag is set.
#define CORVELLAMONT_RUN_REGION_COLUMNS(C) \
  C(COLUMN, int32_t, used, game::kRunRegions)

// Ward and power regions take -1 for none; the regeneration ticks must be positive in every
// counted phase.
#define CORVELLAMONT_RUN_PHASE_COLUMNS(C) \
  C(COLUMN, int32_t, start_tick, game::kRunPhases) \
  C(COLUMN, int32_t, ward_region, game::kRunPhases) \
  C(COLUMN, int32_t, power_region, game::kRunPhases) \
  C(COLUMN, int32_t, command_regen_ticks, game::kRunPhases)

#define CORVELLAMONT_RUN_OBJECTIVE_COLUMNS(C) \
  C(COLUMN, int32_t, kind, game::kRunObjectives) \
  C(COLUMN, int32_t, role, game::kRunObjectives) \
  C(COLUMN, int32_t, piece_kind, game::kRunObjectives) \
  C(COLUMN, int32_t, region, game::kRunObjectives) \
  C(COLUMN, int32_t, target, game::kRunObjectives) \
  C(COLUMN, int32_t, reset_on_exit, game::kRunObjectives)

// Row order is member order in the struct. A field added here is not given a default by itself:
// write it in the resets of run_definition.cpp as well.
#define CORVELLAMONT_RUN_DEFINITION_FIELDS(F) \
  F(FIELD, int32_t, enabled) \
  F(FIELD, int32_t, duration_ticks) \
  F(FIELD, int32_t, wave_count) \
  F(FIELD, int32_t, command_regen_ticks) \
  F(FIELD, int32_t, command_budget) \
  F(FIELD, int32_t, region_count) \
  F(FIELD, int32_t, phase_count) \
  F(FIELD, int32_t, objective_count) \
  F(FIELD, int32_t, gambit_wave_a) \
  F(FIELD, int32_t, gambit_wave_b) \
  F(FIELD, int32_t, gambit_wave_c) \
  F(FIELD, int32_t, visibility) \
  F(FIELD, int32_t, visibility_radius) \
  F(FIELD, int32_t, visibility_period_ticks) \
  F(FIELD, int32_t, visibility_pulse_ticks) \
  F(FIELD, int32_t, advisor_voice_enabled) \
  F(FIELD, StartingPieceTable, starting_pieces) \
  F(FIELDS, int32_t, spawn_roles, 128) \
  F(FIELD, RunRegionTable, regions) \
  F(FIELDS, int32_t, region_cells, game::kRunRegions * 64) /* region r, cell (file, rank): r * 64 + rank * 8 + file */ \
  F(FIELD, RunPhaseTable, phases) \
  F(FIELD, RunObjectiveTable, objectives)

// RunDefinition holds the four tables by value, so their rows must precede it or the struct would
// not compile.
#define CORVELLAMONT_RUN_DEFINITION_TYPES(T) \
  T(TABLE, StartingPieceTable, CORVELLAMONT_STARTING_PIECE_COLUMNS) \
  T(TABLE, RunRegionTable, CORVELLAMONT_RUN_REGION_COLUMNS) \
  T(TABLE, RunPhaseTable, CORVELLAMONT_RUN_PHASE_COLUMNS) \
  T(TABLE, RunObjectiveTable, CORVELLAMONT_RUN_OBJECTIVE_COLUMNS) \
  T(RECORD, RunDefinition, CORVELLAMONT_RUN_DEFINITION_FIELDS)

// Neither lifetime makes the row-driven match reset write anything: KEPT leaves the pending edits
// alone, and RULES relies on separate code to restore the active copy.
#define CORVELLAMONT_RUN_DEFINITION_STATE(X) \
  X(VAR, game::RunDefinition, pending_run_definition, {}, KEPT) \
  X(VAR, game::RunDefinition, active_run_definition, {}, RULES)
// clang-format on

namespace game {
// Expanded inside namespace game because the field rows name the table types without a prefix.
CORVELLAMONT_RUN_DEFINITION_TYPES(CORVELLAMONT_DEFINE_TYPE)
}  // namespace game

extern "C" {
// The declarations need the same C linkage as the definitions in run_definition.cpp.
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_RUN_DEFINITION_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
