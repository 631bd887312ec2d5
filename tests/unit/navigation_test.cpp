#include <gtest/gtest.h>

#include <cstring>

#include "game/levels/launchers.h"
#include "game/levels/level.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/systems/navigation.h"

using namespace game;

namespace {

constexpr int32_t X = kUnreachable;

int32_t cell(int32_t file, int32_t rank) { return rank * 8 + file; }

// A fresh reset with no level and no leftovers of an earlier test in the parts
// of the records that the reset leaves alone.
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_match_state();
    active_level = LevelDefinition{};
    std::memset(active_run_definition.region_cells, 0, sizeof active_run_definition.region_cells);
    for (int32_t p = 1; p < kRunPhases; ++p) {
      active_run_definition.phases.start_tick[p] = 0;
      active_run_definition.phases.ward_region[p] = -1;
      active_run_definition.phases.power_region[p] = -1;
    }
  }

  static void clear_board() {
    for (int32_t slot = 0; slot < kPieceSlots; ++slot) game__pieces__alive[slot] = 0;
  }

  static int32_t add_region(std::initializer_list<std::pair<int32_t, int32_t>> cells) {
    RunDefinition& run = active_run_definition;
    const int32_t region = run.region_count;
    run.region_count += 1;
    for (const auto& [file, rank] : cells) run.region_cells[region * 64 + cell(file, rank)] = 1;
    return region;
  }

  static void add_spawn(int32_t goal, int32_t file, int32_t rank) {
    const int32_t j = active_level.spawn_count;
    active_level.schema_version = 2;
    active_level.spawns.goal[j] = goal;
    active_level.spawns.file[j] = file;
    active_level.spawns.rank[j] = rank;
    active_level.spawn_count = j + 1;
  }

  static void expect_field(const int32_t* field, const int32_t (&expected)[64]) {
    for (int32_t c = 0; c < 64; ++c)
      EXPECT_EQ(field[c], expected[c]) << "file " << c % 8 << " rank " << c / 8;
  }
};

TEST_F(Navigation, StandardArmyAfterTheReset) {
  EXPECT_EQ(game__fields_dirty, 0);
  const int32_t siege[64] = {
      5, 5, 5, 5, 5, 5, 5, 5,  //
      4, 4, 4, 4, 4, 4, 4, 4,  //
      3, 3, 3, 3, 3, 3, 3, 3,  //
      2, 2, 2, 2, 2, 2, 2, 2,  //
      1, 1, 1, 1, 1, 1, 1, 1,  //
      0, 0, 0, 0, 0, 0, 0, 0,  //
      X, X, X, X, X, X, X, X,  //
      X, X, X, X, X, X, X, X,  //
  };
  expect_field(game__flow_siege, siege);
  for (int32_t c = 0; c < 64; ++c) {
    EXPECT_EQ(game__flow_king[c], X) << c;   // the king is boxed in by queen, bishop and pawn
    EXPECT_EQ(game__flow_power[c], X) << c;  // rank 7 is full of pieces
  }
}

TEST_F(Navigation, LoneKingInTheMiddle) {
  clear_board();
  place_piece(0, PIECE_KING, 4, 4);
  recompute_flow_fields();
  const int32_t king[64] = {
      7, 6, 5, 4, 3, 4, 5, 6,  //
      6, 5, 4, 3, 2, 3, 4, 5,  //
      5, 4, 3, 2, 1, 2, 3, 4,  //
      4, 3, 2, 1, 0, 1, 2, 3,  //
      3, 2, 1, 0, X, 0, 1, 2,  //
      4, 3, 2, 1, 0, 1, 2, 3,  //
      5, 4, 3, 2, 1, 2, 3, 4,  //
      6, 5, 4, 3, 2, 3, 4, 5,  //
  };
  // The king's own cell blocks, so the cells above it go round it to reach rank 7.
  const int32_t power[64] = {
      7, 7, 7, 7, 8, 7, 7, 7,  //
      6, 6, 6, 6, 7, 6, 6, 6,  //
      5, 5, 5, 5, 6, 5, 5, 5,  //
      4, 4, 4, 4, 5, 4, 4, 4,  //
      3, 3, 3, 3, X, 3, 3, 3,  //
      2, 2, 2, 2, 2, 2, 2, 2,  //
      1, 1, 1, 1, 1, 1, 1, 1,  //
      0, 0, 0, 0, 0, 0, 0, 0,  //
  };
  expect_field(game__flow_king, king);
  expect_field(game__flow_power, power);
  for (int32_t c = 0; c < 64; ++c) EXPECT_EQ(game__flow_siege[c], X) << c;  // no piece but the king
}

TEST_F(Navigation, KingSourcesAreSeededRankMajorAndSpreadLeftRightUpDown) {
  clear_board();
  place_piece(0, PIECE_KING, 4, 4);
  compute_goal_flow_field(FLOW_KING);
  // Sources in rank-major order, then the first source's neighbours left, right,
  // up (down is the king), then the second's left and down.
  const int32_t queue[] = {cell(4, 3), cell(3, 4), cell(5, 4), cell(4, 5), cell(3, 3),
                           cell(5, 3), cell(4, 2), cell(2, 4), cell(3, 5)};
  for (size_t i = 0; i < std::size(queue); ++i) EXPECT_EQ(game__bfs_queue[i], queue[i]) << i;
}

TEST_F(Navigation, SiegeSourcesFollowSlotOrderAndAreQueuedOnce) {
  clear_board();
  place_piece(0, PIECE_KING, 0, 0);
  place_piece(1, PIECE_PAWN, 5, 5);  // lower on the board than slot 2, yet seeded first
  place_piece(2, PIECE_ROOK, 2, 2);
  place_piece(3, PIECE_PAWN, 2, 4);  // shares the source (2, 3) with slot 2
  compute_siege_flow_field();
  const int32_t queue[] = {cell(4, 5), cell(6, 5), cell(5, 4), cell(5, 6), cell(1, 2), cell(3, 2),
                           cell(2, 1), cell(2, 3), cell(1, 4), cell(3, 4), cell(2, 5)};
  for (size_t i = 0; i < std::size(queue); ++i) EXPECT_EQ(game__bfs_queue[i], queue[i]) << i;
  EXPECT_EQ(game__flow_siege[cell(2, 3)], 0);
  EXPECT_EQ(game__flow_siege[cell(0, 0)], X);  // the king blocks and is no siege target
  EXPECT_EQ(game__flow_siege[cell(1, 0)], 2);  // (1, 0) -> (1, 1) -> (1, 2)
  EXPECT_EQ(seed_siege_cell(2, 3, 11), 11);    // already a source
  EXPECT_EQ(seed_siege_cell(-1, 3, 11), 11);   // off the board
  EXPECT_EQ(seed_siege_cell(2, 2, 11), 11);    // the rook's own cell is blocked
}

TEST_F(Navigation, WardsOfTheCurrentPhaseBlockAndMoveWithThePhase) {
  clear_board();
  place_piece(0, PIECE_KING, 4, 4);
  const int32_t first = add_region({{4, 3}, {0, 7}});
  const int32_t second = add_region({{3, 4}});
  RunDefinition& run = active_run_definition;
  run.phase_count = 2;
  run.phases.ward_region[0] = first;
  run.phases.start_tick[1] = 600;
  run.phases.ward_region[1] = second;
  place_piece(1, PIECE_PAWN, 0, 6);  // (0, 7) lies next to it: a ward is no siege source

  game__simulation_ticks = 599;
  recompute_flow_fields();
  EXPECT_EQ(is_cell_blocked(4, 3), 1);
  EXPECT_EQ(is_cell_blocked(3, 4), 0);
  EXPECT_EQ(game__flow_king[cell(4, 3)], X);
  EXPECT_EQ(game__flow_king[cell(4, 2)], 3);  // round the ward: (3, 2) (3, 3) (3, 4)
  EXPECT_EQ(game__flow_power[cell(0, 7)], X);
  EXPECT_EQ(game__flow_siege[cell(0, 7)], X);

  game__simulation_ticks = 600;
  EXPECT_EQ(game__flow_king[cell(4, 3)], X);  // the fields keep the old ward until the rebuild
  recompute_flow_fields();
  EXPECT_EQ(is_warded_cell(4, 3), 0);
  EXPECT_EQ(is_warded_cell(3, 4), 1);
  EXPECT_EQ(game__flow_king[cell(4, 3)], 0);
  EXPECT_EQ(game__flow_king[cell(3, 4)], X);
  EXPECT_EQ(game__flow_power[cell(0, 7)], 0);
  EXPECT_EQ(game__flow_siege[cell(0, 7)], 0);
}

TEST_F(Navigation, WardAndPowerRegionsCountOnlyBelowTheRegionCount) {
  clear_board();
  place_piece(0, PIECE_KING, 4, 0);
  RunDefinition& run = active_run_definition;
  const int32_t edge = add_region({{2, 7}, {3, 7}, {2, 6}});
  active_run_definition.region_cells[1 * 64 + cell(5, 7)] = 1;  // region 1 holds a cell but is not counted

  struct Case {
    int32_t power_region;
    int32_t sources[8];  // rank 7, by file
  } cases[] = {
      {-1, {1, 1, 1, 1, 1, 1, 1, 1}},
      {edge, {0, 0, 1, 1, 0, 0, 0, 0}},  // (2, 6) is in the region but not on rank 7
      {1, {0, 0, 0, 0, 0, 0, 0, 0}},     // not below region_count: no power edge at all
      {9, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power_region);
    run.phases.power_region[0] = c.power_region;
    recompute_flow_fields();
    for (int32_t file = 0; file < 8; ++file) {
      EXPECT_EQ(is_power_edge_cell(file, 7), c.sources[file]) << file;
      EXPECT_EQ(game__flow_power[cell(file, 7)] == 0, c.sources[file] == 1) << file;
    }
    EXPECT_EQ(is_power_edge_cell(2, 6), 0);
  }
  EXPECT_EQ(game__flow_power[cell(0, 0)], X);

  run.phases.ward_region[0] = 1;  // same rule for wards
  EXPECT_EQ(is_warded_cell(5, 7), 0);
  run.phases.ward_region[0] = edge;
  EXPECT_EQ(is_warded_cell(2, 6), 1);
  EXPECT_EQ(is_warded_cell(-1, 6), 0);
}

TEST_F(Navigation, CurrentPhaseFollowsTheSimulationClock) {
  RunDefinition& run = active_run_definition;
  run.phase_count = 3;
  run.phases.start_tick[0] = 500;  // phase 0 is in force from the start whatever it says
  run.phases.start_tick[1] = 600;
  run.phases.start_tick[2] = 1200;
  const int32_t cases[][2] = {{0, 0}, {599, 0}, {600, 1}, {601, 1}, {1199, 1}, {1200, 2}, {90000, 2}};
  for (const auto& [ticks, phase] : cases) {
    game__simulation_ticks = ticks;
    EXPECT_EQ(current_phase_index(), phase) << ticks;
  }
  run.phase_count = 1;  // later phases are not counted
  EXPECT_EQ(current_phase_index(), 0);
}

TEST_F(Navigation, GoalFieldReadsAndWrites) {
  for (int32_t c = 0; c < 64; ++c) set_goal_flow_value(FLOW_KING, c, 50);
  set_goal_flow_value(FLOW_KING, cell(1, 0), 7);
  set_goal_flow_value(FLOW_KING, cell(0, 1), 9);
  set_goal_flow_value(FLOW_KING, cell(1, 1), 1);  // diagonal: no neighbour
  set_goal_flow_value(FLOW_KING, 64, 0);          // outside: ignored
  set_goal_flow_value(FLOW_KING, -1, 0);
  EXPECT_EQ(game__flow_king[63], 50);
  EXPECT_EQ(game__flow_king[0], 50);
  EXPECT_EQ(goal_flow_value(FLOW_KING, cell(1, 0)), 7);
  EXPECT_EQ(goal_flow_value(FLOW_KING, 64), 0);
  EXPECT_EQ(goal_flow_value(FLOW_KING, -1), 0);
  EXPECT_EQ(min_neighbor_goal_flow(FLOW_KING, 0, 0), 7);  // a corner looks at two cells
  EXPECT_EQ(min_neighbor_goal_flow(FLOW_KING, 2, 1), 1);
  EXPECT_EQ(min_neighbor_goal_flow(FLOW_POWER, 0, 0), X);  // standard army: power field all 999

  set_goal_flow_value(FLOW_POWER, cell(7, 7), 3);
  EXPECT_EQ(game__flow_power[cell(7, 7)], 3);
  EXPECT_EQ(goal_flow_value(1, cell(7, 7)), 3);
  EXPECT_EQ(goal_flow_value(5, cell(7, 7)), 3);  // any nonzero selector is the power field
  EXPECT_EQ(game__flow_king[cell(7, 7)], 50);
}

TEST_F(Navigation, RouteFromACellCountsTheGoalOrASiegeTarget) {
  game__flow_king[10] = 4;
  game__flow_power[10] = X;
  game__flow_siege[10] = X;
  EXPECT_EQ(has_route_from_cell(FLOW_KING, 10), 1);
  EXPECT_EQ(has_route_from_cell(FLOW_POWER, 10), 0);
  game__flow_siege[10] = 2;
  EXPECT_EQ(has_route_from_cell(FLOW_POWER, 10), 1);
}

TEST_F(Navigation, KingNeighbourCells) {
  EXPECT_EQ(is_king_neighbor_cell(4, 6), 1);
  EXPECT_EQ(is_king_neighbor_cell(3, 7), 1);
  EXPECT_EQ(is_king_neighbor_cell(3, 6), 0);  // diagonal
  EXPECT_EQ(is_king_neighbor_cell(4, 7), 0);  // the king's own cell
  game__pieces__alive[0] = 0;
  EXPECT_EQ(is_king_neighbor_cell(4, 6), 0);
}

TEST_F(Navigation, SpawnRoutes) {
  const int32_t ward = add_region({{1, 0}, {0, 1}});
  struct Case {
    const char* what;
    int32_t goal, file, rank;
    int32_t ward_region;
    int32_t next_spawn;
    int32_t open;
  } cases[] = {
      {"open square, siege route to a piece", GOAL_KING, 3, 0, -1, 0, 1},
      {"power goal with no power edge still marches on a piece", GOAL_POWER_EDGE, 3, 0, -1, 0, 1},
      {"spawn cell holds a piece", GOAL_KING, 4, 6, -1, 0, 0},
      {"spawn cell warded", GOAL_KING, 1, 0, ward, 0, 0},
      {"corner cut off by wards", GOAL_KING, 0, 0, ward, 0, 0},
      {"cut-off spawn already made", GOAL_KING, 0, 0, ward, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    active_level.spawn_count = 0;
    add_spawn(c.goal, c.file, c.rank);
    active_run_definition.phases.ward_region[0] = c.ward_region;
    game__next_level_spawn = c.next_spawn;
    game__standalone_assault = 1;
    recompute_flow_fields();
    EXPECT_EQ(check_spawn_routes_open(), c.open);
  }
}

TEST_F(Navigation, SpawnRoutesReadTheFieldOfTheSpawnsGoal) {
  // No piece at all: no king and no siege target, but the whole bottom rank is free power edge.
  clear_board();
  recompute_flow_fields();
  game__standalone_assault = 1;
  // Goal 1 reads the power field; any other goal the king field.
  const int32_t cases[][2] = {{GOAL_POWER_EDGE, 1}, {GOAL_KING, 0}, {2, 0}};
  for (const auto& [goal, open] : cases) {
    active_level.spawn_count = 0;
    add_spawn(goal, 3, 0);
    EXPECT_EQ(check_spawn_routes_open(), open) << goal;
  }
}

TEST_F(Navigation, SpawnRoutesChecksEverySpawnStillToCome) {
  game__standalone_assault = 1;
  add_spawn(GOAL_KING, 2, 0);
  add_spawn(GOAL_KING, 0, 6);  // a pawn stands there
  add_spawn(GOAL_KING, 5, 1);
  EXPECT_EQ(check_spawn_routes_open(), 0);
  game__next_level_spawn = 2;
  EXPECT_EQ(check_spawn_routes_open(), 1);
  game__next_level_spawn = 3;
  EXPECT_EQ(check_spawn_routes_open(), 1);
}

TEST_F(Navigation, SpawnRoutesAreOpenWithoutALevelRun) {
  add_spawn(GOAL_KING, 4, 6);  // blocked by a pawn
  game__standalone_assault = 0;
  EXPECT_EQ(check_spawn_routes_open(), 1);
  game__standalone_assault = 1;
  EXPECT_EQ(check_spawn_routes_open(), 0);
  active_level.schema_version = 0;
  EXPECT_EQ(check_spawn_routes_open(), 1);
}

}  // namespace
