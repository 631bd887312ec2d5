// The level-code panel and its level summary under the null backend.
#include <gtest/gtest.h>

#include <cstring>

#include "game/app/screen_state.h"
#include "game/levels/exchange.h"
#include "game/levels/level.h"
#include "game/systems/progression.h"
#include "game/view/level_code_panel.h"
#include "menu_frame.h"

namespace menus_test {
namespace {

using Strings = std::vector<std::string>;

// Fills the five fields that make up a spawn's profile, which lie in parallel arrays sharing the
// index i. Tick, goal, file and rank are left as they were. The index must lie within the table's
// 128 slots, 0 to 127.
void set_spawn(int32_t i, int32_t kind, int32_t hp, int32_t speed, int32_t damage, int32_t cadence) {
  game::EnemyProfileTable& enemy = active_level.spawns.enemy;
  enemy.kind[i] = kind;
  enemy.hp[i] = hp;
  enemy.speed_milli_cells_per_second[i] = speed;
  enemy.strike_damage[i] = damage;
  enemy.strike_cadence_ticks[i] = cadence;
}

// Starts each test from an all-zero spawn table, which the checks on unused slots rely on. The
// spawn count is not reset here, so a test that depends on it sets it itself.
class SpawnProfiles : public testing::Test {
 protected:
  void SetUp() override { std::memset(&active_level.spawns, 0, sizeof active_level.spawns); }
};

TEST_F(SpawnProfiles, OnlyTheFiveProfileFieldsAreCompared) {
  set_spawn(0, 1, 100, 900, 12, 60);
  set_spawn(1, 1, 100, 900, 12, 60);
  // Where and when a creep comes does not make it another variant.
  active_level.spawns.tick[1] = 500;
  active_level.spawns.goal[1] = 1;
  active_level.spawns.file[1] = 6;
  active_level.spawns.rank[1] = 3;
  EXPECT_EQ(game::spawns_share_profile(0, 1), 1);

  set_spawn(2, 1, 100, 900, 12, 61);  // strike cadence alone differs
  // This and the three spawns after it each differ from spawn 0 in one field: kind, hit points,
  // speed and damage. A comparison that skipped a field would take one of them for a match.
  set_spawn(3, 2, 100, 900, 12, 60);
  set_spawn(4, 1, 101, 900, 12, 60);
  set_spawn(5, 1, 100, 901, 12, 60);
  set_spawn(6, 1, 100, 900, 13, 60);
  for (int32_t other = 2; other <= 6; ++other) EXPECT_EQ(game::spawns_share_profile(0, other), 0) << other;
}

// The table ends at 127, so -1 and 128 both read as all zeros. They match each other and the
// unused slot 5, but not the filled slot 0.
TEST_F(SpawnProfiles, AnIndexOutsideTheTableReadsAsAnEmptyProfile) {
  set_spawn(0, 1, 100, 900, 12, 60);
  EXPECT_EQ(game::spawns_share_profile(-1, 128), 1);
  EXPECT_EQ(game::spawns_share_profile(0, 128), 0);
  EXPECT_EQ(game::spawns_share_profile(-1, 5), 1);  // slot 5 is all zero
  EXPECT_EQ(game::spawns_share_profile(0, -1), 0);
}

TEST_F(SpawnProfiles, DistinctProfilesAmongTheUsedSpawns) {
  active_level.spawn_count = 0;
  EXPECT_EQ(game::count_distinct_spawn_profiles(), 0);

  for (int32_t i = 0; i < 7; ++i) set_spawn(i, 0, 60, 1000, 5, 90);
  active_level.spawn_count = 7;
  EXPECT_EQ(game::count_distinct_spawn_profiles(), 1);

  // A profile used only past the count is not counted.
  set_spawn(7, 3, 60, 1000, 5, 90);
  EXPECT_EQ(game::count_distinct_spawn_profiles(), 1);

  // Hit points run from 50 to 149 and begin again at spawn 100, so the last 28 spawns repeat
  // earlier profiles and 100 distinct ones remain.
  for (int32_t i = 0; i < 128; ++i) set_spawn(i, 0, 50 + (i % 100), 1000, 5, 90);
  active_level.spawn_count = 128;
  EXPECT_EQ(game::count_distinct_spawn_profiles(), 100);
}

// Leaves the panel open with no level held, no status to report and tier 4 selected. A test
// changes only what it is about before it calls show.
class LevelCodePanel : public MenuFrame {
 protected:
  void SetUp() override {
    MenuFrame::SetUp();
    std::memset(&active_level.spawns, 0, sizeof active_level.spawns);
    active_level.spawn_count = 0;
    game__level_code_panel_open = 1;
    game__imported_level_ready = 0;
    game__level_code_status = game::LEVEL_CODE_NONE;
    game__selected_tier = 4;
  }

  // Draws only the panel, for the given screen, and returns its commands in drawing order. Set the
  // other globals first, since the panel reads them while it draws.
  std::vector<DrawCommand> show(int32_t screen) {
    game__frontend_screen = screen;
    return draw(game::draw_level_code_panel);
  }
};

TEST_F(LevelCodePanel, DrawsNothingWhileClosed) {
  game__level_code_panel_open = 0;
  // A level is held ready, so the closed flag alone has to keep the panel from drawing.
  game__imported_level_ready = 1;
  EXPECT_TRUE(show(0).empty());
  EXPECT_TRUE(show(game::SCREEN_CUSTOM_ASSAULT).empty());
}

TEST_F(LevelCodePanel, TheFrameDimsTheScreenBehindIt) {
  const auto frame = show(0);
  ASSERT_GE(frame.size(), 3u);
  // The order matters because later commands paint over earlier ones: first the see-through cover
  // over the whole canvas, then the outer box, then the opaque inner box, which is 4 units smaller
  // on each side.
  EXPECT_TRUE(same_box(frame[0], {0, 0, 360, 720}));
  EXPECT_NEAR(frame[0].a, 0.78f, 0.001f);
  EXPECT_TRUE(same_box(frame[1], {14, 148, 332, 540}));
  EXPECT_TRUE(same_box(frame[2], {18, 152, 324, 532}));
  EXPECT_NEAR(frame[2].a, 1.0f, 0.001f);
  EXPECT_GE(find_sprite(frame, game__sprites__logo__handle, {157, 174, 46, 46}), 0);
  EXPECT_NEAR(find_text(frame, "LEVEL CODES")->y, 226.0f, 0.01f);
}

// Screen 0 stands for the tier selection. The two upper buttons leave equal margins of 28, since
// 190 + 142 = 332 and 360 - 332 = 28, and CANCEL is centred below them.
TEST_F(LevelCodePanel, OverTheTierSelectionItOffersTheSelectedTier) {
  game__level_code_status = game::LEVEL_CODE_COPIED;
  const auto frame = show(0);
  EXPECT_EQ(texts(frame),
            (Strings{"LEVEL CODES", "COPY THIS ASSAULT OR PASTE A SHARED CODE", "SELECTED TIER 4",
                     "LEVEL CODE COPIED", "COPY TIER", "PASTE CODE", "CANCEL"}));
  EXPECT_GE(find_box(frame, DrawKind::Rect, {28, 478, 142, 50}), 0);
  EXPECT_GE(find_box(frame, DrawKind::Rect, {190, 478, 142, 50}), 0);
  EXPECT_GE(find_box(frame, DrawKind::Rect, {118, 620, 124, 50}), 0);
  expect_centred_in(frame, "COPY TIER", {28, 478, 142, 50});
  expect_centred_in(frame, "PASTE CODE", {190, 478, 142, 50});
  expect_centred_in(frame, "CANCEL", {118, 620, 124, 50});
  expect_centred_in(frame, "SELECTED TIER 4", {44, 326, 272, 28});
}

// With no tier to copy there is one wide paste button, and CANCEL moves up from 620 to 466.
TEST_F(LevelCodePanel, OnTheCustomAssaultScreenItPromptsForACode) {
  game__level_code_status = game::LEVEL_CODE_INVALID;
  const auto frame = show(game::SCREEN_CUSTOM_ASSAULT);
  EXPECT_EQ(texts(frame), (Strings{"LEVEL CODES", "PASTE A SHARED QV2 CODE", "PLAY AND SHARE QV2 CODES",
                                   "INVALID LEVEL CODE", "PASTE CODE", "CANCEL"}));
  const int button = find_sprite(frame, game__sprites__primary_button__handle, {64, 398, 232, 50});
  ASSERT_GE(button, 0);
  // The line stands clear of the button, which would otherwise paint over it.
  const DrawCommand* status = find_text(frame, "INVALID LEVEL CODE");
  EXPECT_NEAR(status->x, (360 - text_width("INVALID LEVEL CODE")) * 0.5f, 0.01f);
  // Together with the next check this keeps the whole line between 358 and the button's top edge
  // at 398.
  EXPECT_GE(status->y, 358.0f);
  EXPECT_LE(status->y + text_height(*status), 398.0f);
  EXPECT_GE(find_box(frame, DrawKind::Rect, {118, 466, 124, 50}), 0);
  expect_centred_in(frame, "PASTE CODE", {64, 398, 232, 50});
  expect_centred_in(frame, "CANCEL", {118, 466, 124, 50});
  EXPECT_NEAR(find_text(frame, "PASTE A SHARED QV2 CODE")->y, 294.0f, 0.01f);
}

TEST_F(LevelCodePanel, ALoadedLevelLooksTheSameOnBothScreens) {
  // Seven equal spawns make one variant, so the two values differ and cannot be swapped unnoticed.
  // Numbers are drawn digit by digit with at least two places, which is why the expected texts
  // hold "0", "1" and "0", "7".
  for (int32_t i = 0; i < 7; ++i) set_spawn(i, 0, 60, 1000, 5, 90);
  active_level.spawn_count = 7;
  game__imported_level_ready = 1;
  const Strings expected{
      "LEVEL CODES", "CUSTOM LEVEL READY", "ENEMY VARIANTS",    "0",     "1", "SCHEDULED SPAWNS", "0", "7",
      "COPY CUSTOM", "PASTE NEW",          "PLAY CUSTOM LEVEL", "CANCEL"};
  // Both entries have to be of one type for the braced list to work in the loop, hence the
  // conversion of the screen constant.
  for (int32_t screen : {0, int32_t{game::SCREEN_CUSTOM_ASSAULT}}) {
    const auto frame = show(screen);
    EXPECT_EQ(texts(frame), expected) << screen;
    EXPECT_GE(find_box(frame, DrawKind::Rect, {28, 478, 142, 50}), 0);
    EXPECT_GE(find_box(frame, DrawKind::Rect, {190, 478, 142, 50}), 0);
    EXPECT_GE(find_sprite(frame, game__sprites__primary_button__handle, {28, 545, 304, 50}), 0);
    EXPECT_GE(find_box(frame, DrawKind::Rect, {118, 620, 124, 50}), 0);
    expect_centred_in(frame, "PLAY CUSTOM LEVEL", {28, 545, 304, 50});
    // Two digits of 7 units centred in the value box.
    EXPECT_NEAR(find_text(frame, "0")->x, 236 + (62 - 14) * 0.5f, 0.01f);
    EXPECT_NEAR(find_text(frame, "ENEMY VARIANTS")->x, 62.0f, 0.01f);
  }
}

TEST_F(LevelCodePanel, ValuesOfAHundredOrMoreShowThreeDigits) {
  for (int32_t i = 0; i < 128; ++i) set_spawn(i, 0, 50 + (i % 100), 1000, 5, 90);
  active_level.spawn_count = 128;
  game__imported_level_ready = 1;
  const auto frame = show(0);
  // The digits of both values in drawing order: 100 variants, then 128 spawns.
  EXPECT_EQ(digits(frame), "100128");
  const DrawCommand* first = find_text(frame, "1");
  ASSERT_NE(first, nullptr);
  // Three digits of 7 units make 21, so the number begins at 236 + 20.5 = 256.5, further left than
  // a two-digit one at 260.
  EXPECT_NEAR(first->x, 236 + (62 - 21) * 0.5f, 0.01f);
  EXPECT_NEAR(first->y, 304 + (30 - text_height(*first)) * 0.5f, 0.01f);
}

TEST_F(LevelCodePanel, TheStatusLineSaysWhatTheLastActionDid) {
  struct Case {
    int32_t status;
    const char* text;  // "" for no line
    float r, g, b;
  };
  // A loaded level draws no line, just like no status at all. The other three each have their own
  // text and colour.
  const Case cases[] = {
      {game::LEVEL_CODE_NONE, "", 0, 0, 0},
      {game::LEVEL_CODE_LOADED, "", 0, 0, 0},
      {game::LEVEL_CODE_INVALID, "INVALID LEVEL CODE", 1.0f, 0.48f, 0.38f},
      {game::LEVEL_CODE_COPIED, "LEVEL CODE COPIED", 0.62f, 0.96f, 0.76f},
      {game::LEVEL_CODE_CLIPBOARD_UNAVAILABLE, "CLIPBOARD UNAVAILABLE", 1.0f, 0.70f, 0.42f}};
  for (const Case& c : cases) {
    game__level_code_status = c.status;
    const auto frame = show(0);
    const Strings shown = texts(frame);
    // Panel title, two lines of the tier-sharing body, then the status or the buttons.
    ASSERT_GE(shown.size(), 4u);
    // Without a status line the fourth text is already the first button, which proves that nothing
    // was drawn between the body and the buttons.
    if (*c.text == 0) {
      EXPECT_EQ(shown[3], "COPY TIER") << c.status;
      continue;
    }
    EXPECT_EQ(shown[3], c.text);
    const DrawCommand* line = find_text(frame, c.text);
    EXPECT_NEAR(line->y, 412.0f, 0.01f);
    EXPECT_NEAR(line->x, (360 - text_width(c.text)) * 0.5f, 0.01f);
    EXPECT_NEAR(line->r, c.r, 0.001f);
    EXPECT_NEAR(line->g, c.g, 0.001f);
    EXPECT_NEAR(line->b, c.b, 0.001f);
  }
}

}  // namespace
}  // namespace menus_test
