/*
 * Gives each active creep one action per tick and applies the damage creeps do to pieces.
 * update_creeps checks in order for a step under way, a stun, a missing target and a strike in
 * preparation. A creep without a target picks a piece to attack or, finding none, steps to a
 * neighbouring cell with a lower flow value. A piece's death only marks the fields as outdated,
 * and they are rebuilt before the tick's update ends.
 */
#include "game/systems/enemies.h"

#include "game/app/screen_state.h"
#include "game/balance.h"
#include "game/model.h"
#include "game/systems/navigation.h"

namespace game {

namespace {

constexpr int32_t kTicksPerSecond = 60;
constexpr int32_t kStepPerMille = 1000;
constexpr int32_t kPowerEdgeRank = 7;
constexpr int32_t kKingAttackStaggerTicks = 15;
constexpr int32_t kPoweredStrikePercent = 135;

int32_t is_piece_slot(int32_t piece) { return (piece >= 0 && piece < kPieceSlots) ? 1 : 0; }
int32_t is_creep_slot(int32_t creep) { return (creep >= 0 && creep < kEnemySlots) ? 1 : 0; }

// Being empowered ends this state for good here, since empower_pilgrim sets the powered flag and
// also switches the goal to the king.
int32_t is_pilgrim(int32_t creep) {
  return (game__enemies__goal[creep] == GOAL_POWER_EDGE && game__enemies__powered[creep] == 0) ? 1 : 0;
}

// Selects the flow field to follow: 1 leads pilgrims to the power edge, 0 leads the others to the
// king.
int32_t field_selector(int32_t creep) { return is_pilgrim(creep) != 0 ? 1 : 0; }

// Flow fields are stored row by row, eight cells to a row, so file 3 on rank 2 is index 19.
int32_t creep_cell(int32_t creep) { return game__enemies__file[creep] + 8 * game__enemies__rank[creep]; }

// Diagonal neighbours and the cell itself do not count.
int32_t are_cells_adjacent(int32_t file_a, int32_t rank_a, int32_t file_b, int32_t rank_b) {
  return (abs_i32(file_a - file_b) + abs_i32(rank_a - rank_b) == 1) ? 1 : 0;
}

// Finishing a step carries no excess over; a pilgrim arriving on the back row is empowered.
void advance_step(int32_t e) {
  int32_t v = game__enemies__speed[e];
  // Slow time is used up only by ticks spent stepping, so a creep that stands still keeps it for
  // its next steps.
  if (game__enemies__slow_ticks[e] > 0) {
    game__enemies__slow_ticks[e] -= 1;
    v = v * kSlowPercent / 100;
  }
  // Speed is in thousandths of a cell per second, and the remainder is kept so that integer
  // division loses nothing. At speed 500 three ticks add 8, 8 and 9, exactly 25.
  const int32_t t = v + game__enemies__move_fraction[e];
  game__enemies__move_fraction[e] = t % kTicksPerSecond;
  game__enemies__move_progress[e] += t / kTicksPerSecond;
  if (game__enemies__move_progress[e] >= kStepPerMille) {
    game__enemies__move_progress[e] = 0;
    game__enemies__from_file[e] = game__enemies__file[e];
    game__enemies__from_rank[e] = game__enemies__rank[e];
    empower_pilgrim_on_power_edge(e);
  }
}

void acquire_target(int32_t e) {
  // Looking for a target comes before walking, so a creep beside an eligible piece stops to fight
  // it.
  const int32_t target = choose_creep_target(e);
  if (target < 0) {
    step_creep_along_flow(e);
    return;
  }
  game__enemies__target_piece[e] = target;
  const int32_t cadence = game__enemies__strike_cadence[e];
  if (target == find_king_slot()) {
    // The king gets a longer grace, and attackers are staggered by slot.
    const int32_t twice = 2 * cadence;
    // The slot's remainder by four delays the first strike by 0, 15, 30 or 45 ticks. Later strikes
    // use the plain cadence.
    game__enemies__strike_timer[e] = (twice > kKingFirstStrikeMinTicks ? twice : kKingFirstStrikeMinTicks) +
                                     kKingAttackStaggerTicks * (e % 4);
  } else {
    game__enemies__strike_timer[e] = cadence;
  }
}

void strike_target(int32_t e) {
  const int32_t target = game__enemies__target_piece[e];
  // Checked on each tick because a command can move the piece away in the middle of the wind-up.
  // The time already waited is lost, and choosing anew waits for a later tick.
  if (is_piece_slot(target) == 0 || game__pieces__alive[target] == 0 ||
      can_creep_still_strike(e, target) == 0) {
    game__enemies__target_piece[e] = -1;
    game__enemies__strike_timer[e] = 0;
    return;
  }
  game__enemies__strike_timer[e] -= 1;
  if (game__enemies__strike_timer[e] > 0) return;
  int32_t d = game__enemies__strike_damage[e];
  // A guard struck from beside the king, not from beside itself, takes half.
  if (target != find_king_slot() && is_creep_adjacent_to_piece(e, target) == 0) d = (d + 1) / 2;
  damage_piece(target, d, game__enemies__powered[e]);
  game__enemies__strike_timer[e] = game__enemies__strike_cadence[e];
  if (game__pieces__alive[target] == 0) game__enemies__target_piece[e] = -1;
}

}  // namespace

void update_creeps() {
  if (game__fields_dirty != 0) recompute_flow_fields();
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (game__enemies__active[e] == 0) continue;
    // Movement is tested first, so a creep never stops between two cells: neither a stun nor a
    // target takes effect until the step is complete.
    if (game__enemies__move_progress[e] > 0) {
      advance_step(e);
    } else if (game__enemies__stun_ticks[e] > 0) {
      game__enemies__stun_ticks[e] -= 1;
    } else if (game__enemies__target_piece[e] < 0) {
      acquire_target(e);
    } else {
      strike_target(e);
    }
  }
  // A piece died in this tick: later creeps of the loop still saw the old fields.
  if (game__fields_dirty != 0) recompute_flow_fields();
}

int32_t choose_creep_target(int32_t creep) {
  if (is_creep_slot(creep) == 0) return -1;
  const int32_t king = find_king_slot();
  // If nobody guards the king and the number of attackers is at its limit, the search goes on to
  // the other pieces instead of giving up.
  if (king >= 0 && is_creep_adjacent_to_piece(creep, king) != 0) {
    // Any piece beside the king draws the attack away from it.
    const int32_t guard = weakest_piece_next_to(king);
    if (guard >= 0) return guard;
    if (count_other_king_attackers(creep) < king_attacker_limit()) return king;
  }
  // A creep does not attack just any neighbour. It does so when cut off from its goal, when it is
  // a brute or a boss, or when the piece closes a shorter way to the king; pilgrims ignore that
  // last reason.
  const int32_t own = goal_flow_value(field_selector(creep), creep_cell(creep));
  const int32_t kind = game__enemies__kind[creep];
  const int32_t hunter = is_pilgrim(creep) == 0 ? 1 : 0;
  int32_t best = -1;
  for (int32_t p = 0; p < kPieceSlots; ++p) {
    if (game__pieces__alive[p] == 0 || game__pieces__kind[p] == PIECE_KING) continue;
    if (is_creep_adjacent_to_piece(creep, p) == 0) continue;
    const bool eligible = own >= kUnreachable || kind == ENEMY_BRUTE || kind == ENEMY_BOSS ||
                          (hunter != 0 && does_piece_block_shorter_route(creep, p) != 0);
    if (!eligible) continue;
    // The fewest hit points win, and on a tie the lower slot stays.
    if (best < 0 || game__pieces__hp[p] < game__pieces__hp[best]) best = p;
  }
  return best;
}

void step_creep_along_flow(int32_t creep) {
  if (is_creep_slot(creep) == 0) return;
  const int32_t selector = field_selector(creep);
  const int32_t file = game__enemies__file[creep];
  const int32_t rank = game__enemies__rank[creep];
  // Cut off from its goal, the creep marches on the nearest piece instead.
  const bool siege = goal_flow_value(selector, file + 8 * rank) >= kUnreachable;
  auto value_at = [&](int32_t f, int32_t r) {
    return siege ? game__flow_siege[f + 8 * r] : goal_flow_value(selector, f + 8 * r);
  };
  // Starting from the creep's own value means only a strictly lower neighbour is taken, so it
  // cannot wander back and forth between equal cells. On a tie the first direction in the list
  // wins.
  int32_t best = value_at(file, rank);
  int32_t best_file = -1;
  int32_t best_rank = -1;
  const int32_t offsets[4][2] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};  // down, left, right, up
  for (const auto& offset : offsets) {
    const int32_t f = file + offset[0];
    const int32_t r = rank + offset[1];
    if (is_cell_on_board(f, r) == 0) continue;
    const int32_t v = value_at(f, r);
    if (v < best) {
      best = v;
      best_file = f;
      best_rank = r;
    }
  }
  if (best_file < 0) return;
  game__enemies__from_file[creep] = file;
  game__enemies__from_rank[creep] = rank;
  // The creep occupies the new cell at once, while the from fields keep the old one. Progress
  // starts at 1 because 0 means standing still, and update_creeps would then not advance the step.
  game__enemies__file[creep] = best_file;
  game__enemies__rank[creep] = best_rank;
  game__enemies__move_progress[creep] = 1;
}

int32_t can_creep_still_strike(int32_t creep, int32_t piece) {
  if (is_creep_adjacent_to_piece(creep, piece) != 0) return 1;
  const int32_t king = find_king_slot();
  // Keeps guards valid as targets: choose_creep_target may pick a piece beside the king that does
  // not touch the creep, and without this case strike_target would drop it on the next tick.
  if (king >= 0 && is_creep_adjacent_to_piece(creep, king) != 0 && are_pieces_adjacent(piece, king) != 0)
    return 1;
  return 0;
}

int32_t count_other_king_attackers(int32_t creep) {
  const int32_t king = find_king_slot();
  // Without a king, target -1 must not read as "attacking the king".
  if (king < 0) return 0;
  int32_t count = 0;
  for (int32_t j = 0; j < kEnemySlots; ++j) {
    // The creep asking is left out, so its own claim cannot use up the limit it is being tested
    // against.
    if (j != creep && game__enemies__active[j] != 0 && game__enemies__target_piece[j] == king) ++count;
  }
  return count;
}

int32_t king_attacker_limit() { return game__wave >= 9 ? 2 : 1; }

// Picks the neighbour with the fewest hit points, the lower slot on a tie, or -1 if there is none.
int32_t weakest_piece_next_to(int32_t piece) {
  int32_t best = -1;
  for (int32_t j = 0; j < kPieceSlots; ++j) {
    if (are_pieces_adjacent(j, piece) == 0) continue;
    if (best < 0 || game__pieces__hp[j] < game__pieces__hp[best]) best = j;
  }
  return best;
}

int32_t is_creep_adjacent_to_piece(int32_t creep, int32_t piece) {
  if (is_creep_slot(creep) == 0 || is_piece_slot(piece) == 0 || game__pieces__alive[piece] == 0) return 0;
  return are_cells_adjacent(game__enemies__file[creep], game__enemies__rank[creep], game__pieces__file[piece],
                            game__pieces__rank[piece]);
}

int32_t are_pieces_adjacent(int32_t a, int32_t b) {
  // Only a's state counts: callers pass the king as b, already found alive.
  if (is_piece_slot(a) == 0 || game__pieces__alive[a] == 0 || is_piece_slot(b) == 0 || b == a) return 0;
  return are_cells_adjacent(game__pieces__file[a], game__pieces__rank[a], game__pieces__file[b],
                            game__pieces__rank[b]);
}

int32_t does_piece_block_shorter_route(int32_t creep, int32_t piece) {
  if (is_creep_slot(creep) == 0 || is_piece_slot(piece) == 0) return 0;
  const int32_t pf = game__pieces__file[piece];
  const int32_t pr = game__pieces__rank[piece];
  // What the king field would read on the piece's cell if the cell were free.
  const int32_t cost = is_king_neighbor_cell(pf, pr) != 0 ? 0 : min_neighbor_goal_flow(0, pf, pr) + 1;
  // The extra 1 is the step onto the piece's cell, and the detour must be strictly longer to
  // count. From a value of 6, a cost of 4 gives 5 and blocks; a cost of 5 gives 6 and does not.
  return (cost + 1 < goal_flow_value(0, creep_cell(creep))) ? 1 : 0;
}

void empower_pilgrim(int32_t creep) {
  if (is_creep_slot(creep) == 0 || is_pilgrim(creep) == 0) return;
  // Adds a quarter of the old maximum to both values, rounded down: a maximum of 90 gains 22.
  // Damage taken earlier is not healed.
  const int32_t bonus = game__enemies__max_hp[creep] * 25 / 100;
  game__enemies__max_hp[creep] += bonus;
  game__enemies__hp[creep] += bonus;
  if (game__enemies__hp[creep] > game__enemies__max_hp[creep])
    game__enemies__hp[creep] = game__enemies__max_hp[creep];
  const int32_t speed = game__enemies__speed[creep];
  const int32_t faster = speed * 110 / 100;
  // Slow creeps would gain nothing from ten percent after truncation: 5 * 110 / 100 is still 5, so
  // the speed rises by at least 1.
  game__enemies__speed[creep] = faster > speed ? faster : speed + 1;
  game__enemies__powered[creep] = 1;
  game__enemies__goal[creep] = GOAL_KING;
  game__pilgrims_transformed += 1;
}

void empower_pilgrim_on_power_edge(int32_t creep) {
  if (is_creep_slot(creep) == 0) return;
  if (game__enemies__goal[creep] == GOAL_POWER_EDGE && game__enemies__rank[creep] == kPowerEdgeRank)
    empower_pilgrim(creep);
}

void damage_piece(int32_t piece, int32_t amount, int32_t powered) {
  if (is_piece_slot(piece) == 0 || game__pieces__alive[piece] == 0) return;
  // Power bonus, then armor, then the guard's halving; every strike costs at least 1.
  int32_t d = powered != 0 ? amount * kPoweredStrikePercent / 100 : amount;
  d -= game__pieces__armor[piece];
  if (d < 1) d = 1;
  if (game__pieces__guard_ticks[piece] > 0) {
    d /= 2;
    if (d < 1) d = 1;
  }
  const int32_t old_hp = game__pieces__hp[piece];
  game__pieces__hp[piece] -= d;
  const bool is_king = game__pieces__kind[piece] == PIECE_KING;
  if (is_king)
    game__king_damage_taken += old_hp - (game__pieces__hp[piece] > 0 ? game__pieces__hp[piece] : 0);
  if (game__pieces__hp[piece] > 0) return;
  game__pieces__hp[piece] = 0;
  game__pieces__alive[piece] = 0;
  game__pieces_lost += 1;
  // Only sets a flag, so several deaths in one pass over the creeps cost a single rebuild at the
  // end of update_creeps.
  game__fields_dirty = 1;
  if (is_king) game__match_state = MATCH_DEFEAT;
  // A lost piece cannot be commanded: its selection and pending move go with it,
  // or the ring would stay on the empty cell and on the creep that walks in.
  if (game__selected_piece == piece) {
    game__selected_piece = -1;
    game__pending_file = -1;
    game__pending_rank = -1;
  }
}

}  // namespace game
