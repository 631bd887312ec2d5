/*
 * Turns a pointer press into an action of the game. handle_pointer_press converts the window point
 * to canvas units and hands it to the handler of the first open layer; that handler tests it
 * against the rows of control_boxes.h and either writes the shared game__ state or calls a screen,
 * level or command function. On most layers a miss does nothing, but a match takes it as a board
 * tap, a deselection or, once finished, the way out. Open flags set here steer later presses.
 */
#include "game/app/dispatcher.h"

#include "game/app/control_boxes.h"
#include "game/app/control_hits.h"
#include "game/app/input_layout.h"
#include "game/app/screen_flow.h"
#include "game/app/screen_state.h"
#include "game/audio_presentation_state.h"
#include "game/board_geometry.h"
#include "game/campaign.h"
#include "game/levels/exchange.h"
#include "game/levels/launchers.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/rules.h"
#include "game/systems/commands.h"
#include "game/systems/progression.h"
#include "game/systems/waves.h"

namespace game {

namespace {

// The tier whose card is drawn under the point, 0 for none. The selected card
// is drawn enlarged over the grid, so where it lies it wins over the cells.
int32_t tier_at(float x, float y) {
  const ControlGrid& grid = kTierCards;
  const int32_t selected = game__selected_tier;
  // A selection outside 1 to 9 has no card to test. With tier 5 selected, its enlarged card starts
  // at x 138, so a press at (139, 490) picks tier 5 although that point lies in the tap box of
  // tier 4.
  if (selected >= 1 && selected <= grid.columns * grid.rows &&
      pressed(moved(kSelectedTierCard, grid_cell_offset(grid, selected - 1)), x, y)) {
    return selected;
  }
  // The grid counts from 0 and answers -1 for a miss, so adding one gives 1 to 9 for a tier and 0
  // for none.
  return grid_cell_at(grid, x, y) + 1;
}

void open_field_guide() {
  game__glossary_open = 1;
  game__glossary_page = 0;
}

// press_match looks at the file alone to see whether a target is pending, so both fields are reset
// together.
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

// A tap on an occupied cell is about selection: it picks the piece there, or drops it if already
// picked, and sets no target. An empty cell matters only with a piece selected; one the piece
// cannot be sent to clears the pending target but keeps the selection.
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
  if (pressed(kNarrationControls.begin_assault, x, y)) dismiss_campaign_narration();
}

void press_field_guide(float x, float y) {
  // Pages run from 0 to 3. At either end the page test fails and the press falls through to boxes
  // that do not overlap this one, so it does nothing.
  const FieldGuideControls& guide = kFieldGuideControls;
  if (pressed(guide.previous, x, y) && game__glossary_page > 0) {
    game__glossary_page = game__glossary_page - 1;
  } else if (pressed(guide.next, x, y) && game__glossary_page < kFieldGuidePages - 1) {
    game__glossary_page = game__glossary_page + 1;
  } else if (pressed(guide.close, x, y)) {
    game__glossary_open = 0;
  }
}

void press_settings_overlay(float x, float y) {
  if (game__exit_level_confirm_open != 0) {
    // Only the two answers to the leave question count while it shows.
    if (pressed(kLeaveQuestionControls.cancel, x, y)) {
      cancel_leave_level();
    } else if (pressed(kLeaveQuestionControls.exit_level, x, y)) {
      leave_level();
    }
    // The answers lie at y 420 to 470 and the third slider's band at y 414 to 454, so going on
    // from here could let an answer change that volume too.
    return;
  }
  const SettingsControls& settings = kSettingsControls;
  // The band depends on y alone. The three bands cover 274 to 314, 344 to 384 and 414 to 454,
  // clear of the buttons tested below, so the order of these tests does not matter.
  const int32_t channel = slider_band_at(y);
  if (pressed(settings.music_switch, x, y)) {
    game__music_enabled = game__music_enabled == 0 ? 1 : 0;
    game__audio_settings_dirty = 1;
  } else if (channel >= 0) {
    set_volume_from_slider(channel, x);
  } else if (pressed(settings.field_guide, x, y)) {
    // The settings stay open beneath; handle_pointer_press tests the guide ahead of them, so
    // closing it gives presses back to the settings.
    open_field_guide();
  } else if (pressed(settings.exit_level, x, y)) {
    request_leave_level();
  } else if (pressed(settings.resume, x, y)) {
    game__settings_open = 0;
    game__paused = 0;
  }
}

void press_title_screen(float x, float y) {
  const TitleControls& title = kTitleControls;
  if (pressed(title.tutorial, x, y)) {
    open_tutorial_briefing();
  } else if (pressed(title.play, x, y)) {
    show_mode_select();
  } else if (pressed(title.exit, x, y)) {
    game__exit_requested = 1;
  }
}

void press_mode_select(float x, float y) {
  const ModeSelectControls& modes = kModeSelectControls;
  if (pressed(modes.campaign, x, y)) {
    open_campaign_mode();
  } else if (pressed(modes.custom_assault, x, y)) {
    show_custom_assault_screen();
  } else if (pressed(modes.back, x, y)) {
    show_title_screen();
  }
}

void press_mission_select(float x, float y) {
  const int32_t chapter = game__campaign_chapter;
  const int32_t row = grid_cell_at(kMissionRows, x, y);
  const MissionSelectControls& select = kMissionSelectControls;
  if (row >= 0) {
    // Missions count from 1 across chapters of seven rows: chapter 2, counted from 0, and row 3
    // give 7 * 2 + 3 + 1 = 18.
    select_campaign_mission(kMissionRows.rows * chapter + row + 1);
  } else if (pressed(select.previous_chapter, x, y)) {
    select_campaign_chapter(chapter - 1);
  } else if (pressed(select.next_chapter, x, y)) {
    select_campaign_chapter(chapter + 1);
  } else if (pressed(select.back, x, y)) {
    show_mode_select();
  }
}

void press_mission_setup(float x, float y) {
  const int32_t difficulty = grid_cell_at(kDifficultyCards, x, y);
  if (difficulty >= 0) {
    select_campaign_difficulty(difficulty);
  } else if (pressed(kMissionSetupControls.back, x, y)) {
    show_mission_select();
  } else if (pressed(kMissionSetupControls.begin_mission, x, y)) {
    start_campaign_mission();
  }
}

void press_custom_assault(float x, float y) {
  const LevelCodePanelControls& panel = kLevelCodePanelControls;
  // The two sets of boxes overlap, so this flag must choose between them: (150, 500) is CANCEL
  // with no level held and COPY with one.
  const bool ready = game__imported_level_ready != 0;
  if (!ready && pressed(panel.paste_prompt, x, y)) {
    paste_level_code_from_clipboard();
  } else if (ready && pressed(panel.copy, x, y)) {
    copy_level_code_to_clipboard();
  } else if (ready && pressed(panel.paste, x, y)) {
    paste_level_code_from_clipboard();
  } else if (ready && pressed(panel.play, x, y)) {
    play_imported_level();
  } else if (pressed(ready ? panel.cancel : panel.prompt_cancel, x, y)) {
    close_level_code_panel();
    show_mode_select();
  }
}

void press_level_code_panel(float x, float y) {
  const LevelCodePanelControls& panel = kLevelCodePanelControls;
  if (pressed(panel.copy, x, y)) {
    copy_level_code_to_clipboard();
  } else if (pressed(panel.paste, x, y)) {
    paste_level_code_from_clipboard();
  } else if (game__imported_level_ready != 0 && pressed(panel.play, x, y)) {
    play_imported_level();
  } else if (pressed(panel.cancel, x, y)) {
    close_level_code_panel();
  }
}

void press_tier_select(float x, float y) {
  const int32_t tier = tier_at(x, y);
  const TierSelectControls& tiers = kTierSelectControls;
  if (tier > 0) {
    select_tier(tier);
  } else if (pressed(tiers.modes, x, y)) {
    show_mode_select();
  } else if (pressed(tiers.level_codes, x, y)) {
    open_level_code_panel();
  } else if (pressed(tiers.guide, x, y)) {
    open_field_guide();
  } else if (pressed(tiers.begin_tier, x, y)) {
    start_selected_tier();
  }
}

void press_briefing(float x, float y) {
  const BriefingControls& briefing = kBriefingControls;
  const int32_t page = game__briefing_page;
  const int32_t last_page = kBriefingPages - 1;
  // PLAY's box covers most of SKIP and NEXT and the gap between them, so without the page test a
  // NEXT press on the first page would close the briefing.
  if (page == last_page && pressed(briefing.play, x, y)) {
    close_briefing();
  } else if (pressed(briefing.skip, x, y)) {
    close_briefing();
  } else if (pressed(briefing.next, x, y)) {
    if (page < last_page) {
      game__briefing_page = page + 1;
    } else {
      close_briefing();
    }
  }
}

// A miss leaves the choice pending, and while it is pending handle_pointer_press sends no press on
// to the match.
void press_gambit_cards(float x, float y) {
  const GambitControls& gambits = kGambitControls;
  if (pressed(gambits.power, x, y)) {
    choose_gambit(0);
  } else if (pressed(gambits.range, x, y)) {
    choose_gambit(1);
  } else if (pressed(gambits.fortify, x, y)) {
    choose_gambit(2);
  }
}

void press_match(float x, float y) {
  // Settings and speed come before the finished-match test, so they still answer once the match is
  // over; a press elsewhere then leaves it.
  if (pressed(kHudControls.settings, x, y)) {
    game__settings_open = 1;
    game__paused = 1;
    return;
  }
  if (pressed(kHudControls.speed, x, y)) {
    game__speed_multiplier = game__speed_multiplier == 1 ? 2 : 1;
    return;
  }
  if (game__match_state != 0) {
    leave_finished_match();
    return;
  }
  // With no target pending the panel's box is not tested, and a press there goes on to the board
  // test.
  if (game__pending_file >= 0 && pressed(kHudControls.confirm_panel, x, y)) {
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
    // The code panel lies over the tier selection, so while it is open the tier cards and their
    // buttons take no press.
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
