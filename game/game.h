// The module's spine: the entry points the platform drives and the input frame
// and window mailbox it shares with the module.
#pragma once

#include <cstdint>

#include "game/host_state.h"
#include "game/view/render_root.h"
#include "ostrel/abi.h"

namespace game {

constexpr int32_t kFatalAssetExit = 86;

int32_t main();
int32_t tick();
void on_code_swap();

}  // namespace game
