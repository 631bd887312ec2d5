// The fixed-step simulation of a match and the run objectives.
#pragma once

#include <cstdint>

namespace game {

void step_simulation();

}  // namespace game
