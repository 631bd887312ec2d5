/*
 * Grades how strongly a move would hit a creep and turns the grade into damage, reading the
 * board's shared arrays without changing them. strike_impact_level does the geometry for one creep
 * in thousandths of a cell, and percent tables give the hit points. compute_move_impact_levels
 * grades all creep slots for one piece, and the counters reduce that to hits and kills among
 * visible creeps. Functions that take a piece slot use its current cell as the start, so they must
 * run before the piece moves; strike_impact_level takes the start as arguments and also works
 * afterwards.
 */
#include "game/strikes.h"

#include "game/balance.h"
#include "game/model.h"
#include "game/rules.h"
#include "game/run_definition.h"

namespace game {

namespace {

constexpr int32_t kMilli = 1000;
// Half-sides of the destination boxes beyond the creep's body radius.
constexpr int32_t kLandReach = 500;
constexpr int32_t kNearReach = 1300;

// The range test comes first, so a slot of -1 never indexes the array.
int32_t is_creep_slot_active(int32_t creep) {
  return (creep >= 0 && creep < kEnemySlots && game__enemies__active[creep] != 0) ? 1 : 0;
}

int32_t min_i32(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t max_i32(int32_t a, int32_t b) { return a > b ? a : b; }

// Half-width of the path band in milli-cells, before the range bonus and the creep's own radius
// are added.
int32_t path_band_base(int32_t kind) {
  switch (kind) {
    case PIECE_KNIGHT:
      return 1250;
    case PIECE_QUEEN:
      return 2500;
    case PIECE_KING:
      return 2250;
    default:
      return 1000;
  }
}

}  // namespace

int32_t impact_level_percent(int32_t level) {
  switch (level) {
    case IMPACT_LAND:
      return 100;
    case IMPACT_NEAR:
      return 60;
    case IMPACT_PATH:
      return 30;
    default:
      return 0;
  }
}

// The percent doubles as hit points: a rook landing takes 170, and a near hit takes 170 * 60 / 100
// = 102, before the power bonus.
int32_t piece_strike_damage_percent(int32_t kind) {
  switch (kind) {
    case PIECE_KNIGHT:
      return 145;
    case PIECE_BISHOP:
      return 115;
    case PIECE_ROOK:
      return 170;
    case PIECE_QUEEN:
      return 90;
    case PIECE_KING:
      return 70;
    default:
      return 100;
  }
}

// The radius widens the landing box, the near box and the path band alike. A slot out of range
// becomes kind -1 and gets the default.
int32_t creep_hit_radius_milli(int32_t creep) {
  const int32_t kind = (creep >= 0 && creep < kEnemySlots) ? game__enemies__kind[creep] : -1;
  switch (kind) {
    case ENEMY_SCAMP:
      return 200;
    case ENEMY_RUNNER:
    case ENEMY_WISP:
      return 300;
    case ENEMY_BRUTE:
    case ENEMY_SHIELD:
      return 450;
    default:
      return 800;
  }
}

int32_t range_percent() {
  if (game__range_level < 1) return 100;
  if (game__range_level == 1) return 175;
  if (game__range_level == 2) return 200;
  return 225;
}

// Multiplies before dividing, so only the final half is lost: a knight at range level 1 gets 1250
// * 175 / 100 = 2187.
int32_t strike_path_tolerance(int32_t kind) { return path_band_base(kind) * range_percent() / 100; }

int32_t strike_base_damage(int32_t kind, int32_t level) {
  return piece_strike_damage_percent(kind) * impact_level_percent(level) / 100;
}

int32_t power_scaled_damage(int32_t amount) { return amount * (100 + 35 * game__damage_level) / 100; }

// Truncates twice, in the same order as a real hit, where the base damage is cut first and
// damage_creep scales it. A bishop's path hit at damage level 1 is 34, then 45; a single division
// at the end would give 46 and the preview would disagree with the strike.
int32_t strike_damage(int32_t kind, int32_t level) {
  return power_scaled_damage(strike_base_damage(kind, level));
}

// The corner of the L is reached by the two-cell leg, so the path runs long leg first.
int32_t knight_corner_file(int32_t from_file, int32_t from_rank, int32_t to_file, int32_t to_rank) {
  (void)from_rank;
  (void)to_rank;
  // Must use the same test as knight_corner_rank, or the two halves describe different corners.
  // From (3,4) to (5,5) the corner is (5,4); to (4,6) it is (3,6).
  return abs_i32(to_file - from_file) == 2 ? to_file : from_file;
}

int32_t knight_corner_rank(int32_t from_file, int32_t from_rank, int32_t to_file, int32_t to_rank) {
  (void)to_rank;
  return abs_i32(to_file - from_file) == 2 ? from_rank : to_rank;
}

int32_t point_near_segment(int32_t x, int32_t y, int32_t file1, int32_t rank1, int32_t file2, int32_t rank2,
                           int32_t tolerance) {
  const int32_t ax = kMilli * file1;
  const int32_t ay = kMilli * rank1;
  const int32_t bx = kMilli * file2;
  const int32_t by = kMilli * rank2;
  // The box, widened by the tolerance, cuts the band off just past both ends; the cross product
  // below measures distance from an endless line and would accept points far beyond them.
  if (x < min_i32(ax, bx) - tolerance || x > max_i32(ax, bx) + tolerance) return 0;
  if (y < min_i32(ay, by) - tolerance || y > max_i32(ay, by) + tolerance) return 0;
  const int32_t dx = bx - ax;
  const int32_t dy = by - ay;
  // The cross product is the distance from the line times the segment's length, so comparing it
  // with tolerance times length needs no square root. Along a file or rank the limit is exactly
  // the tolerance. When both ends are the same cell it is 0, and the box test alone decides.
  const int32_t cross = (x - ax) * dy - (y - ay) * dx;
  // Manhattan length: the band is wider across a diagonal than across a line, as intended.
  return abs_i32(cross) <= tolerance * max_i32(abs_i32(dx) + abs_i32(dy), kMilli) ? 1 : 0;
}

int32_t point_on_move_path(int32_t kind, int32_t x, int32_t y, int32_t from_file, int32_t from_rank,
                           int32_t to_file, int32_t to_rank, int32_t tolerance) {
  // The knight's path is two straight legs meeting at the corner cell; being near either one is
  // enough.
  if (kind == PIECE_KNIGHT) {
    const int32_t cf = knight_corner_file(from_file, from_rank, to_file, to_rank);
    const int32_t cr = knight_corner_rank(from_file, from_rank, to_file, to_rank);
    return (point_near_segment(x, y, from_file, from_rank, cf, cr, tolerance) != 0 ||
            point_near_segment(x, y, cf, cr, to_file, to_rank, tolerance) != 0)
               ? 1
               : 0;
  }
  return point_near_segment(x, y, from_file, from_rank, to_file, to_rank, tolerance);
}

// Tests run from strongest to weakest and the first match wins, so a creep inside both the landing
// box and the path band counts as a landing. Fog plays no part here.
int32_t strike_impact_level(int32_t kind, int32_t from_file, int32_t from_rank, int32_t to_file,
                            int32_t to_rank, int32_t creep) {
  if (is_creep_slot_active(creep) == 0) return IMPACT_MISS;
  if (kind == PIECE_PAWN) {
    // A pawn strikes only its capture target: the creep the capture step itself would find.
    return (is_pawn_capture_step(from_file, from_rank, to_file, to_rank) != 0 &&
            creep_index_occupying_cell(to_file, to_rank) == creep)
               ? IMPACT_LAND
               : IMPACT_MISS;
  }
  const int32_t x = creep_file_milli(creep);
  const int32_t y = creep_rank_milli(creep);
  const int32_t rad = creep_hit_radius_milli(creep);
  const int32_t dx = abs_i32(x - kMilli * to_file);
  const int32_t dy = abs_i32(y - kMilli * to_rank);
  // Both axes must fit, so the zone is a square, and its edge is excluded: with radius 200, an
  // offset of 699 lands while 700 is only near.
  if (dx < rad + kLandReach && dy < rad + kLandReach) return IMPACT_LAND;
  if (dx < rad + kNearReach && dy < rad + kNearReach) return IMPACT_NEAR;
  if (point_on_move_path(kind, x, y, from_file, from_rank, to_file, to_rank,
                         strike_path_tolerance(kind) + rad) != 0) {
    return IMPACT_PATH;
  }
  return IMPACT_MISS;
}

// Distance in tenths of a cell, with the slot in the low seven bits so every key is unique.
int32_t creep_distance_key(int32_t creep, int32_t file, int32_t rank) {
  // Creeps in the same tenth of a cell are ordered by slot: distances 1250 and 1290 both give 12,
  // so the lower slot counts as nearer.
  const int32_t x = creep_file_milli(creep);
  const int32_t y = creep_rank_milli(creep);
  return ((abs_i32(x - kMilli * file) + abs_i32(y - kMilli * rank)) / 100) * kEnemySlots + creep;
}

int32_t is_within_queen_target_limit(int32_t creep, int32_t from_file, int32_t from_rank, int32_t to_file,
                                     int32_t to_rank) {
  if (is_creep_slot_active(creep) == 0) return 0;
  if (strike_impact_level(PIECE_QUEEN, from_file, from_rank, to_file, to_rank, creep) == IMPACT_MISS)
    return 0;
  // A creep keeps its place while at most five reached creeps have smaller keys. Creeps she misses
  // use up no place, however close they stand to the landing cell.
  const int32_t key = creep_distance_key(creep, to_file, to_rank);
  int32_t nearer = 0;
  for (int32_t j = 0; j < kEnemySlots; ++j) {
    if (j == creep || game__enemies__active[j] == 0) continue;
    if (strike_impact_level(PIECE_QUEEN, from_file, from_rank, to_file, to_rank, j) == IMPACT_MISS) continue;
    if (creep_distance_key(j, to_file, to_rank) < key) ++nearer;
  }
  return nearer < kQueenTargetLimit ? 1 : 0;
}

int32_t piece_strike_impact_level(int32_t piece, int32_t to_file, int32_t to_rank, int32_t creep) {
  if (piece < 0 || piece >= kPieceSlots || game__pieces__alive[piece] == 0) return IMPACT_MISS;
  if (is_creep_slot_active(creep) == 0) return IMPACT_MISS;
  const int32_t kind = game__pieces__kind[piece];
  const int32_t file = game__pieces__file[piece];
  const int32_t rank = game__pieces__rank[piece];
  const int32_t level = strike_impact_level(kind, file, rank, to_file, to_rank, creep);
  if (kind == PIECE_QUEEN && is_within_queen_target_limit(creep, file, rank, to_file, to_rank) == 0) {
    return IMPACT_MISS;
  }
  return level;
}

void compute_move_impact_levels(int32_t piece, int32_t to_file, int32_t to_rank, MoveImpactLevels& out) {
  out.piece = piece;
  out.to_file = to_file;
  out.to_rank = to_rank;
  // Clearing comes before the piece check, so a dead or invalid piece still yields a complete
  // result of misses; the callers below pass in an uninitialised struct.
  for (int32_t& level : out.level) level = IMPACT_MISS;
  if (piece < 0 || piece >= kPieceSlots || game__pieces__alive[piece] == 0) return;
  const int32_t kind = game__pieces__kind[piece];
  const int32_t file = game__pieces__file[piece];
  const int32_t rank = game__pieces__rank[piece];
  // The queen's six smallest distance keys among the creeps she reaches, in
  // ascending order. Keys are unique, so "fewer than six reached creeps are
  // nearer" is the same as "among the six smallest".
  int32_t nearest[kQueenTargetLimit];
  int32_t kept = 0;
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    const int32_t level = strike_impact_level(kind, file, rank, to_file, to_rank, e);
    out.level[e] = level;
    if (kind != PIECE_QUEEN || level == IMPACT_MISS) continue;
    const int32_t key = creep_distance_key(e, to_file, to_rank);
    if (kept == kQueenTargetLimit && key > nearest[kept - 1]) continue;
    // While there is room the list grows by one; once full, the largest key gives up its place.
    // Larger keys then shift up: with 10, 20, 40 kept, a new 30 moves 40 to index 3 and goes into
    // index 2.
    int32_t at = kept < kQueenTargetLimit ? kept++ : kept - 1;
    for (; at > 0 && nearest[at - 1] > key; --at) nearest[at] = nearest[at - 1];
    nearest[at] = key;
  }
  if (kind != PIECE_QUEEN || kept < kQueenTargetLimit) return;
  // Trimming needs a second pass because the cut-off key is known only after the last creep has
  // been graded.
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (out.level[e] != IMPACT_MISS && creep_distance_key(e, to_file, to_rank) > nearest[kept - 1]) {
      out.level[e] = IMPACT_MISS;
    }
  }
}

// Hidden creeps are left out of the count, although a real strike hits them as well.
int32_t count_visible_hits(const MoveImpactLevels& impact) {
  int32_t hits = 0;
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (impact.level[e] != IMPACT_MISS && is_creep_visible(e) != 0) ++hits;
  }
  return hits;
}

int32_t count_visible_kills(const MoveImpactLevels& impact) {
  if (impact.piece < 0 || impact.piece >= kPieceSlots) return 0;
  // The kind is read now, not stored with the levels, so the result must be used before a
  // promotion changes it.
  const int32_t kind = game__pieces__kind[impact.piece];
  int32_t kills = 0;
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    const int32_t level = impact.level[e];
    if (level == IMPACT_MISS || is_creep_visible(e) == 0) continue;
    // hp equal to the damage is a kill: the strike knocks out below 1.
    if (game__enemies__hp[e] <= strike_damage(kind, level)) ++kills;
  }
  return kills;
}

int32_t count_visible_hits_for_move(int32_t piece, int32_t to_file, int32_t to_rank) {
  MoveImpactLevels impact;
  compute_move_impact_levels(piece, to_file, to_rank, impact);
  return count_visible_hits(impact);
}

int32_t count_visible_kills_for_move(int32_t piece, int32_t to_file, int32_t to_rank) {
  MoveImpactLevels impact;
  compute_move_impact_levels(piece, to_file, to_rank, impact);
  return count_visible_kills(impact);
}

// Without fog every active creep is visible. Otherwise a pulse reveals all of them at the start of
// each period: a period of 300 with a pulse of 60 shows ticks 0 to 59, then 300 to 359. Outside
// the pulse a living piece must be close enough.
int32_t is_creep_visible(int32_t creep) {
  if (is_creep_slot_active(creep) == 0) return 0;
  const RunDefinition& run = active_run_definition;
  if (run.visibility == 0) return 1;
  // Validation checks the period only for one fog mode, so a period below 1 just means no pulse.
  if (run.visibility_period_ticks >= 1 &&
      game__simulation_ticks % run.visibility_period_ticks < run.visibility_pulse_ticks) {
    return 1;
  }
  // Uses whole cells, and a creep in mid-step already counts as being on the cell it is entering.
  // With radius 2, a piece on (3,4) reveals (4,5) but not (5,5).
  const int32_t cf = game__enemies__file[creep];
  const int32_t cr = game__enemies__rank[creep];
  for (int32_t p = 0; p < kPieceSlots; ++p) {
    if (game__pieces__alive[p] == 0) continue;
    if (abs_i32(game__pieces__file[p] - cf) + abs_i32(game__pieces__rank[p] - cr) <= run.visibility_radius)
      return 1;
  }
  return 0;
}

}  // namespace game
