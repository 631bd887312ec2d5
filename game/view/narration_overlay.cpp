#include "game/view/narration_overlay.h"

namespace game {

void draw_campaign_narration_overlay() {}

}  // namespace game
