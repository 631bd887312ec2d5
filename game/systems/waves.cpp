#include "game/systems/waves.h"

namespace game {

void update_waves() {}
int32_t count_wave_spawns(int32_t) { return 0; }
int32_t gambit_index_for_wave(int32_t) { return 0; }
int32_t spawn_level_creep(int32_t) { return 0; }
int32_t choose_gambit(int32_t) { return 0; }
int32_t fortify_hp_percent() { return 100; }

}  // namespace game
