/*
 * Builds three distance fields over the 64-cell board; a value counts orthogonal steps to the
 * nearest source, and kUnreachable marks cells the search never reached. Each build clears its
 * field, queues its sources at 0 in the shared game__bfs_queue and lets spread_field fill in the
 * rest, so builds must run one after another. The fields are snapshots: when blocked cells or
 * pieces change, they stay stale until rebuilt. The route check reads them without rebuilding.
 */
#include "game/systems/navigation.h"

#include "game/balance.h"
#include "game/levels/launcher_state.h"
#include "game/levels/level.h"
#include "game/model.h"
#include "game/run_definition.h"

namespace game {

namespace {

int32_t* goal_field(int32_t selector) { return selector == FLOW_KING ? game__flow_king : game__flow_power; }

// Breadth-first search from the `count` sources already queued (value 0) over
// unblocked cells, neighbours left, right, up, down.
void spread_field(int32_t* field, int32_t count) {
  int32_t head = 0;
  while (head < count) {
    const int32_t cell = game__bfs_queue[head];
    const int32_t file = cell % 8;
    const int32_t rank = cell / 8;
    const int32_t next = field[cell] + 1;
    // The edge tests prevent wrapping: cell 7 is file 7, rank 0, so its right neighbour is -1
    // rather than cell 8 on the next rank.
    const int32_t neighbours[4] = {file > 0 ? cell - 1 : -1, file < 7 ? cell + 1 : -1,
                                   rank > 0 ? cell - 8 : -1, rank < 7 ? cell + 8 : -1};
    for (int32_t n : neighbours) {
      // kUnreachable doubles as the unvisited mark. Cells leave the queue in order of distance, so
      // the first value written is the shortest and no cell is queued twice.
      if (n < 0 || field[n] != kUnreachable) continue;
      if (is_cell_blocked(n % 8, n / 8) != 0) continue;
      field[n] = next;
      game__bfs_queue[count] = n;
      count += 1;
    }
    head += 1;
  }
}

void fill_unreachable(int32_t* field) {
  for (int32_t cell = 0; cell < kBoardCells; ++cell) field[cell] = kUnreachable;
}

}  // namespace

void recompute_flow_fields() {
  compute_goal_flow_field(FLOW_KING);
  compute_goal_flow_field(FLOW_POWER);
  compute_siege_flow_field();
  game__fields_dirty = 0;
}

void compute_goal_flow_field(int32_t selector) {
  int32_t* field = goal_field(selector);
  fill_unreachable(field);
  int32_t count = 0;
  for (int32_t rank = 0; rank < 8; ++rank) {
    for (int32_t file = 0; file < 8; ++file) {
      const int32_t source =
          selector == FLOW_KING ? is_king_neighbor_cell(file, rank) : is_power_edge_cell(file, rank);
      // Blocked sources are left out, so a goal whose cells are all blocked leaves the whole field
      // at kUnreachable.
      if (source == 0 || is_cell_blocked(file, rank) != 0) continue;
      const int32_t cell = rank * 8 + file;
      field[cell] = 0;
      game__bfs_queue[count] = cell;
      count += 1;
    }
  }
  spread_field(field, count);
}

void compute_siege_flow_field() {
  fill_unreachable(game__flow_siege);
  int32_t count = 0;
  for (int32_t slot = 0; slot < kPieceSlots; ++slot) {
    // The king seeds nothing here. Another piece at file 3, rank 2 (cell 19) offers cells 18, 20,
    // 11 and 27.
    if (game__pieces__alive[slot] == 0 || game__pieces__kind[slot] == PIECE_KING) continue;
    const int32_t file = game__pieces__file[slot];
    const int32_t rank = game__pieces__rank[slot];
    count = seed_siege_cell(file - 1, rank, count);
    count = seed_siege_cell(file + 1, rank, count);
    count = seed_siege_cell(file, rank - 1, count);
    count = seed_siege_cell(file, rank + 1, count);
  }
  spread_field(game__flow_siege, count);
}

int32_t seed_siege_cell(int32_t file, int32_t rank, int32_t count) {
  // The board test must precede the index: file -1 at rank 1 would give cell 7, a real cell on
  // another rank.
  if (is_cell_on_board(file, rank) == 0 || is_cell_blocked(file, rank) != 0) return count;
  const int32_t cell = rank * 8 + file;
  // A cell next to several pieces is queued once; the queue holds at most the 64 cells.
  if (game__flow_siege[cell] == 0 || count >= kBoardCells) return count;
  game__flow_siege[cell] = 0;
  game__bfs_queue[count] = cell;
  return count + 1;
}

void set_goal_flow_value(int32_t selector, int32_t cell, int32_t value) {
  if (cell < 0 || cell >= kBoardCells) return;
  goal_field(selector)[cell] = value;
}

int32_t goal_flow_value(int32_t selector, int32_t cell) {
  if (cell < 0 || cell >= kBoardCells) return 0;
  return goal_field(selector)[cell];
}

int32_t min_neighbor_goal_flow(int32_t selector, int32_t file, int32_t rank) {
  int32_t best = kUnreachable;
  const int32_t offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& offset : offsets) {
    const int32_t f = file + offset[0];
    const int32_t r = rank + offset[1];
    // Off-board neighbours must be skipped before the read, because goal_flow_value returns 0 for
    // a cell outside the board and that would win the minimum.
    if (is_cell_on_board(f, r) == 0) continue;
    const int32_t value = goal_flow_value(selector, r * 8 + f);
    if (value < best) best = value;
  }
  return best;
}

int32_t has_route_from_cell(int32_t selector, int32_t cell) {
  if (goal_flow_value(selector, cell) < kUnreachable) return 1;
  // With the goal cut off, a cell that can reach a square beside a piece other than the king still
  // counts as having a route.
  if (cell >= 0 && cell < kBoardCells && game__flow_siege[cell] < kUnreachable) return 1;
  return 0;
}

int32_t check_spawn_routes_open() {
  // Without a level run there are no spawns to come, so nothing can be cut off.
  if (game__standalone_assault == 0 || active_level.schema_version <= 0) return 1;
  const int32_t count = active_level.spawn_count < kLevelSpawns ? active_level.spawn_count : kLevelSpawns;
  // Spawns before game__next_level_spawn are not checked; among the rest, one blocked or routeless
  // spawn cell fails the whole check.
  for (int32_t j = game__next_level_spawn < 0 ? 0 : game__next_level_spawn; j < count; ++j) {
    const int32_t file = active_level.spawns.file[j];
    const int32_t rank = active_level.spawns.rank[j];
    if (is_cell_blocked(file, rank) != 0) return 0;
    const int32_t selector = active_level.spawns.goal[j] == GOAL_POWER_EDGE ? FLOW_POWER : FLOW_KING;
    if (has_route_from_cell(selector, rank * 8 + file) == 0) return 0;
  }
  return 1;
}

}  // namespace game
