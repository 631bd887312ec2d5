// The run's mode, as the launchers set it.
#pragma once
// layer: data

#include <cstdint>

#include "game/state_rows.h"
#include "ostrel/abi.h"

// clang-format off
#define CORVELLAMONT_LAUNCHER_STATE(X) \
  X(VAR, int32_t, game__standalone_assault, 0, RESET(0)) /* a level run is in progress */ \
  X(VAR, int32_t, game__custom_level, 0, RESET(0))       /* the run plays an imported code */ \
  X(VAR, int32_t, game__campaign_run, 0, RESET(0))       /* the run is a campaign mission */
// clang-format on

extern "C" {
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_LAUNCHER_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
