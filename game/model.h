// The match state: the piece and creep tables, the match scalars, the full
// match reset and the small queries over the two tables.
#pragma once

#include <cstdint>
#include "game/kinds.h"
#include "ostrel/abi.h"

namespace game {

enum EnemyGoal : int32_t { GOAL_KING = 0, GOAL_POWER_EDGE = 1 };
enum EnemyRole : int32_t { ROLE_ORDINARY = 0, ROLE_MARKED = 1 };
enum MatchState : int32_t { MATCH_PLAYING = 0, MATCH_VICTORY = 1, MATCH_DEFEAT = 2 };
enum ImpactLevel : int32_t { IMPACT_MISS = 0, IMPACT_PATH = 1, IMPACT_NEAR = 2, IMPACT_LAND = 3 };
enum FxKind : int32_t {
  FX_NONE = 0,
  FX_STRIKE = 2,
  FX_PAWN_CAPTURE = 3,
  FX_PAWN_ADVANCE = 4,
  FX_KNIGHT_LEAP = 5
};
enum GambitChoice : int32_t { GAMBIT_POWER = 0, GAMBIT_RANGE = 1, GAMBIT_FORTIFY = 2 };

constexpr int32_t kPieceSlots = 16;
constexpr int32_t kEnemySlots = 128;
constexpr int32_t kBoardCells = 64;
constexpr int32_t kUnreachable = 999;

}  // namespace game

extern "C" {
OSTREL_EXPORTS_BEGIN

// ---- Piece table (structure of arrays, 16 slots; slot 0 is the king after a reset) ----
extern int32_t game__pieces__alive[16];
extern int32_t game__pieces__kind[16];
extern int32_t game__pieces__file[16];
extern int32_t game__pieces__rank[16];
extern int32_t game__pieces__hp[16];
extern int32_t game__pieces__max_hp[16];
extern int32_t game__pieces__armor[16];
extern int32_t game__pieces__move_cooldown[16];
extern int32_t game__pieces__guard_ticks[16];
extern int32_t game__pieces__max_length;
extern int32_t game__pieces__length;

// ---- Creep table (structure of arrays, 128 slots) ----
extern int32_t game__enemies__active[128];
extern int32_t game__enemies__kind[128];
extern int32_t game__enemies__role[128];
extern int32_t game__enemies__goal[128];
extern int32_t game__enemies__powered[128];
extern int32_t game__enemies__file[128];
extern int32_t game__enemies__rank[128];
extern int32_t game__enemies__from_file[128];
extern int32_t game__enemies__from_rank[128];
extern int32_t game__enemies__move_progress[128];
extern int32_t game__enemies__move_fraction[128];
extern int32_t game__enemies__hp[128];
extern int32_t game__enemies__max_hp[128];
extern int32_t game__enemies__speed[128];
extern int32_t game__enemies__strike_damage[128];
extern int32_t game__enemies__strike_cadence[128];
extern int32_t game__enemies__strike_timer[128];
extern int32_t game__enemies__slow_ticks[128];
extern int32_t game__enemies__stun_ticks[128];
extern int32_t game__enemies__target_piece[128];
extern int32_t game__enemies__max_length;
extern int32_t game__enemies__length;

// ---- Match ----
extern int32_t game__match_state;
extern int32_t game__simulation_ticks;

// ---- Command economy ----
extern int32_t game__command_charges;
extern int32_t game__command_regen;
extern int32_t game__command_regen_ticks;
extern int32_t game__campaign_command_budget;
extern int32_t game__commands_committed;

// ---- Wave clock ----
extern int32_t game__wave;
extern int32_t game__wave_spawned;
extern int32_t game__wave_total;
extern int32_t game__wave_ticks_remaining;
extern int32_t game__level_tick;
extern int32_t game__next_level_spawn;
extern int32_t game__intermission;
extern int32_t game__run_duration_ticks;
extern int32_t game__run_wave_count;

// ---- Gambits ----
extern int32_t game__gambit_pending;
extern int32_t game__gambits_taken;
extern int32_t game__damage_level;
extern int32_t game__range_level;
extern int32_t game__active_level;  // FORTIFY gambits taken (a count, not the level record)

// ---- Objectives ----
extern int32_t game__run_objective_progress[4];
extern int32_t game__campaign_phase;
extern int32_t game__campaign_objective;
extern int32_t game__campaign_objective_target;
extern int32_t game__campaign_objective_progress;
extern int32_t game__campaign_hold_ticks;

// ---- Navigation ----
extern int32_t game__flow_king[64];
extern int32_t game__flow_power[64];
extern int32_t game__flow_siege[64];
extern int32_t game__bfs_queue[64];
extern int32_t game__fields_dirty;

// ---- Last command's effect ----
extern int32_t game__fx_ticks;
extern int32_t game__fx_kind;
extern int32_t game__fx_from_file;
extern int32_t game__fx_from_rank;
extern int32_t game__fx_to_file;
extern int32_t game__fx_to_rank;

// ---- Statistics ----
extern int32_t game__enemies_defeated;
extern int32_t game__pilgrims_transformed;
extern int32_t game__pieces_lost;
extern int32_t game__king_damage_taken;
extern int32_t game__command_damage_hits;
extern int32_t game__cap_ticks_while_enemies_active;
extern int32_t game__peak_simultaneous_king_attackers;

OSTREL_EXPORTS_END
}  // extern "C"

namespace game {

void reset_match_state();
void place_piece(int32_t slot, int32_t kind, int32_t file, int32_t rank);
void apply_run_definition_to_match();
int32_t is_cell_occupied_by_other_piece(int32_t file, int32_t rank, int32_t except);
int32_t is_cell_occupied_by_other_creep(int32_t file, int32_t rank, int32_t except);
int32_t creep_index_at_cell(int32_t file, int32_t rank);
int32_t creep_index_occupying_cell(int32_t file, int32_t rank);
int32_t find_king_slot();
int32_t count_active_creeps();
int32_t is_cell_on_board(int32_t file, int32_t rank);
int32_t creep_file_milli(int32_t slot);
int32_t creep_rank_milli(int32_t slot);

void export_model_globals();

}  // namespace game
