// Flow-field navigation: the king, power and siege distance fields.
#pragma once

#include <cstdint>

namespace game {

void recompute_flow_fields();

}  // namespace game
