// The window mailbox: the module's host_req_* globals, written by set_window
// and set_window_mode, applied by the runtime after each frame.
#pragma once

#include "ostrel/abi.h"
#include "ostrel/runtime/backend.h"

namespace ostrel {

// Applies every request bit the module left in host_req_flags through the
// backend, then clears them. Answers true when something was applied.
bool apply_window_requests(Backend& backend);
// The title id of the last set_window (0 before any).
OstrelId requested_window_title();
void reset_window_mailbox();

}  // namespace ostrel
