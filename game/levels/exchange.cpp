#include "game/levels/exchange.h"

#include "game/app/screen_state.h"
#include "game/exports.h"
#include "game/levels.generated.h"
#include "game/levels/codec.h"
#include "game/levels/io.h"
#include "game/levels/level.h"
#include "game/state_expand.h"
#include "game/systems/progression.h"
#include "ostrel/abi.h"

extern "C" {
CORVELLAMONT_EXCHANGE_STATE(CORVELLAMONT_DEFINE)
}

namespace game {

namespace {

OstrelId code_buffer() { return LIT("level_code_buffer"); }
OstrelId import_buffer() { return LIT("level_import_buffer"); }

void store_held_level_code() {
  // A failed write only costs the level after a restart; nothing to tell.
  (void)save_ascii_buffer_to_storage(code_buffer(), LIT("brevanth"), LIT("imported_level"));
}

}  // namespace

int32_t import_level_code() {
  if (decode_level_code(import_buffer()) == 0) return 0;
  commit_pending_level();
  if (encode_active_level_code() == 0) return 0;
  game__imported_level_ready = 1;
  game__level_code_status = LEVEL_CODE_LOADED;
  store_held_level_code();
  return 1;
}

int32_t paste_level_code_from_clipboard() {
  if (load_ascii_buffer_from_clipboard(import_buffer()) < 0) {
    game__level_code_status = LEVEL_CODE_CLIPBOARD_UNAVAILABLE;
    return 0;
  }
  // An empty clipboard reaches the decoder and reads as an invalid code.
  if (import_level_code() != 0) return 1;
  game__level_code_status = LEVEL_CODE_INVALID;
  return 0;
}

int32_t copy_level_code_to_clipboard() {
  if (game__imported_level_ready == 0) {
    // Nothing held: the selected tier's code goes out instead.
    if (build_tier_level(game__selected_tier) == 0) {
      game__level_code_status = LEVEL_CODE_INVALID;
      return 0;
    }
    commit_pending_level();
    if (encode_active_level_code() == 0) {
      game__level_code_status = LEVEL_CODE_CLIPBOARD_UNAVAILABLE;
      return 0;
    }
  }
  if (save_ascii_buffer_to_clipboard(code_buffer()) == 0) {
    game__level_code_status = LEVEL_CODE_CLIPBOARD_UNAVAILABLE;
    return 0;
  }
  game__level_code_status = LEVEL_CODE_COPIED;
  return 1;
}

void open_level_code_panel() {
  game__level_code_panel_open = 1;
  if (game__imported_level_ready == 0) {
    game__level_code_status = LEVEL_CODE_NONE;
    return;
  }
  // A run since the import may have replaced the active level; bring the held
  // one back so the panel's summary describes it.
  if (decode_level_code(code_buffer()) != 0) {
    commit_pending_level();
    game__level_code_status = LEVEL_CODE_LOADED;
  } else {
    game__imported_level_ready = 0;
    game__level_code_status = LEVEL_CODE_INVALID;
  }
}

void close_level_code_panel() { game__level_code_panel_open = 0; }

void show_custom_assault_screen() {
  game__frontend_screen = SCREEN_CUSTOM_ASSAULT;
  game__tier_select_open = 0;
  game__level_code_panel_open = 1;
  open_level_code_panel();
}

void load_saved_imported_level() {
  game__imported_level_ready = 0;
  game__level_code_status = LEVEL_CODE_NONE;
  if (load_ascii_buffer_from_storage(import_buffer(), LIT("brevanth"), LIT("imported_level")) < 0) return;
  // A stored code that no longer decodes is dropped without a message.
  if (import_level_code() == 0) game__level_code_status = LEVEL_CODE_NONE;
}

}  // namespace game
