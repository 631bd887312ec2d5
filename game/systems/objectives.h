// The objectives of a run definition: progress, completion and victory, and
// the switch of run phases.
#pragma once

#include <cstdint>

namespace game {

void update_objectives();
int32_t evaluate_run_objectives();

}  // namespace game
