// The level-code exchange's state: whether a custom level is held, and the
// status of the last action on the level-code panel.
#pragma once
// layer: data

#include <cstdint>

#include "game/state_rows.h"
#include "ostrel/abi.h"

namespace game {
enum LevelCodeStatus : int32_t {
  LEVEL_CODE_NONE = 0,
  LEVEL_CODE_LOADED = 1,
  LEVEL_CODE_INVALID = 2,
  LEVEL_CODE_COPIED = 3,
  LEVEL_CODE_CLIPBOARD_UNAVAILABLE = 4,
};
}  // namespace game

// clang-format off
#define CORVELLAMONT_EXCHANGE_STATE(X) \
  X(VAR, int32_t, game__imported_level_ready, 0, KEPT) /* a custom level is held in level_code_buffer */ \
  X(VAR, int32_t, game__level_code_status, 0, KEPT)    /* LevelCodeStatus of the last action */
// clang-format on

extern "C" {
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_EXCHANGE_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
