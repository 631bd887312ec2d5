#include "game/systems/pushes.h"

namespace game {

int32_t push_creep_off_cell(int32_t) { return 0; }
int32_t try_push_creep_to_cell(int32_t, int32_t, int32_t) { return 0; }

}  // namespace game
