#include "game/systems/objectives.h"

namespace game {

void update_objectives() {}
int32_t evaluate_run_objectives() { return 0; }

}  // namespace game
