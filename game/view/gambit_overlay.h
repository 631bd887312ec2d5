// The three gambit cards shown over the match while a gambit is pending.
#pragma once

namespace game {

void draw_gambit_overlay();

}  // namespace game
