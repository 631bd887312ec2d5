/*
 * Moves a creep to a neighbouring cell chosen by the rules, checking that cell again before any
 * state changes, then rebuilds the flow fields.
 */
#include "game/systems/pushes.h"

#include "game/balance.h"
#include "game/model.h"
#include "game/systems/enemies.h"
#include "game/systems/navigation.h"

namespace game {

int32_t try_push_creep_to_cell(int32_t creep, int32_t file, int32_t rank) {
  if (creep < 0 || creep >= kEnemySlots) return 0;
  if (!can_push_creep_to_cell(creep, file, rank)) return 0;
  // The creep lands idle and dazed, and forgets what it was striking.
  game__enemies__file[creep] = file;
  // Equal from and current cells with zero progress leave no half-finished step behind.
  game__enemies__from_file[creep] = file;
  game__enemies__rank[creep] = rank;
  game__enemies__from_rank[creep] = rank;
  game__enemies__move_progress[creep] = 0;
  game__enemies__target_piece[creep] = -1;
  game__enemies__strike_timer[creep] = 0;
  // Only a shorter stun is raised: 30 ticks become 120, while 200 stay 200.
  if (game__enemies__stun_ticks[creep] < kPushStunTicks) game__enemies__stun_ticks[creep] = kPushStunTicks;
  empower_pilgrim_on_power_edge(creep);
  recompute_flow_fields();
  return 1;
}

int32_t push_creep_off_cell(int32_t creep) {
  const int32_t cell = push_destination_cell(creep);
  if (cell < 0) return 0;
  return try_push_creep_to_cell(creep, cell % 8, cell / 8);
}

}  // namespace game
