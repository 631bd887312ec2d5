#include "game/systems/simulation.h"

namespace game {

void step_simulation() {}
void track_pressure_stats() {}

}  // namespace game
