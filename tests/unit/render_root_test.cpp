// The frame entry: exactly one screen a frame, chosen from the screen and
// overlay flags, between a cleared frame's open and close; the match in its
// painter's order with the three overlays on top, the settings last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/app/input_layout.h"
#include "game/app/screen_state.h"
#include "game/game.h"
#include "game/model.h"
#include "game/view/gambit_overlay.h"
#include "game/view/gameplay.h"
#include "game/view/hud.h"
#include "game/view/narration_overlay.h"
#include "game/view/settings_overlay.h"
#include "match_view_frame.h"
#include "ostrel/runtime/draw_stream.h"
#include "support/board_fixture.h"

using namespace game;
using match_view_test::Frame;
using support::Box;

namespace {

// Gives each test the same small board, with one creep, a knight and the king, and then closes the
// layers, so a test raises just the flags it is about and sees their effect on the frame.
class RenderRoot : public match_view_test::MatchViewFrame {
 protected:
  void SetUp() override {
    MatchViewFrame::SetUp();
    support::set_board({"........", "...s....", "........", "...N....", "....K..."});
    support::close_every_layer();
  }

  // One whole frame through the entry point.
  Frame frame() {
    // EXPECT is used here because a fatal assertion can only stand in a function that returns
    // void. The commands are copied out of the shared draw list, so a frame taken earlier can
    // still be compared after another render, as the level-code panel test does.
    EXPECT_EQ(render(), 0);
    const ostrel::DrawList& list = ostrel::draw_list();
    EXPECT_TRUE(list.complete);
    return Frame(list.commands, list.commands + list.count);
  }

  // The match is recognised by its background sprite, which must be there exactly once; painting
  // the match twice fails the tests that expect it.
  bool shows_match(const Frame& f) const { return count_sprites(f, "bg_gameplay_hybrid") == 1; }

  // Floats are compared exactly on purpose: both commands come from the same layer code run on the
  // same state, so there is no rounding to forgive. A field added to DrawCommand must be added
  // here too, or a difference in it goes unnoticed.
  static bool same_command(const ostrel::DrawCommand& a, const ostrel::DrawCommand& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.r == b.r &&
           a.g == b.g && a.b == b.b && a.a == b.a && a.handle == b.handle && a.font == b.font &&
           a.rotation == b.rotation && a.alpha == b.alpha && a.scale == b.scale;
  }
};

TEST_F(RenderRoot, AMatchFrameIsClearedAndClosed) {
  const Frame f = frame();
  const ostrel::DrawList& list = ostrel::draw_list();
  EXPECT_FLOAT_EQ(list.clear_r, 0.02f);
  EXPECT_FLOAT_EQ(list.clear_g, 0.025f);
  EXPECT_FLOAT_EQ(list.clear_b, 0.05f);
  EXPECT_FLOAT_EQ(list.clear_a, 1.0f);
  EXPECT_TRUE(shows_match(f));
  EXPECT_TRUE(has_text(f, "KING HP"));
  // The background first, the creeps before the pieces, the HUD last.
  EXPECT_EQ(sprite_of(f[0]), "bg_gameplay_hybrid");
  // The list is in paint order, so the lower index lies underneath: a piece covers a creep where
  // the two overlap.
  EXPECT_LT(index_of_sprite(f, "creep_scamp"), index_of_sprite(f, "piece_knight"));
}

// The whole frame is recorded first, then each layer is drawn alone and its commands are looked
// for as one unbroken run at the expected offset. A swapped, missing or additional layer shows up
// as a mismatch named after the layer.
TEST_F(RenderRoot, EveryMatchLayerPaintsInItsPlace) {
  // A state in which each of the twelve layers draws: the knight aims its leap
  // beside the creep, a ward and a power-edge cell, a leap still showing, and
  // the three overlays open.
  enable_run_regions();
  add_region_cell_to(0, 1, 1);
  add_region_cell_to(1, 6, 7);
  // From (3, 3) to (4, 1) is one file and two ranks, a knight's leap, and the creep on (3, 1)
  // stands next to the landing cell, so the strike markers have something to mark.
  game__selected_piece = support::piece_at(3, 3);
  game__pending_file = 4;
  game__pending_rank = 1;
  // The effect's fields are filled in by hand with a leap from (2, 5) to (3, 3), the cell where
  // the knight now stands.
  game__fx_kind = FX_KNIGHT_LEAP;
  game__fx_ticks = 9;
  game__fx_from_file = 2;
  game__fx_from_rank = 5;
  game__fx_to_file = 3;
  game__fx_to_rank = 3;
  game__gambit_pending = 1;
  game__campaign_narration_open = 1;
  game__settings_open = 1;

  // The rows stand in the expected paint order, so a layer added to the match frame or moved
  // within it needs the same change here.
  const struct {
    const char* name;
    void (*draw)();
  } layers[] = {
      {"board and regions", draw_board_background_and_regions},
      {"move preview", draw_selected_piece_move_preview},
      {"creeps", draw_enemies},
      {"strike markers", draw_strike_target_markers},
      {"pieces", draw_pieces},
      {"power edge and objective region", draw_power_edge_and_objective_region},
      {"command effect", draw_command_effect},
      {"legal destinations", draw_legal_destinations},
      {"HUD", draw_match_hud},
      {"gambit overlay", draw_gambit_overlay},
      {"narration overlay", draw_campaign_narration_overlay},
      {"settings overlay", draw_settings_overlay},
  };
  // The frame is each layer's own commands, one layer after another.
  const Frame whole = frame();
  // Offset of the current layer's first command in the whole frame. If the first two layers drew
  // 10 and 4 commands, the third is compared from index 14.
  size_t at = 0;
  for (const auto& layer : layers) {
    // The layer is drawn after the whole frame was recorded, so the two agree only as long as
    // drawing leaves the game state unchanged.
    const Frame own = draw(layer.draw);
    ASSERT_FALSE(own.empty()) << layer.name << " draws nothing, so its place goes unchecked";
    // This has to stop the test before the loop, which would otherwise read past the end of the
    // whole frame.
    ASSERT_LE(at + own.size(), whole.size()) << layer.name;
    for (size_t i = 0; i < own.size(); ++i) {
      ASSERT_TRUE(same_command(whole[at + i], own[i]))
          << "frame command " << at + i << " is not command " << i << " of the " << layer.name;
    }
    at += own.size();
  }
  // Commands left over here would come from something painted after the last layer in the table.
  EXPECT_EQ(at, whole.size());
}

// The window area a command may paint: its box (all of a turned sprite's
// turn, a line's ends and the line's width), cut to the frame's canvas when
// it has one.
Box painted_area(const ostrel::DrawCommand& c, const ostrel::DrawList& list) {
  float x0 = c.x, y0 = c.y, x1 = c.x + c.w, y1 = c.y + c.h;
  if (c.kind == ostrel::DrawKind::Line) {
    // A line keeps its second end in w and h, not a size. From (10, 5) to (4, 9) at width 2 the
    // box runs from 4 to 12 across and from 5 to 11 down.
    x0 = std::min(c.x, c.w), x1 = std::max(c.x, c.w) + list.line_width;
    y0 = std::min(c.y, c.h), y1 = std::max(c.y, c.h) + list.line_width;
  } else if (c.kind == ostrel::DrawKind::Sprite && c.rotation % 360 != 0) {
    // Half the diagonal is the farthest a corner can swing from the centre, so the box holds the
    // sprite at whatever angle. A 30 by 40 sprite reaches 25, which gives a 50 by 50 box.
    const float reach = 0.5f * std::hypot(c.w, c.h);
    const float cx = c.x + c.w * 0.5f, cy = c.y + c.h * 0.5f;
    x0 = cx - reach, x1 = cx + reach, y0 = cy - reach, y1 = cy + reach;
  }
  if (list.has_canvas) {
    x0 = std::max(x0, list.canvas_x), x1 = std::min(x1, list.canvas_x + list.canvas_w);
    y0 = std::max(y0, list.canvas_y), y1 = std::min(y1, list.canvas_y + list.canvas_h);
  }
  // A box wholly outside the canvas ends up with its far edge before its near one; clamping the
  // size to zero marks it as painting nothing.
  return Box{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

TEST_F(RenderRoot, NothingLandsOutsideTheCanvasAtAnyWindowSize) {
  // A boss on file 0 is nearly three cells wide: it reaches past the board's
  // edge and the canvas's, into a side bar or off the window.
  support::set_board({"........", "........", "x.......", "........", "....K..."});
  struct Window {
    float width, height;
    // Whether the boss's left edge must pass the canvas's left edge at this size. False merely
    // skips that check and does not demand that the boss stays inside.
    bool boss_spills;
  } windows[] = {{1280, 720, true}, {720, 1440, true}, {360, 1440, false}, {300, 600, true}};
  for (const Window& window : windows) {
    SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
    host_f32[OSTREL_HOST_F32_WINDOW_W] = window.width;
    host_f32[OSTREL_HOST_F32_WINDOW_H] = window.height;
    // The scale and origin read below come from the layout, so it is updated after the window size
    // changes and before they are read or a frame is drawn.
    update_layout();
    const float scale = game__layout_scale;
    const Box canvas{game__layout_x, game__layout_y, kCanvasWidth * scale, kCanvasHeight * scale};
    const Frame f = frame();
    const ostrel::DrawList& list = ostrel::draw_list();
    // painted_area cuts with the canvas that the list declares, so the loop below means something
    // only if that canvas is the one the layout asks for; these checks tie the two together.
    EXPECT_TRUE(list.has_canvas);
    EXPECT_FLOAT_EQ(list.canvas_x, canvas.x);
    EXPECT_FLOAT_EQ(list.canvas_y, canvas.y);
    EXPECT_FLOAT_EQ(list.canvas_w, canvas.w);
    EXPECT_FLOAT_EQ(list.canvas_h, canvas.h);
    // The width follows the scale but stops at one pixel: a scale of 2 gives 2, a scale of 0.5
    // still gives 1.
    EXPECT_FLOAT_EQ(list.line_width, std::max(1.0f, scale)) << "a line is a canvas unit wide";

    const std::vector<DrawCommand> boss = sprites(f, "creep_boss_gambit");
    ASSERT_EQ(boss.size(), 1u);
    if (window.boss_spills) {
      // This looks at the raw command, before the cut, to prove that the case really puts
      // something over the edge.
      EXPECT_LT(boss[0].x, canvas.x) << "the boss reaches past the canvas";
    }
    int outside = 0;
    for (size_t i = 0; i < f.size(); ++i) {
      const Box area = painted_area(f[i], list);
      if (area.w == 0.0f || area.h == 0.0f) continue;
      // Forgives the rounding that scaling and adding floats brings in.
      const float slack = 0.01f;
      if (area.x < canvas.x - slack || area.y < canvas.y - slack ||
          area.x + area.w > canvas.x + canvas.w + slack || area.y + area.h > canvas.y + canvas.h + slack) {
        // Each stray command is counted, but only the first five per window are reported one by
        // one, which keeps a broken layout from flooding the log.
        if (++outside <= 5)
          ADD_FAILURE() << "command " << i << " lands at " << area.x << "," << area.y << " " << area.w << "x"
                        << area.h;
      }
    }
    EXPECT_EQ(outside, 0);
  }
}

// The settings overlay belongs to the match frame, so when the field guide takes the frame it
// disappears together with the match, although its flag is still up.
TEST_F(RenderRoot, TheFieldGuideCoversAMatchWithTheSettingsOpen) {
  game__settings_open = 1;
  game__glossary_open = 1;
  const Frame f = frame();
  EXPECT_TRUE(has_text(f, "FIELD GUIDE"));
  EXPECT_FALSE(shows_match(f));
  EXPECT_FALSE(has_text(f, "KING HP"));
  EXPECT_FALSE(has_text(f, "SETTINGS"));
}

TEST_F(RenderRoot, AFrontEndNumberOutsideOneToFiveFallsThroughToTheMatch) {
  // 0 and 6 are the direct neighbours of the valid range; -1 and 99 check a negative and a far
  // larger number.
  for (int32_t screen : {0, 6, -1, 99}) {
    game__frontend_screen = screen;
    EXPECT_TRUE(shows_match(frame())) << screen;
  }
}

TEST_F(RenderRoot, AFrontEndScreenWinsOverTheTierSelection) {
  game__frontend_screen = SCREEN_MODE_SELECT;
  game__tier_select_open = 1;
  const Frame f = frame();
  EXPECT_TRUE(has_text(f, "SELECT MODE"));
  EXPECT_EQ(count_sprites(f, "bg_tier_selection"), 0);
  EXPECT_FALSE(shows_match(f));
}

TEST_F(RenderRoot, TheTierSelectionWinsOverTheBriefingAndItsPanelWaitsForItsFlag) {
  game__tier_select_open = 1;
  game__briefing_open = 1;
  const Frame closed = frame();
  EXPECT_EQ(count_sprites(closed, "bg_tier_selection"), 1);
  EXPECT_EQ(count_sprites(closed, "bg_briefing_hybrid"), 0);
  EXPECT_FALSE(shows_match(closed));

  // The level-code panel adds its own commands over the same screen.
  game__level_code_panel_open = 1;
  const Frame open = frame();
  EXPECT_EQ(count_sprites(open, "bg_tier_selection"), 1);
  EXPECT_GT(open.size(), closed.size());
}

TEST_F(RenderRoot, TheBriefingWinsOverTheMatch) {
  game__briefing_open = 1;
  const Frame f = frame();
  EXPECT_EQ(count_sprites(f, "bg_briefing_hybrid"), 1);
  EXPECT_FALSE(shows_match(f));
}

TEST_F(RenderRoot, AllThreeMatchOverlaysPaintInOrderSettingsLast) {
  game__gambit_pending = 1;
  game__campaign_narration_open = 1;
  game__settings_open = 1;
  const Frame f = frame();
  ASSERT_TRUE(shows_match(f));
  const int gambit = index_of_sprite(f, "ui_gambit_overlay");
  // -1 means not seen yet, and the tests for below zero in the loop keep the first match, so the
  // same words appearing again later do not move an index.
  int narration = -1, settings = -1, king_hp = -1;
  for (int i = 0; i < static_cast<int>(f.size()); ++i) {
    const std::string text = text_of(f[i]);
    if (text == "KING HP" && king_hp < 0) king_hp = i;
    if (text == "THE ROYAL ADVISOR" && narration < 0) narration = i;
    if (text == "SETTINGS" && settings < 0) settings = i;
  }
  // The overlays must be found before their order is compared, because a leftover -1 would count
  // as earlier than everything else.
  ASSERT_GE(gambit, 0);
  ASSERT_GE(narration, 0);
  ASSERT_GE(settings, 0);
  EXPECT_LT(king_hp, gambit);
  EXPECT_LT(gambit, narration);
  EXPECT_LT(narration, settings);
}

TEST_F(RenderRoot, AFullBoardFitsInOneFrame) {
  // Every creep slot busy with everything a creep can show, every piece hurt
  // and resting, a queen's strike pending, and the three overlays open.
  support::set_board(
      {"........", "........", "........", "........", "........", "........", "PPPPPPPP", "RNBQKBNR"});
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    // Slots are written directly and the cells repeat after 48 slots, 8 files by 6 ranks. Slot 50
    // would get kind 2 on (2, 0), stepping in from (2, 1). Ranks 0 to 5 keep the creeps' own cells
    // off the two rows of pieces.
    support::put_creep(e, e % 6, e % 8, (e / 8) % 6);
    support::set_creep_stepping(e, e % 8, (e / 8) % 6 + 1, 300);
    game__enemies__powered[e] = 1;
    game__enemies__role[e] = 1;
    game__enemies__hp[e] = 1;
    game__enemies__target_piece[e] = e % 16;
  }
  for (int32_t p = 0; p < kPieceSlots; ++p) {
    game__pieces__hp[p] = 1;
    game__pieces__move_cooldown[p] = 600;
    game__pieces__guard_ticks[p] = 600;
  }
  // Counting the drawn pieces row by row from 0 gives the pawns 0 to 7, then the rook 8, knight 9,
  // bishop 10 and queen 11.
  game__selected_piece = 11;  // the queen
  game__pending_file = 3;
  game__pending_rank = 3;
  game__gambit_pending = 1;
  game__campaign_narration_open = 1;
  game__settings_open = 1;
  const Frame f = frame();
  const ostrel::DrawList& list = ostrel::draw_list();
  EXPECT_EQ(list.dropped_shapes + list.dropped_sprites + list.dropped_texts + list.dropped_commands, 0);
  // At least 769 sprites have to be recorded, so the check for dropped commands cannot pass just
  // because little was drawn.
  EXPECT_GT(list.sprites, 128 * 6);
  // Puts the frame's command count in the test report; nothing is checked against it.
  RecordProperty("commands", static_cast<int>(f.size()));
}

TEST_F(RenderRoot, AFrameOfEveryScreenWritesNoGlobal) {
  game__selected_piece = 0;
  game__pending_file = 4;
  game__pending_rank = 1;
  struct Flags {
    int32_t screen, tier, briefing, glossary, settings;
  } screens[] = {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, {0, 0, 0, 1, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0},
                 {3, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {5, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}};
  for (const Flags& s : screens) {
    game__frontend_screen = s.screen;
    game__tier_select_open = s.tier;
    game__briefing_open = s.briefing;
    game__glossary_open = s.glossary;
    game__settings_open = s.settings;
    // Taken after the flags are set, so the test's own writes are not reported and a difference
    // can only come from the render.
    const support::GlobalsSnapshot before;
    frame();
    const auto changed = before.changed();
    // The message prints the five flags in the order of the struct, so 00100 is the row with the
    // briefing open.
    EXPECT_TRUE(changed.empty()) << s.screen << s.tier << s.briefing << s.glossary << s.settings << ": "
                                 << (changed.empty() ? "" : changed.front());
  }
}

}  // namespace
