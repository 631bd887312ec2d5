/*
 * Turns an accepted command into board changes in a fixed order: move, field rebuild, payment,
 * strike, promotion, then the push of a surviving creep. commit_piece_command drives this, and the
 * strike functions choose targets with the grading the previews use. Their base damage passes
 * through apply_command_hit to damage_creep, which adds the power bonus and records defeats. Since
 * the piece has already moved when the strike runs, its old cell travels along as arguments.
 * tick_command_charges works separately, refilling charges and running down rest and guard times.
 */
#include "game/systems/commands.h"

#include "game/app/screen_state.h"
#include "game/balance.h"
#include "game/model.h"
#include "game/rules.h"
#include "game/run_definition.h"
#include "game/strikes.h"
#include "game/systems/enemies.h"
#include "game/systems/navigation.h"
#include "game/systems/pushes.h"
#include "game/systems/waves.h"

namespace game {

namespace {

// Stun and slow are counted in ticks, but update_creeps runs stun down only while a creep stands
// on a cell, and slow only while it is stepping. A creep stunned in mid-step therefore finishes
// the step first.
constexpr int32_t kKingAttackerStunTicks = 600;
constexpr int32_t kRangeStunTicksPerLevel = 300;
constexpr int32_t kKnightStunTicks = 90;
constexpr int32_t kBishopSlowTicks = 180;
constexpr int32_t kPawnSelfHeal = 15;
constexpr int32_t kKingSelfHeal = 25;
constexpr int32_t kKingNeighbourHeal = 15;
// Has to equal kQueenTargetLimit, which the preview uses, or the queen would hit a different
// number of creeps than the player was shown.
constexpr int32_t kQueenPicks = 6;

int32_t max_i32(int32_t a, int32_t b) { return a > b ? a : b; }

// One cell away from the rook's landing cell, diagonally when the creep is off
// both of its lines; refused onto a piece, a ward or off the board. Other creeps
// on the cell do not stop it, and the fields stay as they are.
void knock_creep_back(int32_t creep, int32_t rook_file, int32_t rook_rank) {
  const int32_t cf = game__enemies__file[creep];
  const int32_t cr = game__enemies__rank[creep];
  // Only the direction counts, not the distance: with the rook on (3,3), a creep on (5,3) goes to
  // (6,3) and one on (4,4) goes to (5,5).
  const int32_t sx = sign_i32(cf - rook_file);
  const int32_t sy = sign_i32(cr - rook_rank);
  if (sx == 0 && sy == 0) return;  // on the rook's own cell: the survivor push handles it
  const int32_t nf = cf + sx;
  const int32_t nr = cr + sy;
  if (is_cell_on_board(nf, nr) == 0) return;
  if (is_cell_occupied_by_other_piece(nf, nr, -1) != 0) return;
  if (is_warded_cell(nf, nr) != 0) return;
  // Setting both the current and the previous cell and clearing the progress ends any step under
  // way, so the creep stands fully on the new cell.
  game__enemies__file[creep] = nf;
  game__enemies__from_file[creep] = nf;
  game__enemies__rank[creep] = nr;
  game__enemies__from_rank[creep] = nr;
  game__enemies__move_progress[creep] = 0;
  // A knockback can put a pilgrim on the back row without finishing a step, so the check made in
  // advance_step has to be repeated here.
  empower_pilgrim_on_power_edge(creep);
}

void heal_king_neighbours(int32_t king) {
  const int32_t kf = game__pieces__file[king];
  const int32_t kr = game__pieces__rank[king];
  for (int32_t j = 0; j < kPieceSlots; ++j) {
    if (j == king) continue;
    // Only the four cells sharing a side with the king's count, not the diagonals. Dead pieces can
    // match too, but heal_piece ignores them.
    const int32_t distance = abs_i32(game__pieces__file[j] - kf) + abs_i32(game__pieces__rank[j] - kr);
    if (distance == 1) heal_piece(j, kKingNeighbourHeal);
  }
}

}  // namespace

int32_t moved_piece_guard_ticks() { return 180 + 300 * game__active_level; }

int32_t king_guard_ticks() { return 180 + 120 * game__active_level; }

int32_t commit_piece_command(int32_t piece, int32_t to_file, int32_t to_rank) {
  // A refused command returns before anything is changed, so it costs no charge and leaves the
  // selection alone.
  if (can_command_piece_to(piece, to_file, to_rank) == 0) return 0;

  // The creep that stood on the destination before the strike moved anything.
  const int32_t survivor = creep_index_at_cell(to_file, to_rank);
  const int32_t from_file = game__pieces__file[piece];
  const int32_t from_rank = game__pieces__rank[piece];

  // resolve_command_strike reads the landing cell from these two fields, so they must be set
  // before it runs; from here on the old cell exists only in from_file and from_rank.
  game__pieces__file[piece] = to_file;
  game__pieces__rank[piece] = to_rank;
  game__pieces__move_cooldown[piece] = kCommandRestTicks;
  game__pieces__guard_ticks[piece] = moved_piece_guard_ticks();
  if (game__active_level > 0) {
    const int32_t king = find_king_slot();
    // The king's guard is only ever raised. If the king itself moved, its longer guard stays: at
    // level 1 that is 480 ticks against 300.
    if (king >= 0 && game__pieces__guard_ticks[king] < king_guard_ticks()) {
      game__pieces__guard_ticks[king] = king_guard_ticks();
    }
  }
  recompute_flow_fields();

  game__command_charges -= 1;
  // A negative budget in the run definition leaves the campaign counter untouched.
  if (active_run_definition.command_budget >= 0) game__campaign_command_budget -= 1;
  game__commands_committed += 1;
  // Spending from a full bank starts the clock; a running clock keeps its count.
  if (game__command_charges < kMaxCommandCharges && game__command_regen <= 0) {
    game__command_regen = game__command_regen_ticks;
  }

  // The strike precedes the promotion because it reads the piece's kind: a pawn reaching the far
  // rank still strikes, and heals, as a pawn.
  resolve_command_strike(piece, from_file, from_rank);
  promote_pawn_on_far_rank(piece);

  // The slot is checked again because the strike may have knocked the creep out or moved it to
  // another cell.
  if (survivor >= 0 && game__enemies__active[survivor] != 0 && game__enemies__file[survivor] == to_file &&
      game__enemies__rank[survivor] == to_rank) {
    // The outcome rule checked this push on the board before the strike; if a
    // knockback has since filled every cell it tries, the creep stays put.
    push_creep_off_cell(survivor);
  }

  game__selected_piece = -1;
  game__pending_file = -1;
  game__pending_rank = -1;
  return 1;
}

void resolve_command_strike(int32_t piece, int32_t from_file, int32_t from_rank) {
  const int32_t pf = game__pieces__file[piece];
  const int32_t pr = game__pieces__rank[piece];
  const int32_t kind = game__pieces__kind[piece];

  // The effect is recorded before the queen branches off, so her strikes are shown as well.
  game__fx_ticks = kCommandFxTicks;
  game__fx_kind = FX_STRIKE;
  if (kind == PIECE_PAWN) {
    game__fx_kind =
        is_pawn_capture_step(from_file, from_rank, pf, pr) != 0 ? FX_PAWN_CAPTURE : FX_PAWN_ADVANCE;
  } else if (kind == PIECE_KNIGHT) {
    game__fx_kind = FX_KNIGHT_LEAP;
  }
  game__fx_from_file = from_file;
  game__fx_from_rank = from_rank;
  game__fx_to_file = pf;
  game__fx_to_rank = pr;

  // The queen's hits deal damage only; the stuns in the sweep below do not apply to her.
  if (kind == PIECE_QUEEN) {
    resolve_queen_strike(piece, from_file, from_rank);
    return;
  }

  // Commands cannot kill a piece, so the king's slot holds for the whole sweep.
  const int32_t king = find_king_slot();
  for (int32_t j = 0; j < kEnemySlots; ++j) {
    if (game__enemies__active[j] == 0) continue;
    const int32_t level = strike_impact_level(kind, from_file, from_rank, pf, pr, j);
    if (level <= 0) continue;
    // Without a king, a creep with no target (-1) is no king attacker.
    const bool was_attacking_king = king >= 0 && game__enemies__target_piece[j] == king;
    apply_command_hit(j, strike_base_damage(kind, level));
    // A surviving attacker of the king drops its target and its timer, so it must choose again and
    // wind up from the start once the stun ends.
    if (was_attacking_king && game__enemies__active[j] != 0) {
      game__enemies__target_piece[j] = -1;
      game__enemies__strike_timer[j] = 0;
      game__enemies__stun_ticks[j] = max_i32(game__enemies__stun_ticks[j], kKingAttackerStunTicks);
    }
    // Stuns do not add up; the longest one wins. A king attacker hit at range level 2 stays at 600
    // ticks, while level 3 raises it to 900.
    if (game__range_level > 0 && game__enemies__active[j] != 0) {
      game__enemies__stun_ticks[j] =
          max_i32(game__enemies__stun_ticks[j], kRangeStunTicksPerLevel * game__range_level);
    }
    if (kind == PIECE_KNIGHT) {
      game__enemies__stun_ticks[j] = max_i32(game__enemies__stun_ticks[j], kKnightStunTicks);
    }
    if (kind == PIECE_BISHOP) game__enemies__slow_ticks[j] = kBishopSlowTicks;
    // Comes last, since it also ends the creep's step: a stun set above then starts counting at
    // once.
    if (kind == PIECE_ROOK && game__enemies__active[j] != 0) knock_creep_back(j, pf, pr);
  }

  if (kind == PIECE_PAWN) {
    heal_piece(piece, kPawnSelfHeal);
  } else if (kind == PIECE_KING) {
    heal_piece(piece, kKingSelfHeal);
    heal_king_neighbours(piece);
  }
}

void resolve_queen_strike(int32_t piece, int32_t from_file, int32_t from_rank) {
  const int32_t pf = game__pieces__file[piece];
  const int32_t pr = game__pieces__rank[piece];
  // Keys are unique, so walking them upward visits each reached creep once,
  // nearest first, even as earlier picks knock creeps out.
  int32_t last = -1;
  for (int32_t pick = 0; pick < kQueenPicks; ++pick) {
    int32_t best = -1;
    int32_t best_key = 0;
    int32_t best_level = 0;
    for (int32_t j = 0; j < kEnemySlots; ++j) {
      if (game__enemies__active[j] == 0) continue;
      const int32_t level = strike_impact_level(PIECE_QUEEN, from_file, from_rank, pf, pr, j);
      if (level <= 0) continue;
      const int32_t key = creep_distance_key(j, pf, pr);
      // Starting from -1 lets even key 0 qualify, which is slot 0 exactly on the landing cell.
      if (key <= last) continue;
      if (best < 0 || key < best_key) {
        best = j;
        best_key = key;
        best_level = level;
      }
    }
    if (best < 0) return;
    apply_command_hit(best, strike_base_damage(PIECE_QUEEN, best_level));
    last = best_key;
  }
}

// Expects damage before the power bonus; passing the result of strike_damage would apply the bonus
// twice.
void apply_command_hit(int32_t creep, int32_t amount) {
  if (creep < 0 || creep >= kEnemySlots || game__enemies__active[creep] == 0) return;
  game__command_damage_hits += 1;
  damage_creep(creep, amount);
}

void damage_creep(int32_t creep, int32_t amount) {
  if (creep < 0 || creep >= kEnemySlots || game__enemies__active[creep] == 0) return;
  const int32_t damage = power_scaled_damage(amount);  // * (100 + 35 * POWER) / 100
  game__enemies__hp[creep] -= damage;
  // Less than one hit point means defeat, the same limit count_visible_kills uses, so a creep
  // whose hit points equal the damage is knocked out.
  if (game__enemies__hp[creep] >= 1) return;
  game__enemies__hp[creep] = 0;
  game__enemies__active[creep] = 0;
  game__enemies_defeated += 1;
  if (active_run_definition.enabled == 0) return;
  const int32_t count = active_run_definition.objective_count < kRunObjectives
                            ? active_run_definition.objective_count
                            : kRunObjectives;
  // One defeat advances each matching objective, so two goals for the same role both move on. The
  // clamped count keeps the loop inside the arrays.
  for (int32_t i = 0; i < count; ++i) {
    if (active_run_definition.objectives.kind[i] == OBJECTIVE_DEFEAT_ROLE &&
        active_run_definition.objectives.role[i] == game__enemies__role[creep]) {
      game__run_objective_progress[i] += 1;
    }
  }
}

int32_t promote_pawn_on_far_rank(int32_t piece) {
  if (piece < 0 || piece >= kPieceSlots) return 0;
  if (game__pieces__alive[piece] == 0 || game__pieces__kind[piece] != PIECE_PAWN) return 0;
  if (game__pieces__rank[piece] != 0) return 0;
  const int32_t old_max = game__pieces__max_hp[piece];
  const int32_t new_max = piece_max_hp_for_kind(PIECE_QUEEN) * fortify_hp_percent() / 100;
  game__pieces__kind[piece] = PIECE_QUEEN;
  game__pieces__max_hp[piece] = new_max;
  // The piece gains the difference in maximum, so its missing hit points stay the same: 60 of 100
  // becomes 140 of 180.
  int32_t hp = game__pieces__hp[piece] + new_max - old_max;
  if (hp > new_max) hp = new_max;
  game__pieces__hp[piece] = hp;
  game__pieces__armor[piece] = piece_armor_for_kind(PIECE_QUEEN);
  return 1;
}

// Healing stops at the maximum and never revives a dead piece.
void heal_piece(int32_t piece, int32_t amount) {
  if (piece < 0 || piece >= kPieceSlots || game__pieces__alive[piece] == 0) return;
  const int32_t hp = game__pieces__hp[piece] + amount;
  game__pieces__hp[piece] = hp < game__pieces__max_hp[piece] ? hp : game__pieces__max_hp[piece];
}

void tick_command_charges() {
  if (game__command_charges < kMaxCommandCharges) {
    // The clock runs only while a charge is missing. Gaining the last one sets it to 0, which
    // commit_piece_command takes as the sign to start it afresh; otherwise the next full wait
    // begins at once.
    game__command_regen -= 1;
    if (game__command_regen < 1) {
      game__command_charges += 1;
      game__command_regen = game__command_charges < kMaxCommandCharges ? game__command_regen_ticks : 0;
    }
  }
  for (int32_t p = 0; p < kPieceSlots; ++p) {
    if (game__pieces__alive[p] == 0) continue;
    if (game__pieces__move_cooldown[p] > 0) game__pieces__move_cooldown[p] -= 1;
    if (game__pieces__guard_ticks[p] > 0) game__pieces__guard_ticks[p] -= 1;
  }
}

}  // namespace game
