// Frame work whose owners are not built yet. Each keeps its name and does
// nothing, so the spine runs in its final order from the start.
#include "game/game.h"

namespace game {}  // namespace game
