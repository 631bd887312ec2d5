#include "game/view/tier_select.h"

#include "game/balance.h"

namespace game {

namespace {

constexpr int32_t kTierEnemySpeedPercent[9] = {25, 55, 60, 70, 80, 95, 110, 120, 130};
constexpr int32_t kTierStrikeDamagePercent[9] = {40, 55, 60, 70, 80, 95, 110, 130, 150};

}  // namespace

int32_t tier_enemy_speed_percent(int32_t tier) { return kTierEnemySpeedPercent[clamp_tier(tier) - 1]; }

int32_t tier_strike_damage_percent(int32_t tier) { return kTierStrikeDamagePercent[clamp_tier(tier) - 1]; }

void draw_tier_select_screen() {}

}  // namespace game
