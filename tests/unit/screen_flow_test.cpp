// The screen-flow actions: which screen each one shows, what it closes, and
// the selections it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/screen_flow.h"
#include "game/app/screen_state.h"
#include "game/audio_presentation.h"
#include "game/binding.h"
#include "game/campaign.h"
#include "game/levels/exchange.h"
#include "game/levels/launchers.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/systems/progression.h"
#include "ostrel/null/null_backend.h"
#include "support/board_fixture.h"

namespace {

// Starts each test from a reset match with part of the campaign and of the tiers unlocked, so that
// both open and locked choices exist. Two tests call SetUp again for each row of their table, so
// it has to work when repeated and must put back what a row changed.
class ScreenFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ostrel::install_null_backend();
    game::bind_runtime_globals();
    game::reset_match_state();
    game__unlocked_tier = 5;
    game__selected_tier = 3;
    // Mission 8 is the first of the second chapter, while the stored chapter is 0, so a test can
    // see the chapter being worked out from the mission.
    game__campaign_unlocked_level = 8;
    game__campaign_selected_level = 8;
    game__campaign_selected_difficulty = 0;
    game__campaign_chapter = 0;
    game__level_code_panel_open = 0;
    game__imported_level_ready = 0;
  }
  // Every layer a menu screen may have to close.
  static void open_everything() {
    game__tier_select_open = 1;
    game__level_code_panel_open = 1;
    game__briefing_open = 1;
    game__gambit_pending = 1;
  }
  // The match with the settings overlay open and a selection made.
  static void in_settings() {
    // The selection uses ordinary slot and cell numbers, different from the -1 that means none, so
    // that clearing it can be seen.
    game__settings_open = 1;
    game__paused = 1;
    game__glossary_open = 1;
    game__exit_level_confirm_open = 1;
    game__campaign_narration_open = 1;
    game__campaign_narration_active = 1;
    game__selected_piece = 3;
    game__pending_file = 2;
    game__pending_rank = 5;
  }
};

// Each row raises the same layers, runs one action and checks the flags that are left.
TEST_F(ScreenFlowTest, MenuScreensCloseTheLayersTheyReplace) {
  struct Case {
    const char* name;
    void (*action)();
    // Expected values after the action. Mode select is the one row in which a pending gambit
    // survives; the others drop it.
    int32_t screen, tier_open, gambit_pending;
  } cases[] = {
      {"title", game::show_title_screen, game::SCREEN_TITLE, 0, 0},
      {"mode select", game::show_mode_select, game::SCREEN_MODE_SELECT, 0, 1},
      {"campaign mode", game::open_campaign_mode, game::SCREEN_MISSION_SELECT, 0, 0},
      {"mission select", game::show_mission_select, game::SCREEN_MISSION_SELECT, 0, 0},
      {"tier select", game::show_tier_select, game::SCREEN_NONE, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_everything();
    // None of the rows expects this screen, so an action that forgot to set its own would be
    // caught.
    game__frontend_screen = game::SCREEN_CUSTOM_ASSAULT;
    c.action();
    EXPECT_EQ(game__frontend_screen, c.screen);
    EXPECT_EQ(game__tier_select_open, c.tier_open);
    EXPECT_EQ(game__level_code_panel_open, 0);
    EXPECT_EQ(game__briefing_open, 0);
    EXPECT_EQ(game__gambit_pending, c.gambit_pending);
  }
}

TEST_F(ScreenFlowTest, MissionSelectOpensOnTheChapterOfANormalisedSelection) {
  // Chapters count from 0 and hold seven missions each, so missions 7, 8, 14 and 15 fall in
  // chapters 0, 1, 1 and 2. A selection below 1 or above the unlocked mission becomes the unlocked
  // one: with 8 unlocked, 0, 12 and -4 turn into 8.
  struct Case {
    int32_t unlocked, selected, want_selected, want_chapter;
  } cases[] = {{8, 0, 8, 1}, {8, 8, 8, 1},    {8, 12, 8, 1},   {8, -4, 8, 1},
               {8, 7, 7, 0}, {21, 15, 15, 2}, {21, 14, 14, 1}, {1, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unlocked " << c.unlocked << " selected " << c.selected);
    game__campaign_unlocked_level = c.unlocked;
    game__campaign_selected_level = c.selected;
    game::show_mission_select();
    EXPECT_EQ(game__campaign_selected_level, c.want_selected);
    EXPECT_EQ(game__campaign_chapter, c.want_chapter);
  }
}

TEST_F(ScreenFlowTest, TierSelectNormalisesTheSelectedTier) {
  struct Case {
    // Tier 5 is the highest unlocked here. Selections outside 1 to 5 fall back to it, which for 0
    // and -1 means the highest open tier and not the nearest one.
    int32_t selected, want;
  } cases[] = {{0, 5}, {-1, 5}, {6, 5}, {5, 5}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    game__selected_tier = c.selected;
    game::show_tier_select();
    EXPECT_EQ(game__selected_tier, c.want);
  }
}

// A selection and the globals it is allowed to move.
struct Selection {
  const char* name;
  // State set before the action: the screen shown, whether the tier selection is open, and how far
  // missions and tiers are unlocked.
  int32_t screen, tier_open, unlocked_mission, unlocked_tier;
  int32_t (*action)(int32_t);
  int32_t argument;
  // 1 when the selection is accepted, 0 when it is refused.
  int32_t answer;
};

TEST_F(ScreenFlowTest, SelectionsAcceptOnlyOnTheirScreenAndWithinWhatIsOpen) {
  using game::SCREEN_MISSION_SELECT;
  using game::SCREEN_MISSION_SETUP;
  // Missions and tiers are first brought into range and then checked against the lock: mission 25
  // becomes 21, which is accepted with 21 unlocked and refused with 20. Difficulties and chapters
  // are not clamped, so 6 and -1, or 3 and -1, are refused outright.
  const Selection cases[] = {
      {"mission 0 is mission 1", SCREEN_MISSION_SELECT, 0, 8, 5, game::select_campaign_mission, 0, 1},
      {"mission 25 is mission 21", SCREEN_MISSION_SELECT, 0, 21, 5, game::select_campaign_mission, 25, 1},
      {"mission 25, 21 locked", SCREEN_MISSION_SELECT, 0, 20, 5, game::select_campaign_mission, 25, 0},
      {"locked mission", SCREEN_MISSION_SELECT, 0, 8, 5, game::select_campaign_mission, 9, 0},
      {"mission off its screen", SCREEN_MISSION_SETUP, 0, 8, 5, game::select_campaign_mission, 3, 0},
      {"difficulty 5", SCREEN_MISSION_SETUP, 0, 8, 5, game::select_campaign_difficulty, 5, 1},
      {"difficulty 6", SCREEN_MISSION_SETUP, 0, 8, 5, game::select_campaign_difficulty, 6, 0},
      {"difficulty -1", SCREEN_MISSION_SETUP, 0, 8, 5, game::select_campaign_difficulty, -1, 0},
      {"difficulty off its screen", SCREEN_MISSION_SELECT, 0, 8, 5, game::select_campaign_difficulty, 2, 0},
      {"chapter 2", SCREEN_MISSION_SELECT, 0, 8, 5, game::select_campaign_chapter, 2, 1},
      {"chapter 3", SCREEN_MISSION_SELECT, 0, 8, 5, game::select_campaign_chapter, 3, 0},
      {"chapter -1", SCREEN_MISSION_SELECT, 0, 8, 5, game::select_campaign_chapter, -1, 0},
      {"chapter off its screen", SCREEN_MISSION_SETUP, 0, 8, 5, game::select_campaign_chapter, 1, 0},
      {"tier 12 is tier 9", 0, 1, 8, 9, game::select_tier, 12, 1},
      {"tier 12, 9 locked", 0, 1, 8, 8, game::select_tier, 12, 0},
      {"tier 0 is tier 1", 0, 1, 8, 5, game::select_tier, 0, 1},
      {"tier, selection closed", 0, 0, 8, 5, game::select_tier, 3, 0},
  };
  for (const Selection& c : cases) {
    SCOPED_TRACE(c.name);
    // An accepted row changes the selection and perhaps the screen, so each row starts afresh.
    SetUp();
    game__frontend_screen = c.screen;
    game__tier_select_open = c.tier_open;
    game__campaign_unlocked_level = c.unlocked_mission;
    game__unlocked_tier = c.unlocked_tier;
    // Taken once the row's own state is in place, so only the action can make a difference.
    const support::GlobalsSnapshot before;
    EXPECT_EQ(c.action(c.argument), c.answer);
    // A refusal must leave no trace at all. What an accepted selection stores is checked in the
    // next test.
    if (c.answer == 0) {
      EXPECT_EQ(before.changed(), std::vector<std::string>{});
    }
  }
}

TEST_F(ScreenFlowTest, AcceptedSelectionsStoreTheClampedChoice) {
  game__frontend_screen = game::SCREEN_MISSION_SELECT;
  game__campaign_unlocked_level = 21;
  // The order matters: accepting a mission moves on to the setup screen, where a chapter is
  // refused and where alone a difficulty is accepted.
  ASSERT_EQ(game::select_campaign_chapter(2), 1);
  EXPECT_EQ(game__campaign_chapter, 2);
  ASSERT_EQ(game::select_campaign_mission(25), 1);
  EXPECT_EQ(game__campaign_selected_level, 21);
  EXPECT_EQ(game__frontend_screen, game::SCREEN_MISSION_SETUP);
  ASSERT_EQ(game::select_campaign_difficulty(5), 1);
  EXPECT_EQ(game__campaign_selected_difficulty, 5);

  // The tier selection depends on its own flag, so it works although the front-end screen is still
  // the mission setup.
  game__tier_select_open = 1;
  game__unlocked_tier = 9;
  ASSERT_EQ(game::select_tier(12), 1);
  EXPECT_EQ(game__selected_tier, 9);
}

TEST_F(ScreenFlowTest, BriefingFromTheTitleReturnsToIt) {
  game::show_title_screen();
  game__level_code_panel_open = 1;
  game::open_tutorial_briefing();
  EXPECT_EQ(game__frontend_screen, game::SCREEN_NONE);
  EXPECT_EQ(game__briefing_open, 1);
  EXPECT_EQ(game__briefing_page, 0);
  // The origin is what closing reads later to know that it should go back to the title.
  EXPECT_EQ(game__briefing_origin, 1);
  EXPECT_EQ(game__level_code_panel_open, 0);

  game__briefing_page = 2;
  // Raised so that the return can be seen to drop it, as showing the title screen does.
  game__gambit_pending = 1;
  game::close_briefing();
  EXPECT_EQ(game__briefing_open, 0);
  EXPECT_EQ(game__briefing_seen, 1);
  EXPECT_EQ(game__frontend_screen, game::SCREEN_TITLE);
  EXPECT_EQ(game__gambit_pending, 0);
}

TEST_F(ScreenFlowTest, BriefingOpenedElsewhereOnlyCloses) {
  game__briefing_open = 1;
  // With origin 0 there is no title to return to, so closing leaves the screen and the pending
  // gambit alone and only marks the briefing as seen.
  game__briefing_origin = 0;
  game__gambit_pending = 1;
  game::close_briefing();
  EXPECT_EQ(game__briefing_open, 0);
  EXPECT_EQ(game__briefing_seen, 1);
  EXPECT_EQ(game__frontend_screen, game::SCREEN_NONE);
  EXPECT_EQ(game__gambit_pending, 1);
}

TEST_F(ScreenFlowTest, DismissingTheNarrationUnpausesOnlyWhenItWasOpen) {
  // The game is paused with no narration open; dismissing must not lift a pause that has another
  // cause.
  game__paused = 1;
  game::dismiss_campaign_narration();
  EXPECT_EQ(game__paused, 1);

  game__campaign_narration_open = 1;
  game__campaign_narration_active = 1;
  game::dismiss_campaign_narration();
  EXPECT_EQ(game__campaign_narration_open, 0);
  EXPECT_EQ(game__paused, 0);
  EXPECT_EQ(game__campaign_narration_active, 1) << "the advisor keeps talking";
}

TEST_F(ScreenFlowTest, LeavingNeedsTheSettingsOverlay) {
  game__paused = 1;
  // A committed command would bring up the question if the settings were open, so the closed
  // overlay is what holds both calls back.
  game__commands_committed = 1;
  const support::GlobalsSnapshot before;
  game::request_leave_level();
  game::leave_level();
  EXPECT_EQ(before.changed(), std::vector<std::string>{});
}

TEST_F(ScreenFlowTest, LeavingAsksFirstOnceThePlayerHasPlayed) {
  struct Case {
    // Either count above zero means the player has something to lose, so one command or one gambit
    // is enough to be asked.
    int32_t commands, gambits;
  } cases[] = {{1, 0}, {0, 1}, {4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.commands << " commands, " << c.gambits << " gambits");
    game__settings_open = 1;
    // Closed again for each row, so the flag seen afterwards was raised by this row's request.
    game__exit_level_confirm_open = 0;
    game__commands_committed = c.commands;
    game__gambits_taken = c.gambits;
    game::request_leave_level();
    EXPECT_EQ(game__exit_level_confirm_open, 1);
    EXPECT_EQ(game__settings_open, 1);
    game::cancel_leave_level();
    EXPECT_EQ(game__exit_level_confirm_open, 0);
    EXPECT_EQ(game__settings_open, 1);
  }
  // With nothing played, the request leaves at once without asking. The settings are still open
  // from the loop, as the request needs.
  game__commands_committed = 0;
  game__gambits_taken = 0;
  game__standalone_assault = 1;
  game::request_leave_level();
  EXPECT_EQ(game__settings_open, 0);
  EXPECT_EQ(game__tier_select_open, 1);
}

TEST_F(ScreenFlowTest, LeavingGoesToTheMenuOfTheRunsMode) {
  struct Case {
    const char* name;
    // The run's mode flags can be up together: the campaign and custom rows also set standalone,
    // and their own menus win over the tier selection.
    int32_t campaign, custom, standalone;
    int32_t screen, tier_open, panel_open;
  } cases[] = {
      {"campaign", 1, 0, 1, game::SCREEN_MISSION_SETUP, 0, 0},
      {"custom level", 0, 1, 1, game::SCREEN_CUSTOM_ASSAULT, 0, 1},
      {"tier assault", 0, 0, 1, game::SCREEN_NONE, 1, 0},
      {"plain match", 0, 0, 0, game::SCREEN_TITLE, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp comes first because it resets the match; the other way round it could undo what
    // in_settings raises.
    SetUp();
    in_settings();
    game__campaign_run = c.campaign;
    game__custom_level = c.custom;
    game__standalone_assault = c.standalone;
    game::leave_level();
    EXPECT_EQ(game__frontend_screen, c.screen);
    EXPECT_EQ(game__tier_select_open, c.tier_open);
    EXPECT_EQ(game__level_code_panel_open, c.panel_open);
    for (int32_t closed : {game__settings_open, game__exit_level_confirm_open, game__glossary_open,
                           game__paused, game__campaign_narration_open, game__campaign_narration_active}) {
      EXPECT_EQ(closed, 0);
    }
    // -1 means that no piece and no target cell are chosen.
    EXPECT_EQ(game__selected_piece, -1);
    EXPECT_EQ(game__pending_file, -1);
    EXPECT_EQ(game__pending_rank, -1);
    EXPECT_EQ(game__match_state, game::MATCH_PLAYING) << "the match is not reset";
  }
}

// Showing the mission select screen drops a pending gambit, so the gambit kept here tells that
// leaving a mission sets its screen without that wider clean-up.
TEST_F(ScreenFlowTest, LeavingAMissionTouchesNothingButTheMatchOverlays) {
  in_settings();
  game__campaign_run = 1;
  game__gambit_pending = 1;
  game__tier_select_open = 0;
  game::leave_level();
  EXPECT_EQ(game__frontend_screen, game::SCREEN_MISSION_SETUP);
  EXPECT_EQ(game__gambit_pending, 1);
  // Still the mission chosen in SetUp, so the setup screen comes back to the one just left.
  EXPECT_EQ(game__campaign_selected_level, 8);
}

}  // namespace
