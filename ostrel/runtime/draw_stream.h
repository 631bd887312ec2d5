// The draw-command stream as the host sees it: the list the module filled in
// its last render, with what the per-frame limits dropped.
#pragma once

#include <cstdint>

#include "ostrel/runtime/draw.h"

namespace ostrel {

// The current list (the last frame once render has returned); its dropped_*
// fields are that frame's drop counters.
const DrawList& draw_list();

// Commands dropped since the last reset, over all frames.
struct DrawDropTotals {
  int64_t shapes = 0;
  int64_t sprites = 0;
  int64_t texts = 0;
  int64_t commands = 0;  // every dropped command, whatever limit it hit
};
DrawDropTotals draw_drop_totals();

void reset_draw_stream();

}  // namespace ostrel
