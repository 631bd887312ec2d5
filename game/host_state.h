// What the module shares with the platform beside its own state: the input
// frame the platform fills before each tick, and the window mailbox it polls.
#pragma once
// layer: data

#include <cstdint>

#include "game/state_rows.h"
#include "ostrel/abi.h"

// clang-format off
#define CORVELLAMONT_HOST_STATE(X) \
  /* Input frame, filled by the platform before each tick. */ \
  X(ARRAY, int32_t, host_i32, OSTREL_HOST_I32_COUNT, KEPT) \
  X(ARRAY, float, host_f32, OSTREL_HOST_F32_COUNT, KEPT) \
  /* Window mailbox, polled by the platform. */ \
  X(VAR, int32_t, host_req_seq, 0, KEPT) \
  X(VAR, int32_t, host_req_flags, 0, KEPT) \
  X(VAR, int32_t, host_req_window_w_px, 0, KEPT) \
  X(VAR, int32_t, host_req_window_h_px, 0, KEPT)
// clang-format on

extern "C" {
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_HOST_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
