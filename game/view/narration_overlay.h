// The royal advisor's card that opens a campaign mission.
#pragma once

namespace game {

// Draws the card while game__campaign_narration_open is set.
void draw_campaign_narration_overlay();

}  // namespace game
