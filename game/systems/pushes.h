// Pushing a creep off a cell onto a free neighbour, after a command for a
// survivor on the destination (where it lands is the rules' push_destination_cell).
#pragma once

#include <cstdint>

#include "game/rules.h"

namespace game {

constexpr int32_t kPushStunTicks = 120;

int32_t push_creep_off_cell(int32_t creep);
int32_t try_push_creep_to_cell(int32_t creep, int32_t file, int32_t rank);

}  // namespace game
