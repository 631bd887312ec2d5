// The four overlays drawn under the null backend: the tutorial briefing, the
// field guide, the settings panel and the advisor's card, read back from the
// painted frame as texts, sprite files, rectangles and lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/app/input_layout.h"
#include "game/app/screen_state.h"
#include "game/audio_presentation.h"
#include "game/binding.h"
#include "game/campaign.h"
#include "game/systems/progression.h"
#include "game/view/assets.h"
#include "game/view/briefing.h"
#include "game/view/field_guide.h"
#include "game/view/narration_overlay.h"
#include "game/view/settings_overlay.h"
#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/draw_stream.h"
#include "support/board_fixture.h"
#include "support/view_frame.h"

namespace {

using ostrel::DrawKind;

// One painted command, with the text or the sprite's file named.
struct Op {
  DrawKind kind;
  std::string name;  // a text run's text, or a sprite's file name
  // The top left corner and size, except for a line, where w and h hold the end point: the top
  // edge of a 122 wide box at x 186 has x 186 and w 308.
  float x, y, w, h;
  float r, g, b, a;
  // Sprites carry their opacity here, with 255 as full, while rectangles carry it in a as 0 to 1.
  int32_t rotation, alpha;
};

// Allowed difference in canvas units and also in colour channels. It must stay below 0.02, the
// step between the reds 0.96 and 0.98 that different button edges use.
constexpr float kEps = 0.01f;

// Fixture for overlays that read their state from globals. SetUp closes them all and gives each
// global a known value, a test then sets the few it is about, and paint turns one drawer's output
// into a list of Op in paint order. A later index therefore means drawn on top.
class OverlaysView : public support::ViewFrame {
 protected:
  void SetUp() override {
    // The base set-up runs first, so the values below hold whatever it leaves in these globals.
    ViewFrame::SetUp();
    game__briefing_open = 0;
    game__briefing_page = 0;
    game__glossary_open = 0;
    game__glossary_page = 0;
    game__settings_open = 0;
    game__exit_level_confirm_open = 0;
    game__campaign_narration_open = 0;
    game__campaign_selected_level = 1;
    game__campaign_narration_audio_state = game::NARRATION_PREPARING;
    game__music_enabled = 1;
    game__music_volume = 50;
    game__sfx_volume = 50;
    game__voice_volume = 50;
  }

  // Draws one frame with the drawer alone and reads it back.
  std::vector<Op> paint(void (*drawer)()) {
    // The drawer has to run between begin_frame and end_frame, and the list is painted only after
    // that. frames.back() is then the frame just painted, so a test may call this as often as it
    // likes.
    begin_frame();
    drawer();
    end_frame();
    backend_->paint(ostrel::draw_list());
    std::vector<Op> ops;
    for (const ostrel::DrawCommand& c : backend_->frames.back().commands) {
      Op op{c.kind, "", c.x, c.y, c.w, c.h, c.r, c.g, c.b, c.a, c.rotation, c.alpha};
      if (c.kind == DrawKind::Text) {
        // The command's own w and h are replaced by the measured size of the text run, which the
        // centring checks need.
        op.name = backend_->text_runs.at(c.handle).text;
        op.w = backend_->text_runs.at(c.handle).width;
        op.h = backend_->text_runs.at(c.handle).height;
      } else if (c.kind == DrawKind::Sprite) {
        const std::string& path = backend_->sprites.at(c.handle);
        // A path without a slash is kept whole: find_last_of gives npos, and npos + 1 wraps to 0.
        op.name = path.substr(path.find_last_of('/') + 1);
      }
      ops.push_back(op);
    }
    return ops;
  }
};

std::vector<std::string> texts_of(const std::vector<Op>& ops) {
  std::vector<std::string> out;
  for (const Op& op : ops) {
    if (op.kind == DrawKind::Text) out.push_back(op.name);
  }
  return out;
}

int32_t count_named(const std::vector<Op>& ops, DrawKind kind, const std::string& name) {
  int32_t n = 0;
  // The conditional binds looser than &&, so this adds 1 only when kind and name both match.
  // Rectangles and lines have an empty name.
  for (const Op& op : ops) n += op.kind == kind && op.name == name ? 1 : 0;
  return n;
}

const Op* find_named(const std::vector<Op>& ops, DrawKind kind, const std::string& name) {
  // Returns the first match as a pointer into ops. It dangles once that vector is destroyed or
  // given the result of another paint, so look it up again after each repaint.
  for (const Op& op : ops) {
    if (op.kind == kind && op.name == name) return &op;
  }
  return nullptr;
}

// op must point into this same ops, since the index is a pointer difference.
int32_t index_of(const std::vector<Op>& ops, const Op* op) { return static_cast<int32_t>(op - ops.data()); }

// The first rectangle or line with exactly this box.
const Op* find_shape(const std::vector<Op>& ops, DrawKind kind, float x, float y, float w, float h) {
  // For a line, pass the end point as w and h. When several shapes share the box, the earliest
  // painted one is returned.
  for (const Op& op : ops) {
    if (op.kind == kind && std::fabs(op.x - x) < kEps && std::fabs(op.y - y) < kEps &&
        std::fabs(op.w - w) < kEps && std::fabs(op.h - h) < kEps) {
      return &op;
    }
  }
  return nullptr;
}

// A text centred in the box, in the colour given.
void expect_text_centred(const std::vector<Op>& ops, const std::string& text, float x, float y, float w,
                         float h, float r, float g, float b) {
  // Looks only at the first run with this text, so a label painted twice needs its own check. The
  // ASSERT ends this helper, not the calling test, which goes on.
  const Op* op = find_named(ops, DrawKind::Text, text);
  ASSERT_NE(op, nullptr) << text;
  // Centres are compared instead of corners, so the check does not depend on the width the text
  // was measured at.
  EXPECT_NEAR(op->x + op->w * 0.5f, x + w * 0.5f, kEps) << text;
  EXPECT_NEAR(op->y + op->h * 0.5f, y + h * 0.5f, kEps) << text;
  EXPECT_NEAR(op->r, r, kEps) << text;
  EXPECT_NEAR(op->g, g, kEps) << text;
  EXPECT_NEAR(op->b, b, kEps) << text;
}

void expect_sprite_box(const std::vector<Op>& ops, const std::string& file, float x, float y, float w,
                       float h) {
  // Scans every sprite rather than using find_named, because one file can be painted several
  // times, as ui_tier_card.svg is on briefing page 0.
  bool found = false;
  for (const Op& op : ops) {
    if (op.kind == DrawKind::Sprite && op.name == file && std::fabs(op.x - x) < kEps &&
        std::fabs(op.y - y) < kEps && std::fabs(op.w - w) < kEps && std::fabs(op.h - h) < kEps) {
      found = true;
    }
  }
  EXPECT_TRUE(found) << file << " at " << x << "," << y << " " << w << "x" << h;
}

// ---- Each overlay tests its own flag ----

TEST_F(OverlaysView, AClosedOverlayDrawsNothingWhateverElseIsSet) {
  // Each overlay gets the globals that would choose its content, while its own open flag stays 0
  // from SetUp.
  game__briefing_page = 2;
  game__exit_level_confirm_open = 1;
  game__campaign_narration_audio_state = game::NARRATION_PLAYING;
  EXPECT_TRUE(paint(game::draw_tutorial_briefing).empty());
  EXPECT_TRUE(paint(game::draw_settings_overlay).empty());
  EXPECT_TRUE(paint(game::draw_campaign_narration_overlay).empty());
}

TEST_F(OverlaysView, TheFieldGuideLeavesItsFlagToTheRenderRoot) {
  // The flag is 0 and the guide is drawn all the same: a caller must test game__glossary_open
  // before calling draw_field_guide.
  game__glossary_open = 0;
  const auto ops = paint(game::draw_field_guide);
  EXPECT_NE(find_named(ops, DrawKind::Text, "FIELD GUIDE"), nullptr);
}

TEST_F(OverlaysView, DrawingWritesNoGameState) {
  game__briefing_open = 1;
  game__glossary_open = 1;
  game__settings_open = 1;
  game__exit_level_confirm_open = 1;
  game__campaign_narration_open = 1;
  game__campaign_narration_audio_state = game::NARRATION_PLAYING;
  // Page 3 is the guide's last page and one past the briefing's last, so the briefing's fallback
  // page is covered too.
  for (int32_t page = 0; page < 4; ++page) {
    game__briefing_page = page;
    game__glossary_page = page;
    // Taken after the page numbers are written, so any difference comes from the four paints.
    const support::GlobalsSnapshot before;
    paint(game::draw_tutorial_briefing);
    paint(game::draw_field_guide);
    paint(game::draw_settings_overlay);
    paint(game::draw_campaign_narration_overlay);
    EXPECT_EQ(before.changed(), std::vector<std::string>{}) << "page " << page;
  }
}

// ---- Tutorial briefing ----

TEST_F(OverlaysView, BriefingLightsTheDotOfItsPageAndShowsItsButtons) {
  struct Case {
    int32_t page;
    // -1 matches no dot, so all three are expected at the dim alpha of 90.
    int32_t lit;  // which dot is at full alpha
    const char* title;
    std::vector<std::string> buttons;
  };
  const Case cases[] = {
      {0, 0, "MAKE YOUR MOVE", {"SKIP", "NEXT"}},
      {1, 1, "ENEMY OBJECTIVES", {"SKIP", "NEXT"}},
      {2, 2, "COMMAND ECONOMY", {"PLAY"}},
      // A page past the last shows the last page; no dot is lit.
      {7, -1, "COMMAND ECONOMY", {"PLAY"}},
  };
  game__briefing_open = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    game__briefing_page = c.page;
    const auto ops = paint(game::draw_tutorial_briefing);
    // Three backdrop sprites and three dots are indexed below, so a shorter list has to stop the
    // test here.
    ASSERT_GE(ops.size(), 6u);
    EXPECT_EQ(ops[0].name, "master.png");  // the opening art, under everything
    EXPECT_EQ(ops[1].name, "bg_briefing_hybrid.svg");
    EXPECT_EQ(ops[2].name, "logo_brevanth.svg");
    for (int32_t i = 0; i < 3; ++i) {
      const Op& dot = ops[3 + i];
      EXPECT_EQ(dot.name, "fx_destination_dot.svg");
      EXPECT_NEAR(dot.x, 163.0f + 15.0f * static_cast<float>(i), kEps);
      EXPECT_NEAR(dot.y, 194.0f, kEps);
      EXPECT_NEAR(dot.w, 10.0f, kEps);
      EXPECT_EQ(dot.alpha, i == c.lit ? 255 : 90);
    }
    const Op* title = find_named(ops, DrawKind::Text, c.title);
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->x + title->w * 0.5f, 180.0f, kEps);
    EXPECT_NEAR(title->y, 166.0f, kEps);

    const auto texts = texts_of(ops);
    // The buttons are painted last, so the final one or two texts are their labels.
    const std::vector<std::string> tail(texts.end() - static_cast<int32_t>(c.buttons.size()), texts.end());
    EXPECT_EQ(tail, c.buttons);
    EXPECT_EQ(count_named(ops, DrawKind::Text, "SKIP"), c.buttons.size() == 2 ? 1 : 0);
  }
}

TEST_F(OverlaysView, BriefingButtonsSitInTheTapBands) {
  game__briefing_open = 1;
  game__briefing_page = 0;
  auto ops = paint(game::draw_tutorial_briefing);
  expect_sprite_box(ops, "ui_secondary_button.svg", 28, 632, 104, 50);
  expect_sprite_box(ops, "ui_primary_button.svg", 190, 632, 142, 50);
  const float cr = 0.98f, cg = 0.90f, cb = 0.72f;
  expect_text_centred(ops, "SKIP", 28, 632, 104, 50, cr, cg, cb);
  expect_text_centred(ops, "NEXT", 190, 632, 142, 50, cr, cg, cb);

  game__briefing_page = 2;
  ops = paint(game::draw_tutorial_briefing);
  // 28 + 304 = 332, so PLAY spans both button bands of the earlier pages and the gap between them.
  expect_sprite_box(ops, "ui_primary_button.svg", 28, 632, 304, 50);
  EXPECT_EQ(count_named(ops, DrawKind::Sprite, "ui_secondary_button.svg"), 0);
  expect_text_centred(ops, "PLAY", 28, 632, 304, 50, cr, cg, cb);
}

// Every box fits the raster its sprite is loaded at, so none is dropped by the
// size guard: each page shows all of its sprites.
TEST_F(OverlaysView, BriefingPagesDrawEverySpriteTheyName) {
  game__briefing_open = 1;
  struct Case {
    int32_t page;
    // The order counts, and a name appears once per drawing, so page 2 lists three charges.
    std::vector<std::string> content;  // after the backdrop, logo and dots
  };
  const Case cases[] = {
      {0,
       {"ui_briefing_panel.svg", "ui_tier_card.svg", "piece_knight.png", "fx_move_trail.svg",
        "ui_tier_card.svg", "fx_destination_dot.svg", "ui_command_confirm.svg", "ui_secondary_button.svg",
        "ui_primary_button.svg"}},
      {1,
       {"ui_briefing_panel.svg", "fx_guard_aura.svg", "master.png", "fx_attack_beam.svg",
        "ui_route_arrow.svg", "piece_king.png", "ui_briefing_panel.svg", "fx_goal_aura.svg", "master.png",
        "fx_move_trail.svg", "ui_route_arrow.svg", "fx_action_charge.svg", "ui_secondary_button.svg",
        "ui_primary_button.svg"}},
      {2,
       {"ui_briefing_panel.svg", "fx_action_charge.svg", "fx_action_charge.svg", "fx_action_charge.svg",
        "ui_briefing_panel.svg", "fx_selection_ring.svg", "icon_cooldown_stopwatch.svg",
        "ui_briefing_panel.svg", "piece_king.png", "ui_primary_button.svg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    game__briefing_page = c.page;
    const auto ops = paint(game::draw_tutorial_briefing);
    std::vector<std::string> sprites;
    for (const Op& op : ops) {
      if (op.kind == DrawKind::Sprite) sprites.push_back(op.name);
    }
    // Without this, begin() + 6 below could pass the end of a short list.
    ASSERT_GE(sprites.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(sprites.begin() + 6, sprites.end()), c.content);
  }
}

TEST_F(OverlaysView, BriefingFiguresAndTheirLines) {
  game__briefing_open = 1;
  game__briefing_page = 0;
  auto ops = paint(game::draw_tutorial_briefing);
  expect_sprite_box(ops, "ui_briefing_panel.svg", 28, 218, 304, 350);
  expect_sprite_box(ops, "piece_knight.png", 51, 244, 72, 72);
  // The trail runs from (132, 280) to (214, 280): a band 82 long, 13 thick.
  expect_sprite_box(ops, "fx_move_trail.svg", 132, 273.5f, 82, 13);
  // expect_sprite_box does not look at alpha. Page 0 draws a single trail, so the first match is
  // the one checked above.
  EXPECT_EQ(find_named(ops, DrawKind::Sprite, "fx_move_trail.svg")->alpha, 245);
  expect_text_centred(ops, "CONFIRM MOVE", 69, 425, 222, 64, 0.98f, 0.94f, 0.80f);
  expect_text_centred(ops, "MOVES ARE YOUR ATTACKS", 28, 486, 304, 30, 0.98f, 0.42f, 0.30f);
  expect_text_centred(ops, "2  CHOOSE A GLOWING CELL", 36, 359, 288, 30, 0.90f, 0.91f, 0.86f);

  game__briefing_page = 1;
  ops = paint(game::draw_tutorial_briefing);
  expect_sprite_box(ops, "piece_king.png", 238, 237, 80, 80);
  expect_text_centred(ops, "PILGRIMS SEEK THE POWER EDGE", 34, 516, 292, 24, 0.35f, 0.82f, 1.0f);
  expect_text_centred(ops, "THEN RETURN EMPOWERED", 34, 540, 292, 24, 0.35f, 0.82f, 1.0f);

  game__briefing_page = 2;
  ops = paint(game::draw_tutorial_briefing);
  expect_sprite_box(ops, "piece_king.png", 52, 504, 82, 82);
  expect_sprite_box(ops, "fx_action_charge.svg", 156, 246, 52, 52);
  // Left-aligned labels start at the box's x.
  const Op* commands = find_named(ops, DrawKind::Text, "COMMANDS");
  ASSERT_NE(commands, nullptr);
  // Only the horizontal placing is left-aligned; the label is still centred on its box's height,
  // around y 237.
  EXPECT_NEAR(commands->x, 48.0f, kEps);
  EXPECT_NEAR(commands->y + commands->h * 0.5f, 237.0f, kEps);
  expect_text_centred(ops, "30", 54, 422, 60, 60, 0.98f, 0.94f, 0.80f);
  expect_text_centred(ops, "KEEP THE KING SAFE", 132, 510, 184, 68, 0.35f, 0.82f, 1.0f);
}

// ---- Field guide ----

TEST_F(OverlaysView, FieldGuidePagesShowTheirEntriesRulesAndButtons) {
  struct Case {
    int32_t page;
    std::vector<std::string> names;
    const char* page_title;
    // Also selects which rule text must be present; the other set's must be absent.
    int32_t rules;  // 2 piece rules or 4 creep rules
    bool back, next;
  };
  const Case cases[] = {
      {0, {"PAWN", "KNIGHT", "BISHOP"}, "PIECES  -  PAGE 1 OF 4", 2, false, true},
      {1, {"ROOK", "QUEEN", "KING"}, "PIECES  -  PAGE 2 OF 4", 2, true, true},
      {2, {"SCAMP", "RUNNER", "BRUTE"}, "ENEMIES  -  PAGE 3 OF 4", 4, true, true},
      {3, {"SHIELD", "WISP", "BOSS"}, "ENEMIES  -  PAGE 4 OF 4", 4, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    game__glossary_page = c.page;
    const auto ops = paint(game::draw_field_guide);
    for (const std::string& name : c.names) EXPECT_NE(find_named(ops, DrawKind::Text, name), nullptr) << name;
    const Op* title = find_named(ops, DrawKind::Text, c.page_title);
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->y, 105.0f, kEps);
    EXPECT_NEAR(title->x + title->w * 0.5f, 180.0f, kEps);
    const bool piece_rules = find_named(ops, DrawKind::Text, "NON-PAWN DAMAGE: 100 / 60 / 30") != nullptr;
    const bool creep_rules = find_named(ops, DrawKind::Text, "NO ROUTE: ATTACK A DEFENDER") != nullptr;
    EXPECT_EQ(piece_rules, c.rules == 2);
    EXPECT_EQ(creep_rules, c.rules == 4);
    EXPECT_EQ(find_named(ops, DrawKind::Text, "BACK") != nullptr, c.back);
    EXPECT_EQ(find_named(ops, DrawKind::Text, "NEXT") != nullptr, c.next);
    // Label and rectangle are checked apart, so a button that is hidden must lose both. The three
    // buttons cover x 18 to 106, 114 to 246 and 254 to 342, with gaps of 8.
    EXPECT_EQ(find_shape(ops, DrawKind::Rect, 18, 642, 88, 50) != nullptr, c.back);
    EXPECT_EQ(find_shape(ops, DrawKind::Rect, 254, 642, 88, 50) != nullptr, c.next);
    EXPECT_NE(find_shape(ops, DrawKind::Rect, 114, 642, 132, 50), nullptr);
    EXPECT_NE(find_named(ops, DrawKind::Text, "CLOSE"), nullptr);
  }
}

TEST_F(OverlaysView, FieldGuideOverTheSettingsReadsBackToSettings) {
  // Nothing about the guide itself is changed; the settings flag alone swaps the label, in the
  // same box as CLOSE.
  game__settings_open = 1;
  const auto ops = paint(game::draw_field_guide);
  EXPECT_EQ(find_named(ops, DrawKind::Text, "CLOSE"), nullptr);
  expect_text_centred(ops, "BACK TO SETTINGS", 114, 642, 132, 50, 0.98f, 0.90f, 0.72f);
}

TEST_F(OverlaysView, FieldGuideEntriesStartAtTheirTopLeftRightOfThePortraits) {
  game__glossary_page = 1;
  const auto ops = paint(game::draw_field_guide);
  struct Line {
    const char* text;
    float y;
  };
  // Entry 5 (the king) on the third card, whose top is 394.
  const Line lines[] = {
      {"KING", 409}, {"MOVES 1 CELL ANY WAY", 438}, {"HEALS 25; NEIGHBORS 15", 463}, {"MUST SURVIVE", 488}};
  // Measured from the card top at 394, the lines start 15, 44, 69 and 94 lower, and y is the top
  // of the text, not its middle.
  for (const Line& line : lines) {
    const Op* op = find_named(ops, DrawKind::Text, line.text);
    ASSERT_NE(op, nullptr) << line.text;
    EXPECT_NEAR(op->x, 120.0f, kEps) << line.text;
    EXPECT_NEAR(op->y, line.y, kEps) << line.text;
  }
  // "CLEAR PATH REQUIRED" closes both the rook and the queen.
  EXPECT_EQ(count_named(ops, DrawKind::Text, "CLEAR PATH REQUIRED"), 2);
}

TEST_F(OverlaysView, FieldGuideLargerPortraitsStillFitTheirRasters) {
  game__glossary_page = 0;
  auto ops = paint(game::draw_field_guide);
  // All four portraits are centred on x 74, as in 40 + 68 / 2 and 26 + 96 / 2, so one that changes
  // size must change x as well.
  expect_sprite_box(ops, "piece_knight.png", 40, 288, 68, 68);
  game__glossary_page = 1;
  ops = paint(game::draw_field_guide);
  expect_sprite_box(ops, "piece_king.png", 38, 418, 72, 72);
  game__glossary_page = 3;
  ops = paint(game::draw_field_guide);
  expect_sprite_box(ops, "creep_boss_gambit.png", 26, 403, 96, 96);
  expect_sprite_box(ops, "creep_shield.png", 42, 158, 64, 64);
}

TEST_F(OverlaysView, FieldGuideCardEdgesGoldOnTopTealBelow) {
  const auto ops = paint(game::draw_field_guide);
  std::vector<float> gold, teal;
  for (const Op& op : ops) {
    if (op.kind != DrawKind::Line) continue;
    // Only lines from x 22 to x 338 are card edges; w is the line's end point here, not its
    // length.
    if (std::fabs(op.x - 22) > kEps || std::fabs(op.w - 338) > kEps) continue;
    (std::fabs(op.r - 0.94f) < kEps ? gold : teal).push_back(op.y);
  }
  // Exact comparison works because these whole numbers have exact float values. Each card is 126
  // high with 6 to the next: 130 + 126 = 256, then 262.
  EXPECT_EQ(gold, (std::vector<float>{130, 262, 394}));
  EXPECT_EQ(teal, (std::vector<float>{256, 388, 520}));
}

// A page number past the four names no entry: the frame and the close button
// stay, with no card text from the families' neighbours.
TEST_F(OverlaysView, FieldGuidePageOutsideTheFourDrawsNoEntry) {
  for (int32_t page : {4, 9, -1}) {
    SCOPED_TRACE(page);
    game__glossary_page = page;
    const auto ops = paint(game::draw_field_guide);
    EXPECT_NE(find_named(ops, DrawKind::Text, "FIELD GUIDE"), nullptr);
    for (const char* name : {"PAWN", "SHIELD", "BOSS"})
      EXPECT_EQ(find_named(ops, DrawKind::Text, name), nullptr);
    EXPECT_NE(find_named(ops, DrawKind::Text, "CLOSE"), nullptr);
  }
}

// ---- Settings overlay ----

struct SliderCase {
  // The fill is 232 * value / 100 wide and the knob's middle is at 64 plus that width: 57 gives
  // 132.24 and 196.24. A value of -4 counts as 0 and 130 as 100.
  int32_t value;
  float fill_width;  // 0: no fill drawn
  float knob_x;
  // One text per character, because the percentage is painted glyph by glyph.
  std::vector<std::string> percent;
};

TEST_F(OverlaysView, SettingsSlidersAndPercentagesFollowTheVolumes) {
  const SliderCase cases[] = {
      {0, 0, 64, {"0", "%"}},
      {5, 11.6f, 75.6f, {"5", "%"}},
      {57, 132.24f, 196.24f, {"5", "7", "%"}},
      {100, 232, 296, {"1", "0", "0", "%"}},
      {130, 232, 296, {"1", "0", "0", "%"}},  // a stored value past 100 is shown clamped
      {-4, 0, 64, {"0", "%"}},
  };
  game__settings_open = 1;
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(c.value);
    game__music_volume = c.value;
    const auto ops = paint(game::draw_settings_overlay);
    // At 100 the fill has the same box as the track. find_shape returns the first painted, which
    // is the track.
    const Op* track = find_shape(ops, DrawKind::Rect, 64, 290, 232, 8);
    ASSERT_NE(track, nullptr);
    // The checks step from the track by position: the fill comes next, then the knob's outer
    // rectangle. At 0 no fill is painted and the knob follows at once.
    const Op& after = *(track + 1);
    if (c.fill_width > 0) {
      EXPECT_NEAR(after.w, c.fill_width, kEps);
      EXPECT_NEAR(after.r, 0.91f, kEps);
      EXPECT_NEAR((track + 2)->x, c.knob_x - 9, kEps);
    } else {
      EXPECT_NEAR(after.x, c.knob_x - 9, kEps);  // straight to the knob
      EXPECT_NEAR(after.w, 18, kEps);
    }
    // The knob is two rectangles about one centre, the outer 18 wide and this face 12 wide, hence
    // the offsets 9 and 6.
    EXPECT_NE(find_shape(ops, DrawKind::Rect, c.knob_x - 6, 286, 12, 16), nullptr);

    // The music row's percentage: the texts between its label and its track.
    const Op* label = find_named(ops, DrawKind::Text, "MUSIC VOLUME");
    ASSERT_NE(label, nullptr);
    std::vector<std::string> percent;
    // Both pointers lie in ops, so they can be compared; everything painted between label and
    // track belongs to the percentage.
    for (const Op* op = label + 1; op < track; ++op) percent.push_back(op->name);
    EXPECT_EQ(percent, c.percent);
    const Op& sign = *(track - 1);
    // The percent sign ends at x 306 whatever the number, so extra digits grow to the left.
    EXPECT_NEAR(sign.x + sign.w, 306.0f, kEps);
    EXPECT_NEAR(sign.y, 258.0f, kEps);
    EXPECT_NEAR(sign.r, 0.29f, kEps);
  }
}

// The knob sits where a tap at its x would set the volume back.
TEST_F(OverlaysView, SettingsKnobAgreesWithTheSliderSetter) {
  game__settings_open = 1;
  // 33 puts the knob at 64 + 76.56 = 140.56, and the setter must turn that back into 33 and not
  // 32.
  for (int32_t value : {0, 1, 33, 50, 99, 100}) {
    SCOPED_TRACE(value);
    game__sfx_volume = value;
    const auto ops = paint(game::draw_settings_overlay);
    const Op* face = nullptr;
    for (const Op& op : ops) {
      // The sound effects track is at y 360 and a knob face starts 4 above its track, so y 356 and
      // width 12 pick this row's face.
      if (op.kind == DrawKind::Rect && std::fabs(op.y - 356) < kEps && std::fabs(op.w - 12) < kEps)
        face = &op;
    }
    ASSERT_NE(face, nullptr);
    // -1 is none of the expected values, so the check fails if the setter writes nothing.
    game__sfx_volume = -1;
    game::set_volume_from_slider(game::VOLUME_SFX, face->x + 6);
    EXPECT_EQ(game__sfx_volume, value);
  }
}

TEST_F(OverlaysView, SettingsRowsAndButtons) {
  game__settings_open = 1;
  // A one digit volume shows that no leading zero is painted: the row reads 7, then %.
  game__voice_volume = 7;
  const auto ops = paint(game::draw_settings_overlay);
  const std::vector<std::string> expected = {
      "SETTINGS",   "MUSIC", "ON", "MUSIC VOLUME", "5",          "0",     "%", "SOUND EFFECTS", "5", "0", "%",
      "VOICE OVER", "7",     "%",  "FIELD GUIDE",  "EXIT LEVEL", "RESUME"};
  EXPECT_EQ(texts_of(ops), expected);
  // Dimming has to be the first command, or it would darken the panel too.
  EXPECT_NEAR(ops[0].a, 0.72f, kEps);  // the match dimmed first
  const Op* music = find_named(ops, DrawKind::Text, "MUSIC");
  EXPECT_NEAR(music->x, 54.0f, kEps);
  EXPECT_NEAR(music->y, 211.0f, kEps);
  expect_sprite_box(ops, "ui_secondary_button.svg", 160, 198, 148, 50);
  expect_text_centred(ops, "ON", 160, 198, 148, 50, 0.98f, 0.90f, 0.72f);
  for (const char* label : {"SOUND EFFECTS", "VOICE OVER"})
    EXPECT_NEAR(find_named(ops, DrawKind::Text, label)->x, 54, kEps);
  EXPECT_NE(find_shape(ops, DrawKind::Rect, 64, 360, 232, 8), nullptr);
  EXPECT_NE(find_shape(ops, DrawKind::Rect, 64, 430, 232, 8), nullptr);
  EXPECT_NE(find_shape(ops, DrawKind::Rect, 52, 476, 122, 44), nullptr);  // the FIELD GUIDE panel
  expect_text_centred(ops, "FIELD GUIDE", 52, 476, 122, 44, 0.98f, 0.90f, 0.72f);
  // The four edges are read by position right after this rectangle, so the exit button must be
  // painted as one unbroken run.
  const Op* exit = find_shape(ops, DrawKind::Rect, 186, 476, 122, 44);
  ASSERT_NE(exit, nullptr);
  EXPECT_NEAR(exit->r, 0.56f, kEps);  // Crimson
  // Gold edges top, bottom, left, right.
  const float edges[4][4] = {
      {186, 476, 308, 476}, {186, 520, 308, 520}, {186, 476, 186, 520}, {308, 476, 308, 520}};
  for (int32_t i = 0; i < 4; ++i) {
    const Op& edge = *(exit + 1 + i);
    EXPECT_EQ(edge.kind, DrawKind::Line);
    EXPECT_NEAR(edge.x, edges[i][0], kEps);
    EXPECT_NEAR(edge.y, edges[i][1], kEps);
    // For a line these are the end point's x and y: 186 + 122 = 308 and 476 + 44 = 520.
    EXPECT_NEAR(edge.w, edges[i][2], kEps);
    EXPECT_NEAR(edge.h, edges[i][3], kEps);
    EXPECT_NEAR(edge.r, 0.96f, kEps);
  }
  expect_sprite_box(ops, "ui_primary_button.svg", 52, 536, 256, 50);
  expect_text_centred(ops, "RESUME", 52, 536, 256, 50, 0.98f, 0.90f, 0.72f);
  EXPECT_EQ(find_named(ops, DrawKind::Text, "ABANDON LEVEL?"), nullptr);
}

TEST_F(OverlaysView, SettingsMusicSwitchedOffKeepsItsVolume) {
  game__settings_open = 1;
  game__music_enabled = 0;
  game__music_volume = 80;
  const auto ops = paint(game::draw_settings_overlay);
  EXPECT_EQ(find_named(ops, DrawKind::Text, "ON"), nullptr);
  expect_text_centred(ops, "OFF - STOPPED", 160, 198, 148, 50, 0.98f, 0.90f, 0.72f);
  // The fill is still 185.6 wide, so the stored 80 is shown while the music is off.
  EXPECT_NE(find_shape(ops, DrawKind::Rect, 64, 290, 232 * 0.8f, 8), nullptr);
}

TEST_F(OverlaysView, SettingsConfirmationLiesOverTheWholePanel) {
  game__settings_open = 1;
  game__exit_level_confirm_open = 1;
  const auto ops = paint(game::draw_settings_overlay);
  const Op* resume = find_named(ops, DrawKind::Text, "RESUME");
  const Op* second_dim = find_shape(ops, DrawKind::Rect, 0, 0, 360, 720);
  ASSERT_NE(resume, nullptr);
  ASSERT_NE(second_dim, nullptr);
  // The first full-canvas rectangle is the match's dimming; the second comes after RESUME.
  const Op* dim = nullptr;
  // Starts at RESUME, the panel's last text, because a search from the front stops at the first
  // dimming. The last match is kept.
  for (const Op* op = resume; op < ops.data() + ops.size(); ++op) {
    if (op->kind == DrawKind::Rect && op->w == 360 && op->h == 720) dim = op;
  }
  ASSERT_NE(dim, nullptr);
  EXPECT_NEAR(dim->a, 0.68f, kEps);
  EXPECT_GT(index_of(ops, dim), index_of(ops, resume));
  // The night rectangle sits 4 inside the frame on every side: 28 + 4 = 32 and 304 - 8 = 296.
  const Op* frame = find_shape(ops, DrawKind::Rect, 28, 224, 304, 282);
  const Op* night = find_shape(ops, DrawKind::Rect, 32, 228, 296, 274);
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(night, nullptr);
  // Fully opaque, or the panel's rows would show through behind the question.
  EXPECT_NEAR(night->a, 1.0f, kEps);
  expect_text_centred(ops, "ABANDON LEVEL?", 44, 266, 272, 36, 0.98f, 0.90f, 0.72f);
  expect_text_centred(ops, "CURRENT RUN PROGRESS WILL BE LOST", 44, 326, 272, 28, 0.92f, 0.96f, 0.96f);
  expect_text_centred(ops, "CANCEL", 52, 420, 122, 50, 0.98f, 0.90f, 0.72f);
  // One is on the panel's own button underneath and one on the dialog's.
  EXPECT_EQ(count_named(ops, DrawKind::Text, "EXIT LEVEL"), 2);
  const Op* leave = find_shape(ops, DrawKind::Rect, 186, 420, 122, 50);
  ASSERT_NE(leave, nullptr);
  // The command after the rectangle is its first edge, whose red tells the two buttons apart: 0.98
  // here, 0.40 on CANCEL.
  EXPECT_NEAR((leave + 1)->r, 0.98f, kEps);
  const Op* cancel = find_shape(ops, DrawKind::Rect, 52, 420, 122, 50);
  ASSERT_NE(cancel, nullptr);
  EXPECT_NEAR((cancel + 1)->r, 0.40f, kEps);  // Teal edges
  EXPECT_EQ(texts_of(ops).back(), "EXIT LEVEL");
}

// ---- Campaign narration overlay ----

TEST_F(OverlaysView, NarrationShowsTheMissionsTitleAndAdvice) {
  struct Case {
    int32_t mission;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {1,
       {"HOLD THE KING", "COMMAND A PIECE TO ATTACK", "PREVIEW BEFORE YOU COMMIT", "THE KING MUST SURVIVE"}},
      {9,
       {"ROYAL MARCH", "MOVE THE KING INTO THE CENTER", "HOLD FOR TEN SECONDS", "LEAVING RESETS THE COUNT"}},
      {21,
       {"THE GRAND GAMBIT", "THE POWER EDGE WILL SHIFT", "GAMBITS ARRIVE EARLY",
        "BREAK THE FINAL SIEGE ENGINE"}},
  };
  game__campaign_narration_open = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission);
    game__campaign_selected_level = c.mission;
    const auto ops = paint(game::draw_campaign_narration_overlay);
    // The whole list is compared, so a text added to the card has to be added here, in paint
    // order.
    const std::vector<std::string> expected = {
        "THE ROYAL ADVISOR", "MISSION BRIEFING",         c.lines[0],     c.lines[1], c.lines[2],
        c.lines[3],          "PREPARING VOICE BRIEFING", "BEGIN ASSAULT"};
    EXPECT_EQ(texts_of(ops), expected);
    expect_text_centred(ops, c.lines[0], 32, 296, 296, 30, 0.98f, 0.82f, 0.56f);
    // The lines are 38 apart and 30 high: 350, 388 and 426. The last ends at 456, inside the box
    // that runs from 340 to 472.
    for (int32_t j = 0; j < 3; ++j) {
      expect_text_centred(ops, c.lines[1 + j], 48, 350.0f + 38.0f * static_cast<float>(j), 264, 30, 0.92f,
                          0.96f, 0.96f);
    }
    // The advice box lies under its lines.
    const Op* box = find_shape(ops, DrawKind::Rect, 40, 340, 280, 132);
    ASSERT_NE(box, nullptr);
    EXPECT_LT(index_of(ops, box), index_of(ops, find_named(ops, DrawKind::Text, c.lines[1])));
  }
}

TEST_F(OverlaysView, NarrationStatusFollowsTheVoice) {
  struct Case {
    int32_t state;
    const char* status;
    bool continues;
  };
  // A state outside the four named ones falls back to the preparing text.
  const Case cases[] = {
      {game::NARRATION_PREPARING, "PREPARING VOICE BRIEFING", false},
      {game::NARRATION_PLAYING, "VOICE BRIEFING PLAYING", true},
      {game::NARRATION_COMPLETE, "VOICE BRIEFING COMPLETE", false},
      {game::NARRATION_OFF, "VOICE OFF - KEY ORDERS SHOWN", false},
      {7, "PREPARING VOICE BRIEFING", false},
  };
  game__campaign_narration_open = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    game__campaign_narration_audio_state = c.state;
    const auto ops = paint(game::draw_campaign_narration_overlay);
    expect_text_centred(ops, c.status, 82, 489, 226, 22, 0.40f, 0.94f, 0.90f);
    EXPECT_EQ(find_named(ops, DrawKind::Text, "ADVISOR CONTINUES WHILE YOU PLAY") != nullptr, c.continues);
    if (c.continues) {
      expect_text_centred(ops, "ADVISOR CONTINUES WHILE YOU PLAY", 52, 522, 256, 18, 0.72f, 0.82f, 0.86f);
    }
    // The advice stays whatever the voice does.
    EXPECT_NE(find_named(ops, DrawKind::Text, "THE KING MUST SURVIVE"), nullptr);
    // Two headings, the title, three lines of advice, the status and the button make 8; the
    // playing state adds one.
    EXPECT_EQ(texts_of(ops).size(), c.continues ? 9u : 8u);
  }
}

TEST_F(OverlaysView, NarrationCardAndButton) {
  game__campaign_narration_open = 1;
  const auto ops = paint(game::draw_campaign_narration_overlay);
  ASSERT_GE(ops.size(), 4u);
  // Painted first so that it covers the board and not the card.
  EXPECT_NEAR(ops[0].a, 0.78f, kEps);  // the veil over the board
  EXPECT_NE(find_shape(ops, DrawKind::Rect, 18, 112, 324, 508), nullptr);
  EXPECT_NE(find_shape(ops, DrawKind::Rect, 22, 116, 316, 500), nullptr);
  expect_sprite_box(ops, "piece_king.png", 142, 142, 76, 76);
  const Op* button = find_shape(ops, DrawKind::Rect, 52, 544, 256, 52);
  ASSERT_NE(button, nullptr);
  EXPECT_NEAR(button->r, 0.56f, kEps);
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ((button + i)->kind, DrawKind::Line);
    EXPECT_NEAR((button + i)->r, 0.96f, kEps);
  }
  expect_text_centred(ops, "BEGIN ASSAULT", 52, 544, 256, 52, 0.98f, 0.90f, 0.72f);
}

// A mission number outside 1..21 has no title or advice; the card, the
// status and the button stay.
TEST_F(OverlaysView, NarrationForAMissionOutsideTheCampaignShowsNoAdvice) {
  game__campaign_narration_open = 1;
  for (int32_t mission : {0, 22, -3}) {
    SCOPED_TRACE(mission);
    game__campaign_selected_level = mission;
    const auto ops = paint(game::draw_campaign_narration_overlay);
    // The eight texts of a valid mission less its title and three lines of advice.
    const std::vector<std::string> expected = {"THE ROYAL ADVISOR", "MISSION BRIEFING",
                                               "PREPARING VOICE BRIEFING", "BEGIN ASSAULT"};
    EXPECT_EQ(texts_of(ops), expected);
  }
}

}  // namespace
