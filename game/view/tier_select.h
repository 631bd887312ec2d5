// The standard-assault tier selection: nine tier cards, the selected tier's
// stats and the controls that lead on.
#pragma once

#include <cstdint>

namespace game {

// Display values of the tier selection only; they do not feed the match.
int32_t tier_enemy_speed_percent(int32_t tier);
int32_t tier_strike_damage_percent(int32_t tier);

void draw_tier_select_screen();

}  // namespace game
