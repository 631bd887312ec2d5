// The module's spine: the entry points the platform drives and the input frame
// and window mailbox it shares with the module.
#pragma once

#include <cstdint>
#include "game/view/render_root.h"
#include "ostrel/abi.h"

extern "C" {
OSTREL_EXPORTS_BEGIN
// Input frame, filled by the platform before each tick.
extern int32_t host_i32[768];
extern float host_f32[64];
// Window mailbox, polled by the platform.
extern int32_t host_req_seq;
extern int32_t host_req_flags;
extern int32_t host_req_window_w_px;
extern int32_t host_req_window_h_px;
OSTREL_EXPORTS_END
}

namespace game {

constexpr int32_t kFatalAssetExit = 86;

int32_t main();
int32_t tick();
void on_code_swap();

void export_host_globals();

}  // namespace game
