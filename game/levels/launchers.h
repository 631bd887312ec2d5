// The run launchers: a standard tier, a custom level, a campaign mission.
#pragma once

#include <cstdint>

extern "C" {
extern int32_t game__standalone_assault;  // a level run is in progress
extern int32_t game__custom_level;        // the run plays an imported code
extern int32_t game__campaign_run;        // the run is a campaign mission
}

namespace game {

void export_launcher_globals();

}  // namespace game
