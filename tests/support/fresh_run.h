// The state a run launcher leaves behind at the start of a run, for tests and
// benchmarks that play a level without the launchers.
#pragma once

#include <cstdint>

namespace support {

// The fresh-run values of the wave clock for the committed active level:
// standalone assault, wave 1, intermission 180, 3600 ticks to the first boundary.
void start_fresh_run();

// Builds and commits the tier's level after the match reset, starts a fresh
// run and rebuilds the flow fields; false when the tier does not exist.
bool start_tier_run(int32_t tier);

}  // namespace support
