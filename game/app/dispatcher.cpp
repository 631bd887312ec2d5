#include "game/app/dispatcher.h"

#include "game/app/input_layout.h"
#include "game/app/screen_flow.h"
#include "game/app/screen_state.h"
#include "game/audio_presentation.h"
#include "game/board_geometry.h"
#include "game/campaign.h"
#include "game/levels/exchange.h"
#include "game/levels/launchers.h"
#include "game/model.h"
#include "game/rules.h"
#include "game/systems/commands.h"
#include "game/systems/progression.h"
#include "game/systems/waves.h"

namespace game {

namespace {

// Hit rectangles in canvas units. Every lower bound is inclusive; `in` closes
// the upper bound too, `in_open` leaves it out, as each control's cells need.
bool in(float v, float lo, float hi) { return v >= lo && v <= hi; }
bool in_open(float v, float lo, float hi) { return v >= lo && v < hi; }

bool in_box(float x, float y, float x0, float x1, float y0, float y1) {
  return in(x, x0, x1) && in(y, y0, y1);
}

void open_field_guide() {
  game__glossary_open = 1;
  game__glossary_page = 0;
}

void clear_pending_cell() {
  game__pending_file = -1;
  game__pending_rank = -1;
}

void clear_selection() {
  game__selected_piece = -1;
  clear_pending_cell();
}

// The live piece on a cell; when two share it the higher slot wins.
int32_t piece_on_cell(int32_t file, int32_t rank) {
  int32_t found = -1;
  for (int32_t slot = 0; slot < kPieceSlots; ++slot) {
    if (game__pieces__alive[slot] != 0 && game__pieces__file[slot] == file &&
        game__pieces__rank[slot] == rank) {
      found = slot;
    }
  }
  return found;
}

void leave_finished_match() {
  // A briefing still speaking stops here, as when the level is left from the
  // settings; left wanted, it would talk on into the menus and start the next
  // mission's briefing as soon as that mission is chosen.
  game__campaign_narration_open = 0;
  game__campaign_narration_active = 0;
  if (game__campaign_run != 0) {
    show_mission_select();
  } else if (game__standalone_assault != 0) {
    show_tier_select();
  } else {
    reset_match_state();
  }
}

void press_board_cell(int32_t file, int32_t rank) {
  const int32_t piece = piece_on_cell(file, rank);
  if (piece >= 0) {
    game__selected_piece = piece == game__selected_piece ? -1 : piece;
    clear_pending_cell();
    return;
  }
  const int32_t selected = game__selected_piece;
  if (selected < 0) return;
  if (can_command_piece_to(selected, file, rank) == 0) {
    clear_pending_cell();
    return;
  }
  // A second tap on the pending cell confirms, like the confirm panel.
  if (file == game__pending_file && rank == game__pending_rank) {
    commit_piece_command(selected, file, rank);
    return;
  }
  game__pending_file = file;
  game__pending_rank = rank;
}

}  // namespace

void press_narration_overlay(float x, float y) {
  if (in_box(x, y, 52, 308, 544, 596)) dismiss_campaign_narration();
}

void press_field_guide(float x, float y) {
  if (!in(y, 642, 692)) return;
  if (in(x, 18, 106) && game__glossary_page > 0) {
    game__glossary_page = game__glossary_page - 1;
  } else if (in(x, 254, 342) && game__glossary_page < 3) {
    game__glossary_page = game__glossary_page + 1;
  } else if (in(x, 114, 246)) {
    game__glossary_open = 0;
  }
}

void press_settings_overlay(float x, float y) {
  if (game__exit_level_confirm_open != 0) {
    // Only the two answers to the leave question count while it shows.
    if (in_box(x, y, 52, 174, 420, 470)) {
      cancel_leave_level();
    } else if (in_box(x, y, 186, 308, 420, 470)) {
      leave_level();
    }
    return;
  }
  if (in_box(x, y, 196, 308, 198, 248)) {
    game__music_enabled = game__music_enabled == 0 ? 1 : 0;
    game__audio_settings_dirty = 1;
  } else if (in(y, 274, 314)) {
    set_volume_from_slider(VOLUME_MUSIC, x);
  } else if (in(y, 344, 384)) {
    set_volume_from_slider(VOLUME_SFX, x);
  } else if (in(y, 414, 454)) {
    set_volume_from_slider(VOLUME_VOICE, x);
  } else if (in_box(x, y, 52, 174, 476, 520)) {
    open_field_guide();
  } else if (in_box(x, y, 186, 308, 476, 520)) {
    request_leave_level();
  } else if (in_box(x, y, 52, 308, 536, 586)) {
    game__settings_open = 0;
    game__paused = 0;
  }
}

void press_title_screen(float x, float y) {
  if (in_box(x, y, 28, 332, 354, 404)) {
    open_tutorial_briefing();
  } else if (in_box(x, y, 28, 332, 424, 474)) {
    show_mode_select();
  } else if (in_box(x, y, 116, 244, 500, 542)) {
    game__exit_requested = 1;
  }
}

void press_mode_select(float x, float y) {
  if (in_box(x, y, 28, 332, 230, 322)) {
    open_campaign_mode();
  } else if (in_box(x, y, 28, 332, 338, 420)) {
    show_custom_assault_screen();
  } else if (in_box(x, y, 118, 242, 626, 672)) {
    show_title_screen();
  }
}

void press_mission_select(float x, float y) {
  const int32_t chapter = game__campaign_chapter;
  if (in(x, 28, 332) && in_open(y, 230, 580)) {
    // Seven rows of 42 with gaps of 8; a press in a gap is dropped.
    const int32_t row = static_cast<int32_t>((y - 230.0f) / 50.0f);
    if (row >= 0 && row < 7 && y <= 230.0f + 50.0f * static_cast<float>(row) + 42.0f) {
      select_campaign_mission(7 * chapter + row + 1);
    }
    return;
  }
  if (in_box(x, y, 28, 124, 594, 636)) {
    select_campaign_chapter(chapter - 1);
  } else if (in_box(x, y, 236, 332, 594, 636)) {
    select_campaign_chapter(chapter + 1);
  } else if (in_box(x, y, 118, 242, 650, 692)) {
    show_mode_select();
  }
}

void press_mission_setup(float x, float y) {
  if (in(x, 28, 332) && in_open(y, 360, 502)) {
    // Two columns (even difficulties left, odd right) of three rows.
    int32_t column = -1;
    if (x >= 186.0f) {
      column = 1;
    } else if (x <= 174.0f) {
      column = 0;
    }
    const int32_t row = static_cast<int32_t>((y - 360.0f) / 50.0f);
    if (column >= 0 && row >= 0 && row < 3 && y <= 360.0f + 50.0f * static_cast<float>(row) + 42.0f) {
      select_campaign_difficulty(2 * row + column);
    }
    return;
  }
  if (in_box(x, y, 28, 132, 626, 676)) {
    show_mission_select();
  } else if (in_box(x, y, 144, 332, 626, 676)) {
    start_campaign_mission();
  }
}

void press_custom_assault(float x, float y) {
  const bool ready = game__imported_level_ready != 0;
  const float cancel_top = ready ? 620.0f : 466.0f;
  if (!ready && in_box(x, y, 64, 296, 398, 448)) {
    paste_level_code_from_clipboard();
  } else if (ready && in_box(x, y, 28, 170, 478, 532)) {
    copy_level_code_to_clipboard();
  } else if (ready && in_box(x, y, 190, 332, 478, 532)) {
    paste_level_code_from_clipboard();
  } else if (ready && in_box(x, y, 28, 332, 545, 600)) {
    play_imported_level();
  } else if (in_box(x, y, 118, 242, cancel_top, cancel_top + 62.0f)) {
    close_level_code_panel();
    show_mode_select();
  }
}

void press_level_code_panel(float x, float y) {
  if (in_box(x, y, 28, 170, 478, 532)) {
    copy_level_code_to_clipboard();
  } else if (in_box(x, y, 190, 332, 478, 532)) {
    paste_level_code_from_clipboard();
  } else if (game__imported_level_ready != 0 && in_box(x, y, 28, 332, 545, 600)) {
    play_imported_level();
  } else if (in_box(x, y, 118, 242, 620, 682)) {
    close_level_code_panel();
  }
}

void press_tier_select(float x, float y) {
  if (in_open(x, 45, 333) && in_open(y, 416, 578)) {
    // A 3 by 3 grid of 96 by 54 cells; the gaps between cards belong to them.
    const int32_t row = static_cast<int32_t>((y - 416.0f) / 54.0f);
    const int32_t column = static_cast<int32_t>((x - 45.0f) / 96.0f);
    select_tier(3 * row + column + 1);
  } else if (in_box(x, y, 28, 110, 582, 627)) {
    show_mode_select();
  } else if (in_box(x, y, 118, 246, 582, 627)) {
    open_level_code_panel();
  } else if (in_box(x, y, 254, 332, 582, 627)) {
    open_field_guide();
  } else if (in_box(x, y, 28, 332, 632, 690)) {
    start_selected_tier();
  }
}

void press_briefing(float x, float y) {
  if (!in(y, 632, 690)) return;
  const int32_t page = game__briefing_page;
  if (page == 2 && in(x, 28, 332)) {
    close_briefing();
  } else if (in(x, 18, 132)) {
    close_briefing();
  } else if (in(x, 190, 342)) {
    if (page < 2) {
      game__briefing_page = page + 1;
    } else {
      close_briefing();
    }
  }
}

void press_gambit_cards(float x, float y) {
  if (!in(y, 472, 638)) return;
  if (in_open(x, 12, 120)) {
    choose_gambit(0);
  } else if (in_open(x, 126, 234)) {
    choose_gambit(1);
  } else if (in(x, 240, 348)) {
    choose_gambit(2);
  }
}

void press_match(float x, float y) {
  if (in_box(x, y, 292, 348, 16, 72)) {
    game__settings_open = 1;
    game__paused = 1;
    return;
  }
  if (in_open(x, 230, 290) && in(y, 16, 72)) {
    game__speed_multiplier = game__speed_multiplier == 1 ? 2 : 1;
    return;
  }
  if (game__match_state != 0) {
    leave_finished_match();
    return;
  }
  if (game__pending_file >= 0 && in_box(x, y, 13, 347, 489, 603)) {
    if (commit_piece_command(game__selected_piece, game__pending_file, game__pending_rank) == 0) {
      clear_pending_cell();  // the selection stays for another target
    }
    return;
  }
  if (!BoardGeometry::contains(x, y)) {
    clear_selection();
    return;
  }
  press_board_cell(BoardGeometry::file_at(x), BoardGeometry::rank_at(y));
}

void handle_pointer_press(float px, float py) {
  const float x = canvas_x_from_window(px);
  const float y = canvas_y_from_window(py);
  // The first open layer owns the press; nothing beneath it is tested.
  if (game__campaign_narration_open != 0) {
    press_narration_overlay(x, y);
  } else if (game__glossary_open != 0) {
    press_field_guide(x, y);
  } else if (game__settings_open != 0) {
    press_settings_overlay(x, y);
  } else if (game__frontend_screen == SCREEN_TITLE) {
    press_title_screen(x, y);
  } else if (game__frontend_screen == SCREEN_MODE_SELECT) {
    press_mode_select(x, y);
  } else if (game__frontend_screen == SCREEN_MISSION_SELECT) {
    press_mission_select(x, y);
  } else if (game__frontend_screen == SCREEN_MISSION_SETUP) {
    press_mission_setup(x, y);
  } else if (game__frontend_screen == SCREEN_CUSTOM_ASSAULT) {
    press_custom_assault(x, y);
  } else if (game__tier_select_open != 0) {
    if (game__level_code_panel_open != 0) {
      press_level_code_panel(x, y);
    } else {
      press_tier_select(x, y);
    }
  } else if (game__briefing_open != 0) {
    press_briefing(x, y);
  } else if (game__gambit_pending != 0) {
    press_gambit_cards(x, y);
  } else {
    press_match(x, y);
  }
}

}  // namespace game
