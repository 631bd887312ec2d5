// Starting runs: the tier, custom-level and campaign launchers, what they keep
// across the match reset, and the fresh wave clock they leave behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/app/screen_flow.h"
#include "game/app/screen_state.h"
#include "game/audio_presentation.h"
#include "game/binding.h"
#include "game/campaign.h"
#include "game/exports.h"
#include "game/levels.generated.h"
#include "game/levels/exchange.h"
#include "game/levels/io.h"
#include "game/levels/launchers.h"
#include "game/levels/level.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/systems/progression.h"
#include "ostrel/null/null_backend.h"
#include "support/board_fixture.h"

namespace {

// Two spawns, a scamp at tick 0 and a brute at tick 600: both in wave 1.
const char* const kTwoSpawnCode = "QV2-AgFBAgAAHksEWgPYBALIAfABEnhXJAYEig";

// Entries are cleared first so that a short code is not followed by the tail of a longer one.
// Characters go in as unsigned values, and the length is kept apart from the text. The text must
// fit the 4096 entries.
void set_code_buffer(const std::string& text) {
  for (int32_t i = 0; i < 4096; ++i) level_code_buffer[i] = 0;
  for (size_t i = 0; i < text.size(); ++i) level_code_buffer[i] = static_cast<unsigned char>(text[i]);
  level_code_buffer__length = static_cast<int32_t>(text.size());
}

// Spawns of the active level due before the first wave boundary, counted here.
int32_t first_wave_spawns() {
  int32_t count = 0;
  // The bound is strict: a spawn at tick 3600 belongs to the second wave. For the two-spawn code,
  // ticks 0 and 600 both count, giving 2.
  for (int32_t j = 0; j < active_level.spawn_count; ++j) count += active_level.spawns.tick[j] < 3600 ? 1 : 0;
  return count;
}

// Call it after a launch, since the expected wave total is counted from the level that is active
// now. The 3600 ticks remaining are the same boundary that first_wave_spawns counts up to.
void expect_fresh_wave_clock() {
  EXPECT_EQ(game__standalone_assault, 1);
  EXPECT_EQ(game__wave, 1);
  EXPECT_EQ(game__wave_spawned, 0);
  EXPECT_EQ(game__wave_total, first_wave_spawns());
  EXPECT_EQ(game__level_tick, 0);
  EXPECT_EQ(game__next_level_spawn, 0);
  EXPECT_EQ(game__wave_ticks_remaining, 3600);
  EXPECT_EQ(game__intermission, 180);
  EXPECT_EQ(game__tier_select_open, 0);
}

// The globals a failed decode may touch: the staging level and the codec's
// working state.
bool is_decoder_scratch(const std::string& path) {
  // The list says level_code_version in full because a shorter "level_code" would also match
  // level_code_buffer and hide a change to the player's code.
  for (const char* prefix :
       {"pending_level", "level_binary", "level_codec", "level_code_version", "legacy_level"}) {
    // rfind with position 0 can match at the very start only, which makes this a test for a
    // prefix.
    if (path.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// The starting point has tier 4 chosen of 6 unlocked and mission 5 of 9, with the tier selection
// open. A tier can be launched at once, while the campaign tests must first put the setup screen
// up.
class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &ostrel::install_null_backend();
    game::bind_runtime_globals();
    // The reset comes before the progress is filled in, so the values below stand whatever it does
    // to them.
    game::reset_match_state();
    game::ensure_campaign_catalog();
    // A player with some progress, looking at the tier selection.
    game__unlocked_tier = 6;
    game__selected_tier = 4;
    game__briefing_seen = 1;
    game__tier_select_open = 1;
    game__campaign_unlocked_level = 9;
    game__campaign_selected_level = 5;
    game__campaign_selected_difficulty = 2;
    game__imported_level_ready = 0;
    game__level_code_status = game::LEVEL_CODE_NONE;
    game__level_code_panel_open = 0;
  }
  // Points at the backend installed by the latest SetUp and is not owned here. Tests reach the
  // stored values through it.
  ostrel::NullBackend* backend_ = nullptr;
};

TEST_F(LauncherTest, TierLaunchIsRefusedWithoutAnOpenSelectionOfAnUnlockedTier) {
  // With 6 tiers unlocked, 7 is the first one too high, while 0 and -3 lie below the range. The
  // last case picks a permitted tier but has the selection closed.
  struct Case {
    int32_t selected, open;
  } cases[] = {{0, 1}, {7, 1}, {-3, 1}, {4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "selected " << c.selected << " open " << c.open);
    game__selected_tier = c.selected;
    game__tier_select_open = c.open;
    // Taken after the case's own writes, so these do not count as changes. Comparing with an empty
    // list makes a failure print the names of the globals that moved.
    const support::GlobalsSnapshot before;
    EXPECT_EQ(game::start_selected_tier(), 0);
    EXPECT_EQ(before.changed(), std::vector<std::string>{});
  }
}

TEST_F(LauncherTest, TierLaunchKeepsProgressAndStartsTheTierFresh) {
  // Leftovers of an earlier, finished match.
  game__match_state = game::MATCH_DEFEAT;
  // Wave 5 and intermission 0 differ from the fresh 1 and 180, so the wave clock check fails if
  // the launch leaves them.
  game__wave = 5;
  game__intermission = 0;
  game__level_code_panel_open = 1;

  EXPECT_EQ(game::start_selected_tier(), 1);

  EXPECT_EQ(game__selected_tier, 4);
  EXPECT_EQ(game__unlocked_tier, 6);
  EXPECT_EQ(game__briefing_seen, 1);
  EXPECT_EQ(game__custom_level, 0);
  EXPECT_EQ(game__campaign_run, 0);
  EXPECT_EQ(game__match_state, game::MATCH_PLAYING);
  EXPECT_EQ(game__frontend_screen, 0);
  EXPECT_EQ(game__level_code_panel_open, 1) << "the reset leaves the panel flag alone";
  expect_fresh_wave_clock();

  // The active level is tier 4's, as its producer builds it.
  const game::LevelDefinition launched = active_level;
  ASSERT_EQ(game::build_tier_level(4), 1);
  ASSERT_EQ(launched.spawn_count, pending_level.spawn_count);
  // The whole tick array is compared, so the entries past spawn_count must agree too.
  EXPECT_EQ(std::memcmp(launched.spawns.tick, pending_level.spawns.tick, sizeof launched.spawns.tick), 0);
}

TEST_F(LauncherTest, EveryTierStartsWithTheFirstWaveCountedFromItsLevel) {
  game__unlocked_tier = 9;
  for (int32_t tier = 1; tier <= 9; ++tier) {
    SCOPED_TRACE(tier);
    // A launch closes the selection, and a closed selection refuses the next one, so it is opened
    // for each tier.
    game__tier_select_open = 1;
    game__selected_tier = tier;
    EXPECT_EQ(game::start_selected_tier(), 1);
    // The clock check alone would accept a total of 0 for a level with no early spawns.
    EXPECT_GT(game__wave_total, 0);
    expect_fresh_wave_clock();
  }
}

TEST_F(LauncherTest, CustomLevelKeepsTheUnlockedTierButNotTheSelectedOne) {
  set_code_buffer(kTwoSpawnCode);
  // The argument is the buffer's name, not the code itself. The text has to be in the buffer
  // before the call.
  EXPECT_EQ(game::start_custom_level(LIT("level_code_buffer")), 1);
  EXPECT_EQ(game__custom_level, 1);
  // The fixture chose tier 4. A custom run puts the selection back to 1 but keeps the 6 unlocked
  // tiers.
  EXPECT_EQ(game__selected_tier, 1);
  EXPECT_EQ(game__unlocked_tier, 6);
  EXPECT_EQ(game__briefing_seen, 1);
  EXPECT_EQ(active_level.spawn_count, 2);
  EXPECT_EQ(game__wave_total, 2);
  expect_fresh_wave_clock();
}

TEST_F(LauncherTest, CustomCodeThatDoesNotDecodeLeavesTheRunningMatchAlone) {
  ASSERT_EQ(game::start_selected_tier(), 1);
  // These values differ from those of a fresh match, so a reset done before the code is found bad
  // would appear among the changes.
  game__level_tick = 900;
  game__wave = 2;
  game__commands_committed = 3;
  // Nothing at all, the bare prefix, text without the prefix, and the two-spawn code with its last
  // letter in the other case: one altered character must be enough to refuse it.
  for (const char* code : {"", "QV2-", "hello", "QV2-AgFBAgAAHksEWgPYBALIAfABEnhXJAYEiG"}) {
    SCOPED_TRACE(code);
    set_code_buffer(code);
    const support::GlobalsSnapshot before;
    EXPECT_EQ(game::start_custom_level(LIT("level_code_buffer")), 0);
    std::vector<std::string> changed;
    for (const std::string& path : before.changed()) {
      // Decoding may write its staging and working globals before it fails, so these are dropped
      // and whatever remains must be empty.
      if (!is_decoder_scratch(path)) changed.push_back(path);
    }
    EXPECT_EQ(changed, std::vector<std::string>{});
  }
}

TEST_F(LauncherTest, CampaignLaunchIsRefusedOutsideTheSetupOfAnUnlockedMission) {
  // The first two cases hold an unlocked mission on the wrong screen. The last two are on the
  // right screen, with mission 10 just past the 9 unlocked and mission 0 below the first.
  struct Case {
    int32_t screen, selected;
  } cases[] = {{game::SCREEN_MISSION_SELECT, 5},
               {0, 5},
               {game::SCREEN_MISSION_SETUP, 10},
               {game::SCREEN_MISSION_SETUP, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " mission " << c.selected);
    game__frontend_screen = c.screen;
    game__campaign_selected_level = c.selected;
    const support::GlobalsSnapshot before;
    EXPECT_EQ(game::start_campaign_mission(), 0);
    EXPECT_EQ(before.changed(), std::vector<std::string>{});
  }
}

TEST_F(LauncherTest, CampaignLaunchWaitsBehindTheAdvisorsBriefing) {
  game__frontend_screen = game::SCREEN_MISSION_SETUP;
  EXPECT_EQ(game::start_campaign_mission(), 1);

  EXPECT_EQ(game__campaign_run, 1);
  EXPECT_EQ(game__custom_level, 0);
  EXPECT_EQ(game__frontend_screen, 0);
  EXPECT_EQ(game__campaign_selected_level, 5);
  EXPECT_EQ(game__campaign_selected_difficulty, 2);
  EXPECT_EQ(game__campaign_unlocked_level, 9);
  EXPECT_EQ(game__unlocked_tier, 6);
  EXPECT_EQ(game__selected_tier, 1);
  EXPECT_EQ(game__briefing_seen, 1);
  EXPECT_EQ(active_run_definition.enabled, 1);
  EXPECT_EQ(game__run_duration_ticks, active_run_definition.duration_ticks);
  // Missions count from 1 and the table's rows from 0, so mission 5 reads row 4.
  EXPECT_EQ(game__campaign_objective, campaign_missions.objective[4]);
  EXPECT_EQ(game__campaign_objective_progress, 0);
  EXPECT_EQ(game__campaign_hold_ticks, 0);
  EXPECT_EQ(game__campaign_narration_open, 1);
  // The match is ready but held: it is paused with the narration open, and the clock below has not
  // moved.
  EXPECT_EQ(game__paused, 1);
  expect_fresh_wave_clock();
}

TEST_F(LauncherTest, EveryMissionStartsWithItsObjectiveTargetAndVoice) {
  game__campaign_unlocked_level = 21;
  bool saw_hold = false, saw_boss = false;
  for (int32_t mission = 1; mission <= 21; ++mission) {
    SCOPED_TRACE(mission);
    // Each launch sets the screen to 0, from which the next mission would be refused.
    game__frontend_screen = game::SCREEN_MISSION_SETUP;
    game__campaign_selected_level = mission;
    // Runs through difficulties 0 to 5 and starts over: mission 7 is played at 0 again and mission
    // 21 at 2.
    game__campaign_selected_difficulty = (mission - 1) % 6;
    ASSERT_EQ(game::start_campaign_mission(), 1);
    const int32_t row = mission - 1;
    const int32_t objective = campaign_missions.objective[row];
    if (objective == game::MISSION_HOLD_MARKED_CENTER) {
      saw_hold = true;
      // A hold mission counts ticks, with a fixed target of 600. The others take their target from
      // the boss count in the mission's row.
      EXPECT_EQ(game__campaign_objective_target, 600);
    } else {
      saw_boss = saw_boss || objective == game::MISSION_DEFEAT_BOSS_AND_ESCORT;
      EXPECT_EQ(game__campaign_objective_target, campaign_missions.boss_count[row]);
    }
    EXPECT_EQ(game__campaign_selected_difficulty, (mission - 1) % 6);
    const int32_t voiced = active_run_definition.advisor_voice_enabled;
    EXPECT_EQ(game__campaign_narration_active, voiced);
    // A run with the advisor's voice begins in audio state 0, one without it in state 3. The
    // narration opens and pauses the match either way.
    EXPECT_EQ(game__campaign_narration_audio_state, voiced != 0 ? 0 : 3);
    EXPECT_EQ(game__campaign_narration_open, 1);
    EXPECT_EQ(game__paused, 1);
  }
  // Both flags must be set by the loop. Otherwise a catalogue without one kind of mission would
  // pass with that branch never tried.
  EXPECT_TRUE(saw_hold);
  EXPECT_TRUE(saw_boss);
}

TEST_F(LauncherTest, LeavingAMissionReturnsToItsSetupFromWhichItStartsAgain) {
  game__frontend_screen = game::SCREEN_MISSION_SETUP;
  ASSERT_EQ(game::start_campaign_mission(), 1);
  // The launch leaves the match paused behind the narration, so that is dismissed before the
  // settings are opened and the level is left from them.
  game::dismiss_campaign_narration();
  game__settings_open = 1;
  game::leave_level();
  EXPECT_EQ(game__frontend_screen, game::SCREEN_MISSION_SETUP);
  EXPECT_EQ(game::select_campaign_difficulty(4), 1);
  // This succeeds only because leaving brought back the setup screen. Mission 5 is still chosen,
  // now at the new difficulty 4.
  EXPECT_EQ(game::start_campaign_mission(), 1);
  EXPECT_EQ(game__campaign_selected_level, 5);
  EXPECT_EQ(game__campaign_selected_difficulty, 4);
}

// A tier unlock whose save failed is still pending when the player starts a
// run; whichever launcher starts it, the next save must land it.
TEST_F(LauncherTest, APendingTierSaveOutlivesEveryLauncher) {
  // Each entry arranges what its own launcher demands, a code in the buffer or the setup screen.
  // The tier launcher needs nothing more than the fixture's open selection.
  const struct {
    const char* launcher;
    int32_t (*start)();
  } cases[] = {
      {"tier", [] { return game::start_selected_tier(); }},
      {"custom level",
       [] {
         set_code_buffer(kTwoSpawnCode);
         return game::start_custom_level(LIT("level_code_buffer"));
       }},
      {"campaign mission",
       [] {
         game__frontend_screen = game::SCREEN_MISSION_SETUP;
         return game::start_campaign_mission();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.launcher);
    SetUp();
    // Fetched after SetUp, which installs the backend again and sets backend_ anew.
    ostrel::MemoryStorage& storage = backend_->storage;
    storage.values["brevanth"]["unlocked_tier"] = "5";
    game__unlocked_tier = 6;
    game__progression_dirty = 1;
    // The first save meets the failing write, so storage keeps 5 while the game holds 6 and the
    // flag stays up. The save after the launch can then succeed.
    storage.fail_next_writes(1);
    game::save_progression();
    ASSERT_EQ(storage.values["brevanth"]["unlocked_tier"], "5");

    ASSERT_EQ(c.start(), 1);
    // The launch resets the match, and this flag has to come through it. If it were cleared, the 6
    // would not reach storage.
    EXPECT_EQ(game__progression_dirty, 1);
    game::save_progression();
    EXPECT_EQ(storage.values["brevanth"]["unlocked_tier"], "6");
    EXPECT_EQ(game__progression_dirty, 0);
  }
}

TEST_F(LauncherTest, ImportedLevelPlaysOnlyFromItsMenusAndWhenHeld) {
  set_code_buffer(kTwoSpawnCode);
  // The first two cases hold a level but are on menus that do not offer it. The last two are on
  // the tier selection and the custom assault screen, which do, with no level held. The buffer has
  // a good code throughout, so decoding is not what refuses them.
  struct Case {
    int32_t tier_open, screen, ready;
  } refused[] = {{0, game::SCREEN_TITLE, 1},
                 {0, game::SCREEN_MODE_SELECT, 1},
                 {1, 0, 0},
                 {0, game::SCREEN_CUSTOM_ASSAULT, 0}};
  for (const Case& c : refused) {
    SCOPED_TRACE(testing::Message() << "tier " << c.tier_open << " screen " << c.screen << " ready "
                                    << c.ready);
    game__tier_select_open = c.tier_open;
    game__frontend_screen = c.screen;
    game__imported_level_ready = c.ready;
    game__level_code_status = game::LEVEL_CODE_COPIED;
    const support::GlobalsSnapshot before;
    EXPECT_EQ(game::play_imported_level(), 0);
    EXPECT_EQ(before.changed(), std::vector<std::string>{});
  }
}

// A tier launch leaves the code panel as it was, but this one closes it. The ready flag and the
// LOADED status survive, so the level is still held after the start.
TEST_F(LauncherTest, ImportedLevelStartsAndClosesThePanel) {
  set_code_buffer(kTwoSpawnCode);
  game__tier_select_open = 0;
  game__frontend_screen = game::SCREEN_CUSTOM_ASSAULT;
  game__level_code_panel_open = 1;
  game__imported_level_ready = 1;
  game__level_code_status = game::LEVEL_CODE_LOADED;
  EXPECT_EQ(game::play_imported_level(), 1);
  EXPECT_EQ(game__level_code_panel_open, 0);
  EXPECT_EQ(game__frontend_screen, 0);
  EXPECT_EQ(game__custom_level, 1);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_LOADED);
  EXPECT_EQ(game__imported_level_ready, 1);
  expect_fresh_wave_clock();
}

// The ready flag does not settle it, for the buffer is decoded again on play. The fixture's open
// tier selection lets the call get that far, and unlike a refusal from the wrong menu this failure
// changes the status.
TEST_F(LauncherTest, ImportedLevelThatNoLongerDecodesShowsInvalidAndStaysOnTheMenu) {
  set_code_buffer("QV2-broken");
  game__level_code_panel_open = 1;
  game__imported_level_ready = 1;
  EXPECT_EQ(game::play_imported_level(), 0);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_INVALID);
  EXPECT_EQ(game__level_code_panel_open, 1);
  EXPECT_EQ(game__tier_select_open, 1);
  EXPECT_EQ(game__standalone_assault, 0);
}

}  // namespace
