// The gambit overlay and the title, mode-select and custom-assault screens
// under the null backend, and that no menu drawer writes game state.
#include <gtest/gtest.h>

#include "game/app/screen_state.h"
#include "game/campaign.h"
#include "game/levels/exchange.h"
#include "game/levels/level.h"
#include "game/model.h"
#include "game/systems/progression.h"
#include "game/view/frontend.h"
#include "game/view/gambit_overlay.h"
#include "game/view/level_code_panel.h"
#include "game/view/mission_screens.h"
#include "game/view/tier_select.h"
#include "menu_frame.h"
#include "support/board_fixture.h"

namespace menus_test {
namespace {

using Strings = std::vector<std::string>;

// Drawers for the gambit cards and front-end screens are run one at a time against the null
// backend. A test first sets the globals a drawer reads, then calls draw() and checks the returned
// command list: texts in drawing order, exact boxes and colours, and the order of commands where
// one must cover another. The last test turns this round, running eight drawers in one frame and
// comparing snapshots of the globals before and after.
class GambitOverlay : public MenuFrame {};

// The three gambits already taken must not bring the overlay up: with the pending flag at 0 the
// command list stays empty.
TEST_F(GambitOverlay, DrawsNothingWithoutAPendingGambit) {
  game__gambit_pending = 0;
  game__gambits_taken = 3;
  EXPECT_TRUE(draw(game::draw_gambit_overlay).empty());
}

// Runs with nothing taken and then with 4 in each counter, so amounts worked out from the current
// levels would fail in one of the two passes.
TEST_F(GambitOverlay, ThreeCardsWithFixedAmountsWhateverWasTaken) {
  game__gambit_pending = 1;
  for (int32_t taken : {0, 4}) {
    game__gambits_taken = taken;
    game__damage_level = taken;
    game__range_level = taken;
    game__active_level = taken;
    const auto frame = draw(game::draw_gambit_overlay);
    // Stops the test here on an empty frame, because the next lines index frame[0].
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame[0].kind, DrawKind::Sprite);
    EXPECT_EQ(frame[0].handle, game__sprites__gambit_overlay__handle);
    EXPECT_TRUE(same_box(frame[0], {6, 430, 348, 224}));
    // Each digit is its own text run, so the amounts 35, 20 and 20 read as six strings. They come
    // before the three labels, which fixes the drawing order as well as the wording.
    EXPECT_EQ(texts(frame), (Strings{"CHOOSE A GAMBIT", "CHOOSE ONE PERMANENT UPGRADE", "3", "5", "2", "0",
                                     "2", "0", "POWER", "RANGE", "FORTIFY"}));
    expect_centred_in(frame, "CHOOSE A GAMBIT", {6, 434, 348, 26});
    expect_centred_in(frame, "CHOOSE ONE PERMANENT UPGRADE", {6, 457, 348, 20});
    expect_centred_in(frame, "POWER", {18, 604, 100, 36});
    expect_centred_in(frame, "RANGE", {132, 604, 100, 36});
    expect_centred_in(frame, "FORTIFY", {246, 604, 100, 36});
    // Each pair of digits sits in its own card, under the tap columns.
    EXPECT_NEAR(find_text(frame, "3")->x + 7.0f, 68.0f, 0.01f);
    // A digit is 7 units wide, so x + 7 of the first digit is the middle of a two-digit amount.
    // The card at 132 is 100 wide, giving 132 + 50 = 182; occurrence 0 is RANGE's 2 and occurrence
    // 1 FORTIFY's.
    EXPECT_NEAR(find_text(frame, "2", 0)->x + 7.0f, 182.0f, 0.01f);
    EXPECT_NEAR(find_text(frame, "2", 1)->x + 7.0f, 296.0f, 0.01f);
    EXPECT_NEAR(find_text(frame, "3")->y, 568.0f + (28.0f - 21.0f) * 0.5f, 0.01f);
  }
}

class FrontendScreens : public MenuFrame {
 protected:
  // The fill of a framed panel or a card over exactly the box.
  bool has_panel(const std::vector<DrawCommand>& frame, Box box) const {
    // Takes the first rectangle over the box. The i >= 0 test has to come first below, since -1
    // would index outside the frame.
    const int i = find_box(frame, DrawKind::Rect, box);
    return i >= 0 && near(frame[i].r, 0.04f) && near(frame[i].g, 0.20f) && near(frame[i].b, 0.27f);
  }
  // Tells a lit card from a framed panel by its alpha, 0.96, which has_panel doesn't look at.
  bool has_lit_card(const std::vector<DrawCommand>& frame, Box box) const {
    const int i = find_box(frame, DrawKind::Rect, box);
    return i >= 0 && near(frame[i].g, 0.20f) && near(frame[i].a, 0.96f);
  }
};

TEST_F(FrontendScreens, EachDrawerDrawsOnlyItsOwnScreen) {
  struct Case {
    int32_t screen;
    bool title, mode_select, custom_assault;
  };
  // The panel flag stays raised for all the screens, so an open code panel must not make any of
  // these three drawers appear away from its own screen.
  game__level_code_panel_open = 1;
  for (const Case& c :
       {Case{0, false, false, false}, Case{1, true, false, false}, Case{2, false, true, false},
        Case{3, false, false, false}, Case{4, false, false, false}, Case{5, false, false, true},
        Case{6, false, false, false}}) {
    game__frontend_screen = c.screen;
    // The expectation is inverted: empty() must be true exactly when the case says the screen is
    // not this drawer's.
    EXPECT_EQ(draw(game::draw_title_screen).empty(), !c.title) << c.screen;
    EXPECT_EQ(draw(game::draw_mode_select_screen).empty(), !c.mode_select) << c.screen;
    EXPECT_EQ(draw(game::draw_custom_assault_screen).empty(), !c.custom_assault) << c.screen;
  }
}

TEST_F(FrontendScreens, TitleButtonsLieOnTheirTapRegions) {
  game__frontend_screen = game::SCREEN_TITLE;
  const auto frame = draw(game::draw_title_screen);
  EXPECT_EQ(texts(frame), (Strings{"CORVELLAMONT", "THE FIRST BREACH", "TUTORIAL", "PLAY", "EXIT"}));
  EXPECT_GE(find_sprite(frame, game__sprites__opening_art__handle, {0, 0, 360, 720}), 0);
  EXPECT_GE(find_sprite(frame, game__sprites__logo__handle, {140, 104, 80, 80}), 0);
  EXPECT_TRUE(has_panel(frame, {28, 354, 304, 50}));
  // Needed besides the order check at the end: a missing sprite gives -1, which is below any
  // label's index and would let that check pass.
  EXPECT_GE(find_sprite(frame, game__sprites__primary_button__handle, {28, 424, 304, 50}), 0);
  EXPECT_TRUE(has_panel(frame, {116, 500, 128, 42}));
  expect_centred_in(frame, "TUTORIAL", {28, 354, 304, 50});
  expect_centred_in(frame, "PLAY", {28, 424, 304, 50});
  expect_centred_in(frame, "EXIT", {116, 500, 128, 42});
  EXPECT_NEAR(find_text(frame, "CORVELLAMONT")->y, 198.0f, 0.01f);
  // A label comes after the shape it sits on.
  EXPECT_LT(find_sprite(frame, game__sprites__primary_button__handle, {28, 424, 304, 50}),
            find_text(frame, "PLAY") - frame.data());
}

TEST_F(FrontendScreens, ALogoLoadedSmallerThanItsBoxIsLeftOutAlone) {
  game__frontend_screen = game::SCREEN_TITLE;
  // Counted before the width is changed, as the reference for a title screen with its logo.
  const size_t full = draw(game::draw_title_screen).size();
  // One unit short of the 80 by 80 box the logo is drawn in. The width alone is enough to drop it;
  // the height is left as loaded.
  game__sprites__logo__width = 79;
  const auto frame = draw(game::draw_title_screen);
  // Exactly one command may go. The loop then shows it was the logo, and the five texts show that
  // the rest of the screen is still drawn.
  EXPECT_EQ(frame.size(), full - 1);
  for (const DrawCommand& command : frame) {
    EXPECT_FALSE(command.kind == DrawKind::Sprite && command.handle == game__sprites__logo__handle);
  }
  EXPECT_EQ(texts(frame).size(), 5u);
}

TEST_F(FrontendScreens, ModeSelectShowsBothModesLit) {
  game__frontend_screen = game::SCREEN_MODE_SELECT;
  const auto frame = draw(game::draw_mode_select_screen);
  EXPECT_EQ(texts(frame), (Strings{"CORVELLAMONT", "SELECT MODE", "CHOOSE HOW TO PLAY", "CAMPAIGN",
                                   "CUSTOM ASSAULT", "PLAY AND SHARE QV2 CODES", "BACK"}));
  // The logo has a smaller box here, 52 by 52, than the 80 by 80 of the title screen.
  EXPECT_GE(find_sprite(frame, game__sprites__logo__handle, {154, 98, 52, 52}), 0);
  EXPECT_TRUE(has_lit_card(frame, {28, 230, 304, 92}));
  EXPECT_TRUE(has_lit_card(frame, {28, 338, 304, 82}));
  EXPECT_TRUE(has_panel(frame, {118, 626, 124, 46}));
  // With 7 units a character BACK is 28 wide, so its x must be 118 + (124 - 28) / 2 = 166.
  expect_centred_in(frame, "BACK", {118, 626, 124, 46});
  EXPECT_NEAR(find_text(frame, "SELECT MODE")->y, 183.0f, 0.01f);
}

TEST_F(FrontendScreens, CustomAssaultCarriesTheLevelCodePanel) {
  game__frontend_screen = game::SCREEN_CUSTOM_ASSAULT;
  game__level_code_panel_open = 1;
  // With no imported level held, the panel offers PASTE CODE and CANCEL, which are counted below.
  game__imported_level_ready = 0;
  const auto frame = draw(game::draw_custom_assault_screen);
  const Strings shown = texts(frame);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], "LEVEL CODES");
  // The heading is drawn over the panel's veil, so it is not dimmed with the screen.
  EXPECT_EQ(shown.back(), "CUSTOM ASSAULT");
  // Keeps the index of the last translucent rectangle at least as large as the canvas. There is no
  // break, so a later veil replaces an earlier one; the alpha test leaves out an opaque
  // background.
  int last_veil = -1;
  for (int i = 0; i < static_cast<int>(frame.size()); ++i) {
    const DrawCommand& c = frame[i];
    if (c.kind == DrawKind::Rect && c.w >= 360 && c.h >= 720 && c.a < 1.0f) last_veil = i;
  }
  // Without a veil the index stays -1 and the comparison below would hold for any heading.
  ASSERT_GE(last_veil, 0);
  // find_text points into the frame, so subtracting data() gives the heading's index in drawing
  // order.
  EXPECT_GT(find_text(frame, "CUSTOM ASSAULT") - frame.data(), last_veil);
  EXPECT_EQ(count_text(frame, "PASTE CODE"), 1);
  EXPECT_EQ(count_text(frame, "CANCEL"), 1);
  EXPECT_NEAR(find_text(frame, "CUSTOM ASSAULT")->y, 112.0f, 0.01f);
}

// Every drawer, on its own screen and in a busy state, leaves every
// registered global as it found it.
TEST_F(MenuFrame, DrawingWritesNoGameState) {
  game__gambit_pending = 1;
  game__tier_select_open = 1;
  game__level_code_panel_open = 1;
  game__imported_level_ready = 1;
  game__level_code_status = game::LEVEL_CODE_COPIED;
  game__selected_tier = 3;
  game__unlocked_tier = 5;
  game__campaign_chapter = 1;
  game__campaign_unlocked_level = 10;
  // Index 7 is mission 8, the first of chapter 1. With missions unlocked up to 10, the page has a
  // won row, open rows and locked rows to draw.
  game__campaign_best_difficulty[7] = 6;
  game__campaign_selected_level = 9;
  game__campaign_selected_difficulty = 4;
  active_level.spawn_count = 12;
  for (int32_t screen = 1; screen <= 5; ++screen) {
    game__frontend_screen = screen;
    // Taken after the screen is set, so that the test's own write is not reported as a change made
    // by a drawer.
    const support::GlobalsSnapshot before;
    const auto frame = draw([] {
      game::draw_title_screen();
      game::draw_mode_select_screen();
      game::draw_mission_select_screen();
      game::draw_mission_setup_screen();
      game::draw_custom_assault_screen();
      game::draw_tier_select_screen();
      game::draw_level_code_panel();
      game::draw_gambit_overlay();
    });
    // A frame in which nothing was drawn would make the comparison below prove nothing.
    EXPECT_FALSE(frame.empty());
    // Comparing with an empty list, rather than asking empty(), makes a failure print what was
    // changed.
    EXPECT_EQ(before.changed(), Strings{}) << "screen " << screen;
  }
}

}  // namespace
}  // namespace menus_test
