// The run launchers: a standard tier, a custom level, a campaign mission.
// Each builds its level first and only then resets the match, so a launch that
// fails leaves the match and every screen as they were.
#pragma once

#include <cstdint>

#include "ostrel/abi.h"

extern "C" {
OSTREL_EXPORTS_BEGIN
extern int32_t game__standalone_assault;  // a level run is in progress
extern int32_t game__custom_level;        // the run plays an imported code
extern int32_t game__campaign_run;        // the run is a campaign mission
OSTREL_EXPORTS_END
}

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

void export_launcher_globals();

}  // namespace game
