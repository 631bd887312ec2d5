// SIGINT and SIGTERM as a quit request: the frame loop passes it to the module
// like a closed window, so the last frame ends, its saves are flushed and the
// run exits 0.
#pragma once

namespace ostrel {

// Installs the handlers (once per process). A second signal of the same kind
// ends the process the default way, for a module that never stops.
void catch_quit_signals();
// Whether one of them arrived since the handlers were installed.
bool quit_signal_received();

}  // namespace ostrel
