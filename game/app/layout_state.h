// Where the 360 by 720 canvas stands in the window, and the settings sliders'
// hold bar.
#pragma once
// layer: data

#include <cstdint>

#include "game/state_rows.h"
#include "ostrel/abi.h"

// clang-format off
#define CORVELLAMONT_LAYOUT_STATE(X) \
  X(VAR, float, game__layout_scale, 0.0f, KEPT) /* window pixels per canvas unit */ \
  X(VAR, float, game__layout_x, 0.0f, KEPT)     /* window x of the canvas's left edge */ \
  X(VAR, float, game__layout_y, 0.0f, KEPT)     /* window y of the canvas's top edge */ \
  /* 1 while the held pointer 0 is kept off the sliders: it met the leave */ \
  /* question or the field guide over the settings since it was pressed. */ \
  X(VAR, int32_t, game__slider_hold_barred, 0, KEPT)
// clang-format on

extern "C" {
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_LAYOUT_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
