#include "game/view/level_code_panel.h"

#include "game/levels/level.h"

namespace game {

namespace {

struct SpawnProfile {
  int32_t kind, hp, speed, strike_damage, strike_cadence;
};

// A slot outside the table reads as an all-zero profile rather than past it.
SpawnProfile active_spawn_profile(int32_t index) {
  if (index < 0 || index >= kLevelSpawns) return SpawnProfile{0, 0, 0, 0, 0};
  const EnemyProfileTable& enemy = active_level.spawns.enemy;
  return SpawnProfile{enemy.kind[index], enemy.hp[index], enemy.speed_milli_cells_per_second[index],
                      enemy.strike_damage[index], enemy.strike_cadence_ticks[index]};
}

}  // namespace

int32_t spawns_share_profile(int32_t a, int32_t b) {
  const SpawnProfile pa = active_spawn_profile(a);
  const SpawnProfile pb = active_spawn_profile(b);
  return (pa.kind == pb.kind && pa.hp == pb.hp && pa.speed == pb.speed &&
          pa.strike_damage == pb.strike_damage && pa.strike_cadence == pb.strike_cadence)
             ? 1
             : 0;
}

int32_t count_distinct_spawn_profiles() {
  int32_t distinct = 0;
  for (int32_t i = 0; i < active_level.spawn_count; ++i) {
    int32_t seen_before = 0;
    for (int32_t j = 0; j < i; ++j) {
      if (spawns_share_profile(i, j) != 0) {
        seen_before = 1;
        break;
      }
    }
    if (seen_before == 0) ++distinct;
  }
  return distinct;
}

void draw_level_code_panel() {}

}  // namespace game
