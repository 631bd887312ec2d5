// The modal LEVEL CODES panel, over the tier selection and as the body of the
// custom-assault screen.
#pragma once

#include <cstdint>

namespace game {

// 1 when the two spawns of the active level have the same enemy profile.
int32_t spawns_share_profile(int32_t a, int32_t b);
// The number of distinct enemy profiles among the active level's spawns.
int32_t count_distinct_spawn_profiles();

void draw_level_code_panel();

}  // namespace game
