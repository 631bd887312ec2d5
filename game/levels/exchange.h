// The level-code exchange: the held custom level, the clipboard and the stored
// copy of the last import, and the actions behind the level-code panel.
#pragma once

#include <cstdint>

#include "game/levels/exchange_state.h"
#include "ostrel/abi.h"

namespace game {

int32_t import_level_code();
int32_t paste_level_code_from_clipboard();
int32_t copy_level_code_to_clipboard();
void open_level_code_panel();
void close_level_code_panel();
void show_custom_assault_screen();
void load_saved_imported_level();

}  // namespace game
