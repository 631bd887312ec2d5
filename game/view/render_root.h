// The render root: one frame of draw commands, the screen chosen by the open flags.
#pragma once

#include <cstdint>

namespace game {

int32_t render();

}  // namespace game
