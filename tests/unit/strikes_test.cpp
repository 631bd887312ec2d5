#include <gtest/gtest.h>

#include "game/model.h"
#include "game/rules.h"
#include "game/run_definition.h"
#include "game/strikes.h"
#include "support/board_fixture.h"

using namespace game;

namespace {

// Puts a creep on the milli-cell point (x, y), stepping where the point lies
// between cell centres (one progress serves both axes, as in the game).
int32_t creep_at_point(int32_t kind, int32_t x, int32_t y) {
  const int32_t fx = x % 1000;
  const int32_t fy = y % 1000;
  const int32_t p = fx != 0 ? fx : fy;
  auto axis = [p](int32_t v, int32_t& from, int32_t& to) {
    const int32_t frac = v % 1000;
    from = v / 1000;
    to = from;
    if (frac == 0) return true;
    if (frac == p) {
      to = from + 1;
      return true;
    }
    if (frac == 1000 - p) {
      from = from + 1;
      return true;
    }
    return false;
  };
  int32_t from_file = 0, file = 0, from_rank = 0, rank = 0;
  EXPECT_TRUE(axis(x, from_file, file) && axis(y, from_rank, rank))
      << "no single step reaches " << x << "," << y;
  const int32_t e = support::add_creep(kind, file, rank);
  if (p != 0) support::set_creep_stepping(e, from_file, from_rank, p);
  EXPECT_EQ(creep_file_milli(e), x);
  EXPECT_EQ(creep_rank_milli(e), y);
  return e;
}

struct ImpactCase {
  const char* name;
  int32_t kind;  // of the moving piece
  int32_t from_file, from_rank, to_file, to_rank;
  int32_t range_level;
  int32_t creep_kind;
  int32_t x, y;
  int32_t level;
};

TEST(StrikeGeometry, LandAndNearBoxesAreStrictAndThePathBandInclusive) {
  // A rook from (4, 0) down to (4, 4); a scamp's body adds 200, a boss's 800.
  const ImpactCase cases[] = {
      {"on the destination", PIECE_ROOK, 4, 0, 4, 4, 0, ENEMY_SCAMP, 4000, 4000, IMPACT_LAND},
      {"land box edge across", PIECE_ROOK, 4, 0, 4, 4, 0, ENEMY_SCAMP, 4699, 4000, IMPACT_LAND},
      {"land box edge beyond", PIECE_ROOK, 4, 0, 4, 4, 0, ENEMY_SCAMP, 4000, 4699, IMPACT_LAND},
      {"just off the land box", PIECE_ROOK, 4, 0, 4, 4, 0, ENEMY_SCAMP, 4700, 4000, IMPACT_NEAR},
      {"near box edge", PIECE_ROOK, 4, 0, 4, 4, 0, ENEMY_SCAMP, 5499, 4000, IMPACT_NEAR},
      {"just off the near box", PIECE_ROOK, 4, 0, 4, 4, 0, ENEMY_SCAMP, 5500, 4000, IMPACT_MISS},
      {"near box corner", PIECE_ROOK, 4, 0, 4, 4, 0, ENEMY_SCAMP, 5499, 5499, IMPACT_NEAR},
      {"boss two cells beyond", PIECE_ROOK, 4, 0, 4, 4, 0, ENEMY_BOSS, 4000, 6000, IMPACT_NEAR},
      {"boss two cells across", PIECE_ROOK, 4, 0, 4, 4, 0, ENEMY_BOSS, 6000, 4000, IMPACT_NEAR},
      {"boss just off its near box", PIECE_ROOK, 4, 0, 4, 4, 0, ENEMY_BOSS, 4000, 6100, IMPACT_MISS},
      {"path band edge", PIECE_ROOK, 4, 0, 4, 4, 0, ENEMY_SCAMP, 5200, 1000, IMPACT_PATH},
      {"just off the path band", PIECE_ROOK, 4, 0, 4, 4, 0, ENEMY_SCAMP, 5201, 1000, IMPACT_MISS},
      {"path band behind the start", PIECE_ROOK, 4, 1, 4, 4, 0, ENEMY_SCAMP, 4000, 0, IMPACT_PATH},
      {"band beyond the grown box", PIECE_ROOK, 4, 2, 4, 5, 0, ENEMY_SCAMP, 4000, 799, IMPACT_MISS},
      {"wider band at RANGE 3", PIECE_ROOK, 4, 0, 4, 4, 3, ENEMY_SCAMP, 6450, 1000, IMPACT_PATH},
      {"edge of the band at RANGE 3", PIECE_ROOK, 4, 0, 4, 4, 3, ENEMY_SCAMP, 6451, 1000, IMPACT_MISS},
      {"RANGE above 3 adds nothing", PIECE_ROOK, 4, 0, 4, 4, 5, ENEMY_SCAMP, 6451, 1000, IMPACT_MISS},
      {"bigger body, wider band", PIECE_ROOK, 4, 0, 4, 4, 0, ENEMY_BRUTE, 5450, 1000, IMPACT_PATH},
      // A diagonal's band is measured against its Manhattan length, so it
      // reaches 1200 on each axis from the line: about 1.41 times as far.
      {"diagonal band edge", PIECE_BISHOP, 0, 0, 3, 3, 0, ENEMY_SCAMP, 2700, 300, IMPACT_PATH},
      {"just off the diagonal band", PIECE_BISHOP, 0, 0, 3, 3, 0, ENEMY_SCAMP, 2701, 299, IMPACT_MISS},
      {"queen's wide band", PIECE_QUEEN, 0, 7, 0, 2, 0, ENEMY_SCAMP, 2700, 5000, IMPACT_PATH},
      {"king's band", PIECE_KING, 3, 3, 4, 3, 0, ENEMY_SCAMP, 2000, 5450, IMPACT_PATH},
      {"knight's long leg", PIECE_KNIGHT, 2, 4, 4, 5, 0, ENEMY_SCAMP, 3000, 2550, IMPACT_PATH},
      {"beside the knight's short leg", PIECE_KNIGHT, 2, 4, 4, 5, 0, ENEMY_SCAMP, 5000, 6000, IMPACT_NEAR},
      {"by the L the knight does not take", PIECE_KNIGHT, 2, 4, 4, 5, 0, ENEMY_SCAMP, 2000, 6450,
       IMPACT_MISS},
  };
  for (const ImpactCase& c : cases) {
    SCOPED_TRACE(c.name);
    support::clear_board();
    game__range_level = c.range_level;
    const int32_t e = creep_at_point(c.creep_kind, c.x, c.y);
    EXPECT_EQ(strike_impact_level(c.kind, c.from_file, c.from_rank, c.to_file, c.to_rank, e), c.level);
  }
}

TEST(StrikeGeometry, InactiveOrOutOfRangeCreepsAreNeverStruck) {
  support::clear_board();
  const int32_t e = support::add_creep(ENEMY_SCAMP, 4, 4);
  EXPECT_EQ(strike_impact_level(PIECE_ROOK, 4, 0, 4, 4, e), IMPACT_LAND);
  game__enemies__active[e] = 0;
  EXPECT_EQ(strike_impact_level(PIECE_ROOK, 4, 0, 4, 4, e), IMPACT_MISS);
  EXPECT_EQ(strike_impact_level(PIECE_ROOK, 4, 0, 4, 4, -1), IMPACT_MISS);
  EXPECT_EQ(strike_impact_level(PIECE_ROOK, 4, 0, 4, 4, 128), IMPACT_MISS);
}

TEST(StrikeGeometry, TheKnightRunsItsLongLegFirst) {
  // Two files right, one rank down: corner on the destination's file.
  EXPECT_EQ(knight_corner_file(2, 4, 4, 5), 4);
  EXPECT_EQ(knight_corner_rank(2, 4, 4, 5), 4);
  // One file, two ranks: corner on the start's file.
  EXPECT_EQ(knight_corner_file(2, 4, 3, 6), 2);
  EXPECT_EQ(knight_corner_rank(2, 4, 3, 6), 6);
  EXPECT_EQ(knight_corner_file(5, 5, 3, 4), 3);
  EXPECT_EQ(knight_corner_rank(5, 5, 3, 4), 5);
  // On the long leg, on the short leg, and on the other L that is not taken.
  EXPECT_EQ(point_on_move_path(PIECE_KNIGHT, 3000, 4000, 2, 4, 4, 5, 0), 1);
  EXPECT_EQ(point_on_move_path(PIECE_KNIGHT, 4000, 4500, 2, 4, 4, 5, 0), 1);
  EXPECT_EQ(point_on_move_path(PIECE_KNIGHT, 2000, 5000, 2, 4, 4, 5, 0), 0);
  EXPECT_EQ(point_on_move_path(PIECE_KNIGHT, 2000, 5500, 2, 4, 3, 6, 0), 1);
  EXPECT_EQ(point_on_move_path(PIECE_KNIGHT, 2500, 6000, 2, 4, 3, 6, 0), 1);
  EXPECT_EQ(point_on_move_path(PIECE_KNIGHT, 3000, 5000, 2, 4, 3, 6, 0), 0);
  // Every other kind runs straight from start to destination.
  EXPECT_EQ(point_on_move_path(PIECE_ROOK, 3000, 4000, 2, 4, 4, 5, 0), 0);
  EXPECT_EQ(point_on_move_path(PIECE_ROOK, 3000, 4500, 2, 4, 4, 5, 0), 1);
}

TEST(StrikeGeometry, PointNearSegmentBoxAndBand) {
  // Horizontal segment (1, 2) to (4, 2), tolerance 300.
  EXPECT_EQ(point_near_segment(2500, 2300, 1, 2, 4, 2, 300), 1);
  EXPECT_EQ(point_near_segment(2500, 2301, 1, 2, 4, 2, 300), 0);
  EXPECT_EQ(point_near_segment(700, 2000, 1, 2, 4, 2, 300), 1);
  EXPECT_EQ(point_near_segment(699, 2000, 1, 2, 4, 2, 300), 0);
  EXPECT_EQ(point_near_segment(4300, 1700, 1, 2, 4, 2, 300), 1);
  // Reversed end points give the same band.
  EXPECT_EQ(point_near_segment(2500, 1700, 4, 2, 1, 2, 300), 1);
  EXPECT_EQ(point_near_segment(2500, 1699, 4, 2, 1, 2, 300), 0);
  // A segment of length 0 (no move makes one) is a box around the point.
  EXPECT_EQ(point_near_segment(2300, 2300, 2, 2, 2, 2, 300), 1);
  EXPECT_EQ(point_near_segment(2301, 2000, 2, 2, 2, 2, 300), 0);
}

struct ToleranceCase {
  int32_t kind, range_level, tolerance;
};

TEST(StrikeGeometry, PathToleranceByKindAndRange) {
  const ToleranceCase cases[] = {
      {PIECE_PAWN, 0, 1000},  {PIECE_KNIGHT, 0, 1250}, {PIECE_BISHOP, 0, 1000},
      {PIECE_ROOK, 0, 1000},  {PIECE_QUEEN, 0, 2500},  {PIECE_KING, 0, 2250},
      {7, 0, 1000},           {PIECE_QUEEN, 1, 4375},  {PIECE_KNIGHT, 1, 2187},
      {PIECE_KING, 1, 3937},  {PIECE_ROOK, 2, 2000},   {PIECE_QUEEN, 2, 5000},
      {PIECE_ROOK, 3, 2250},  {PIECE_KNIGHT, 3, 2812}, {PIECE_QUEEN, 9, 5625},
      {PIECE_ROOK, -1, 1000},
  };
  for (const ToleranceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " range " << c.range_level);
    game__range_level = c.range_level;
    EXPECT_EQ(strike_path_tolerance(c.kind), c.tolerance);
  }
  game__range_level = 0;
}

TEST(StrikeGeometry, RadiusAndPercentTables) {
  support::clear_board();
  const int32_t radius[] = {200, 300, 450, 450, 300, 800, 800};
  for (int32_t kind = 0; kind < 7; ++kind) {
    support::put_creep(0, kind, 0, 0);
    EXPECT_EQ(creep_hit_radius_milli(0), radius[kind]) << "kind " << kind;
  }
  const int32_t strike[] = {100, 145, 115, 170, 90, 70, 100};
  for (int32_t kind = 0; kind < 7; ++kind) EXPECT_EQ(piece_strike_damage_percent(kind), strike[kind]);
  const int32_t impact[] = {0, 30, 60, 100, 0};
  for (int32_t level = 0; level < 5; ++level) EXPECT_EQ(impact_level_percent(level), impact[level]);
  EXPECT_EQ(impact_level_percent(-1), 0);
}

struct DamageCase {
  int32_t kind, level, power, damage;
};

TEST(StrikeDamage, TruncatesAfterEachStep) {
  const DamageCase cases[] = {
      {PIECE_ROOK, IMPACT_LAND, 0, 170},
      // 115 * 30 / 100 = 34, then 34 * 135 / 100 = 45 (not 46 from one product).
      {PIECE_BISHOP, IMPACT_PATH, 1, 45},
      {PIECE_QUEEN, IMPACT_NEAR, 0, 54},
      {PIECE_KNIGHT, IMPACT_NEAR, 2, 147},
      {PIECE_KING, IMPACT_PATH, 0, 21},
      {PIECE_PAWN, IMPACT_LAND, 3, 205},
      {PIECE_ROOK, IMPACT_MISS, 2, 0},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level << " power " << c.power);
    game__damage_level = c.power;
    EXPECT_EQ(strike_damage(c.kind, c.level), c.damage);
    EXPECT_EQ(power_scaled_damage(strike_base_damage(c.kind, c.level)), c.damage);
  }
  game__damage_level = 0;
}

struct LandCase {
  int32_t kind, from_file, from_rank, to_file, to_rank;
};

TEST(StrikeDamage, SurvivalAndKnockOutPreviewAgreeOnTheSameNumber) {
  // A creep on the destination is struck at land level; with hp equal to the
  // damage it dies (the preview counts it), one more and it survives.
  const LandCase cases[] = {
      {PIECE_PAWN, 3, 6, 2, 5}, {PIECE_KNIGHT, 3, 7, 4, 5}, {PIECE_BISHOP, 3, 7, 6, 4},
      {PIECE_ROOK, 3, 7, 3, 3}, {PIECE_QUEEN, 3, 7, 3, 3},  {PIECE_KING, 7, 3, 6, 3},
  };
  for (const LandCase& c : cases) {
    for (int32_t power = 0; power <= 2; ++power) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " power " << power);
      support::set_board({"", "", "", ".......K"});
      const int32_t piece = c.kind == PIECE_KING ? support::piece_at(7, 3)
                                                 : support::add_piece(c.kind, c.from_file, c.from_rank);
      game__damage_level = power;
      const int32_t e = support::add_creep(ENEMY_SCAMP, c.to_file, c.to_rank);
      ASSERT_EQ(piece_strike_impact_level(piece, c.to_file, c.to_rank, e), IMPACT_LAND);
      const int32_t damage = strike_damage(c.kind, IMPACT_LAND);
      game__enemies__hp[e] = damage;
      EXPECT_EQ(does_destination_creep_survive(piece, c.to_file, c.to_rank), 0);
      EXPECT_EQ(count_visible_kills_for_move(piece, c.to_file, c.to_rank), 1);
      game__enemies__hp[e] = damage + 1;
      EXPECT_EQ(does_destination_creep_survive(piece, c.to_file, c.to_rank), 1);
      EXPECT_EQ(count_visible_kills_for_move(piece, c.to_file, c.to_rank), 0);
      EXPECT_EQ(count_visible_hits_for_move(piece, c.to_file, c.to_rank), 1);
    }
  }
  game__damage_level = 0;
}

TEST(StrikeDamage, ABishopsPathHitAtPowerOneKnocksOutAt45) {
  support::set_board({"", "", "", "", "", "", "", "B......."});
  const int32_t bishop = support::piece_at(0, 7);
  game__damage_level = 1;
  // A scamp a cell beside the bishop's diagonal from (0, 7) to (5, 2).
  const int32_t e = support::add_creep(ENEMY_SCAMP, 2, 4);
  ASSERT_EQ(piece_strike_impact_level(bishop, 5, 2, e), IMPACT_PATH);
  game__enemies__hp[e] = 45;
  EXPECT_EQ(count_visible_kills_for_move(bishop, 5, 2), 1);
  game__enemies__hp[e] = 46;
  EXPECT_EQ(count_visible_kills_for_move(bishop, 5, 2), 0);
  EXPECT_EQ(count_visible_hits_for_move(bishop, 5, 2), 1);
  game__damage_level = 0;
}

TEST(PawnStrike, TheCaptureHitsExactlyOneCreepAndTheAdvanceNone) {
  support::set_board({"", "", "", "", "", "", "...P...."});
  // Slot 0 leaves the capture cell, slot 1 enters it, slot 2 stands on it too.
  support::put_creep(0, ENEMY_SCAMP, 2, 4);
  support::set_creep_stepping(0, 2, 5, 100);
  support::put_creep(1, ENEMY_SCAMP, 2, 5);
  support::set_creep_stepping(1, 1, 5, 900);
  support::put_creep(2, ENEMY_SCAMP, 2, 5);
  support::put_creep(3, ENEMY_SCAMP, 3, 5);
  EXPECT_EQ(strike_impact_level(PIECE_PAWN, 3, 6, 2, 5, 0), IMPACT_MISS);
  EXPECT_EQ(strike_impact_level(PIECE_PAWN, 3, 6, 2, 5, 1), IMPACT_LAND);
  EXPECT_EQ(strike_impact_level(PIECE_PAWN, 3, 6, 2, 5, 2), IMPACT_MISS);
  EXPECT_EQ(strike_impact_level(PIECE_PAWN, 3, 6, 2, 5, 3), IMPACT_MISS);
  // Without creeps on or entering the cell, the one still leaving it is the target.
  game__enemies__active[1] = 0;
  game__enemies__active[2] = 0;
  EXPECT_EQ(strike_impact_level(PIECE_PAWN, 3, 6, 2, 5, 0), IMPACT_LAND);
  // A straight advance, even onto a creep, strikes nothing.
  for (int32_t e = 0; e < 4; ++e) EXPECT_EQ(strike_impact_level(PIECE_PAWN, 3, 6, 3, 5, e), IMPACT_MISS);
}

TEST(QueenStrike, DistanceKeysOrderByTenthsOfACellThenSlot) {
  support::clear_board();
  support::put_creep(0, ENEMY_SCAMP, 3, 3);
  EXPECT_EQ(creep_distance_key(0, 3, 3), 0);
  EXPECT_EQ(creep_distance_key(0, 1, 2), 30 * 128);
  support::put_creep(5, ENEMY_SCAMP, 4, 3);
  support::set_creep_stepping(5, 3, 3, 199);  // 801 from (4, 3): 8 tenths
  EXPECT_EQ(creep_distance_key(5, 4, 3), 8 * 128 + 5);
  EXPECT_EQ(creep_distance_key(5, 3, 3), 1 * 128 + 5);
}

TEST(QueenStrike, SixNearestReachedCreepsOnlyAndHiddenOnesKeepTheirPlaces) {
  // The queen from (3, 7) to (3, 3); seven creeps reached at 0 to 3 cells.
  support::set_board({"", "", "", "", "", "", "", "...Q...K"});
  const int32_t cells[7][2] = {{3, 6}, {3, 5}, {3, 4}, {3, 3}, {2, 3}, {4, 2}, {2, 5}};
  for (int32_t e = 0; e < 7; ++e) support::put_creep(e, ENEMY_SCAMP, cells[e][0], cells[e][1]);
  const int32_t queen = support::piece_at(3, 7);
  for (int32_t e = 0; e < 7; ++e)
    ASSERT_GT(strike_impact_level(PIECE_QUEEN, 3, 7, 3, 3, e), IMPACT_MISS) << e;
  // Slots 0 and 6 are both 3 cells away: the higher slot is the one left out.
  for (int32_t e = 0; e < 7; ++e) {
    const int32_t within = e == 6 ? 0 : 1;
    EXPECT_EQ(is_within_queen_target_limit(e, 3, 7, 3, 3), within) << e;
    EXPECT_EQ(piece_strike_impact_level(queen, 3, 3, e) > IMPACT_MISS ? 1 : 0, within) << e;
  }
  EXPECT_EQ(count_visible_hits_for_move(queen, 3, 3), 6);
  // A creep further out than the sixth is out too, whatever its slot.
  support::put_creep(7, ENEMY_SCAMP, 3, 6);
  support::set_creep_stepping(7, 3, 7, 1);
  EXPECT_EQ(is_within_queen_target_limit(7, 3, 7, 3, 3), 0);
  game__enemies__active[7] = 0;
  // Fog within 3 cells of the queen shows slots 0, 1, 2 and 6: the hidden
  // creeps still take four of her six places, so slot 6 stays out.
  active_run_definition.visibility = 1;
  active_run_definition.visibility_radius = 3;
  game__simulation_ticks = active_run_definition.visibility_pulse_ticks;
  EXPECT_EQ(is_creep_visible(6), 1);
  EXPECT_EQ(is_creep_visible(3), 0);
  EXPECT_EQ(count_visible_hits_for_move(queen, 3, 3), 3);
  EXPECT_EQ(count_visible_kills_for_move(queen, 3, 3), 0);
  // Slot 6 would die of any hit, but it is not among her six.
  game__enemies__hp[6] = 1;
  EXPECT_EQ(count_visible_kills_for_move(queen, 3, 3), 0);
  game__enemies__hp[0] = 27;  // on her path: 90 * 30 / 100
  EXPECT_EQ(count_visible_kills_for_move(queen, 3, 3), 1);
  game__enemies__hp[2] = 54;  // beside the destination: 90 * 60 / 100
  EXPECT_EQ(count_visible_kills_for_move(queen, 3, 3), 2);
  // Out of range, dead or inactive: nothing.
  EXPECT_EQ(piece_strike_impact_level(-1, 3, 3, 0), IMPACT_MISS);
  EXPECT_EQ(piece_strike_impact_level(16, 3, 3, 0), IMPACT_MISS);
  EXPECT_EQ(piece_strike_impact_level(queen, 3, 3, 128), IMPACT_MISS);
  game__pieces__alive[queen] = 0;
  EXPECT_EQ(piece_strike_impact_level(queen, 3, 3, 0), IMPACT_MISS);
}

struct FogCase {
  const char* name;
  int32_t visibility, radius, period, pulse, ticks;
  int32_t near_visible, far_visible;
};

TEST(Fog, RadiusPulseAndPeriodsThatCannotDivide) {
  // The king on (0, 0); the near creep 2 cells away, the far one 7.
  const FogCase cases[] = {
      {"no fog", 0, 0, 0, 0, 100, 1, 1},
      {"pulse on", 1, 2, 300, 75, 74, 1, 1},
      {"pulse off", 1, 2, 300, 75, 75, 1, 0},
      {"next pulse", 1, 2, 300, 75, 600, 1, 1},
      {"radius too small", 1, 1, 300, 75, 100, 0, 0},
      {"no pulse ticks", 1, 2, 300, 0, 0, 1, 0},
      // Another fog mode escapes the validation of its period: no pulse, no division.
      {"period 0", 2, 2, 0, 75, 10, 1, 0},
      {"negative period", 2, 2, -5, 75, 10, 1, 0},
  };
  for (const FogCase& c : cases) {
    SCOPED_TRACE(c.name);
    support::set_board({"K......s", "", "s"});
    active_run_definition.visibility = c.visibility;
    active_run_definition.visibility_radius = c.radius;
    active_run_definition.visibility_period_ticks = c.period;
    active_run_definition.visibility_pulse_ticks = c.pulse;
    game__simulation_ticks = c.ticks;
    EXPECT_EQ(is_creep_visible(creep_index_at_cell(0, 2)), c.near_visible);
    EXPECT_EQ(is_creep_visible(creep_index_at_cell(7, 0)), c.far_visible);
  }
}

TEST(Fog, RadiusZeroShowsOnlyAPiecesOwnCellAndASteppingCreepByItsDestination) {
  support::set_board({"K.s", "s"});
  active_run_definition.visibility = 1;
  active_run_definition.visibility_radius = 0;
  game__simulation_ticks = 100;
  EXPECT_EQ(is_creep_visible(creep_index_at_cell(0, 1)), 0);
  const int32_t on_king = support::add_creep(ENEMY_SCAMP, 0, 0);
  EXPECT_EQ(is_creep_visible(on_king), 1);
  active_run_definition.visibility_radius = 1;
  const int32_t far = creep_index_at_cell(2, 0);
  EXPECT_EQ(is_creep_visible(far), 0);
  // Just begun its step from (2, 0) to (1, 0): seen by the cell it enters.
  game__enemies__file[far] = 1;
  support::set_creep_stepping(far, 2, 0, 1);
  EXPECT_EQ(is_creep_visible(far), 1);
  game__enemies__active[far] = 0;
  EXPECT_EQ(is_creep_visible(far), 0);
  EXPECT_EQ(is_creep_visible(-1), 0);
  EXPECT_EQ(is_creep_visible(128), 0);
}

}  // namespace
