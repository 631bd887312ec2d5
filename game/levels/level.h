// The level record (level_state.h): its commit and the profile checks.
#pragma once

#include <cstdint>

#include "game/levels/level_state.h"

namespace game {

// The files of the three gates, lanes 0 to 2, by which every built-in level's
// creeps enter (the tiers and the campaign's missions).
constexpr int32_t kEntryFiles[3] = {0, 3, 7};

void commit_pending_level();
int32_t is_active_spawn_profile_valid(int32_t index);
int32_t is_pending_spawn_profile_valid(int32_t index);
// Bounds shared by every profile check; used by the validators above and by the
// version-1 decoder's profile table.
int32_t is_enemy_profile_valid(int32_t kind, int32_t hp, int32_t speed, int32_t strike_damage,
                               int32_t strike_cadence_ticks);

}  // namespace game
