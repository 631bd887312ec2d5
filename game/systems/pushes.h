// Pushing a creep off a cell onto a free neighbour: after a command for a
// survivor on the destination, and inside the outcome trial of the move rules.
#pragma once

#include <cstdint>

namespace game {

constexpr int32_t kPushStunTicks = 120;

int32_t push_creep_off_cell(int32_t creep);
// The cell push_creep_off_cell would move the creep to (rank * 8 + file), or -1;
// it writes nothing. Where a push lands depends only on the pieces, the wards
// and the other creeps, never on the flow fields.
int32_t push_destination_cell(int32_t creep);
int32_t try_push_creep_to_cell(int32_t creep, int32_t file, int32_t rank);

}  // namespace game
