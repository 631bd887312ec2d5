// The nine standard assault tiers, written on request into pending_level.
#pragma once

#include <cstdint>

namespace game {

int32_t build_tier_level(int32_t tier);
void build_tier_1_level();
void build_tier_2_level();
void build_tier_3_level();
void build_tier_4_level();
void build_tier_5_level();
void build_tier_6_level();
void build_tier_7_level();
void build_tier_8_level();
void build_tier_9_level();

}  // namespace game
