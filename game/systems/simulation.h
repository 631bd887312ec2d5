// The fixed-step simulation of a match: one call advances it by one tick.
#pragma once

#include <cstdint>

#include "game/systems/objectives.h"

namespace game {

void step_simulation();
void track_pressure_stats();

}  // namespace game
