#include "game/view/level_code_panel.h"

namespace game {

int32_t spawns_share_profile(int32_t a, int32_t b) { return a * 0 + b * 0; }
int32_t count_distinct_spawn_profiles() { return 0; }
void draw_level_code_panel() {}

}  // namespace game
