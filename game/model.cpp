/*
 * Defines the match globals and holds the writers and queries that work on them directly. Pieces
 * and creeps live in parallel columns indexed by slot, and a slot's other columns mean something
 * only while its alive or active flag is set, so the queries test that flag first. A match gets
 * its pieces either from place_standard_army or from the active run definition through
 * apply_run_definition_to_match. Searches go from slot 0 upwards and return the first match, or -1
 * when there is none.
 */
#include "game/model.h"

#include "game/balance.h"
#include "game/run_definition.h"
#include "game/standard_army.h"
#include "game/state_expand.h"

extern "C" {
CORVELLAMONT_MODEL_STATE(CORVELLAMONT_DEFINE)
}

namespace game {

void reset_model_for_match() { CORVELLAMONT_RESET_FOR_MATCH(CORVELLAMONT_MODEL_STATE) }

void place_standard_army() {
  static_assert(kStandardArmySize == kPieceSlots, "the standard army fills every piece slot");
  for (int32_t slot = 0; slot < kPieceSlots; ++slot) {
    place_piece(slot, kStandardArmy[slot].kind, kStandardArmy[slot].file, kStandardArmy[slot].rank);
  }
}

// Puts a fresh piece at full health into the slot, overwriting what was there. An invalid slot is
// ignored, but file, rank and whether the cell is free are left to the caller.
void place_piece(int32_t slot, int32_t kind, int32_t file, int32_t rank) {
  if (slot < 0 || slot >= kPieceSlots) return;
  game__pieces__kind[slot] = kind;
  game__pieces__file[slot] = file;
  game__pieces__rank[slot] = rank;
  game__pieces__move_cooldown[slot] = 0;
  game__pieces__alive[slot] = 1;
  game__pieces__max_hp[slot] = piece_max_hp_for_kind(kind);
  game__pieces__hp[slot] = game__pieces__max_hp[slot];
  game__pieces__armor[slot] = piece_armor_for_kind(kind);
  game__pieces__guard_ticks[slot] = 0;
}

// Reads active_run_definition, so the run has to be made active before this call.
void apply_run_definition_to_match() {
  const RunDefinition& run = active_run_definition;
  game__run_duration_ticks = run.duration_ticks;
  game__run_wave_count = run.wave_count;
  game__command_regen_ticks = run.command_regen_ticks;
  // The countdown starts at a full interval, so the first recharge takes as long as later ones.
  game__command_regen = run.command_regen_ticks;
  game__campaign_command_budget = run.command_budget;
  game__campaign_phase = 0;
  for (int32_t s = 0; s < kPieceSlots; ++s) {
    game__pieces__alive[s] = run.starting_pieces.present[s];
    // An absent piece keeps its old kind and position in the other columns, which is why readers
    // must check alive first.
    if (run.starting_pieces.present[s] == 0) continue;
    const int32_t kind = run.starting_pieces.kind[s];
    game__pieces__kind[s] = kind;
    game__pieces__file[s] = run.starting_pieces.file[s];
    game__pieces__rank[s] = run.starting_pieces.rank[s];
    game__pieces__max_hp[s] = piece_max_hp_for_kind(kind);
    // Rounds down: a maximum of 30 at 75 percent gives 22.
    game__pieces__hp[s] = game__pieces__max_hp[s] * run.starting_pieces.hp_percent[s] / 100;
    game__pieces__armor[s] = piece_armor_for_kind(kind);
    game__pieces__move_cooldown[s] = run.starting_pieces.cooldown_ticks[s];
    game__pieces__guard_ticks[s] = 0;
  }
}

// Pass -1 as except to count every living piece, since no slot has that number.
int32_t is_cell_occupied_by_other_piece(int32_t file, int32_t rank, int32_t except) {
  for (int32_t p = 0; p < kPieceSlots; ++p) {
    if (p == except || game__pieces__alive[p] == 0) continue;
    if (game__pieces__file[p] == file && game__pieces__rank[p] == rank) return 1;
  }
  return 0;
}

// A moving creep counts at the cell it is entering, not at the one it is leaving.
int32_t is_cell_occupied_by_other_creep(int32_t file, int32_t rank, int32_t except) {
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (e == except || game__enemies__active[e] == 0) continue;
    if (game__enemies__file[e] == file && game__enemies__rank[e] == rank) return 1;
  }
  return 0;
}

int32_t creep_index_at_cell(int32_t file, int32_t rank) {
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (game__enemies__active[e] != 0 && game__enemies__file[e] == file && game__enemies__rank[e] == rank) {
      return e;
    }
  }
  return -1;
}

// Also finds a creep still on its way out of the cell. One standing on or entering the cell takes
// precedence, even if the leaving creep has a lower slot.
int32_t creep_index_occupying_cell(int32_t file, int32_t rank) {
  const int32_t standing = creep_index_at_cell(file, rank);
  if (standing != -1) return standing;
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (game__enemies__active[e] != 0 && game__enemies__move_progress[e] > 0 &&
        game__enemies__from_file[e] == file && game__enemies__from_rank[e] == rank) {
      return e;
    }
  }
  return -1;
}

int32_t find_king_slot() {
  for (int32_t p = 0; p < kPieceSlots; ++p) {
    if (game__pieces__alive[p] != 0 && game__pieces__kind[p] == PIECE_KING) return p;
  }
  return -1;
}

int32_t count_active_creeps() {
  int32_t count = 0;
  for (int32_t e = 0; e < kEnemySlots; ++e) count += game__enemies__active[e] != 0 ? 1 : 0;
  return count;
}

int32_t is_cell_on_board(int32_t file, int32_t rank) {
  return file >= 0 && file <= 7 && rank >= 0 && rank <= 7 ? 1 : 0;
}

// Position in thousandths of a cell, blended by move_progress from 0 to 1000: going from file 3 to
// file 4 at progress 250 gives 3 * 750 + 4 * 250 = 3250.
int32_t creep_file_milli(int32_t e) {
  const int32_t progress = game__enemies__move_progress[e];
  if (progress < 1) return game__enemies__file[e] * 1000;
  return game__enemies__from_file[e] * (1000 - progress) + game__enemies__file[e] * progress;
}

int32_t creep_rank_milli(int32_t e) {
  const int32_t progress = game__enemies__move_progress[e];
  if (progress < 1) return game__enemies__rank[e] * 1000;
  return game__enemies__from_rank[e] * (1000 - progress) + game__enemies__rank[e] * progress;
}

}  // namespace game
