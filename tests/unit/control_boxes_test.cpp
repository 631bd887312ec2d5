// Every control's tap box holds the box it is drawn in: every row of every
// table of control_boxes.h, every cell of its grids and every slider band.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <string>
#include <vector>

#include "game/app/control_boxes.h"
#include "game/app/control_hits.h"

namespace {

using game::CanvasBox;
using game::Control;
using game::TapRect;

// A drawn box covers its right and bottom edges too (frames are drawn there),
// so an open tap edge must lie beyond them.
bool holds_box(const TapRect& tap, const CanvasBox& box) {
  const float right = box.x + box.w;
  const float bottom = box.y + box.h;
  return box.x >= tap.x0 && box.y >= tap.y0 && (tap.x1_open ? right < tap.x1 : right <= tap.x1) &&
         (tap.y1_open ? bottom < tap.y1 : bottom <= tap.y1);
}

std::string describe(const CanvasBox& b) {
  return "(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.w) + ", " +
         std::to_string(b.h) + ")";
}

bool same_row(const Control& a, const Control& b) {
  const CanvasBox &p = a.drawn, &q = b.drawn;
  const TapRect &s = a.tap, &t = b.tap;
  return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h && s.given == t.given && s.x0 == t.x0 &&
         s.x1 == t.x1 && s.y0 == t.y0 && s.y1 == t.y1 && s.x1_open == t.x1_open && s.y1_open == t.y1_open;
}

// A table is a struct of controls and nothing else, so it reads as an array of them.
template <typename Table>
std::vector<Control> rows_of(const Table& table) {
  static_assert(sizeof(Table) % sizeof(Control) == 0, "a table holds controls only");
  const auto rows = std::bit_cast<std::array<Control, sizeof(Table) / sizeof(Control)>>(table);
  return {rows.begin(), rows.end()};
}

struct Table {
  const char* name;
  std::vector<Control> rows;
};

std::vector<Table> all_tables() {
  return {
      {"title", rows_of(game::kTitleControls)},
      {"mode select", rows_of(game::kModeSelectControls)},
      {"mission select", rows_of(game::kMissionSelectControls)},
      {"mission setup", rows_of(game::kMissionSetupControls)},
      {"level-code panel", rows_of(game::kLevelCodePanelControls)},
      {"tier selection", rows_of(game::kTierSelectControls)},
      {"briefing", rows_of(game::kBriefingControls)},
      {"field guide", rows_of(game::kFieldGuideControls)},
      {"settings", rows_of(game::kSettingsControls)},
      {"leave question", rows_of(game::kLeaveQuestionControls)},
      {"narration", rows_of(game::kNarrationControls)},
      {"gambit", rows_of(game::kGambitControls)},
      {"match HUD", rows_of(game::kHudControls)},
  };
}

// Drawn a little past their tap boxes, and tapped where the game always has:
// BEGIN TIER's label box starts a unit above its band (the label itself is well
// inside), and the gambit cards as their sprite paints them reach 8 units
// below the band that takes their presses. Neither sends a press elsewhere.
std::vector<Control> drawn_past_their_taps() {
  return {game::kTierSelectControls.begin_tier, game::kGambitControls.power, game::kGambitControls.range,
          game::kGambitControls.fortify};
}

TEST(ControlBoxes, EveryTapBoxHoldsItsDrawnBox) {
  const std::vector<Control> known = drawn_past_their_taps();
  std::vector<bool> known_seen(known.size(), false);
  for (const Table& table : all_tables()) {
    for (size_t i = 0; i < table.rows.size(); ++i) {
      const Control& row = table.rows[i];
      if (holds_box(game::tap_rect(row), row.drawn)) continue;
      bool is_known = false;
      for (size_t k = 0; k < known.size(); ++k) {
        if (same_row(known[k], row)) is_known = known_seen[k] = true;
      }
      EXPECT_TRUE(is_known) << table.name << " row " << i << ": drawn " << describe(row.drawn)
                            << " reaches past its tap box";
    }
  }
  // Once one of those is tapped where it is drawn, it leaves the list.
  for (size_t k = 0; k < known.size(); ++k) {
    EXPECT_TRUE(known_seen[k]) << "drawn " << describe(known[k].drawn) << " is held by its tap box now";
  }
}

struct Grid {
  const char* name;
  const game::ControlGrid& grid;
};

TEST(ControlBoxes, EveryGridCellTakesThePressesOnItsDrawnBox) {
  const Grid grids[] = {{"missions", game::kMissionRows},
                        {"difficulties", game::kDifficultyCards},
                        {"tiers", game::kTierCards}};
  // The difficulty grid's bottom edge is open, and the lowest cards' lower
  // frame lines lie on it: a press exactly there is dropped.
  const float dropped_line = game::kDifficultyCards.bounds.y1;
  bool dropped_seen = false;
  for (const Grid& g : grids) {
    for (int32_t cell = 0; cell < g.grid.columns * g.grid.rows; ++cell) {
      const Control c = game::grid_cell(g.grid, cell);
      const CanvasBox& d = c.drawn;
      EXPECT_TRUE(holds_box(game::tap_rect(c), d)) << g.name << " cell " << cell << " " << describe(d);
      // The corners and the middle of what is drawn: no other cell takes them.
      const float points[5][2] = {{d.x, d.y},
                                  {d.x + d.w, d.y},
                                  {d.x, d.y + d.h},
                                  {d.x + d.w, d.y + d.h},
                                  {d.x + d.w * 0.5f, d.y + d.h * 0.5f}};
      for (const auto& p : points) {
        const int32_t taken = game::grid_cell_at(g.grid, p[0], p[1]);
        if (&g.grid == &game::kDifficultyCards && p[1] == dropped_line && taken < 0) {
          dropped_seen = true;
          continue;
        }
        EXPECT_EQ(taken, cell) << g.name << " at " << p[0] << ", " << p[1];
      }
    }
  }
  EXPECT_TRUE(dropped_seen) << "the difficulty cards' lowest line takes presses now";
}

// The selected tier is drawn over the grid at every cell; its press box is
// where it is drawn, and its face stays within its own cell.
TEST(ControlBoxes, TheSelectedTierCardIsTappedWhereItIsDrawnAtEveryCell) {
  const game::ControlGrid& grid = game::kTierCards;
  for (int32_t cell = 0; cell < grid.columns * grid.rows; ++cell) {
    const game::CanvasOffset offset = game::grid_cell_offset(grid, cell);
    const Control card = game::moved(game::kSelectedTierCard, offset);
    EXPECT_TRUE(holds_box(game::tap_rect(card), card.drawn)) << "tier " << cell + 1;
    const CanvasBox face = {game::kSelectedTierFace.x + offset.dx, game::kSelectedTierFace.y + offset.dy,
                            game::kSelectedTierFace.w, game::kSelectedTierFace.h};
    EXPECT_TRUE(holds_box(game::tap_rect(card), face)) << "tier " << cell + 1;
    EXPECT_TRUE(holds_box(game::tap_rect(game::grid_cell(grid, cell)), face)) << "tier " << cell + 1;
  }
}

// A press anywhere on a slider's knob, wherever the value puts it, sets that
// slider's volume.
TEST(ControlBoxes, EverySliderBandHoldsItsKnob) {
  int32_t channel = 0;
  for (const game::SliderBand& band : game::kSliderBands) {
    const float top = band.centre_y - game::kSliderKnobHalfHeight;
    const float bottom = band.centre_y + game::kSliderKnobHalfHeight;
    for (float y : {top, band.centre_y, bottom}) EXPECT_EQ(game::slider_band_at(y), channel) << y;
    ++channel;
  }
}

}  // namespace
