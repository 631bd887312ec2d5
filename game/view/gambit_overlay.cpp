#include "game/view/gambit_overlay.h"

namespace game {

void draw_gambit_overlay() {}

}  // namespace game
