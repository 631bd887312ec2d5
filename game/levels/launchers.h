// The run launchers: a standard tier, a custom level, a campaign mission.
// Each builds its level first and only then resets the match, so a launch that
// fails leaves the match and every screen as they were.
#pragma once

#include <cstdint>

#include "game/levels/launcher_state.h"
#include "ostrel/abi.h"

namespace game {

// 0 when refused or the tier's level could not be built, else the route check.
int32_t start_selected_tier();
// 0 when the code does not decode, else the route check.
int32_t start_custom_level(OstrelId code_buffer);
// 0 when refused or the mission could not be built, else the route check.
int32_t start_campaign_mission();
// 1 when the held custom level started with open routes.
int32_t play_imported_level();
void begin_campaign_run(int32_t level, int32_t difficulty);

// The start values of this owner's rows, a part of the match reset.
void reset_launcher_state_for_match();

}  // namespace game
