/*
 * Moves a creep to a nearby cell that is on the board and free of pieces, wards and other creeps.
 * push_creep_off_cell takes the first fitting candidate from push_destination_cell, which only
 * reads state, and passes it to try_push_creep_to_cell, which tests it again, resets the creep's
 * movement and strike, and rebuilds the flow fields.
 */
#include "game/systems/pushes.h"

#include "game/balance.h"
#include "game/model.h"
#include "game/systems/enemies.h"
#include "game/systems/navigation.h"

namespace game {

namespace {

bool can_push_creep_to_cell(int32_t creep, int32_t file, int32_t rank) {
  return is_cell_on_board(file, rank) != 0 && is_cell_blocked(file, rank) == 0 &&
         is_cell_occupied_by_other_creep(file, rank, creep) == 0;
}

}  // namespace

int32_t try_push_creep_to_cell(int32_t creep, int32_t file, int32_t rank) {
  if (creep < 0 || creep >= kEnemySlots) return 0;
  if (!can_push_creep_to_cell(creep, file, rank)) return 0;
  // The creep lands idle and dazed, and forgets what it was striking.
  game__enemies__file[creep] = file;
  game__enemies__from_file[creep] = file;
  game__enemies__rank[creep] = rank;
  game__enemies__from_rank[creep] = rank;
  game__enemies__move_progress[creep] = 0;
  game__enemies__target_piece[creep] = -1;
  game__enemies__strike_timer[creep] = 0;
  // Raises a short stun to 120 ticks but never cuts a longer one: 30 becomes 120, 200 stays.
  if (game__enemies__stun_ticks[creep] < kPushStunTicks) game__enemies__stun_ticks[creep] = kPushStunTicks;
  // Must follow the position writes, since it depends on where the creep now stands.
  empower_pilgrim_on_power_edge(creep);
  recompute_flow_fields();
  return 1;
}

int32_t push_destination_cell(int32_t creep) {
  if (creep < 0 || creep >= kEnemySlots || game__enemies__active[creep] == 0) return -1;
  const int32_t cf = game__enemies__file[creep];
  const int32_t cr = game__enemies__rank[creep];
  int32_t sx = 0;
  int32_t sy = 0;
  const int32_t king = find_king_slot();
  if (king >= 0) {
    sx = sign_i32(cf - game__pieces__file[king]);
    sy = sign_i32(cr - game__pieces__rank[king]);
  }
  // Away from the king first, then sideways to that direction, then every
  // neighbour; a repeated candidate fails again, as it did the first time.
  int32_t candidates[9][2];
  int32_t count = 0;
  const auto add = [&](int32_t file, int32_t rank) {
    candidates[count][0] = file;
    candidates[count][1] = rank;
    ++count;
  };
  // A king at file 4, rank 0 and a creep at file 6, rank 3 give the diagonal cell file 7, rank 4.
  // Without a king this step is skipped.
  if (sx != 0 || sy != 0) add(cf + sx, cr + sy);
  if (sx != 0) {
    add(cf, cr - 1);
    add(cf, cr + 1);
  }
  if (sy != 0) {
    add(cf - 1, cr);
    add(cf + 1, cr);
  }
  // The last resort includes cells toward the king. With both signs nonzero the list reaches 1 + 2
  // + 2 + 4 = 9 entries, exactly the array's size.
  add(cf - 1, cr);
  add(cf + 1, cr);
  add(cf, cr - 1);
  add(cf, cr + 1);
  for (int32_t i = 0; i < count; ++i) {
    if (can_push_creep_to_cell(creep, candidates[i][0], candidates[i][1])) {
      return candidates[i][1] * 8 + candidates[i][0];
    }
  }
  return -1;
}

int32_t push_creep_off_cell(int32_t creep) {
  const int32_t cell = push_destination_cell(creep);
  // Caught before decoding, as -1 is no cell; 39 decodes to file 7, rank 4.
  if (cell < 0) return 0;
  return try_push_creep_to_cell(creep, cell % 8, cell / 8);
}

}  // namespace game
