// The level-code exchange: the held custom level, the clipboard and the stored
// copy of the last import, and the actions behind the level-code panel.
#pragma once

#include <cstdint>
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

extern "C" {
OSTREL_EXPORTS_BEGIN
extern int32_t game__imported_level_ready;  // a custom level is held in level_code_buffer
extern int32_t game__level_code_status;     // LevelCodeStatus of the last action
OSTREL_EXPORTS_END
}

namespace game {

int32_t import_level_code();
int32_t paste_level_code_from_clipboard();
int32_t copy_level_code_to_clipboard();
void open_level_code_panel();
void close_level_code_panel();
void show_custom_assault_screen();
void load_saved_imported_level();

void export_exchange_globals();

}  // namespace game
