// The match view's board, creep, piece and effect layers, read back from the
// draw commands of one frame: boxes at the cells the board geometry gives,
// the lit legal cells, the move preview, the strike markers and the hop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/model.h"
#include "game/run_definition.h"
#include "game/strikes.h"
#include "game/view/gameplay.h"
#include "game/view/hud.h"
#include "game/view/render_root.h"
#include "match_view_frame.h"
#include "support/board_fixture.h"

using namespace game;
using match_view_test::Box;
using match_view_test::DrawCommand;
using match_view_test::DrawKind;
using match_view_test::Frame;

namespace {

// A cell is 42 units wide and the board's left edge is at 12, so file 0 is centred at 12 + 21 = 33
// and file 7 at 327.
float centre_x(int32_t file) { return static_cast<float>(33 + 42 * file); }
// The board's top edge is at 112, which puts rank 0 at 133 and rank 7 at 427; y grows downward
// with the rank.
float centre_y(int32_t rank) { return static_cast<float>(133 + 42 * rank); }
// The full cell as left, top, width and height: file 3, rank 7 gives {138, 406, 42, 42}.
Box cell_box(int32_t file, int32_t rank) {
  return {static_cast<float>(12 + 42 * file), static_cast<float>(112 + 42 * rank), 42, 42};
}

class GameplayView : public match_view_test::MatchViewFrame {
 protected:
  // Takes a piece slot, not a cell. The default of -1 for file and rank means a piece is selected
  // but no destination is aimed at, which the route and destination tests use.
  void select(int32_t piece, int32_t pending_file = -1, int32_t pending_rank = -1) {
    game__selected_piece = piece;
    game__pending_file = pending_file;
    game__pending_rank = pending_rank;
  }
};

// ---- Drawing writes nothing ----

TEST_F(GameplayView, NoLayerWritesAnyGlobal) {
  // The board and the globals below switch on as many drawing branches as one state can: regions,
  // a relay, a stepping and a marked creep, hurt, resting and guarded pieces, a running effect and
  // an aimed move. A branch that is not reached could write a global unnoticed.
  support::set_board({"...s....", "..x.....", "........", "...N.r..", "........", "..P.....", "....K..."});
  enable_run_regions();
  add_region_cell_to(0, 1, 1);
  add_region_cell_to(1, 6, 7);
  active_run_definition.objectives.kind[0] = OBJECTIVE_RELAY;
  active_run_definition.objectives.target[0] = 2;
  support::set_creep_stepping(1, 2, 0, 400);
  game__enemies__powered[1] = 1;
  game__enemies__hp[0] = 10;
  game__enemies__role[2] = ROLE_MARKED;
  game__enemies__target_piece[2] = 0;
  game__enemies__strike_timer[2] = 30;
  game__pieces__hp[0] = 20;
  game__pieces__move_cooldown[1] = 300;
  game__pieces__guard_ticks[2] = 200;
  game__fx_ticks = 9;
  game__fx_kind = FX_KNIGHT_LEAP;
  game__fx_from_file = 1;
  game__fx_from_rank = 5;
  game__fx_to_file = 3;
  game__fx_to_rank = 4;
  game__simulation_ticks = 77;
  select(0, 3, 0);
  // Must come after the last setup write, or the setup itself would count as a change.
  const support::GlobalsSnapshot before;
  // Without this, a snapshot that covered hardly any globals would let the test pass while
  // checking nothing.
  ASSERT_GT(before.global_count(), 100u);
  void (*layers[])() = {draw_board_background_and_regions,
                        draw_selected_piece_move_preview,
                        draw_enemies,
                        draw_strike_target_markers,
                        draw_pieces,
                        draw_power_edge_and_objective_region,
                        draw_command_effect,
                        draw_legal_destinations,
                        draw_match_hud};
  // Compared after each layer, so the first failure belongs to the layer just drawn. The call to
  // front() is evaluated only when the check fails, and then the list is not empty.
  for (auto layer : layers) {
    const Frame frame = draw(layer);
    EXPECT_TRUE(before.changed().empty()) << before.changed().front();
  }
}

// ---- Layer 1: background, regions, the king route ----

TEST_F(GameplayView, WithoutSelectionTheBoardIsTheBackgroundAlone) {
  support::set_board({"...s....", "........", "...N....", "....K..."});
  // Four layers go into one frame here; with nothing selected, three of them must add no command
  // at all, even though a creep and pieces stand on the board.
  const Frame frame = draw([] {
    draw_board_background_and_regions();
    draw_selected_piece_move_preview();
    draw_strike_target_markers();
    draw_legal_destinations();
  });
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(sprite_of(frame[0]), "bg_gameplay_hybrid");
  EXPECT_TRUE(same_box(frame[0], {0, 0, 360, 720}));
}

TEST_F(GameplayView, ASelectionShowsEveryThirdStepOfTheRouteToTheKing) {
  support::set_board({"........", "........", "...N....", "....K..."});
  select(0);
  const Frame frame = draw(draw_board_background_and_regions);
  // Counted from the game's own distance field, so the test follows the route rule and not one
  // fixed board.
  int expected = 0;
  for (int32_t cell = 0; cell < 64; ++cell) {
    const int32_t d = game__flow_king[cell];
    // The bound is needed beside the remainder: 999 marks a cell without a route and is itself a
    // multiple of 3, so it would otherwise count as a dot.
    if (d < 999 && d % 3 == 0) ++expected;
  }
  EXPECT_EQ(count_sprites(frame, "fx_destination_dot"), expected);
  // The cells the creeps strike the king from, distance 0, carry a dot; a cell at 999 none.
  ASSERT_EQ(game__flow_king[2 * 8 + 4], 0);
  EXPECT_TRUE(has_sprite_box(frame, "fx_destination_dot", {30 + 42 * 4, 130 + 42 * 2, 6, 6}));
  ASSERT_EQ(game__flow_king[2 * 8 + 3], 999);  // the knight's own cell
  EXPECT_FALSE(has_sprite_box(frame, "fx_destination_dot", {30 + 42 * 3, 130 + 42 * 2, 6, 6}));
}

// Region 0 serves as the ward and region 1 as the power region. The power region has a cell on
// rank 6 and one on rank 7, and the two must come out of different layers: the aura from the board
// layer, the bar from the edge layer.
TEST_F(GameplayView, WardsShowOnEveryRankButThePowerRegionLeavesRankSevenToTheEdge) {
  support::set_board({"....K..."});
  enable_run_regions();
  add_region_cell_to(0, 3, 7);
  add_region_cell_to(1, 5, 7);
  add_region_cell_to(1, 5, 6);
  // The clock turns the ward's aura; tick 400 is what gives the rotation of 40 checked below.
  game__simulation_ticks = 400;
  const Frame board = draw(draw_board_background_and_regions);
  const auto wards = sprites(board, "fx_powered_aura");
  ASSERT_EQ(wards.size(), 1u);
  EXPECT_TRUE(same_box(wards[0], cell_box(3, 7)));
  EXPECT_EQ(wards[0].rotation, 40);
  EXPECT_EQ(wards[0].alpha, 175);
  const auto power = sprites(board, "fx_goal_aura");
  ASSERT_EQ(power.size(), 1u);
  EXPECT_TRUE(same_box(power[0], cell_box(5, 6)));

  const Frame edge = draw(draw_power_edge_and_objective_region);
  const auto bars = sprites(edge, "fx_move_trail");
  // One bar, for (5, 7) alone: the region's other cell, on rank 6, gives nothing in this layer.
  // Its left edge is 12 + 42 * 5 = 222, and 448.5 plus half its height of 7 puts its centre at
  // 452, with the board ending at 448.
  ASSERT_EQ(bars.size(), 1u);
  // The 42-unit bar under file 5, centred 4 units below the board.
  EXPECT_TRUE(same_box(bars[0], {222, 448.5f, 42, 7}));
  EXPECT_EQ(bars[0].alpha, 240);
}

TEST_F(GameplayView, RunRegionsAreDrawnOnlyUnderRunRules) {
  support::set_board({"....K..."});
  enable_run_regions();
  add_region_cell_to(0, 3, 3);
  add_region_cell_to(1, 5, 7);
  active_run_definition.objectives.kind[0] = OBJECTIVE_HOLD_REGION;
  active_run_definition.objectives.region[0] = 0;
  // Cleared last, after regions and an objective are fully set up, so the missing sprites are due
  // to this flag and not to missing data. The single command left in the board layer is the
  // background.
  active_run_definition.enabled = 0;
  EXPECT_EQ(draw(draw_board_background_and_regions).size(), 1u);
  EXPECT_TRUE(draw(draw_power_edge_and_objective_region).empty());
}

TEST_F(GameplayView, TheRelayHighlightsItsNextPostUntilItIsComplete) {
  support::set_board({"....K..."});
  enable_run_regions();
  active_run_definition.region_count = 3;
  // Taking the ward and power roles away leaves the regions to the relay. With a power region
  // still set, a cell on rank 7 could add a bar and the empty frame at the end would not be
  // certain.
  active_run_definition.phases.ward_region[0] = -1;
  active_run_definition.phases.power_region[0] = -1;
  add_region_cell_to(0, 1, 1);
  add_region_cell_to(1, 2, 2);
  add_region_cell_to(1, 3, 2);
  add_region_cell_to(2, 6, 6);
  // The relay starts at region 0 and has three posts, so the progress count selects the next
  // region: progress 1 points at region 1, whose two cells give two rings.
  active_run_definition.objectives.kind[0] = OBJECTIVE_RELAY;
  active_run_definition.objectives.region[0] = 0;
  active_run_definition.objectives.target[0] = 3;

  game__run_objective_progress[0] = 1;
  const auto post = sprites(draw(draw_power_edge_and_objective_region), "fx_selection_ring");
  ASSERT_EQ(post.size(), 2u);
  EXPECT_TRUE(same_box(post[0], cell_box(2, 2)));
  EXPECT_TRUE(same_box(post[1], cell_box(3, 2)));

  // Progress equal to the target means no post is left, so the layer draws nothing.
  game__run_objective_progress[0] = 3;
  EXPECT_TRUE(draw(draw_power_edge_and_objective_region).empty());
}

// ---- Layer 2: the move preview ----

TEST_F(GameplayView, PreviewImpactRuleAtCellCentres) {
  // Points are in thousandths of a cell with whole thousands at cell centres, so 4000, 3000 is the
  // middle of file 4, rank 3. For the rook aimed at (0, 2), 499, 2499 is still inside the target's
  // half-cell box, while 500, 2000 lies on its border and already falls to NEAR.
  struct Case {
    int32_t kind, from_file, from_rank, to_file, to_rank, x, y, level;
  } cases[] = {
      {PIECE_PAWN, 3, 5, 4, 4, 4000, 4000, IMPACT_LAND},  // capture step, on the target
      {PIECE_PAWN, 3, 5, 4, 4, 4000, 3000, IMPACT_MISS},  // a pawn never shows near cells
      {PIECE_PAWN, 3, 5, 3, 4, 3000, 4000, IMPACT_MISS},  // a straight advance shows nothing
      {PIECE_ROOK, 0, 7, 0, 2, 0, 2000, IMPACT_LAND},
      {PIECE_ROOK, 0, 7, 0, 2, 1000, 1000, IMPACT_NEAR},  // diagonal neighbour of the target
      {PIECE_ROOK, 0, 7, 0, 2, 0, 5000, IMPACT_PATH},     // on the rook's line
      {PIECE_ROOK, 0, 7, 0, 2, 4000, 5000, IMPACT_MISS},
      {PIECE_ROOK, 0, 7, 0, 2, 499, 2499, IMPACT_LAND},  // the land box is open at 500
      {PIECE_ROOK, 0, 7, 0, 2, 500, 2000, IMPACT_NEAR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classify_preview_cell_impact(c.kind, c.from_file, c.from_rank, c.to_file, c.to_rank, c.x, c.y),
              c.level)
        << "kind " << c.kind << " point " << c.x << "," << c.y;
  }
}

TEST_F(GameplayView, APawnCaptureLightsOnlyItsTargetAndAnAdvanceNothing) {
  // The pawn on (3, 5) is slot 0, and the scamp on (4, 4) is diagonally ahead of it, which makes
  // the first aim a capture step.
  support::set_board(
      {"........", "........", "........", "........", "....s...", "...P....", "........", "K......."});
  select(0, 4, 4);
  auto tiles = sprites(draw(draw_selected_piece_move_preview), "fx_impact_preview");
  ASSERT_EQ(tiles.size(), 1u);
  // The tile is the cell drawn in by 2 units on each side: 42 becomes 38 and the left edge 12
  // becomes 14.
  EXPECT_TRUE(same_box(tiles[0], {14 + 42 * 4, 114 + 42 * 4, 38, 38}));
  EXPECT_EQ(tiles[0].alpha, 225);

  // The same pawn straight ahead onto the empty cell: this step strikes nothing, so no tile may
  // light.
  select(0, 3, 4);
  EXPECT_EQ(count_sprites(draw(draw_selected_piece_move_preview), "fx_impact_preview"), 0);
}

TEST_F(GameplayView, ARookPreviewShowsLandNearAndPathTiles) {
  support::set_board(
      {"........", "........", "........", "........", "........", "........", "........", "R...K..."});
  select(0, 0, 2);
  const Frame frame = draw(draw_selected_piece_move_preview);
  // The tiles share one sprite and are told apart by opacity: 225 for a landing, 155 for a near
  // hit, 90 for the path. Each comparison adds 0 or 1 to its count.
  int land = 0, near_tiles = 0, path = 0;
  for (const auto& tile : sprites(frame, "fx_impact_preview")) {
    land += tile.alpha == 225;
    near_tiles += tile.alpha == 155;
    path += tile.alpha == 90;
  }
  EXPECT_EQ(land, 1);
  // The target (0, 2) is on the board's left edge, so three of its eight neighbours fall outside.
  // Those left are (0, 1), (1, 1), (1, 2), (1, 3) and (0, 3); the last is also on the rook's line
  // but counts as near, not as path.
  EXPECT_EQ(near_tiles, 5);  // the target's neighbours on the board
  EXPECT_GE(path, 4);        // the cells of the line from rank 7 up to rank 4 at least
  // The ring breathes around the rook, the trail runs to the target, the reticle sits on it.
  EXPECT_TRUE(has_sprite_box(frame, "fx_selection_ring", centred(centre_x(0), centre_y(7), 42)));
  EXPECT_EQ(count_sprites(frame, "fx_move_trail"), 1);
  // A box of 32 units around the target's centre: 33 - 16 = 17 across and 217 - 16 = 201 down.
  EXPECT_TRUE(has_sprite_box(frame, "fx_target_reticle", {17, 117 + 84, 32, 32}));
}

TEST_F(GameplayView, AQueenShowsNoTilesButRingPathAndReticle) {
  support::set_board(
      {"........", "........", "........", "........", "........", "........", "........", "Q...K..."});
  select(0, 3, 4);
  const Frame frame = draw(draw_selected_piece_move_preview);
  // Tiles would normally show the impact levels; for a queen the aimed move is told by the ring,
  // the trail and the reticle alone.
  EXPECT_EQ(count_sprites(frame, "fx_impact_preview"), 0);
  EXPECT_EQ(count_sprites(frame, "fx_selection_ring"), 1);
  EXPECT_EQ(count_sprites(frame, "fx_move_trail"), 1);
  EXPECT_EQ(count_sprites(frame, "fx_target_reticle"), 1);
}

TEST_F(GameplayView, AKnightsTrailRunsBothLegsThroughItsCorner) {
  // (1, 7) to (2, 5): the long leg first, up the file to (1, 5), then across.
  const Frame frame = draw([] { draw_move_path(PIECE_KNIGHT, 1, 7, 2, 5, 12, 190); });
  // One sprite per leg, in the order of travel, so legs[0] is the two-cell leg up the file. Its
  // middle is level with rank 6, halfway between ranks 7 and 5, and -90 points up because y grows
  // downward.
  const auto legs = sprites(frame, "fx_move_trail");
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(legs[0].rotation, -90);
  EXPECT_TRUE(near(legs[0].x + legs[0].w * 0.5f, centre_x(1)));
  EXPECT_TRUE(near(legs[0].y + legs[0].h * 0.5f, centre_y(6)));
  EXPECT_EQ(legs[1].rotation, 0);
  EXPECT_TRUE(near(legs[1].x + legs[1].w * 0.5f, (centre_x(1) + centre_x(2)) * 0.5f));
  // The opacity handed to draw_move_path as its last argument arrives on the sprite unchanged.
  EXPECT_EQ(legs[1].alpha, 190);
}

// ---- Layer 4: strike markers ----

TEST_F(GameplayView, TheKnockOutMarkShowsExactlyWhenTheStrikeTakesTheLastHitPoint) {
  support::set_board(
      {"........", "s.......", "........", "........", "........", "........", "........", "R...K..."});
  select(0, 0, 1);
  // Asked from the game's strike rule instead of written as a number, so the test holds at the
  // exact boundary even when the damage values change.
  const int32_t damage = strike_damage(PIECE_ROOK, IMPACT_LAND);
  // With zero damage the creep would get 0 hit points below and the boundary would mean nothing.
  ASSERT_GT(damage, 0);
  game__enemies__hp[0] = damage;
  // The target is a lit cell, so its mark comes with the legal destinations.
  const auto markers = [] {
    draw_strike_target_markers();
    draw_legal_destinations();
  };
  Frame frame = draw(markers);
  EXPECT_TRUE(has_sprite_box(frame, "fx_target_reticle", centred(centre_x(0), centre_y(1), 34)));
  const auto* ko = find_text(frame, "KO");
  // Stops the test here, as the pointer is read next.
  ASSERT_NE(ko, nullptr);
  EXPECT_TRUE(near(ko->x, centre_x(0) - 7) && near(ko->y, centre_y(1) - 27));
  EXPECT_EQ(std::count_if(frame.begin(), frame.end(), [](const auto& c) { return c.kind == DrawKind::Line; }),
            4);

  // One hit point above the damage: the creep survives, so the reticle stays while the text goes.
  game__enemies__hp[0] = damage + 1;
  frame = draw(markers);
  EXPECT_EQ(count_sprites(frame, "fx_target_reticle"), 1);
  EXPECT_FALSE(has_text(frame, "KO"));
}

// In the whole match frame: a lit cell whose creep the strike knocks out keeps
// its ring, but no dot covers the creep, and the creep's mark (KO and the
// cross) comes after every destination mark; a mark off the lit cells stays
// with the strike markers, under the pieces. Each mark is drawn once.
TEST_F(GameplayView, ACreepTheStrikeKnocksOutStaysReadableOverTheDestinationMarks) {
  // The rook aims at (0, 1): the scamps there and on its line at (0, 3) are
  // knocked out, the one at (0, 4) is only hurt, and the one on (1, 1) beside
  // the target is knocked out on a cell the rook cannot reach.
  support::set_board(
      {"........", "ss......", "........", "s.......", "s.......", "........", "........", "R...K..."});
  // The expected outcome for one creep. The flag lit says whether its cell is a legal destination
  // of the rook, which decides the layer its mark is drawn in.
  struct Creep {
    int32_t file, rank, hp;
    bool knocked_out, lit;
  };
  // The order has to match the slots set_board hands out, row by row from the top, because the
  // loop below writes hit points by index. Three creeps get exactly the damage of their own impact
  // level; the fourth gets one more and lives.
  const Creep creeps[] = {{0, 1, strike_damage(PIECE_ROOK, IMPACT_LAND), true, true},
                          {1, 1, strike_damage(PIECE_ROOK, IMPACT_NEAR), true, false},
                          {0, 3, strike_damage(PIECE_ROOK, IMPACT_PATH), true, true},
                          {0, 4, strike_damage(PIECE_ROOK, IMPACT_PATH) + 1, false, true}};
  for (int32_t e = 0; e < 4; ++e) game__enemies__hp[e] = creeps[e].hp;
  select(0, 0, 1);
  // Other layers open over the match could change what render draws, so they are closed first.
  support::close_every_layer();
  ASSERT_EQ(render(), 0);
  const ostrel::DrawList& list = ostrel::draw_list();
  // Copied into a vector so the same helpers work on a whole rendered frame as on a single layer.
  const Frame frame(list.commands, list.commands + list.count);

  const auto centred_on = [&](const DrawCommand& c, float x, float y) {
    return near(c.x + c.w * 0.5f, x) && near(c.y + c.h * 0.5f, y);
  };
  // The size window matters because the ring around the selected piece uses the same sprite at
  // about 42 units; without it, that ring would pass for a destination mark.
  const auto is_ring = [&](const DrawCommand& c) {
    return sprite_of(c) == "fx_selection_ring" && c.w >= 38 && c.w <= 41;  // the destination ring's sizes
  };
  // Positions in the command list stand for painting order: a later command covers an earlier one.
  // Both start at -1 for not found, and the check after the loop makes sure that a piece was seen.
  int last_destination_mark = -1;
  int first_piece = -1;
  for (int i = 0; i < static_cast<int>(frame.size()); ++i) {
    if (is_ring(frame[i]) || (sprite_of(frame[i]) == "fx_destination_dot" && frame[i].w >= 20))
      last_destination_mark = i;
    // rfind with position 0 tests whether the name starts with "piece_"; the first hit is kept.
    if (first_piece < 0 && sprite_of(frame[i]).rfind("piece_", 0) == 0) first_piece = i;
  }
  ASSERT_GE(first_piece, 0);
  for (const Creep& c : creeps) {
    SCOPED_TRACE(testing::Message() << "creep on (" << c.file << ", " << c.rank << ")");
    const float x = centre_x(c.file), y = centre_y(c.rank);
    std::vector<int> marks;  // the KO run and the four lines of the cross
    int dots = 0, rings = 0;
    for (int i = 0; i < static_cast<int>(frame.size()); ++i) {
      const DrawCommand& command = frame[i];
      if (text_of(command) == "KO" && near(command.x, x - 7) && near(command.y, y - 27)) marks.push_back(i);
      // A line command keeps its end point in w and h, not a size, so half the sum of both ends is
      // its middle. The tolerance of just over one unit across allows for cross lines drawn
      // slightly beside the centre.
      if (command.kind == DrawKind::Line && std::fabs((command.x + command.w) * 0.5f - x) <= 1.01f &&
          near((command.y + command.h) * 0.5f, y))
        marks.push_back(i);
      // (The king-route dots of 6 units are no destination marks.)
      if (sprite_of(command) == "fx_destination_dot" && command.w >= 20 && centred_on(command, x, y)) ++dots;
      if (is_ring(command) && centred_on(command, x, y)) ++rings;
    }
    // One KO text and four lines make five marks; a creep that survives has none.
    EXPECT_EQ(marks.size(), c.knocked_out ? 5u : 0u);
    EXPECT_EQ(rings, c.lit ? 1 : 0);
    // A lit cell normally carries two dots. A knocked-out creep loses both so that it stays
    // visible, but its ring remains.
    EXPECT_EQ(dots, c.lit && !c.knocked_out ? 2 : 0);
    for (const int mark : marks) {
      if (c.lit) {
        // On a lit cell the mark has to come after the last ring or dot of the whole frame, not
        // just after those of its own cell, as neighbouring marks could reach over it.
        EXPECT_GT(mark, last_destination_mark);
      } else {
        EXPECT_LT(mark, first_piece);
      }
    }
  }
}

// Sixteen creeps stand on the board, well above the cap, so a count of six shows the limit and not
// a lack of targets.
TEST_F(GameplayView, AQueenMarksAtMostSixCreepsAndNeighbourSlotsPulseApart) {
  support::set_board(
      {"ssssssss", "ssssssss", "........", "........", "........", "........", "........", "Q...K..."});
  select(0, 3, 1);
  game__simulation_ticks = 0;
  const auto marks = sprites(draw(draw_strike_target_markers), "fx_target_reticle");
  EXPECT_EQ(marks.size(), 6u);

  // A rook's line: slot e's reticle follows the clock shifted by 5 e ticks.
  support::set_board(
      {"s.......", "s.......", "........", "........", "........", "........", "........", "R...K..."});
  select(0, 0, 1);
  // At tick 4, slot 0 reads the pulse at 4 and slot 1 at 4 + 5 = 9. With 4 units of growth over 18
  // ticks, that gives widths of about 34.89 and 36.
  game__simulation_ticks = 4;
  const auto two = sprites(draw(draw_strike_target_markers), "fx_target_reticle");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NEAR(two[0].w, 34 + 4 * (4.0f / 18), 0.01f);
  EXPECT_NEAR(two[1].w, 34 + 4 * (9.0f / 18), 0.01f);
  // The rotation follows the clock as well, here 4 at tick 4.
  EXPECT_EQ(two[0].rotation, 4);
}

// ---- Layer 8: legal destinations ----

TEST_F(GameplayView, EveryLegalCellOfTheSelectedPieceIsLit) {
  support::set_board(
      {"........", "........", "........", "...N....", "........", "........", "........", "....K..."});
  select(0);
  const Frame frame = draw(draw_legal_destinations);
  int targets = 0;
  // The list covers every piece's commands, the king's included, so it is filtered down to the
  // selected knight in slot 0.
  for (const auto& target : support::available_command_targets()) {
    if (target.piece != 0) continue;
    ++targets;
    EXPECT_TRUE(has_sprite_box(frame, "fx_destination_dot",
                               centred(centre_x(target.file), centre_y(target.rank), 20)))
        << target.file << "," << target.rank;
  }
  // From (3, 3) all eight knight moves stay on the board and no friendly piece blocks one. The
  // count also proves that the loop above checked something.
  EXPECT_EQ(targets, 8);
  EXPECT_EQ(count_sprites(frame, "fx_selection_ring"), targets);
  // Two dots lie on each lit cell; the loop above checks the box of the one 20 units wide.
  EXPECT_EQ(count_sprites(frame, "fx_destination_dot"), 2 * targets);
}

// ---- Creeps ----

TEST_F(GameplayView, AStandingScampIsDrawnSquareOnItsCellWithoutTiltOrStepLine) {
  support::set_board(
      {"........", "........", "..s.....", "........", "........", "........", "........", "....K..."});
  // A tick away from zero, so a scamp that wrongly bobbed or swayed with the clock would have a
  // chance to show it.
  game__simulation_ticks = 9;
  const Frame frame = draw(draw_enemies);
  // The body is the single command: an unhurt creep with no goal aura, mark, target or step adds
  // nothing around it. At 48 units it overhangs its 42-unit cell by 3 on each side.
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(sprite_of(frame[0]), "creep_scamp");
  EXPECT_TRUE(same_box(frame[0], centred(centre_x(2), centre_y(2), 48)));
  EXPECT_EQ(frame[0].rotation, 0);
}

TEST_F(GameplayView, ABossHoversAndASteppingCreepTiltsBothWays) {
  support::set_board(
      {"x.......", "........", "........", "........", "........", "........", "........", "....K..."});
  game__simulation_ticks = 18;  // the top of the bob
  auto body = sprites(draw(draw_enemies), "creep_boss_gambit");
  ASSERT_EQ(body.size(), 1u);
  // The box is lifted by 2.5 units at the top of the bob. On file 0 its left edge is 33 - 56 =
  // -23, so a boss in the corner is drawn past the screen's edge and is not moved in.
  EXPECT_TRUE(same_box(body[0], {centre_x(0) - 56, centre_y(0) - 2.5f - 56, 112, 112}));

  support::set_board(
      {"s.......", "........", "........", "........", "........", "........", "........", "....K..."});
  support::set_creep_stepping(0, 0, 1, 300);
  // The tilt swings from -4 to 4 and back in 36 ticks and passes through 0 at 9 and 27. Ticks 0
  // and 36 must agree, which shows that the swing repeats without a jump.
  struct {
    int32_t ticks, tilt;
  } bobs[] = {{0, -4}, {9, 0}, {18, 4}, {27, 0}, {36, -4}};
  for (const auto& b : bobs) {
    game__simulation_ticks = b.ticks;
    const Frame frame = draw(draw_enemies);
    const auto scamp = sprites(frame, "creep_scamp");
    ASSERT_EQ(scamp.size(), 1u);
    EXPECT_EQ(scamp[0].rotation, b.tilt) << b.ticks;
    EXPECT_EQ(count_sprites(frame, "fx_attack_beam"), 1);  // the step line
  }
}

TEST_F(GameplayView, AuraStepLineAndBarFollowTheCreepsState) {
  support::set_board(
      {"s.......", "........", "........", "........", "........", "........", "........", "....K..."});
  // A creep bound for the power edge that is not yet powered carries the goal aura, and its step
  // is drawn with the move trail where other creeps get the beam.
  game__enemies__goal[0] = GOAL_POWER_EDGE;
  support::set_creep_stepping(0, 0, 1, 300);
  Frame frame = draw(draw_enemies);
  EXPECT_EQ(count_sprites(frame, "fx_goal_aura"), 1);
  EXPECT_EQ(count_sprites(frame, "fx_move_trail"), 1);  // an unpowered pilgrim's step
  EXPECT_EQ(count_sprites(frame, "ui_bar_track"), 0);   // full health, no bar

  // Being powered swaps the goal aura for the powered one and turns the step line into a beam,
  // although goal and step are unchanged.
  game__enemies__powered[0] = 1;
  game__enemies__hp[0] = game__enemies__max_hp[0] / 2;
  frame = draw(draw_enemies);
  EXPECT_EQ(count_sprites(frame, "fx_powered_aura"), 1);
  EXPECT_EQ(count_sprites(frame, "fx_goal_aura"), 0);
  EXPECT_EQ(count_sprites(frame, "fx_attack_beam"), 1);
  EXPECT_EQ(count_sprites(frame, "ui_bar_health"), 1);
}

// The largest boxes the creep layer asks of its sprites, for every kind up to
// the boss: the body, either aura (a powered creep's, an unpowered pilgrim's),
// the reticle of a marked creep, and the health bar, track and all.
TEST_F(GameplayView, EveryCreepKindShowsItsBodyAuraMarkAndBarAtItsOwnSize) {
  // The size is the body's width in units; the other boxes are checked as fractions of it, so one
  // number per kind covers them all.
  struct Case {
    int32_t kind;
    const char* body;
    float size;
  };
  const Case cases[] = {{ENEMY_SCAMP, "creep_scamp", 48}, {ENEMY_RUNNER, "creep_runner", 56},
                        {ENEMY_BRUTE, "creep_brute", 64}, {ENEMY_SHIELD, "creep_shield", 64},
                        {ENEMY_WISP, "creep_wisp", 56},   {ENEMY_BOSS, "creep_boss_gambit", 112}};
  for (const Case& c : cases) {
    for (const bool powered : {true, false}) {
      SCOPED_TRACE(std::string(c.body) + (powered ? " powered" : " pilgrim"));
      // Cleared for each case, so that one creep stands on the board and each sprite is expected
      // exactly once.
      support::clear_board();
      support::add_piece(PIECE_KING, 4, 7);
      const int32_t e = support::add_creep(c.kind, 3, 2);
      game__enemies__goal[e] = GOAL_POWER_EDGE;
      game__enemies__powered[e] = powered ? 1 : 0;
      game__enemies__role[e] = ROLE_MARKED;
      // Slightly hurt, as a creep at full health shows no bar, yet with the fill almost as wide as
      // it gets. The fill is checked at 0.95 of the track, so the integer division has to come out
      // even: 100 hit points give 95.
      game__enemies__hp[e] = game__enemies__max_hp[e] * 19 / 20;
      game__simulation_ticks = 9;  // the standing creeps that hover are at mid-bob
      const Frame frame = draw(draw_enemies);
      const auto body = sprites(frame, c.body);
      ASSERT_EQ(body.size(), 1u);
      EXPECT_NEAR(body[0].w, c.size, 0.01f);
      const auto aura = sprites(frame, powered ? "fx_powered_aura" : "fx_goal_aura");
      ASSERT_EQ(aura.size(), 1u);
      // For a scamp of 48 units this means 63.36 when powered and 52.8 for a pilgrim.
      EXPECT_NEAR(aura[0].w, (powered ? 1.32f : 1.1f) * c.size, 0.01f);
      const auto reticle = sprites(frame, "fx_target_reticle");
      ASSERT_EQ(reticle.size(), 1u);
      EXPECT_NEAR(reticle[0].w, 1.1f * c.size, 0.01f);
      const auto track = sprites(frame, "ui_bar_track");
      ASSERT_EQ(track.size(), 1u);
      EXPECT_NEAR(track[0].w, 0.64f * c.size, 0.01f);
      const auto fill = sprites(frame, "ui_bar_health");
      ASSERT_EQ(fill.size(), 1u);
      // The track is 0.64 of the body and the fill 95 percent of that: 30.72 and about 29.18 units
      // for a scamp.
      EXPECT_NEAR(fill[0].w, 0.64f * c.size * 0.95f, 0.01f);
    }
  }
}

TEST_F(GameplayView, ABishopsTrailSpansTheWholeDiagonal) {
  for (const int32_t to : {7, 0}) {
    // Runs the diagonal both ways, from (0, 0) to (7, 7) and back, to check that the length is the
    // same and the rotation turns by half a circle.
    const int32_t from = 7 - to;
    const Frame frame = draw([&] { draw_move_path(PIECE_BISHOP, from, from, to, to, 14, 210); });
    const auto trail = sprites(frame, "fx_move_trail");
    ASSERT_EQ(trail.size(), 1u) << from << " to " << to;
    // 294 is seven cells of 42 units. The trail is this distance along one axis times 1.35, about
    // 396.9 units.
    EXPECT_NEAR(trail[0].w, 294 * 1.35f, 0.01f);
    EXPECT_EQ(trail[0].rotation, to > from ? 45 : -135);
  }
}

TEST_F(GameplayView, TheStrikeReticleGrowsAsTheNextStrikeNears) {
  support::set_board({"........", "........", "........", "...s....", "....K..."});
  game__enemies__target_piece[0] = 0;
  // The timer counts down to the strike: at the full cadence the reticle is at its smallest, 18
  // units, and at 0 it has grown to 30.
  struct {
    int32_t timer;
    float size;
  } cases[] = {{game__enemies__strike_cadence[0], 18}, {0, 30}};
  for (const auto& c : cases) {
    game__enemies__strike_timer[0] = c.timer;
    const Frame frame = draw(draw_enemies);
    EXPECT_TRUE(has_sprite_box(frame, "fx_target_reticle", centred(centre_x(4), centre_y(4), c.size)))
        << c.timer;
    EXPECT_EQ(count_sprites(frame, "fx_attack_beam"), 1);
  }
  // The creep still names this piece as its target, so the draw code has to check that the piece
  // is alive.
  game__pieces__alive[0] = 0;  // a dead target gets no beam
  EXPECT_EQ(count_sprites(draw(draw_enemies), "fx_attack_beam"), 0);
}

// ---- Pieces ----

TEST_F(GameplayView, PiecesStandOnTheirCellsLowerRanksPaintedLast) {
  // The king has the first slot but the lowest place on the board, so drawing in slot order would
  // fail the checks below.
  support::clear_board();
  support::add_piece(PIECE_KING, 4, 7);    // slot 0
  support::add_piece(PIECE_BISHOP, 2, 6);  // slot 1
  support::add_piece(PIECE_KNIGHT, 3, 5);  // slot 2, a rank above the bishop
  const Frame frame = draw(draw_pieces);
  const auto knight = sprites(frame, "piece_knight");
  ASSERT_EQ(knight.size(), 1u);
  // 154 is the lower edge of a rank 0 cell. The picture is 52 units high and 94 percent of it
  // stands above its cell's lower edge: for rank 5 the top is at 364 - 48.88 = 315.12.
  EXPECT_TRUE(same_box(knight[0], {centre_x(3) - 26, 154 + 42 * 5 - 0.94f * 52, 52, 52}));
  EXPECT_EQ(knight[0].rotation, 0);
  // Rank order, whatever the slots.
  EXPECT_LT(index_of_sprite(frame, "piece_knight"), index_of_sprite(frame, "piece_bishop"));
  // The piece lower on the board is painted later, so it overlaps the one standing behind it.
  EXPECT_LT(index_of_sprite(frame, "piece_bishop"), index_of_sprite(frame, "piece_king"));
  EXPECT_EQ(count_sprites(frame, "ui_bar_track"), 0);  // every piece unhurt
}

TEST_F(GameplayView, TheSelectedPieceBreathes) {
  support::set_board({"........", "........", "........", "...N....", "....K..."});
  game__selected_piece = 0;
  game__simulation_ticks = 24;  // the top of the 48-tick breath
  const auto knight = sprites(draw(draw_pieces), "piece_knight");
  ASSERT_EQ(knight.size(), 1u);
  // At the top of the breath the picture has grown from 52 to 55 units and is lifted by 1 more; it
  // still grows from its foot line, so the knight does not sink into the cell below.
  EXPECT_TRUE(same_box(knight[0], {centre_x(3) - 27.5f, 154 + 126 - 0.94f * 55 - 1, 55, 55}));
}

TEST_F(GameplayView, HurtRestingAndGuardedPiecesShowBarBadgeAndAura) {
  support::set_board({"........", "........", "........", "...N....", "....K..."});
  game__pieces__hp[0] = game__pieces__max_hp[0] / 2;
  // One tick more than a full second of 60 ticks, which has to read as 02: the remaining time is
  // rounded up, so the badge does not promise an earlier move.
  game__pieces__move_cooldown[0] = 61;
  game__pieces__guard_ticks[0] = 100;
  const Frame frame = draw(draw_pieces);
  EXPECT_TRUE(has_sprite_box(frame, "fx_guard_aura", centred(centre_x(3), 134 + 42 * 3, 38)));
  // Commands are painted in order, so the aura lies behind the knight.
  EXPECT_LT(index_of_sprite(frame, "fx_guard_aura"), index_of_sprite(frame, "piece_knight"));
  // The bar stands at the cell's right edge; its track is the 29 by 4 box turned upright.
  EXPECT_TRUE(has_sprite_box(frame, "ui_bar_track", {50 + 126 + 2 - 14.5f, 119 + 126 + 14.5f - 2, 29, 4}));
  // The badge sits low in the cell, under the top third of the piece's picture,
  // so the head above it still says which piece rests.
  const auto body = sprites(frame, "piece_knight");
  ASSERT_EQ(body.size(), 1u);
  // Everything the badge draws must start at or below this line, a third of the way down the
  // picture.
  const float head_line = body[0].y + body[0].h / 3;
  const auto badge = sprites(frame, "icon_cooldown_stopwatch");
  ASSERT_EQ(badge.size(), 1u);
  EXPECT_NEAR(badge[0].x + badge[0].w * 0.5f, centre_x(3), 0.01f);
  EXPECT_GE(badge[0].y, head_line);
  EXPECT_LE(badge[0].y + badge[0].h, 154 + 42 * 3);  // the cell's lower edge
  // The digits may arrive in more than one text command, so they are joined in drawing order
  // before the comparison.
  std::string seconds;
  for (const DrawCommand& c : frame) {
    if (c.kind != DrawKind::Text) continue;
    seconds += text_of(c);
    EXPECT_GE(c.y, head_line);
    EXPECT_LE(c.y + c.h, 154 + 42 * 3);
  }
  EXPECT_EQ(seconds, "02");
}

TEST_F(GameplayView, TheMovedPieceHopsFromItsFromCellLeaningTowardItsMove) {
  // The ticks count down from 18: at 18 the piece still stands on its from-cell, and at 1 it has
  // covered 17/18 of the way, from 117 to about 156.67. The lean is 6 to the right, -6 to the left
  // and 0 for a move along the file.
  struct Case {
    int32_t from_file, ticks, lean;
    float centre;
  } cases[] = {
      {2, 18, 6, centre_x(2)},
      {4, 18, -6, centre_x(4)},
      {3, 18, 0, centre_x(3)},
      {2, 1, 0, centre_x(2) + 42 * (17.0f / 18)},
  };
  for (const Case& c : cases) {
    // The knight already stands on its destination; the hop is a matter of drawing, taken from the
    // effect's from and to cells.
    support::set_board(
        {"........", "........", "........", "........", "........", "...N....", "........", "....K..."});
    game__fx_ticks = c.ticks;
    game__fx_kind = FX_STRIKE;
    game__fx_from_file = c.from_file;
    // On file 3 the from-cell must be another rank, since (3, 5) is the destination and there
    // would be no move to draw.
    game__fx_from_rank = c.from_file == 3 ? 6 : 5;
    game__fx_to_file = 3;
    game__fx_to_rank = 5;
    const auto knight = sprites(draw(draw_pieces), "piece_knight");
    ASSERT_EQ(knight.size(), 1u);
    EXPECT_EQ(knight[0].rotation, c.lean) << c.from_file << " " << c.ticks;
    EXPECT_NEAR(knight[0].x + knight[0].w * 0.5f, c.centre, 0.01f) << c.from_file << " " << c.ticks;
  }
}

// ---- Command effect ----

TEST_F(GameplayView, EachCommandEffectDrawsItsOwnElements) {
  // The same knight-shaped move serves all kinds, so the differences in the counts come from the
  // kind alone. No board is set, as this layer is tested from the effect's globals.
  game__fx_from_file = 1;
  game__fx_from_rank = 7;
  game__fx_to_file = 2;
  game__fx_to_rank = 5;
  // A leap needs two trails because its path has two legs. A capture is the one kind with a
  // reticle, and a plain advance hits nothing, so it has no burst.
  struct Case {
    int32_t kind;
    int trails, bursts, reticles;
  } cases[] = {
      {FX_PAWN_ADVANCE, 1, 0, 0},
      {FX_PAWN_CAPTURE, 1, 1, 1},
      {FX_KNIGHT_LEAP, 2, 1, 0},
      {FX_STRIKE, 1, 1, 0},
  };
  for (const Case& c : cases) {
    game__fx_kind = c.kind;
    game__fx_ticks = 18;
    const Frame frame = draw(draw_command_effect);
    EXPECT_EQ(count_sprites(frame, "fx_move_trail"), c.trails) << c.kind;
    EXPECT_EQ(count_sprites(frame, "fx_impact_burst"), c.bursts) << c.kind;
    EXPECT_EQ(count_sprites(frame, "fx_target_reticle"), c.reticles) << c.kind;
  }
  // The burst grows and fades over the effect's 18 ticks.
  game__fx_kind = FX_STRIKE;
  // With 2 of 18 ticks left, 16 have passed, so the burst is 22 + 1.25 * 16 = 42 units wide,
  // exactly one cell.
  game__fx_ticks = 2;
  const auto burst = sprites(draw(draw_command_effect), "fx_impact_burst");
  ASSERT_EQ(burst.size(), 1u);
  EXPECT_TRUE(same_box(burst[0], centred(centre_x(2), centre_y(5), 22 + 1.25f * 16)));
  EXPECT_EQ(burst[0].rotation, 112);
  EXPECT_EQ(burst[0].alpha, 175);

  // The kind and the cells keep their last values; a count of 0 alone ends the effect.
  game__fx_ticks = 0;
  EXPECT_TRUE(draw(draw_command_effect).empty());
}

}  // namespace
