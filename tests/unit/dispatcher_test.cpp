// Every tap goes to the first open layer and performs at most one action:
// a table of (screen, tap) cases, the command taps on a real board, and taps
// fed one a frame through the module's tick.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/app/dispatcher.h"
#include "game/app/input_layout.h"
#include "game/app/screen_state.h"
#include "game/binding.h"
#include "game/campaign.h"
#include "game/game.h"
#include "game/levels/exchange.h"
#include "game/levels/launchers.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/systems/enemies.h"
#include "game/systems/progression.h"
#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "support/board_fixture.h"
#include "support/fresh_run.h"

namespace {

// Rewriting the host's window size changes nothing by itself here: update_layout turns it into the
// scale and offset that map a tap to the canvas, so it has to run after both writes.
void set_window(float width, float height) {
  host_f32[OSTREL_HOST_F32_WINDOW_W] = width;
  host_f32[OSTREL_HOST_F32_WINDOW_H] = height;
  game::update_layout();
}

// ---- The screens a tap can meet, set up as the screen flow leaves them. ----

void in_match() {
  // The base state for the other set-up functions: no menu, overlay or pause, and a match in
  // progress. It clears flags that those functions set, so they call it first and make their own
  // changes afterwards; the other order would wipe them out.
  game__frontend_screen = game::SCREEN_NONE;
  game__tier_select_open = 0;
  game__briefing_open = 0;
  game__gambit_pending = 0;
  game__settings_open = 0;
  game__glossary_open = 0;
  game__campaign_narration_open = 0;
  game__paused = 0;
  game__match_state = game::MATCH_PLAYING;
}
void at_screen(int32_t screen) {
  in_match();
  game__frontend_screen = screen;
}
void at_title() { at_screen(game::SCREEN_TITLE); }
void at_mode_select() { at_screen(game::SCREEN_MODE_SELECT); }
// Chapter 1 is the middle of three. A chapter holds seven missions, so its rows 0 to 6 are levels
// 8 to 14, and both PREVIOUS and NEXT have a chapter to go to.
void at_mission_select() {
  at_screen(game::SCREEN_MISSION_SELECT);
  game__campaign_unlocked_level = 21;
  game__campaign_chapter = 1;
  game__campaign_selected_level = 9;
}
// Chapter 0 has nothing before it, which makes the PREVIOUS position a dead spot for the quiet
// cases.
void at_first_chapter() {
  at_mission_select();
  game__campaign_chapter = 0;
}
void at_mission_setup() {
  at_screen(game::SCREEN_MISSION_SETUP);
  game__campaign_selected_difficulty = 3;
}
void at_custom_assault() {
  at_screen(game::SCREEN_CUSTOM_ASSAULT);
  game__level_code_panel_open = 1;
  game__imported_level_ready = 0;
}
// The ready flag changes which controls are live and where. Without a level, CANCEL answers at
// (180, 500); with one, CANCEL is at (180, 650) and paste answers at (250, 500).
void at_custom_assault_ready() {
  at_custom_assault();
  game__imported_level_ready = 1;
}
void at_tier_select() {
  in_match();
  game__tier_select_open = 1;
  game__level_code_panel_open = 0;
  game__unlocked_tier = 9;
  game__selected_tier = 5;
}
void at_code_panel() {
  at_tier_select();
  game__level_code_panel_open = 1;
  game__imported_level_ready = 0;
}
// The page is a parameter, but a case table stores plain functions without arguments, so the small
// wrappers below fix one page each.
void in_briefing(int32_t page) {
  in_match();
  game__briefing_open = 1;
  game__briefing_page = page;
  game__briefing_origin = 0;
}
void in_briefing_0() { in_briefing(0); }
void in_briefing_1() { in_briefing(1); }
void in_briefing_2() { in_briefing(2); }
// The three volumes start at different values, so a tap on one band can be told from a change to
// another. The dirty flag starts at 0 so that a case can see the music switch raise it.
void in_settings() {
  in_match();
  game__settings_open = 1;
  game__paused = 1;
  game__exit_level_confirm_open = 0;
  game__music_enabled = 1;
  game__music_volume = 40;
  game__sfx_volume = 41;
  game__voice_volume = 42;
  game__audio_settings_dirty = 0;
}
// The question lies over settings that are still open. Taps at the positions of the music switch,
// a slider or RESUME must therefore be held back by the question and not reach the layer below.
void asking_to_leave() {
  in_settings();
  game__exit_level_confirm_open = 1;
}
// The guide is opened on top of the settings, which is why closing it is expected to leave
// settings_open at 1.
void in_field_guide(int32_t page) {
  in_settings();
  game__glossary_open = 1;
  game__glossary_page = page;
}
void in_field_guide_0() { in_field_guide(0); }
void in_field_guide_1() { in_field_guide(1); }
void in_field_guide_3() { in_field_guide(3); }
void in_narration() {
  in_match();
  game__campaign_narration_open = 1;
  game__paused = 1;
}
// The three levels start at zero, so the card that was taken shows as the one level that became 1.
void at_gambit() {
  in_match();
  game__gambit_pending = 1;
  game__damage_level = 0;
  game__range_level = 0;
  game__active_level = 0;
}

class Dispatch : public testing::Test {
 protected:
  // A 360 by 720 window gives scale 1 and no offset, so window pixels equal canvas units and the
  // coordinates in the tables can be read directly as canvas positions.
  void SetUp() override {
    ostrel::install_null_backend();
    game::bind_runtime_globals();
    game::reset_match_state();
    set_window(360, 720);
  }
};

// Holds the address of a global and not a copy of it, so the table can be built before any tap and
// still read the value that the tap leaves behind.
struct Expect {
  int32_t* global;
  int32_t value;
};

struct TapCase {
  const char* what;
  void (*arrange)();
  float x, y;
  // Names just the globals that matter to the case; the rest go unchecked here. The quiet cases
  // further down compare a whole snapshot instead.
  std::vector<Expect> expect;
};

TEST_F(Dispatch, EachTapReachesTheOneActionOfItsOwner) {
  // Expected screens are written as numbers: 1 title, 2 mode select, 3 mission select, 4 mission
  // setup, 5 custom assault. Slider volumes follow x: 180 gives 50, 296 gives 100, and 10, left of
  // the panel, is clamped to 0. Several taps sit on the border of a control to pin its extent,
  // such as (332.9, 571.9) for tier 9, whose grid ends at 333 and 572.
  const TapCase cases[] = {
      {"narration BEGIN ASSAULT",
       in_narration,
       180,
       570,
       {{&game__campaign_narration_open, 0}, {&game__paused, 0}}},
      {"guide BACK", in_field_guide_1, 50, 660, {{&game__glossary_page, 0}, {&game__glossary_open, 1}}},
      {"guide NEXT", in_field_guide_1, 300, 660, {{&game__glossary_page, 2}}},
      {"guide CLOSE back to the settings",
       in_field_guide_3,
       180,
       660,
       {{&game__glossary_open, 0}, {&game__settings_open, 1}}},
      {"settings music switch off",
       in_settings,
       250,
       220,
       {{&game__music_enabled, 0}, {&game__audio_settings_dirty, 1}}},
      {"settings music switch off at its widened left end",
       in_settings,
       198,
       220,
       {{&game__music_enabled, 0}, {&game__audio_settings_dirty, 1}}},
      {"settings music band outside the panel",
       in_settings,
       10,
       300,
       {{&game__music_volume, 0}, {&game__sfx_volume, 41}}},
      {"settings effects band", in_settings, 296, 344, {{&game__sfx_volume, 100}}},
      {"settings voice band", in_settings, 180, 454, {{&game__voice_volume, 50}}},
      {"settings FIELD GUIDE",
       in_settings,
       100,
       500,
       {{&game__glossary_open, 1}, {&game__glossary_page, 0}, {&game__settings_open, 1}}},
      {"settings RESUME", in_settings, 180, 560, {{&game__settings_open, 0}, {&game__paused, 0}}},
      {"leave question CANCEL",
       asking_to_leave,
       100,
       440,
       {{&game__exit_level_confirm_open, 0}, {&game__settings_open, 1}}},
      {"leave question EXIT LEVEL",
       asking_to_leave,
       250,
       440,
       {{&game__exit_level_confirm_open, 0}, {&game__settings_open, 0}}},
      {"title TUTORIAL",
       at_title,
       180,
       380,
       {{&game__briefing_open, 1}, {&game__frontend_screen, 0}, {&game__briefing_origin, 1}}},
      {"title PLAY", at_title, 28, 474, {{&game__frontend_screen, 2}}},
      {"title EXIT", at_title, 180, 520, {{&game__exit_requested, 1}}},
      {"modes CAMPAIGN", at_mode_select, 180, 260, {{&game__frontend_screen, 3}}},
      {"modes CUSTOM ASSAULT",
       at_mode_select,
       180,
       400,
       {{&game__frontend_screen, 5}, {&game__level_code_panel_open, 1}}},
      {"modes BACK", at_mode_select, 180, 650, {{&game__frontend_screen, 1}}},
      {"mission row 0",
       at_mission_select,
       100,
       230,
       {{&game__campaign_selected_level, 8}, {&game__frontend_screen, 4}}},
      {"mission row 1", at_mission_select, 100, 280, {{&game__campaign_selected_level, 9}}},
      {"mission row 6 bottom edge",
       at_mission_select,
       332,
       572,
       {{&game__campaign_selected_level, 14}, {&game__frontend_screen, 4}}},
      {"missions PREVIOUS", at_mission_select, 50, 610, {{&game__campaign_chapter, 0}}},
      {"missions NEXT", at_mission_select, 300, 610, {{&game__campaign_chapter, 2}}},
      {"missions BACK", at_mission_select, 180, 615, {{&game__frontend_screen, 2}}},
      {"difficulty left top", at_mission_setup, 174, 360, {{&game__campaign_selected_difficulty, 0}}},
      {"difficulty right top", at_mission_setup, 186, 402, {{&game__campaign_selected_difficulty, 1}}},
      {"difficulty left bottom", at_mission_setup, 28, 460, {{&game__campaign_selected_difficulty, 4}}},
      {"difficulty right middle", at_mission_setup, 332, 420, {{&game__campaign_selected_difficulty, 3}}},
      {"setup BACK", at_mission_setup, 80, 620, {{&game__frontend_screen, 3}}},
      {"custom PASTE CODE without a level",
       at_custom_assault,
       180,
       420,
       {{&game__level_code_status, 4}, {&game__frontend_screen, 5}}},
      {"custom CANCEL without a level",
       at_custom_assault,
       180,
       500,
       {{&game__level_code_panel_open, 0}, {&game__frontend_screen, 2}}},
      {"custom paste with a level", at_custom_assault_ready, 250, 500, {{&game__level_code_status, 4}}},
      {"custom CANCEL with a level",
       at_custom_assault_ready,
       180,
       650,
       {{&game__level_code_panel_open, 0}, {&game__frontend_screen, 2}}},
      {"tier 1 through the gap", at_tier_select, 130, 440, {{&game__selected_tier, 1}}},
      {"tier 3 top right", at_tier_select, 332, 416, {{&game__selected_tier, 3}}},
      {"tier 9 bottom right", at_tier_select, 332.9f, 571.9f, {{&game__selected_tier, 9}}},
      {"tier 4 at the top of its row", at_tier_select, 100, 468, {{&game__selected_tier, 4}}},
      {"tier 7 at the top of its row", at_tier_select, 60, 520, {{&game__selected_tier, 7}}},
      {"tier 7 bottom left", at_tier_select, 45, 560, {{&game__selected_tier, 7}}},
      {"tiers MODES", at_tier_select, 60, 600, {{&game__frontend_screen, 2}, {&game__tier_select_open, 0}}},
      {"tiers LEVEL CODES", at_tier_select, 180, 600, {{&game__level_code_panel_open, 1}}},
      {"tiers GUIDE", at_tier_select, 300, 600, {{&game__glossary_open, 1}, {&game__glossary_page, 0}}},
      {"tiers BEGIN TIER",
       at_tier_select,
       180,
       660,
       {{&game__tier_select_open, 0}, {&game__standalone_assault, 1}, {&game__selected_tier, 5}}},
      {"panel paste", at_code_panel, 250, 500, {{&game__level_code_status, 4}}},
      {"panel CANCEL",
       at_code_panel,
       180,
       682,
       {{&game__level_code_panel_open, 0}, {&game__tier_select_open, 1}}},
      {"briefing NEXT", in_briefing_0, 300, 660, {{&game__briefing_page, 1}, {&game__briefing_open, 1}}},
      {"briefing NEXT to the last page", in_briefing_1, 190, 690, {{&game__briefing_page, 2}}},
      {"briefing SKIP", in_briefing_0, 18, 632, {{&game__briefing_open, 0}, {&game__briefing_seen, 1}}},
      {"briefing PLAY on the last page",
       in_briefing_2,
       160,
       660,
       {{&game__briefing_open, 0}, {&game__briefing_seen, 1}}},
      {"briefing middle is nothing before the last page",
       in_briefing_1,
       160,
       660,
       {{&game__briefing_open, 1}, {&game__briefing_page, 1}}},
      {"gambit POWER", at_gambit, 12, 472, {{&game__damage_level, 1}, {&game__gambit_pending, 0}}},
      {"gambit RANGE", at_gambit, 233.5f, 638, {{&game__range_level, 1}, {&game__damage_level, 0}}},
      {"gambit FORTIFY", at_gambit, 348, 500, {{&game__active_level, 1}}},
      {"match settings button", in_match, 292, 16, {{&game__settings_open, 1}, {&game__paused, 1}}},
      {"match speed button", in_match, 230, 72, {{&game__speed_multiplier, 2}, {&game__settings_open, 0}}},
  };
  // The reset undoes what the previous case's tap did, and it comes before arrange so that it
  // cannot undo the set-up. The speed button case depends on it: no arrange function sets the
  // speed, and the expected 2 is a toggle from 1.
  for (const TapCase& c : cases) {
    game::reset_match_state();
    c.arrange();
    game::handle_pointer_press(c.x, c.y);
    for (const Expect& e : c.expect) EXPECT_EQ(*e.global, e.value) << c.what;
  }
}

// Has no list of expectations, because the claim is the same for every row: no global in the
// snapshot may differ after the tap.
struct QuietCase {
  const char* what;
  void (*arrange)();
  float x, y;
};

TEST_F(Dispatch, ATapOutsideEveryLiveRowChangesNothing) {
  // Many rows mirror a live tap from the table above. (250, 220) flips the music switch in plain
  // settings but must do nothing under the guide or the leave question. Others step just past a
  // border: the gambit cards answer at y 472 and not at 471, and the tier grid no longer answers
  // at x 333 or y 572.
  const QuietCase cases[] = {
      {"narration over the settings button", in_narration, 320, 40},
      {"guide over the settings: music switch", in_field_guide_1, 250, 220},
      {"guide over the settings: slider band", in_field_guide_1, 200, 294},
      {"guide BACK on the first page", in_field_guide_0, 50, 660},
      {"guide NEXT on the last page", in_field_guide_3, 300, 660},
      {"leave question over the music switch", asking_to_leave, 250, 220},
      {"leave question over a slider band", asking_to_leave, 200, 294},
      {"leave question over RESUME", asking_to_leave, 180, 560},
      {"settings below RESUME", in_settings, 180, 600},
      {"settings between two bands", in_settings, 180, 330},
      {"title corner", at_title, 10, 10},
      {"title between PLAY and EXIT", at_title, 180, 490},
      {"mission gap below row 0", at_mission_select, 100, 275},
      {"mission list bottom edge", at_mission_select, 100, 580},
      {"PREVIOUS on the first chapter", at_first_chapter, 50, 610},
      {"difficulty between the columns", at_mission_setup, 180, 400},
      {"difficulty gap below a row", at_mission_setup, 100, 405},
      {"custom copy needs a level", at_custom_assault, 100, 500},
      {"custom play needs a level", at_custom_assault, 180, 570},
      {"panel play needs a level", at_code_panel, 180, 570},
      {"tier grid right edge", at_tier_select, 333, 440},
      {"tier grid bottom edge", at_tier_select, 100, 572},
      {"briefing above the buttons", in_briefing_0, 180, 600},
      {"briefing between SKIP and NEXT", in_briefing_0, 160, 660},
      {"gambit gap", at_gambit, 123, 500},
      {"gambit above the cards", at_gambit, 50, 471},
      {"speed button right edge", in_match, 290, 40},
      {"empty cell with nothing selected", in_match, 33, 133},
  };
  for (const QuietCase& c : cases) {
    game::reset_match_state();
    c.arrange();
    // Taken after arrange and right before the tap; any earlier and the set-up's own writes would
    // count as changes.
    const support::GlobalsSnapshot before;
    game::handle_pointer_press(c.x, c.y);
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
    // entries that changed.
    EXPECT_EQ(before.changed(), std::vector<std::string>{}) << c.what;
  }
}

TEST_F(Dispatch, TheFieldGuideWalksEveryPageToBothEndsAndStops) {
  in_field_guide_0();
  // NEXT through to the last page and once past it, then BACK to the first and once past it.
  const struct {
    float x;
    int32_t page;
  } steps[] = {{300, 1}, {300, 2}, {300, 3}, {300, 3}, {50, 2}, {50, 1}, {50, 0}, {50, 0}};
  for (const auto& s : steps) {
    game::handle_pointer_press(s.x, 660);
    EXPECT_EQ(game__glossary_page, s.page) << (s.x < 180 ? "BACK to " : "NEXT to ") << s.page;
    // On the last page CLOSE sits in the middle at x 180, so a tap at the NEXT position must
    // neither turn the page nor close the guide.
    EXPECT_EQ(game__glossary_open, 1);
  }
}

// in_match leaves the speed alone, so the starting value of 1 comes from the reset in SetUp. The
// second tap shows that the button goes back to 1 and does not count up to 3.
TEST_F(Dispatch, TheSpeedButtonTogglesBetweenOneAndTwo) {
  in_match();
  game::handle_pointer_press(260, 40);
  EXPECT_EQ(game__speed_multiplier, 2);
  game::handle_pointer_press(260, 40);
  EXPECT_EQ(game__speed_multiplier, 1);
}

TEST_F(Dispatch, WindowPixelsAreMappedThroughTheLayout) {
  // The scale is the smaller of 720 / 360 and 720 / 720, which is 1. The canvas is then 360 wide
  // and centred, leaving a bar of (720 - 360) / 2 = 180 pixels on each side.
  set_window(720, 720);  // canvas at x 180, scale 1
  at_title();
  game::handle_pointer_press(180 + 180, 450);
  EXPECT_EQ(game__frontend_screen, game::SCREEN_MODE_SELECT);
  set_window(720, 1440);  // scale 2
  // At scale 2 the canvas fills the window, so there is no offset and canvas point (180, 650), the
  // BACK button of mode select, is at pixel (360, 1300).
  game::handle_pointer_press(2 * 180, 2 * 650);
  EXPECT_EQ(game__frontend_screen, game::SCREEN_TITLE);
  at_title();
  set_window(720, 720);
  // Pixel 100 maps to canvas x 100 - 180 = -80, left of the canvas. The height is the one that hit
  // PLAY earlier in this test, so x alone decides that nothing happens.
  game::handle_pointer_press(100, 450);  // in the letterbox bar
  EXPECT_EQ(game__frontend_screen, game::SCREEN_TITLE);
}

// ---- A finished match: any tap but the two buttons leaves it by its mode. ----

TEST_F(Dispatch, ATapOnAFinishedMatchLeavesItByTheRunsMode) {
  // Starting a tier run is what sends the tap back to tier select. in_match then closes that
  // screen, so finding it open afterwards is the work of the tap.
  ASSERT_TRUE(support::start_tier_run(1));
  in_match();
  game__match_state = game::MATCH_VICTORY;
  game::handle_pointer_press(180, 300);
  EXPECT_EQ(game__tier_select_open, 1);
  EXPECT_EQ(game__frontend_screen, game::SCREEN_NONE);

  game::reset_match_state();
  in_match();
  // Has to follow the reset, which would otherwise clear the run's mode. Level 16 lies in chapter
  // (16 - 1) / 7 = 2, the chapter that mission select is expected to open on.
  game__campaign_run = 1;
  game__campaign_unlocked_level = 21;
  game__campaign_selected_level = 16;
  game__match_state = game::MATCH_DEFEAT;
  game::handle_pointer_press(20, 700);
  EXPECT_EQ(game__frontend_screen, game::SCREEN_MISSION_SELECT);
  EXPECT_EQ(game__campaign_chapter, 2);

  game::reset_match_state();
  in_match();
  game__match_state = game::MATCH_VICTORY;
  // This run is neither a tier nor a campaign run, so it restarts in place. The speed is raised
  // first because a change of match_state alone would not prove that the rest of the match was
  // reset too.
  game__speed_multiplier = 2;
  game::handle_pointer_press(180, 300);
  EXPECT_EQ(game__match_state, game::MATCH_PLAYING);
  EXPECT_EQ(game__speed_multiplier, 1);  // the full reset
}

// The two buttons are tried before the rule that a tap leaves a finished match. tier_select_open
// staying 0 after both taps shows that the match was not left. The settings tap comes last, since
// open settings take the taps that follow.
TEST_F(Dispatch, TheButtonsStillWorkOnAFinishedMatch) {
  ASSERT_TRUE(support::start_tier_run(1));
  in_match();
  game__match_state = game::MATCH_VICTORY;
  game::handle_pointer_press(260, 40);
  EXPECT_EQ(game__speed_multiplier, 2);
  EXPECT_EQ(game__tier_select_open, 0);
  game::handle_pointer_press(300, 40);
  EXPECT_EQ(game__settings_open, 1);
  EXPECT_EQ(game__tier_select_open, 0);
}

// ---- The three taps of a command on a real board. ----

class Command : public Dispatch {
 protected:
  // The base set-up resets the match, so the board must be placed after it. Slots are looked up by
  // cell to avoid relying on the order in which set_board fills them, and the assertions stop a -1
  // from being used as an index.
  void SetUp() override {
    Dispatch::SetUp();
    // A rook at (0, 7) with open lines, a knight at (6, 7), the king at (4, 7).
    support::set_board(
        {"........", "........", "........", "........", "........", "........", "........", "R...K.N."});
    in_match();
    rook_ = support::piece_at(0, 7);
    knight_ = support::piece_at(6, 7);
    ASSERT_GE(rook_, 0);
    ASSERT_GE(knight_, 0);
  }

  static void tap_cell(int32_t file, int32_t rank) {
    // Aims at the middle of a cell. The board's corner is (12, 112) and cells are 42 wide, so the
    // centre of cell (0, 0) is 12 + 21 = 33 and 112 + 21 = 133. Cell (6, 7) gives (285, 427).
    game::handle_pointer_press(33.0f + 42.0f * static_cast<float>(file),
                               133.0f + 42.0f * static_cast<float>(rank));
  }

  int32_t rook_ = -1, knight_ = -1;
};

// The first tap selects, the second marks a cell without moving anything, and the third on the
// same cell commits. A commit also clears the selection and the pending cell, so the next command
// starts from nothing.
TEST_F(Command, SelectChooseAndConfirmOnThePendingCell) {
  tap_cell(0, 7);
  EXPECT_EQ(game__selected_piece, rook_);
  tap_cell(0, 3);
  EXPECT_EQ(game__pending_file, 0);
  EXPECT_EQ(game__pending_rank, 3);
  EXPECT_EQ(game__commands_committed, 0);
  tap_cell(0, 3);
  EXPECT_EQ(game__commands_committed, 1);
  EXPECT_EQ(game__pieces__rank[rook_], 3);
  EXPECT_EQ(game__selected_piece, -1);
  EXPECT_EQ(game__pending_file, -1);
}

TEST_F(Command, TheConfirmPanelCommitsThePendingCell) {
  tap_cell(0, 7);
  tap_cell(2, 7);
  // Near the panel's corner, below the board, which ends at y 448. The rook's way along rank 7 to
  // file 2 is free because the king stands on file 4.
  game::handle_pointer_press(13, 603);
  EXPECT_EQ(game__commands_committed, 1);
  EXPECT_EQ(game__pieces__file[rook_], 2);
  EXPECT_EQ(game__selected_piece, -1);
}

TEST_F(Command, ARefusedConfirmationForgetsTheCellAndKeepsThePiece) {
  tap_cell(0, 7);
  tap_cell(0, 3);
  // Zeroed once the cell is already pending, so that it is the confirmation that gets refused and
  // not the choice of the cell.
  game__command_charges = 0;  // spent before the confirmation
  game::handle_pointer_press(180, 550);
  EXPECT_EQ(game__commands_committed, 0);
  EXPECT_EQ(game__selected_piece, rook_);
  EXPECT_EQ(game__pending_file, -1);
  EXPECT_EQ(game__pending_rank, -1);
}

// The same point (180, 550) confirms while a cell is pending. With none pending the panel is not
// there, and the tap counts as one outside the board, which drops the selection.
TEST_F(Command, WithoutAPendingCellTheConfirmPanelIsOffTheBoard) {
  tap_cell(0, 7);
  game::handle_pointer_press(180, 550);
  EXPECT_EQ(game__selected_piece, -1);
}

TEST_F(Command, PiecesAndCellsMoveTheSelectionAsTheyShould) {
  tap_cell(0, 7);
  tap_cell(0, 3);
  tap_cell(6, 7);  // another piece: selected, the pending cell forgotten
  EXPECT_EQ(game__selected_piece, knight_);
  EXPECT_EQ(game__pending_file, -1);
  tap_cell(6, 7);  // the selected piece again: deselected
  EXPECT_EQ(game__selected_piece, -1);

  tap_cell(0, 7);
  tap_cell(0, 3);
  // From (0, 7) the rook reaches file 0 and rank 7, and (3, 3) is on neither.
  tap_cell(3, 3);  // unlit for the rook: the cell goes, the piece stays
  EXPECT_EQ(game__selected_piece, rook_);
  EXPECT_EQ(game__pending_file, -1);
  EXPECT_EQ(game__pending_rank, -1);

  // A cell is made pending again so that the tap outside can be seen to clear both it and the
  // selection, where the unlit cell above cleared just the cell.
  tap_cell(0, 3);
  game::handle_pointer_press(348, 300);  // just right of the board
  EXPECT_EQ(game__selected_piece, -1);
  EXPECT_EQ(game__pending_file, -1);
  EXPECT_EQ(game__commands_committed, 0);
}

TEST_F(Command, TheBoardEdgesAreHalfOpen) {
  // The rook is put on (0, 0) by writing its position, so the tap on the exact corner (12, 112)
  // has a piece to select. That corner belongs to the board, while y 448, which is 112 + 8 * 42,
  // does not.
  game__pieces__file[rook_] = 0;
  game__pieces__rank[rook_] = 0;
  game::handle_pointer_press(12, 112);
  EXPECT_EQ(game__selected_piece, rook_);
  game::handle_pointer_press(300, 448);  // below the board
  EXPECT_EQ(game__selected_piece, -1);
  // (347.9 - 12) / 42 is just under 8, so the tap still falls in file 7, and likewise in rank 7.
  game::handle_pointer_press(347.9f, 447.9f);  // cell (7, 7), empty
  EXPECT_EQ(game__selected_piece, -1);
}

// The expected slot is computed because the test does not assume whether the rook or the knight
// has the higher one.
TEST_F(Command, TwoPiecesOnOneCellGiveTheHigherSlot) {
  game__pieces__file[knight_] = 0;
  game__pieces__rank[knight_] = 7;
  tap_cell(0, 7);
  EXPECT_EQ(game__selected_piece, rook_ > knight_ ? rook_ : knight_);
  game__pieces__alive[knight_] = 0;
  tap_cell(0, 7);  // the dead one is passed over
  EXPECT_EQ(game__selected_piece, rook_);
}

// The knight is selected with its leap to (5, 5) pending when a creep strikes.
TEST_F(Command, APieceThatIsLostLosesItsSelectionAndPendingMoveAndNoOtherDoes) {
  struct Case {
    const char* name;
    std::vector<const char*> rows;  // the one creep stands above the piece it strikes
    // 1 means the strike kills, since a strike takes at least one point; 110 leaves the piece
    // alive afterwards.
    int32_t hp;                     // of the struck piece
    bool kept;
  };
  const Case cases[] = {
      {"the selected knight is knocked out", {"", "", "", "", "", "", "......s.", "R...K.N."}, 1, false},
      {"the selected knight is struck and lives",
       {"", "", "", "", "", "", "......s.", "R...K.N."},
       110,
       true},
      {"another piece is knocked out", {"", "", "", "", "", "", "s.......", "R...K.N."}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::set_board(c.rows);
    in_match();
    const int32_t knight = support::piece_at(6, 7);
    // The one creep is in slot 0 and stands on rank 6, so the piece it strikes is in the same file
    // on rank 7.
    const int32_t struck = support::piece_at(game__enemies__file[0], 7);
    tap_cell(6, 7);
    tap_cell(5, 5);
    // Without the selection and the pending leap in place, the later checks for -1 would prove
    // nothing, so the test stops here if the taps failed.
    ASSERT_EQ(game__selected_piece, knight);
    ASSERT_EQ(game__pending_file, 5);
    game__pieces__hp[struck] = c.hp;
    game__enemies__target_piece[0] = struck;
    // A timer of 1 runs out in the next update, so a single call to update_creeps delivers the
    // strike.
    game__enemies__strike_timer[0] = 1;
    game::update_creeps();
    ASSERT_EQ(game__pieces__alive[struck], c.hp == 1 ? 0 : 1);
    // Losing the rook must leave the knight's selection and leap alone; losing the knight must
    // clear all three values, so that no later confirmation can move a dead piece.
    EXPECT_EQ(game__selected_piece, c.kept ? knight : -1);
    EXPECT_EQ(game__pending_file, c.kept ? 5 : -1);
    EXPECT_EQ(game__pending_rank, c.kept ? 5 : -1);
    // The confirm panel leaps only while the knight's move is still pending.
    game::handle_pointer_press(180, 550);
    // Where the leap was dropped, the same tap finds no panel and commits nothing.
    EXPECT_EQ(game__commands_committed, c.kept ? 1 : 0);
  }
}

// ---- Taps arriving one a frame through the module's tick. ----

class Frames : public Dispatch {
 protected:
  // Fills in the pointer state that the host would supply; the test still has to call tick.
  // Clicked marks a tap and down a held pointer, so passing clicked as false gives a drag without
  // a tap. The coordinates are window pixels.
  static void frame(bool clicked, float px, float py, bool down = true) {
    host_i32[OSTREL_HOST_I32_POINTER_COUNT] = 1;
    host_i32[OSTREL_HOST_I32_POINTER_DOWN] = down ? 1 : 0;
    host_i32[OSTREL_HOST_I32_POINTER_CLICKED] = clicked ? 1 : 0;
    host_f32[OSTREL_HOST_F32_POINTER_X] = px;
    host_f32[OSTREL_HOST_F32_POINTER_Y] = py;
  }
};

TEST_F(Frames, ATapAFrameWalksTheMenusOnAScaledWindow) {
  ASSERT_EQ(game::main(), 0);
  // update_layout is not called here, so tick itself has to pick up the new size. With the layout
  // left from SetUp, the doubled coordinates would miss their buttons.
  host_f32[OSTREL_HOST_F32_WINDOW_W] = 720;
  host_f32[OSTREL_HOST_F32_WINDOW_H] = 1440;
  ASSERT_EQ(game__frontend_screen, game::SCREEN_TITLE);
  // Written after main so that nothing done at start-up can replace it.
  game__campaign_unlocked_level = 21;

  const struct {
    float x, y;  // canvas units; the window doubles them
    int32_t screen;
  } steps[] = {
      {180, 450, game::SCREEN_MODE_SELECT},   {180, 260, game::SCREEN_MISSION_SELECT},
      {100, 280, game::SCREEN_MISSION_SETUP},  // the chapter's second mission
      {80, 620, game::SCREEN_MISSION_SELECT}, {180, 615, game::SCREEN_MODE_SELECT},
      {180, 650, game::SCREEN_TITLE},
  };
  // The path goes down to mission setup and back to the title, one screen per tick. The first step
  // taps pixel (360, 900), which is PLAY at canvas (180, 450).
  for (const auto& s : steps) {
    frame(true, 2 * s.x, 2 * s.y);
    EXPECT_EQ(game::tick(), 0);
    EXPECT_EQ(game__frontend_screen, s.screen) << s.x << ", " << s.y;
  }
}

TEST_F(Frames, AHeldPointerWithoutAClickTapsNothing) {
  ASSERT_EQ(game::main(), 0);
  // This is the position of PLAY with the pointer down. Staying on the title shows that a tap
  // needs the click and not merely contact.
  frame(false, 180, 450);
  EXPECT_EQ(game::tick(), 0);
  EXPECT_EQ(game__frontend_screen, game::SCREEN_TITLE);
}

TEST_F(Frames, EXITEndsTheFrameAtOnce) {
  ASSERT_EQ(game::main(), 0);
  host_f32[OSTREL_HOST_F32_WINDOW_W] = 360;
  host_f32[OSTREL_HOST_F32_WINDOW_H] = 720;
  frame(true, 180, 520);
  // The other ticks in these tests return 0 and the program goes on; 1 reports that EXIT was
  // requested in this very frame.
  EXPECT_EQ(game::tick(), 1);
}

TEST_F(Frames, TheSliderDragComesBeforeTheTapOfTheSameFrame) {
  ASSERT_EQ(game::main(), 0);
  host_f32[OSTREL_HOST_F32_WINDOW_W] = 360;
  host_f32[OSTREL_HOST_F32_WINDOW_H] = 720;
  // Called after main, which leaves the title showing; in_settings clears that screen so the
  // settings own the pointer.
  in_settings();
  // Pressing on the music band: the drag and the tap agree on the volume and
  // the settings stay open for the next frame's drag.
  frame(true, 180, 294);
  EXPECT_EQ(game::tick(), 0);
  EXPECT_EQ(game__music_volume, 50);
  // No click this time, so the change from 50 to 100 can come from the drag alone.
  frame(false, 296, 294);
  EXPECT_EQ(game::tick(), 0);
  EXPECT_EQ(game__music_volume, 100);
  frame(true, 180, 560);  // RESUME
  EXPECT_EQ(game::tick(), 0);
  EXPECT_EQ(game__settings_open, 0);
  // On the line through 180 for 50 and 296 for 100, x 64 stands for volume 0. A drag that was
  // still active would therefore pull the volume from 100 down to 0.
  frame(false, 64, 294);  // no settings: the held pointer drags nothing
  EXPECT_EQ(game::tick(), 0);
  EXPECT_EQ(game__music_volume, 100);
}

}  // namespace
