// The nine assault tiers' creep speed and strike damage, as percentages of each
// kind's own: the tier levels scale their creeps by them and the tier selection
// shows them.
// layer: data
#pragma once

#include <cstdint>

namespace game {

constexpr int32_t kTiers = 9;

struct TierPercents {
  int32_t tier;
  int32_t enemy_speed;
  int32_t strike_damage;
};

// Row tier - 1.
// clang-format off
constexpr TierPercents kTierPercents[] = {
    // tier  enemy speed  strike damage
    {1,             25,            40},
    {2,             55,            55},
    {3,             60,            60},
    {4,             70,            70},
    {5,             80,            80},
    {6,             95,            95},
    {7,            110,           110},
    {8,            120,           130},
    {9,            130,           150},
};
// clang-format on

static_assert(sizeof(kTierPercents) / sizeof(kTierPercents[0]) == kTiers, "one row a tier");

}  // namespace game
