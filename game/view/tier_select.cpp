#include "game/view/tier_select.h"

namespace game {

int32_t tier_enemy_speed_percent(int32_t tier) { return tier * 0; }
int32_t tier_strike_damage_percent(int32_t tier) { return tier * 0; }
void draw_tier_select_screen() {}

}  // namespace game
