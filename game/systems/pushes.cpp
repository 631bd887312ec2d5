#include "game/systems/pushes.h"

#include "game/balance.h"
#include "game/model.h"
#include "game/systems/enemies.h"
#include "game/systems/navigation.h"

namespace game {

int32_t try_push_creep_to_cell(int32_t creep, int32_t file, int32_t rank) {
  if (creep < 0 || creep >= kEnemySlots) return 0;
  if (is_cell_on_board(file, rank) == 0) return 0;
  if (is_cell_blocked(file, rank) != 0) return 0;
  if (is_cell_occupied_by_other_creep(file, rank, creep) != 0) return 0;
  // The creep lands idle and dazed, and forgets what it was striking.
  game__enemies__file[creep] = file;
  game__enemies__from_file[creep] = file;
  game__enemies__rank[creep] = rank;
  game__enemies__from_rank[creep] = rank;
  game__enemies__move_progress[creep] = 0;
  game__enemies__target_piece[creep] = -1;
  game__enemies__strike_timer[creep] = 0;
  if (game__enemies__stun_ticks[creep] < kPushStunTicks) game__enemies__stun_ticks[creep] = kPushStunTicks;
  empower_pilgrim_on_power_edge(creep);
  recompute_flow_fields();
  return 1;
}

int32_t push_creep_off_cell(int32_t creep) {
  if (creep < 0 || creep >= kEnemySlots || game__enemies__active[creep] == 0) return 0;
  const int32_t cf = game__enemies__file[creep];
  const int32_t cr = game__enemies__rank[creep];
  int32_t sx = 0;
  int32_t sy = 0;
  const int32_t king = find_king_slot();
  if (king >= 0) {
    sx = sign_i32(cf - game__pieces__file[king]);
    sy = sign_i32(cr - game__pieces__rank[king]);
  }
  // Away from the king first, then sideways to that direction, then every neighbour.
  if ((sx != 0 || sy != 0) && try_push_creep_to_cell(creep, cf + sx, cr + sy) != 0) return 1;
  if (sx != 0) {
    if (try_push_creep_to_cell(creep, cf, cr - 1) != 0) return 1;
    if (try_push_creep_to_cell(creep, cf, cr + 1) != 0) return 1;
  }
  if (sy != 0) {
    if (try_push_creep_to_cell(creep, cf - 1, cr) != 0) return 1;
    if (try_push_creep_to_cell(creep, cf + 1, cr) != 0) return 1;
  }
  if (try_push_creep_to_cell(creep, cf - 1, cr) != 0) return 1;
  if (try_push_creep_to_cell(creep, cf + 1, cr) != 0) return 1;
  if (try_push_creep_to_cell(creep, cf, cr - 1) != 0) return 1;
  return try_push_creep_to_cell(creep, cf, cr + 1);
}

}  // namespace game
