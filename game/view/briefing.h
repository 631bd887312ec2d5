// The three-page tutorial briefing opened from the title screen's TUTORIAL.
#pragma once

namespace game {

// Draws the page in game__briefing_page while game__briefing_open is set.
void draw_tutorial_briefing();

}  // namespace game
