// Which screen is shown and which overlay owns the taps: the state the
// screen-flow actions (screen_flow.h) move between.
#pragma once
// layer: data

#include <cstdint>

#include "game/state_rows.h"
#include "ostrel/abi.h"

namespace game {
enum FrontendScreen : int32_t {
  SCREEN_NONE = 0,
  SCREEN_TITLE = 1,
  SCREEN_MODE_SELECT = 2,
  SCREEN_MISSION_SELECT = 3,
  SCREEN_MISSION_SETUP = 4,
  SCREEN_CUSTOM_ASSAULT = 5,
};
}  // namespace game

// clang-format off
#define CORVELLAMONT_SCREEN_STATE(X) \
  X(VAR, int32_t, game__frontend_screen, 0, RESET(game::SCREEN_NONE)) \
  X(VAR, int32_t, game__tier_select_open, 0, RESET(0)) \
  X(VAR, int32_t, game__level_code_panel_open, 0, KEPT) \
  X(VAR, int32_t, game__briefing_open, 0, RESET(0)) \
  X(VAR, int32_t, game__briefing_page, 0, RESET(0)) \
  X(VAR, int32_t, game__briefing_origin, 0, RESET(0)) \
  X(VAR, int32_t, game__briefing_seen, 0, CARRIED(0)) /* the tutorial has been seen */ \
  X(VAR, int32_t, game__glossary_open, 0, RESET(0)) \
  X(VAR, int32_t, game__glossary_page, 0, RESET(0)) \
  X(VAR, int32_t, game__settings_open, 0, RESET(0)) \
  X(VAR, int32_t, game__exit_level_confirm_open, 0, RESET(0)) \
  X(VAR, int32_t, game__campaign_narration_open, 0, RESET(0)) \
  X(VAR, int32_t, game__paused, 0, RESET(0)) \
  /* The selection and its pending cell, -1 when absent. */ \
  X(VAR, int32_t, game__selected_piece, 0, RESET(-1)) \
  X(VAR, int32_t, game__pending_file, 0, RESET(-1)) \
  X(VAR, int32_t, game__pending_rank, 0, RESET(-1)) \
  X(VAR, int32_t, game__exit_requested, 0, RESET(0)) \
  X(VAR, int32_t, game__speed_multiplier, 0, RESET(1))
// clang-format on

extern "C" {
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_SCREEN_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
