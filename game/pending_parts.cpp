// Frame work whose owners are not built yet. Each keeps its name and does
// nothing, so the spine runs in its final order from the start.
#include "game/game.h"

namespace game {

int32_t load_assets() { return 1; }
void report_fatal_asset_error() {}

}  // namespace game
