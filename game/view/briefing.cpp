#include "game/view/briefing.h"

namespace game {

void draw_tutorial_briefing() {}

}  // namespace game
