#include "game/levels/exchange.h"

#include "game/exports.h"

extern "C" {
int32_t game__imported_level_ready;
int32_t game__level_code_status;
}

namespace game {

int32_t import_level_code() { return 0; }
int32_t paste_level_code_from_clipboard() { return 0; }
int32_t copy_level_code_to_clipboard() { return 0; }
void open_level_code_panel() {}
void close_level_code_panel() {}
void show_custom_assault_screen() {}
void load_saved_imported_level() {}

void export_exchange_globals() {
  export_i32("game.imported_level_ready", &game__imported_level_ready);
  export_i32("game.level_code_status", &game__level_code_status);
}

}  // namespace game
