// The tier selection screen and its display tables under the null backend.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/app/dispatcher.h"
#include "game/app/screen_state.h"
#include "game/systems/progression.h"
#include "game/view/tier_select.h"
#include "menu_frame.h"

namespace menus_test {
namespace {

using Strings = std::vector<std::string>;

// A tier below 1 counts as tier 1 and one above 9 as tier 9: -3 gives 25 and 40, while 12 gives
// 130 and 150.
TEST(TierStats, TablesAreClampedToTheNineTiers) {
  struct Case {
    int32_t tier, speed, damage;
  };
  const Case cases[] = {{-3, 25, 40},  {0, 25, 40},   {1, 25, 40},   {2, 55, 55},    {5, 80, 80},
                        {7, 110, 110}, {8, 120, 130}, {9, 130, 150}, {10, 130, 150}, {12, 130, 150}};
  for (const Case& c : cases) {
    EXPECT_EQ(game::tier_enemy_speed_percent(c.tier), c.speed) << "tier " << c.tier;
    EXPECT_EQ(game::tier_strike_damage_percent(c.tier), c.damage) << "tier " << c.tier;
  }
}

// Sets up the menu frame with the tier selection open. A test calls show with the tiers it wants
// and inspects the returned draw commands; a later command lies over an earlier one, so positions
// in the list tell what is on top.
class TierSelect : public MenuFrame {
 protected:
  void SetUp() override {
    MenuFrame::SetUp();
    game__frontend_screen = 0;
    game__tier_select_open = 1;
  }

  // The draw function takes both tiers from globals, so they are written before it runs.
  std::vector<DrawCommand> show(int32_t unlocked, int32_t selected) {
    game__unlocked_tier = unlocked;
    game__selected_tier = selected;
    return draw(game::draw_tier_select_screen);
  }

  // The alpha of the tier-card sprite over a card box, -1 when none.
  static int32_t card_alpha(const std::vector<DrawCommand>& frame, Box box) {
    // A negative index means that no sprite has this box; -1 keeps that case apart from a sprite
    // with alpha 0.
    const int i = find_box(frame, DrawKind::Sprite, box);
    return i < 0 ? -1 : frame[i].alpha;
  }
};

TEST_F(TierSelect, DrawsNothingWhileClosed) {
  // show leaves this flag alone, so the screen stays closed even with all nine tiers unlocked.
  game__tier_select_open = 0;
  EXPECT_TRUE(show(9, 4).empty());
}

// Selecting the highest unlocked tier names the next one, so 5 of 5 shows 6. A tier below the
// highest counts as cleared, and tier 9 has no next tier to name.
TEST_F(TierSelect, TheUnlockLineFollowsTheSelectedAndUnlockedTiers) {
  struct Case {
    int32_t unlocked, selected;
    const char* line;
    const char* digit;  // after the line, "" for none
  };
  const Case cases[] = {
      {1, 1, "CLEAR TO UNLOCK TIER", "2"},          {5, 5, "CLEAR TO UNLOCK TIER", "6"},
      {6, 5, "TIER CLEARED  REPLAY ANY TIME", ""},  {9, 4, "TIER CLEARED  REPLAY ANY TIME", ""},
      {9, 9, "FINAL TIER  MASTER THE ASSAULT", ""},
  };
  for (const Case& c : cases) {
    const auto frame = show(c.unlocked, c.selected);
    const Strings shown = texts(frame);
    // Title, heading, subtitle, two stat labels with their numbers, then the line.
    auto line = std::find(shown.begin(), shown.end(), c.line);
    ASSERT_NE(line, shown.end()) << c.unlocked << "/" << c.selected;
    // Without a digit the next text must already be the selected-tier heading, which proves that
    // no stray number was drawn in between.
    EXPECT_EQ(std::string(line + 1 != shown.end() ? *(line + 1) : ""),
              *c.digit != 0 ? c.digit : "SELECTED TIER " + std::to_string(c.selected));
    EXPECT_EQ(count_text(frame, "SELECTED TIER " + std::to_string(c.selected)), 1);
    EXPECT_EQ(count_text(frame, "BEGIN TIER " + std::to_string(c.selected)), 1);
  }
}

TEST_F(TierSelect, TheLabelAndNextTierAreCentredAsOnePair) {
  const auto frame = show(5, 5);
  const DrawCommand* label = find_text(frame, "CLEAR TO UNLOCK TIER");
  ASSERT_NE(label, nullptr);
  // The digit is expected to be the very next draw command after its label.
  const DrawCommand* digit = label + 1;
  ASSERT_EQ(text_of(*digit), "6");
  // Label, a gap of 4 and digit are measured as one width, then centred in a span of 284 starting
  // at 38, whose middle is 180.
  const float total = text_width("CLEAR TO UNLOCK TIER") + 4 + text_width("6");
  EXPECT_NEAR(label->x, 38 + (284 - total) * 0.5f, 0.01f);
  EXPECT_NEAR(digit->x, label->x + text_width("CLEAR TO UNLOCK TIER") + 4, 0.01f);
  EXPECT_NEAR(digit->y, 354.0f, 0.01f);
}

TEST_F(TierSelect, FirstTierOnlyIsOpenAndSelected) {
  const auto frame = show(1, 1);
  EXPECT_EQ(count_text(frame, "LOCKED"), 8);
  EXPECT_EQ(count_text(frame, "OPEN"), 0);
  EXPECT_EQ(count_text(frame, "SELECTED"), 1);
  EXPECT_EQ(card_alpha(frame, {50, 422, 64, 42}), 190);
  for (int32_t t = 2; t <= 9; ++t) {
    const float x = 50.0f + 96.0f * static_cast<float>((t - 1) % 3);
    const float y = 422.0f + 52.0f * static_cast<float>((t - 1) / 3);
    EXPECT_EQ(card_alpha(frame, {x, y, 64, 42}), 72) << t;
    const int shade = find_box(frame, DrawKind::Rect, {x, y, 64, 42});
    ASSERT_GE(shade, 0);
    EXPECT_NEAR(frame[shade].a, 0.44f, 0.001f);
  }
  // The selected card is drawn big, over the grid, with a gold frame.
  const int big = find_box(frame, DrawKind::Sprite, {45, 416, 80, 50});
  ASSERT_GE(big, 0);
  EXPECT_EQ(frame[big].alpha, 255);
  EXPECT_GT(big, find_box(frame, DrawKind::Sprite, {242, 526, 64, 42}));
  EXPECT_GE(find_box(frame, DrawKind::Line, {43, 414, 127, 414}), 0);
  EXPECT_GE(find_box(frame, DrawKind::Line, {43, 468, 127, 468}), 0);
  EXPECT_GE(find_box(frame, DrawKind::Line, {43, 414, 43, 468}), 0);
  EXPECT_GE(find_box(frame, DrawKind::Line, {127, 414, 127, 468}), 0);
}

TEST_F(TierSelect, EveryOtherCardIsOpenWhenAllAreUnlocked) {
  const auto frame = show(9, 5);
  EXPECT_EQ(count_text(frame, "LOCKED"), 0);
  EXPECT_EQ(count_text(frame, "OPEN"), 8);
  EXPECT_EQ(count_text(frame, "SELECTED"), 1);
  // Tier 5 is the middle card: column 1, row 1.
  EXPECT_GE(find_box(frame, DrawKind::Sprite, {141, 468, 80, 50}), 0);
  expect_centred_in(frame, "SELECTED", {141, 498, 80, 16});
  // An open card's top edge line, and none over the selected card's own box.
  EXPECT_GE(find_box(frame, DrawKind::Line, {52, 423, 112, 423}), 0);
  EXPECT_LT(find_box(frame, DrawKind::Line, {148, 475, 208, 475}), 0);
}

TEST_F(TierSelect, StatsShowTwoOrThreeDigitsAndTheSign) {
  struct Case {
    int32_t tier;
    const char* digits;  // speed then damage
  };
  for (const Case& c :
       {Case{1, "2540"}, Case{3, "6060"}, Case{7, "110110"}, Case{8, "120130"}, Case{9, "130150"}}) {
    const auto frame = show(9, c.tier);
    // Later texts contain digits as well, such as the tier number, so only the leading ones are
    // compared. Tier 7 shows 110 and 110, which join to "110110".
    EXPECT_EQ(digits(frame).substr(0, std::string(c.digits).size()), c.digits) << c.tier;
    EXPECT_EQ(count_text(frame, "%"), 2);
  }
}

TEST_F(TierSelect, ButtonsLieOnTheirTapRegions) {
  const auto frame = show(3, 2);
  EXPECT_GE(find_box(frame, DrawKind::Rect, {28, 584, 82, 42}), 0);
  EXPECT_GE(find_box(frame, DrawKind::Rect, {118, 584, 128, 42}), 0);
  EXPECT_GE(find_box(frame, DrawKind::Rect, {254, 584, 78, 42}), 0);
  expect_centred_in(frame, "MODES", {28, 584, 82, 42});
  expect_centred_in(frame, "LEVEL CODES", {118, 584, 128, 42});
  expect_centred_in(frame, "GUIDE", {254, 584, 78, 42});
  expect_centred_in(frame, "BEGIN TIER 2", {28, 631, 304, 50});
  expect_centred_in(frame, "SELECTED TIER 2", {0, 392, 360, 24});
  const Strings shown = texts(frame);
  // The order of the texts is checked at both ends: the title comes first and the begin button's
  // label last.
  EXPECT_EQ(shown.back(), "BEGIN TIER 2");
  EXPECT_EQ(shown[0], "CORVELLAMONT");
  EXPECT_EQ(shown[1], "SELECT ASSAULT");
  EXPECT_EQ(shown[2], "THE FIRST BREACH");
  EXPECT_EQ(shown[3], "ENEMY SPEED");
}

// What the player sees of each card, read from the frame, and what a press
// there selects: the enlarged selected card (glow, gold frame and face) reaches
// into the cells around it and keeps its tier wherever it is drawn; every
// other card selects its own tier.
TEST_F(TierSelect, APressOnADrawnCardSelectsThatCard) {
  support::close_every_layer();
  game__tier_select_open = 1;
  const int32_t card = game__sprites__tier_card__handle;
  for (int32_t selected = 1; selected <= 9; ++selected) {
    SCOPED_TRACE("selected tier " + std::to_string(selected));
    const auto frame = show(9, selected);
    std::vector<Box> cards, enlarged;
    for (const DrawCommand& c : frame) {
      if (c.kind == DrawKind::Sprite && c.handle == card) {
        (c.alpha == 255 ? enlarged : cards).push_back({c.x, c.y, c.w, c.h});
      }
      // The glow under the enlarged card.
      if (c.kind == DrawKind::Rect && near(c.r, 0.15f) && near(c.g, 0.88f) && near(c.a, 0.28f)) {
        enlarged.push_back({c.x, c.y, c.w, c.h});
      }
    }
    ASSERT_EQ(cards.size(), 9u);  // drawn in tier order, the selected one too
    ASSERT_EQ(enlarged.size(), 2u);
    auto press = [&](float x, float y) {
      game__selected_tier = selected;
      game::handle_pointer_press(x, y);
      return game__selected_tier;
    };
    for (const Box& b : enlarged) {
      // Its top rows first: they reach into the row above.
      const float xs[] = {b.x, b.x + 1.5f, b.x + b.w * 0.5f, b.x + b.w};
      const float ys[] = {b.y, b.y + 0.5f, b.y + 1.0f, b.y + 1.5f, b.y + 2.5f, b.y + b.h * 0.5f, b.y + b.h};
      for (float y : ys) {
        for (float x : xs) EXPECT_EQ(press(x, y), selected) << "enlarged card at " << x << ", " << y;
      }
    }
    for (int32_t tier = 1; tier <= 9; ++tier) {
      if (tier == selected) continue;
      const Box& b = cards[tier - 1];
      const float corners[4][2] = {{b.x, b.y}, {b.x + b.w, b.y}, {b.x, b.y + b.h}, {b.x + b.w, b.y + b.h}};
      for (const auto& p : corners) EXPECT_EQ(press(p[0], p[1]), tier) << "card at " << p[0] << ", " << p[1];
    }
  }
}

}  // namespace
}  // namespace menus_test
