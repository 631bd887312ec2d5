/*
 * Draws test positions by writing the game's global arrays directly, and reads them back for
 * queries and snapshots. A board starts from the match reset, is emptied, filled slot by slot, and
 * ends with a rebuild of the flow fields. The single-item helpers do not rebuild those fields, so
 * a test that calls them after set_board must do it itself where paths matter. The snapshot goes
 * through the platform's registry instead, comparing raw bytes at each registered address.
 */
#include "support/board_fixture.h"

#include <cstdio>
#include <cstring>

#include "game/balance.h"
#include "game/binding.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/rules.h"
#include "game/run_definition.h"
#include "game/systems/navigation.h"
#include "ostrel/runtime/literals.h"
#include "ostrel/runtime/registry.h"

using namespace game;

namespace support {

namespace {

int32_t piece_kind_of(char c) {
  switch (c) {
    case 'K':
      return PIECE_KING;
    case 'Q':
      return PIECE_QUEEN;
    case 'R':
      return PIECE_ROOK;
    case 'B':
      return PIECE_BISHOP;
    case 'N':
      return PIECE_KNIGHT;
    case 'P':
      return PIECE_PAWN;
    default:
      return -1;
  }
}

int32_t creep_kind_of(char c) {
  switch (c) {
    case 's':
      return ENEMY_SCAMP;
    case 'r':
      return ENEMY_RUNNER;
    case 'b':
      return ENEMY_BRUTE;
    case 'h':
      return ENEMY_SHIELD;
    case 'w':
      return ENEMY_WISP;
    case 'x':
      return ENEMY_BOSS;
    default:
      return -1;
  }
}

}  // namespace

void clear_board() {
  reset_match_state();
  // The reset leaves pieces standing (open_queen_crowd takes one off), so each slot is cleared
  // here. Only the alive flag changes; file and rank keep their old values.
  for (int32_t p = 0; p < kPieceSlots; ++p) game__pieces__alive[p] = 0;
  game__fields_dirty = 1;
  recompute_flow_fields();
}

void set_board(std::initializer_list<const char*> rows) { set_board(std::vector<const char*>(rows)); }

void set_board(const std::vector<const char*>& rows) {
  clear_board();
  int32_t rank = 0;
  for (const char* row : rows) {
    // A row ends at its terminator or the eighth column, so short rows leave the rest empty. Ranks
    // are not bounded here: pass at most eight rows.
    for (int32_t file = 0; file < 8 && row[file] != '\0'; ++file) {
      const char c = row[file];
      // Case decides: 'B' is a bishop, 'b' a brute. A character that neither lookup knows and that
      // is not '#' leaves the cell empty.
      if (piece_kind_of(c) >= 0) {
        add_piece(piece_kind_of(c), file, rank);
      } else if (creep_kind_of(c) >= 0) {
        add_creep(creep_kind_of(c), file, rank);
      } else if (c == '#') {
        add_ward_cell(file, rank);
      }
    }
    ++rank;
  }
  // Marked again because clear_board has already rebuilt the fields, for the empty board.
  game__fields_dirty = 1;
  recompute_flow_fields();
}

int32_t add_piece(int32_t kind, int32_t file, int32_t rank) {
  for (int32_t p = 0; p < kPieceSlots; ++p) {
    if (game__pieces__alive[p] != 0) continue;
    place_piece(p, kind, file, rank);
    return p;
  }
  return -1;
}

void put_creep(int32_t slot, int32_t kind, int32_t file, int32_t rank) {
  // Must come before the strike numbers are read from balance_data below.
  ensure_balance_data();
  game__enemies__active[slot] = 1;
  game__enemies__kind[slot] = kind;
  game__enemies__role[slot] = ROLE_ORDINARY;
  game__enemies__goal[slot] = GOAL_KING;
  game__enemies__powered[slot] = 0;
  game__enemies__file[slot] = file;
  game__enemies__rank[slot] = rank;
  // Origin equal to the cell, with zero progress, is what makes the creep idle; set_creep_stepping
  // overwrites these same fields.
  game__enemies__from_file[slot] = file;
  game__enemies__from_rank[slot] = rank;
  game__enemies__move_progress[slot] = 0;
  game__enemies__move_fraction[slot] = 0;
  game__enemies__hp[slot] = kCreepTestHp;
  game__enemies__max_hp[slot] = kCreepTestHp;
  game__enemies__speed[slot] = kCreepTestSpeed;
  // A kind outside 0 to 5 borrows the boss's strike numbers: kind 9 reads the ENEMY_BOSS entry,
  // while the slot still records 9.
  const int32_t table_kind = (kind >= 0 && kind < 6) ? kind : ENEMY_BOSS;
  game__enemies__strike_damage[slot] = balance_data.enemy_strike_damage[table_kind];
  game__enemies__strike_cadence[slot] = balance_data.enemy_strike_cadence[table_kind];
  game__enemies__strike_timer[slot] = 0;
  game__enemies__slow_ticks[slot] = 0;
  game__enemies__stun_ticks[slot] = 0;
  // Slot 0 is a real piece, so no target has to be -1.
  game__enemies__target_piece[slot] = -1;
}

int32_t add_creep(int32_t kind, int32_t file, int32_t rank) {
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (game__enemies__active[e] != 0) continue;
    put_creep(e, kind, file, rank);
    return e;
  }
  return -1;
}

CrowdCells open_queen_crowd() {
  reset_match_state();
  // Relies on the reset putting a piece on (3, 6), since piece_at answers -1 for an empty cell.
  game__pieces__alive[piece_at(3, 6)] = 0;
  recompute_flow_fields();
  game__command_charges = 3;
  game__command_regen = 0;
  CrowdCells cells{};
  int32_t count = 0;
  for (int32_t rank = 1; rank <= 5; ++rank) {
    for (int32_t file = 1; file <= 5; ++file) {
      // 5 x 5 cells less this one gives the 24 that CrowdCells holds: rank 1 fills indexes 0 to 4,
      // (1, 2) is 5 and (3, 2) is 6. No creep is placed; the caller does that.
      if (file == 2 && rank == 2) continue;
      cells.file[count] = file;
      cells.rank[count] = rank;
      ++count;
    }
  }
  return cells;
}

// Call after put_creep, which resets all three fields.
void set_creep_stepping(int32_t slot, int32_t from_file, int32_t from_rank, int32_t progress) {
  game__enemies__from_file[slot] = from_file;
  game__enemies__from_rank[slot] = from_rank;
  game__enemies__move_progress[slot] = progress;
}

void add_ward_cell(int32_t file, int32_t rank) {
  RunDefinition& run = active_run_definition;
  // Only ever raised, so a definition with more regions keeps its count.
  if (run.region_count < 1) run.region_count = 1;
  run.regions.used[0] = 1;
  run.phases.ward_region[current_phase_index()] = 0;
  // Row by row: file 4 on rank 2 is index 20.
  run.region_cells[rank * 8 + file] = 1;
  game__fields_dirty = 1;
}

int32_t piece_at(int32_t file, int32_t rank) {
  for (int32_t p = 0; p < kPieceSlots; ++p) {
    // The alive test matters because a cleared slot still holds its last cell.
    if (game__pieces__alive[p] != 0 && game__pieces__file[p] == file && game__pieces__rank[p] == rank)
      return p;
  }
  return -1;
}

std::vector<CommandTarget> available_command_targets() {
  std::vector<CommandTarget> targets;
  for (int32_t p = 0; p < kPieceSlots; ++p) {
    for (int32_t rank = 0; rank < 8; ++rank) {
      for (int32_t file = 0; file < 8; ++file) {
        if (can_command_piece_to(p, file, rank) != 0) targets.push_back({p, file, rank});
      }
    }
  }
  return targets;
}

GlobalsSnapshot::GlobalsSnapshot() {
  // Binding fills the registry, so it has to run before the entries are walked.
  bind_runtime_globals();
  for (const ostrel::GlobalEntry& entry : ostrel::registry().entries()) {
    const auto* bytes = static_cast<const unsigned char*>(entry.address);
    globals_.push_back(
        {entry.id, entry.field, entry.address, std::vector<unsigned char>(bytes, bytes + entry.byte_size)});
  }
}

// Compares live memory with the copy, so a value changed and then put back is not reported.
std::vector<std::string> GlobalsSnapshot::changed() const {
  std::vector<std::string> names;
  for (const Global& global : globals_) {
    if (std::memcmp(global.address, global.bytes.data(), global.bytes.size()) == 0) continue;
    const char* path = ostrel::find_literal(global.id);
    const char* field = global.field != 0 ? ostrel::find_literal(global.field) : nullptr;
    char text[160];
    std::snprintf(text, sizeof text, "%s%s%s", path != nullptr ? path : "?", field != nullptr ? "." : "",
                  field != nullptr ? field : "");
    // Without a registered path the ids stand in, as in "id 0000001f field 00000000".
    if (path == nullptr) std::snprintf(text, sizeof text, "id %08x field %08x", global.id, global.field);
    names.emplace_back(text);
  }
  return names;
}

}  // namespace support
