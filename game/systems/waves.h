// Waves, spawning and gambits: the level clock after its intermission, the
// level's creeps brought on in list order, the wave boundaries with their
// gambit offers, and the player's gambit pick.
#pragma once

#include <cstdint>

namespace game {

constexpr int32_t kWaveTicks = 3600;
constexpr int32_t kStandardRunTicks = 32400;
constexpr int32_t kStandardWaveCount = 9;

void update_waves();
int32_t count_wave_spawns(int32_t wave);
int32_t gambit_index_for_wave(int32_t wave);
int32_t spawn_level_creep(int32_t index);
int32_t choose_gambit(int32_t choice);
// Maximum hit points in per cent of the kind's balance value, by FORTIFY gambits taken.
int32_t fortify_hp_percent();

}  // namespace game
