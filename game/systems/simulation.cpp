#include "game/systems/simulation.h"

namespace game {

// Placeholder until the simulation step is built.
void step_simulation() {}

}  // namespace game
