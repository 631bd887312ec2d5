// The match state: the piece and creep tables and the match scalars, each row
// with what the match reset makes of it.
#pragma once
// layer: data

#include <cstdint>

#include "game/kinds.h"
#include "game/state_rows.h"
#include "ostrel/abi.h"

namespace game {

// GOAL_KING is 0, the value the match reset writes into the goal column, so a cleared slot reads
// as heading for the king. pick_campaign_spawn_goal writes the same numbers into level spawns, so
// level data and creep table have to agree on them.
enum EnemyGoal : int32_t { GOAL_KING = 0, GOAL_POWER_EDGE = 1 };
// The mission builder puts ROLE_MARKED on the last spawns of boss and marked-target missions, and
// an OBJECTIVE_DEFEAT_ROLE objective names the role it is about. The reset value 0 makes a cleared
// creep ordinary.
enum EnemyRole : int32_t { ROLE_ORDINARY = 0, ROLE_MARKED = 1 };
// A reset returns to MATCH_PLAYING, the one state in which can_command_piece_to accepts a command;
// victory and defeat both refuse it.
enum MatchState : int32_t { MATCH_PLAYING = 0, MATCH_VICTORY = 1, MATCH_DEFEAT = 2 };
// How hard a strike reaches a creep. IMPACT_MISS means it takes no damage, so
// does_destination_creep_survive answers before asking for any; the other levels go to
// strike_damage together with the piece kind.
enum ImpactLevel : int32_t { IMPACT_MISS = 0, IMPACT_PATH = 1, IMPACT_NEAR = 2, IMPACT_LAND = 3 };
// The values are written out and skip 1, so keep them fixed when adding a kind. After a match
// reset game__fx_kind still holds the last effect; game__fx_ticks at 0 is what says that nothing
// is shown, so test the clock and not the kind.
enum FxKind : int32_t {
  FX_NONE = 0,
  FX_STRIKE = 2,
  FX_PAWN_CAPTURE = 3,
  FX_PAWN_ADVANCE = 4,
  FX_KNIGHT_LEAP = 5
};
// GAMBIT_POWER is 0, so no value here can stand for "nothing chosen". Whether a choice is open has
// to be read from game__gambit_pending, which also blocks commands while it is set.
enum GambitChoice : int32_t { GAMBIT_POWER = 0, GAMBIT_RANGE = 1, GAMBIT_FORTIFY = 2 };

// Length of every piece column. It must equal kStandardArmySize, which place_standard_army
// asserts, and the thin and reserves formations name slots up to 14 by number, so the order of the
// army matters as much as its size.
constexpr int32_t kPieceSlots = 16;
// Length of every creep column. The queries scan all of these slots and skip inactive ones, so
// active creeps need not be contiguous. A creep is referred to by its slot number, with -1 for
// none; target_piece likewise resets to -1 because 0 is a real piece slot.
constexpr int32_t kEnemySlots = 128;
// Eight files by eight ranks, numbered rank * 8 + file, so file 3 on rank 6 is cell 51. The flow
// arrays have one entry per cell, and command_target_mask gives each cell one bit of a uint64_t,
// which 64 cells fill exactly.
constexpr int32_t kBoardCells = 64;
// Larger than any real step count: a shortest path through 64 cells takes at most 63 steps, so 999
// cannot be mistaken for a distance.
constexpr int32_t kUnreachable = 999;

}  // namespace game

// clang-format off
#define CORVELLAMONT_MODEL_STATE(X) \
  /* Piece table, 16 slots; slot 0 is the king after a reset, and a dead piece keeps its slot. */ \
  X(COLUMN, int32_t, game__pieces, alive, game::kPieceSlots, ARMY) \
  X(COLUMN, int32_t, game__pieces, kind, game::kPieceSlots, ARMY) \
  X(COLUMN, int32_t, game__pieces, file, game::kPieceSlots, ARMY) \
  X(COLUMN, int32_t, game__pieces, rank, game::kPieceSlots, ARMY) \
  X(COLUMN, int32_t, game__pieces, hp, game::kPieceSlots, ARMY) \
  X(COLUMN, int32_t, game__pieces, max_hp, game::kPieceSlots, ARMY) \
  X(COLUMN, int32_t, game__pieces, armor, game::kPieceSlots, ARMY) \
  X(COLUMN, int32_t, game__pieces, move_cooldown, game::kPieceSlots, ARMY) \
  X(COLUMN, int32_t, game__pieces, guard_ticks, game::kPieceSlots, ARMY) \
  X(VAR, int32_t, game__pieces__max_length, game::kPieceSlots, KEPT) \
  X(VAR, int32_t, game__pieces__length, 0, KEPT) /* exported, not maintained */ \
  /* Creep table, 128 slots; a new creep takes the lowest free one. */ \
  X(COLUMN, int32_t, game__enemies, active, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, kind, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, role, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, goal, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, powered, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, file, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, rank, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, from_file, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, from_rank, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, move_progress, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, move_fraction, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, hp, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, max_hp, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, speed, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, strike_damage, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, strike_cadence, game::kEnemySlots, RESET(1)) \
  X(COLUMN, int32_t, game__enemies, strike_timer, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, slow_ticks, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, stun_ticks, game::kEnemySlots, RESET(0)) \
  X(COLUMN, int32_t, game__enemies, target_piece, game::kEnemySlots, RESET(-1)) \
  X(VAR, int32_t, game__enemies__max_length, game::kEnemySlots, KEPT) \
  X(VAR, int32_t, game__enemies__length, 0, KEPT) /* exported, not maintained */ \
  /* Match */ \
  X(VAR, int32_t, game__match_state, 0, RESET(game::MATCH_PLAYING)) \
  X(VAR, int32_t, game__simulation_ticks, 0, RESET(0)) \
  /* Command economy */ \
  X(VAR, int32_t, game__command_charges, 0, RESET(1)) \
  X(VAR, int32_t, game__command_regen, 0, RESET(600)) \
  X(VAR, int32_t, game__command_regen_ticks, 0, RESET(600)) \
  X(VAR, int32_t, game__campaign_command_budget, 0, RESET(0)) \
  X(VAR, int32_t, game__commands_committed, 0, RESET(0)) \
  /* Wave clock */ \
  X(VAR, int32_t, game__wave, 0, RESET(1)) \
  X(VAR, int32_t, game__wave_spawned, 0, RESET(0)) \
  X(VAR, int32_t, game__wave_total, 0, RESET(0)) \
  X(VAR, int32_t, game__wave_ticks_remaining, 0, RESET(0)) \
  X(VAR, int32_t, game__level_tick, 0, RESET(0)) \
  X(VAR, int32_t, game__next_level_spawn, 0, RESET(0)) \
  X(VAR, int32_t, game__intermission, 0, RESET(480)) \
  X(VAR, int32_t, game__run_duration_ticks, 0, RESET(32400)) \
  X(VAR, int32_t, game__run_wave_count, 0, RESET(9)) \
  /* Gambits */ \
  X(VAR, int32_t, game__gambit_pending, 0, RESET(0)) \
  X(VAR, int32_t, game__gambits_taken, 0, RESET(0)) \
  X(VAR, int32_t, game__damage_level, 0, RESET(0)) \
  X(VAR, int32_t, game__range_level, 0, RESET(0)) \
  X(VAR, int32_t, game__active_level, 0, RESET(0)) /* FORTIFY gambits taken (a count, not the level record) */ \
  /* Objectives */ \
  X(ARRAY, int32_t, game__run_objective_progress, 4, RESET(0)) \
  X(VAR, int32_t, game__campaign_phase, 0, RESET(0)) \
  X(VAR, int32_t, game__campaign_objective, 0, RESET(0)) \
  X(VAR, int32_t, game__campaign_objective_target, 0, RESET(0)) \
  X(VAR, int32_t, game__campaign_objective_progress, 0, RESET(0)) \
  X(VAR, int32_t, game__campaign_hold_ticks, 0, RESET(0)) \
  /* Navigation */ \
  X(ARRAY, int32_t, game__flow_king, game::kBoardCells, FLOWS) \
  X(ARRAY, int32_t, game__flow_power, game::kBoardCells, FLOWS) \
  X(ARRAY, int32_t, game__flow_siege, game::kBoardCells, FLOWS) \
  X(ARRAY, int32_t, game__bfs_queue, game::kBoardCells, FLOWS) \
  X(VAR, int32_t, game__fields_dirty, 0, FLOWS) \
  /* Last command's effect: only its clock restarts, so no effect is shown. */ \
  X(VAR, int32_t, game__fx_ticks, 0, RESET(0)) \
  X(VAR, int32_t, game__fx_kind, 0, KEPT) \
  X(VAR, int32_t, game__fx_from_file, 0, KEPT) \
  X(VAR, int32_t, game__fx_from_rank, 0, KEPT) \
  X(VAR, int32_t, game__fx_to_file, 0, KEPT) \
  X(VAR, int32_t, game__fx_to_rank, 0, KEPT) \
  /* Statistics; the last four are maintained for the platform alone. */ \
  X(VAR, int32_t, game__enemies_defeated, 0, RESET(0)) \
  X(VAR, int32_t, game__pilgrims_transformed, 0, RESET(0)) \
  X(VAR, int32_t, game__pieces_lost, 0, RESET(0)) \
  X(VAR, int32_t, game__king_damage_taken, 0, RESET(0)) \
  X(VAR, int32_t, game__command_damage_hits, 0, RESET(0)) \
  X(VAR, int32_t, game__cap_ticks_while_enemies_active, 0, RESET(0)) \
  X(VAR, int32_t, game__peak_simultaneous_king_attackers, 0, RESET(0))
// clang-format on

extern "C" {
// The row list is expanded twice, here into declarations and in model.cpp into definitions, both
// with C linkage so the names match. A new global therefore needs just a new row, and its last
// field has to say what a match reset does with it. A COLUMN row joins table and column into one
// name, as in game__pieces__alive.
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_MODEL_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
