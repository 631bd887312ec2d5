// The campaign's mission select and mission setup screens under the null backend.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/app/screen_state.h"
#include "game/campaign.h"
#include "game/systems/progression.h"
#include "game/view/mission_screens.h"
#include "menu_frame.h"

namespace menus_test {
namespace {

using Strings = std::vector<std::string>;

// Builds the two campaign screens from a known progress state and checks what they draw. SetUp
// gives the start of a campaign, and a test changes only the progress, choice or catalogue rows it
// is about. It then calls select_screen or setup_screen, which switch to the screen before
// drawing, and reads the frame by texts, digits, boxes and colours. Mission numbers count from 1
// while the arrays behind them count from 0.
class MissionScreens : public MenuFrame {
 protected:
  // The base set-up comes first, then the catalogue the drawers and tests rely on. Progress is set
  // last: mission 1 open, nothing won, MEDIUM (2) chosen.
  void SetUp() override {
    MenuFrame::SetUp();
    game::ensure_campaign_catalog();
    // A best difficulty is stored one higher than the difficulty's own number, which leaves 0 for
    // a mission not yet won: EXTREME is 5 when chosen and 6 when won.
    std::fill(std::begin(game__campaign_best_difficulty), std::end(game__campaign_best_difficulty), 0);
    game__campaign_unlocked_level = 1;
    game__campaign_chapter = 0;
    game__campaign_selected_level = 1;
    game__campaign_selected_difficulty = 2;
  }

  // The screen must be set before drawing, as the drawer gives an empty frame on any other.
  std::vector<DrawCommand> select_screen() {
    game__frontend_screen = game::SCREEN_MISSION_SELECT;
    return draw(game::draw_mission_select_screen);
  }
  std::vector<DrawCommand> setup_screen() {
    game__frontend_screen = game::SCREEN_MISSION_SETUP;
    return draw(game::draw_mission_setup_screen);
  }

  // The texts drawn between two others, both excluded.
  Strings texts_between(const std::vector<DrawCommand>& frame, const std::string& from,
                        const std::string& to) {
    const Strings shown = texts(frame);
    auto begin = std::find(shown.begin(), shown.end(), from);
    auto end = std::find(begin, shown.end(), to);
    if (begin == shown.end()) return {};
    return Strings(begin + 1, end);
  }

  // The row is a position on the page from 0, not a mission number. Rows are 50 apart and cards 42
  // high, leaving gaps of 8; row 6 starts at 530.
  static float row_y(int32_t row) { return 230.0f + 50.0f * static_cast<float>(row); }
};

TEST_F(MissionScreens, EachDrawsOnlyOnItsOwnScreen) {
  // Runs from 0 to 6, so it also covers values at which both drawers must stay empty.
  for (int32_t screen = 0; screen <= 6; ++screen) {
    game__frontend_screen = screen;
    EXPECT_EQ(draw(game::draw_mission_select_screen).empty(), screen != game::SCREEN_MISSION_SELECT)
        << screen;
    EXPECT_EQ(draw(game::draw_mission_setup_screen).empty(), screen != game::SCREEN_MISSION_SETUP) << screen;
  }
}

TEST_F(MissionScreens, OnlyTheFirstMissionIsOpenAtTheStart) {
  const auto frame = select_screen();
  // The first chapter has no PREVIOUS button, so NEXT is the first text after the rows and closes
  // the range.
  EXPECT_EQ(texts_between(frame, "FOUNDATIONS", "NEXT"),
            (Strings{"1", "HOLD THE KING",   "READY",  "2", "FORKED GATE",     "LOCKED",
                     "3", "PILGRIM ROAD",    "LOCKED", "4", "THIN LINE",       "LOCKED",
                     "5", "COMMAND RUSH",    "LOCKED", "6", "BREACH DOCTRINE", "LOCKED",
                     "7", "THE GATEBREAKER", "LOCKED"}));
  for (int32_t row = 0; row < 7; ++row) {
    const int card = find_box(frame, DrawKind::Rect, {28, row_y(row), 304, 42});
    ASSERT_GE(card, 0) << row;
    // The green of the fill tells an open card (0.20) from a locked one (0.10).
    EXPECT_NEAR(frame[card].g, row == 0 ? 0.20f : 0.10f, 0.001f) << row;
  }
  // The status box starts 3 below the card's top: READY is 35 wide, so it begins at 257 + (66 -
  // 35) / 2 = 272.5. The title below is checked by its left edge instead, at 79 for any length.
  expect_centred_in(frame, "READY", {257, row_y(0) + 3, 66, 36});
  expect_centred_in(frame, "1", {34, row_y(0) + 3, 38, 36});
  const DrawCommand* title = find_text(frame, "HOLD THE KING");
  EXPECT_NEAR(title->x, 79.0f, 0.01f);
  EXPECT_NEAR(find_text(frame, "SELECT MISSION")->y, 157.0f, 0.01f);
}

TEST_F(MissionScreens, AWonMissionShowsItsBestDifficultyUnlessItIsLocked) {
  game__campaign_unlocked_level = 2;
  game__campaign_best_difficulty[0] = 6;  // won on EXTREME
  game__campaign_best_difficulty[1] = 0;
  game__campaign_best_difficulty[2] = 3;  // somehow won, still beyond the unlocked mission
  const auto frame = select_screen();
  const DrawCommand* best = find_text(frame, "EXTREME");
  ASSERT_NE(best, nullptr);
  // These three values are the gold in which a won difficulty is written.
  EXPECT_NEAR(best->r, 0.98f, 0.001f);
  EXPECT_NEAR(best->g, 0.82f, 0.001f);
  EXPECT_NEAR(best->b, 0.46f, 0.001f);
  // Mission 2 is open but not won, so it says READY. Mission 3 has a stored result but lies beyond
  // the unlocked mission, and LOCKED wins over it.
  EXPECT_EQ(texts_between(frame, "FORKED GATE", "4"), (Strings{"READY", "3", "PILGRIM ROAD", "LOCKED"}));
  // The 3 stored for mission 3 would read MEDIUM if the lock did not come first.
  EXPECT_EQ(count_text(frame, "MEDIUM"), 0);
}

TEST_F(MissionScreens, ChapterButtonsOnlyWhereThereIsAChapterToGoTo) {
  struct Case {
    int32_t chapter;
    const char* title;
    bool previous, next;
    const char* first_row;  // the first mission's number as drawn
  };
  for (const Case& c : {Case{0, "FOUNDATIONS", false, true, "1"}, Case{1, "ADAPTATION", true, true, "8"},
                        Case{2, "MASTERY", true, false, "15"}}) {
    game__campaign_chapter = c.chapter;
    // Opens all the missions, so the first row of each chapter says READY and can end the search
    // for its number.
    game__campaign_unlocked_level = 21;
    const auto frame = select_screen();
    EXPECT_EQ(count_text(frame, c.title), 1) << c.chapter;
    EXPECT_EQ(count_text(frame, "PREVIOUS"), c.previous ? 1 : 0) << c.chapter;
    // Label and box are checked separately, so neither a button without its text nor a text
    // without its button gets through.
    EXPECT_EQ(find_box(frame, DrawKind::Rect, {28, 594, 96, 42}) >= 0, c.previous) << c.chapter;
    EXPECT_EQ(count_text(frame, "NEXT"), c.next ? 1 : 0) << c.chapter;
    EXPECT_EQ(find_box(frame, DrawKind::Rect, {236, 594, 96, 42}) >= 0, c.next) << c.chapter;
    // BACK is there in every chapter and keeps its place between the other two, 10 units from
    // each, even when one of them is missing.
    EXPECT_GE(find_box(frame, DrawKind::Rect, {134, 594, 92, 42}), 0);
    EXPECT_EQ(texts(frame).back(), "BACK");
    const Strings row = texts_between(frame, c.title, "READY");
    std::string number;
    // Joins the one-character digit runs and skips the title. For chapter 2 the runs 1 and 5 give
    // 15.
    for (const std::string& t : row) number += t.size() == 1 && t[0] >= '0' && t[0] <= '9' ? t : "";
    EXPECT_EQ(number, c.first_row) << c.chapter;
  }
}

TEST_F(MissionScreens, MissionNumbersAreOneDigitUpToNine) {
  game__campaign_chapter = 1;
  game__campaign_unlocked_level = 21;
  const auto frame = select_screen();
  // Missions 8 to 14 run together: 8 and 9 take one digit each, the other five take two.
  EXPECT_EQ(digits(frame),
            "89"
            "1011121314");
  // A leading zero would show up here as a separate run before the 9.
  EXPECT_EQ(texts_between(frame, "CROSSWINDS", "ROYAL MARCH"), (Strings{"READY", "9"}));
}

TEST_F(MissionScreens, SetupShowsTheMissionItsObjectiveAndModifiers) {
  struct Case {
    int32_t mission, module_a, module_b, module_c;
    Strings modifiers;
    std::vector<float> tops;
  };
  // Module 0 reads STANDARD RULES on the first line but leaves the second and third lines out. The
  // tops are 226, 272 and 296, one for each modifier that is drawn.
  const Case cases[] = {
      {2, 0, 0, 0, {"STANDARD RULES"}, {226}},
      {2, 0, 4, 0, {"STANDARD RULES", "SIEGE PRESSURE"}, {226, 272}},
      // Line C keeps its own place when there is no line B.
      {12, 9, 0, 11, {"SCARCE COMMANDS", "FOG SIGNALS"}, {226, 296}},
      {21, 1, 5, 12, {"FORKED GATES", "CROSSWINDS", "LIMITED COMMANDS"}, {226, 272, 296}},
  };
  for (const Case& c : cases) {
    // The catalogue is indexed from 0, so mission 12 is row 11.
    const int32_t row = c.mission - 1;
    campaign_missions.module_a[row] = c.module_a;
    campaign_missions.module_b[row] = c.module_b;
    campaign_missions.module_c[row] = c.module_c;
    // Gives each case the same objective, because its text marks where the list of modifiers
    // begins.
    campaign_missions.objective[row] = game::MISSION_SURVIVE_UNTIL_TIME;
    game__campaign_selected_level = c.mission;
    const auto frame = setup_screen();
    EXPECT_EQ(texts_between(frame, "SURVIVE UNTIL TIME EXPIRES", "CHOOSE YOUR DIFFICULTY"), c.modifiers)
        << c.mission;
    for (size_t i = 0; i < c.modifiers.size(); ++i) {
      // Matches modifiers and tops by index, so both lists of a case must have the same length.
      expect_centred_in(frame, c.modifiers[i], {42, c.tops[i], 276, 24});
    }
    // One digit up to mission 9, two from 10; then MEDIUM's three percentages.
    EXPECT_EQ(digits(frame), std::to_string(c.mission) + "100100100") << c.mission;
  }
  // Draws mission 2 again for its heading. The loop rewrote its modules and objective, but not its
  // title.
  game__campaign_selected_level = 2;
  const auto frame = setup_screen();
  const Strings shown = texts(frame);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ((Strings{shown[0], shown[1], shown[2]}), (Strings{"MISSION", "2", "FORKED GATE"}));
  expect_centred_in(frame, "2", {148, 116, 64, 28});
  expect_centred_in(frame, "FORKED GATE", {28, 146, 304, 28});
}

TEST_F(MissionScreens, TheChosenDifficultyIsGildedWithItsPercentages) {
  struct Case {
    int32_t difficulty;
    const char* name;
    const char* percents;  // health, speed, strike
  };
  for (const Case& c :
       {Case{0, "VERY EASY", "705550"}, Case{3, "HARD", "115110120"}, Case{5, "EXTREME", "145130160"}}) {
    game__campaign_selected_difficulty = c.difficulty;
    game__campaign_selected_level = 3;
    const auto frame = setup_screen();
    // The cards stand in two columns 158 apart and three rows 50 apart, filled row by row. HARD is
    // 3, so column 1 and row 1 put it at (186, 410).
    const float x = 28.0f + 158.0f * static_cast<float>(c.difficulty % 2);
    const float y = 360.0f + 50.0f * static_cast<float>(c.difficulty / 2);
    // The card is 146 by 42; the gold fill is inset by 2 on every side, which leaves 142 by 38.
    const int gold = find_box(frame, DrawKind::Rect, {x + 2, y + 2, 142, 38});
    ASSERT_GE(gold, 0) << c.name;
    EXPECT_NEAR(frame[gold].a, 0.98f, 0.001f);
    // For a line the box holds both end points, not a size. An index of at least gold means the
    // edge was found and is drawn after the fill, 2 units outside the card.
    EXPECT_GE(find_box(frame, DrawKind::Line, {x - 2, y - 2, x + 148, y - 2}), gold);
    EXPECT_GE(find_box(frame, DrawKind::Line, {x + 148, y - 2, x + 148, y + 44}), gold);
    // Only the gold fill has this inset size, so the count shows that no second card is gilded.
    int gilded = 0;
    for (const DrawCommand& command : frame) {
      if (command.kind == DrawKind::Rect && near(command.w, 142) && near(command.h, 38)) ++gilded;
    }
    EXPECT_EQ(gilded, 1);
    // Dark text on the gold card, light on the others.
    EXPECT_NEAR(find_text(frame, c.name)->r, 0.03f, 0.001f);
    // Compares with a card that is not chosen: VERY EASY, or EASY when VERY EASY is itself the
    // choice.
    EXPECT_NEAR(find_text(frame, c.difficulty == 0 ? "EASY" : "VERY EASY")->r, 0.92f, 0.001f);
    expect_centred_in(frame, c.name, {x + 4, y + 3, 138, 36});
    // The number of the mission comes first, then the three percentages.
    EXPECT_EQ(digits(frame), std::string("3") + c.percents) << c.name;
    EXPECT_EQ(count_text(frame, "%"), 3);
  }
}

// Uses the state from SetUp unchanged. The two buttons with the gap of 12 between them span 28 to
// 332, the same width as the mission cards.
TEST_F(MissionScreens, SetupButtonsLieOnTheirTapRegions) {
  const auto frame = setup_screen();
  EXPECT_GE(find_box(frame, DrawKind::Rect, {28, 596, 104, 50}), 0);
  EXPECT_GE(find_sprite(frame, game__sprites__primary_button__handle, {144, 596, 188, 50}), 0);
  expect_centred_in(frame, "BACK", {28, 596, 104, 50});
  expect_centred_in(frame, "BEGIN MISSION", {144, 596, 188, 50});
  expect_centred_in(frame, "HEALTH", {24, 518, 88, 20});
  expect_centred_in(frame, "ENEMY SPEED", {108, 518, 88, 20});
  expect_centred_in(frame, "STRIKE DAMAGE", {220, 518, 88, 20});
  // The main button's label is the last text drawn, after the percentages and BACK.
  EXPECT_EQ(texts(frame).back(), "BEGIN MISSION");
}

}  // namespace
}  // namespace menus_test
