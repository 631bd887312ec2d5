// The match HUD read back from one frame's draw commands: the king's health,
// the speed ring, what the lower screen shows in each state, the numbers on
// the result cards and the confirm panel, and the objective lines.
#include <gtest/gtest.h>

#include "game/campaign.h"
#include "game/levels/launchers.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/systems/progression.h"
#include "game/view/hud.h"
#include "match_view_frame.h"
#include "support/board_fixture.h"

using namespace game;
using match_view_test::Frame;

namespace {

// Fixture shared by the HUD tests: they write the game globals directly, draw one frame and query
// its recorded texts and sprites. Nothing is cached between calls, so a test that changes a global
// has to draw again before it can see the effect.
class Hud : public match_view_test::MatchViewFrame {
 protected:
  void SetUp() override {
    MatchViewFrame::SetUp();
    // Pieces take their slots in reading order of the rows, so the knight is piece 0 and the king
    // piece 1. Tests that keep this board rely on those indices.
    support::set_board({"........", "........", "........", "...N....", "....K..."});
    // Assault is the default mode here; the mission test switches to a campaign run itself.
    game__campaign_run = 0;
    game__speed_multiplier = 1;
  }
  // Runs the whole match HUD against the current globals and returns what it drew.
  Frame hud() { return draw(draw_match_hud); }

  // Starts from a reset definition, so nothing set by an earlier call survives into the next case.
  // Two regions are declared, which makes 0 and 1 usable indices, while -1 means the first phase
  // has no such region. Only phase 0 is filled in.
  static void run_rules_with_regions(int32_t ward, int32_t power) {
    reset_active_run_definition();
    active_run_definition.enabled = 1;
    active_run_definition.region_count = 2;
    active_run_definition.phases.ward_region[0] = ward;
    active_run_definition.phases.power_region[0] = power;
  }

  struct Rgb {
    float r, g, b;
  };
  // A line centred in its box, in its colour.
  void expect_line(const Frame& frame, const char* text, match_view_test::Box box, Rgb colour) const {
    const ostrel::DrawCommand* line = find_text(frame, text);
    // A fatal assertion leaves only this helper, not the calling test; it is needed because the
    // lines below dereference the pointer.
    ASSERT_NE(line, nullptr) << text;
    EXPECT_NEAR(line->x + line->w * 0.5f, box.x + box.w * 0.5f, 0.01f) << text;
    EXPECT_NEAR(line->y + line->h * 0.5f, box.y + box.h * 0.5f, 0.01f) << text;
    EXPECT_NEAR(line->r, colour.r, 0.001f) << text;
    EXPECT_NEAR(line->g, colour.g, 0.001f) << text;
    EXPECT_NEAR(line->b, colour.b, 0.001f) << text;
  }
};

TEST_F(Hud, TheKingsHealthReadsItsHitPointsAndWithoutAKingZero) {
  game__pieces__hp[1] = 37;
  Frame hurt = hud();
  EXPECT_EQ(digits_after(hurt, "KING HP"), "037");
  // The track is 112 wide and the fill is its share of hit points over the maximum, computed in
  // floats so that the fraction survives.
  const float fill = 112.0f * 37 / static_cast<float>(game__pieces__max_hp[1]);
  EXPECT_TRUE(has_sprite_box(hurt, "ui_bar_cooldown", {16, 62, fill, 6}));
  EXPECT_TRUE(has_sprite_box(hurt, "ui_bar_track", {16, 62, 112, 6}));
  // At the start of a match the gauge is full: the track and a fill over all of it.
  game__pieces__hp[1] = game__pieces__max_hp[1];
  const Frame full = hud();
  EXPECT_TRUE(has_sprite_box(full, "ui_bar_track", {16, 62, 112, 6}));
  EXPECT_TRUE(has_sprite_box(full, "ui_bar_cooldown", {16, 62, 112, 6}));
  // Hit points are still at the maximum from the step above, so the zero reading and the missing
  // fill can only come from the alive flag.
  game__pieces__alive[1] = 0;
  const Frame frame = hud();
  EXPECT_EQ(digits_after(frame, "KING HP"), "000");
  // An empty gauge: no fill over the track.
  EXPECT_EQ(count_sprites(frame, "ui_bar_cooldown"), 0);
}

TEST_F(Hud, TheWaveAndTheFastModeRing) {
  game__wave = 7;
  Frame frame = hud();
  EXPECT_EQ(digits_after(frame, "ASSAULT"), "07");
  EXPECT_EQ(count_sprites(frame, "fx_selection_ring"), 0);
  EXPECT_TRUE(has_sprite_box(frame, "icon_speed", {236, 22, 44, 44}));
  EXPECT_TRUE(has_sprite_box(frame, "icon_settings", {298, 22, 44, 44}));

  // The ring appears only at the raised speed; the frame above, at multiplier 1, has none. It
  // reaches 4 units past the speed icon on each side: 236 - 4 = 232 and 44 + 8 = 52.
  game__speed_multiplier = 2;
  // The ring turns with the simulation ticks: 725 is two full turns of 360 plus 5, hence the
  // rotation of 5 below.
  game__simulation_ticks = 725;
  frame = hud();
  const auto ring = sprites(frame, "fx_selection_ring");
  // Fatal, because the checks below index the first ring.
  ASSERT_EQ(ring.size(), 1u);
  EXPECT_TRUE(same_box(ring[0], {232, 18, 52, 52}));
  EXPECT_EQ(ring[0].rotation, 5);
  EXPECT_EQ(ring[0].alpha, 190);
}

TEST_F(Hud, APendingGambitLeavesOnlyTheTopBarAndTheObjectivePanel) {
  run_rules_with_regions(-1, -1);
  game__campaign_objective = 3;
  // A playing match with run rules would show the lower controls as well; the pending gambit alone
  // takes them away, while the objective stays readable.
  game__gambit_pending = 1;
  const Frame frame = hud();
  EXPECT_TRUE(has_text(frame, "SURVIVE UNTIL TIME EXPIRES"));
  EXPECT_TRUE(has_text(frame, "KING HP"));
  EXPECT_FALSE(has_text(frame, "COMMANDS"));
  EXPECT_FALSE(has_text(frame, "POWER"));
  EXPECT_EQ(count_sprites(frame, "fx_action_charge"), 0);
}

// The wave is 4 in both cases, but only the defeat card shows it. The victory card shows 9 for
// tier 3, so its number does not come from the current wave.
TEST_F(Hud, AnAssaultsResultCardShowsTierWavesAndLosses) {
  game__selected_tier = 3;
  game__wave = 4;
  game__pieces_lost = 2;
  struct Case {
    int32_t state;
    const char *headline, *title, *card, *waves;
  } cases[] = {
      {MATCH_VICTORY, "ASSAULT CLEARED", "VICTORY", "ui_victory_overlay", "9"},
      {MATCH_DEFEAT, "ASSAULT FAILED", "KING FALLEN", "ui_defeat_overlay", "4"},
  };
  for (const Case& c : cases) {
    game__match_state = c.state;
    const Frame frame = hud();
    EXPECT_TRUE(has_text(frame, c.headline));
    EXPECT_TRUE(has_text(frame, c.title));
    EXPECT_TRUE(has_sprite_box(frame, c.card, {13, 486, 334, 212}));
    EXPECT_EQ(digits_after(frame, "TIER"), "3");
    EXPECT_EQ(digits_after(frame, "WAVE"), c.waves);
    EXPECT_EQ(digits_after(frame, "LOST"), "02");
    EXPECT_TRUE(has_text(frame, "TAP TO CONTINUE"));
    EXPECT_FALSE(has_text(frame, "COMMANDS"));  // the card ends the HUD
    EXPECT_FALSE(has_text(frame, "POWER"));
  }
}

// In a campaign run the card swaps the tier for the mission number and a named difficulty; level
// 14 at difficulty 4 reads 14 and VERY HARD.
TEST_F(Hud, AMissionsResultCardShowsMissionAndDifficulty) {
  game__campaign_run = 1;
  game__campaign_selected_level = 14;
  game__campaign_selected_difficulty = 4;
  game__match_state = MATCH_VICTORY;
  const Frame frame = hud();
  EXPECT_EQ(digits_after(frame, "MISSION"), "14");
  EXPECT_TRUE(has_text(frame, "DIFFICULTY"));
  EXPECT_TRUE(has_text(frame, "VERY HARD"));
  EXPECT_FALSE(has_text(frame, "TIER"));
}

// There are three slots, and in each row bright, dim and badges add up to 3. A recharge in
// progress turns one empty slot into the stopwatch: one charge with regen 61 gives one bright, one
// badge and one dim. With regen 0 no badge is drawn, even when all slots are empty.
TEST_F(Hud, ChargeSlotsPulseDimOrShowTheRecharge) {
  struct Case {
    int32_t charges, regen;
    int bright, dim, badges;
  } cases[] = {
      {2, 100, 2, 0, 1},
      {3, 0, 3, 0, 0},
      {0, 0, 0, 3, 0},
      {1, 61, 1, 1, 1},
  };
  for (const Case& c : cases) {
    game__command_charges = c.charges;
    game__command_regen = c.regen;
    const Frame frame = hud();
    // Full slots are told from empty ones by alpha, 255 against 95; a sprite with another alpha
    // counts as neither.
    int bright = 0, dim = 0;
    for (const auto& charge : sprites(frame, "fx_action_charge")) {
      bright += charge.alpha == 255;
      dim += charge.alpha == 95;
    }
    EXPECT_EQ(bright, c.bright) << c.charges;
    EXPECT_EQ(dim, c.dim) << c.charges;
    EXPECT_EQ(count_sprites(frame, "icon_cooldown_stopwatch"), c.badges) << c.charges;
  }
  // The badge sits in the first empty slot and counts whole seconds up.
  game__command_charges = 2;
  game__command_regen = 61;
  const Frame frame = hud();
  // With two charges the first empty slot is the third, so x is 63 plus 168 for the two slots
  // before it, plus an inset of 2. The badge is also lifted by 6 percent of its size, 58 * 0.06 =
  // 3.48, which puts y at 506.52.
  EXPECT_TRUE(has_sprite_box(frame, "icon_cooldown_stopwatch", {63 + 168 + 2, 508 + 2 - 58 * 0.06f, 58, 58}));
}

TEST_F(Hud, TheConfirmPanelNamesAStrikeOrAMoveWithItsHitsAndKnockOuts) {
  support::set_board({"........", "........", "...s....", "...N....", "....K...", "......P."});
  game__selected_piece = 0;
  // One hit point makes the neighbouring hit lethal, so the same creep counts under both HITS and
  // KO.
  game__enemies__hp[0] = 1;
  // The knight at (3, 3) leaps to (4, 1): the creep at (3, 2) is beside its landing.
  game__pending_file = 4;
  game__pending_rank = 1;
  Frame frame = hud();
  EXPECT_TRUE(has_sprite_box(frame, "ui_command_confirm", {13, 491, 334, 110}));
  EXPECT_TRUE(has_text(frame, "CONFIRM MOVE"));
  EXPECT_EQ(digits_after(frame, "HITS"), "01");
  EXPECT_EQ(digits_after(frame, "KO"), "01");
  EXPECT_TRUE(has_text(frame, "STUN 1.5 SEC"));
  EXPECT_TRUE(has_text(frame, "LAND 100  NEAR 60  PATH 30"));
  EXPECT_TRUE(has_text(frame, "TAP TO COMMIT COMMAND"));
  EXPECT_FALSE(has_text(frame, "COMMANDS"));
  EXPECT_TRUE(has_text(frame, "POWER"));

  // The creep is still in reach, but it now survives the blow, so the knock-out count falls to 00.
  game__enemies__hp[0] = 1000;
  EXPECT_EQ(digits_after(hud(), "KO"), "00");
}

TEST_F(Hud, APendingCellWithACreepOnItReadsConfirmStrike) {
  support::set_board(
      {"........", "...s....", "........", "........", "........", "........", "........", "...R.K.."});
  game__selected_piece = 0;
  game__pending_file = 3;
  game__pending_rank = 1;
  Frame frame = hud();
  EXPECT_TRUE(has_text(frame, "CONFIRM STRIKE"));
  EXPECT_TRUE(has_text(frame, "PUSH SURVIVORS"));
  // A creep leaving the cell still stands on it for the strike.
  support::put_creep(0, ENEMY_SCAMP, 3, 0);
  support::set_creep_stepping(0, 3, 1, 300);
  EXPECT_TRUE(has_text(hud(), "CONFIRM STRIKE"));
  // An inactive slot keeps its position data but no longer counts as a target.
  game__enemies__active[0] = 0;
  EXPECT_TRUE(has_text(hud(), "CONFIRM MOVE"));
}

// Calls the summary directly, without the rest of the HUD. The slots in reading order are pawn 0,
// knight 1, bishop 2, rook 3, queen 4 and king 5. The only creep stands at (4, 1), so the pawn at
// (3, 2) captures there and merely advances to (3, 1).
TEST_F(Hud, EffectLinesByPieceAndTarget) {
  support::set_board(
      {"........", "....s...", "...P....", "........", "........", "........", "........", "N.BRQK.."});
  struct Case {
    int32_t piece, file, rank;
    const char* line;
  } cases[] = {
      {0, 4, 1, "CAPTURE HIT  HEAL 15"},
      {0, 3, 1, "ADVANCE  HEAL 15"},
      {0, 4, 0, "PROMOTES TO QUEEN  HEAL 15"},  // rank 0 wins over the capture step
      {1, 1, 5, "STUN 1.5 SEC"},
      {2, 4, 5, "SLOW 3 SEC"},
      {3, 3, 4, "PUSH SURVIVORS"},
      {4, 4, 4, "PRIORITY MAX 6"},
      {5, 5, 6, "HEAL AND GUARD"},
      {-1, 3, 4, "ADVANCE  HEAL 15"},  // no piece: a pawn's plain step
  };
  for (const Case& c : cases) {
    const Frame frame = draw([&] { draw_command_effect_summary(c.piece, c.file, c.rank, 82, 543, 200, 18); });
    // Exactly one line may be drawn, and the check is fatal because the next line reads element 0.
    ASSERT_EQ(texts(frame).size(), 1u) << c.line;
    EXPECT_EQ(texts(frame)[0], c.line);
  }
}

// The landing, near and path percentages that the knight's panel shows are left out for a pawn,
// which gets only its effect line.
TEST_F(Hud, APawnCommandShowsNoAttackTiers) {
  support::set_board({"........", "........", "...P....", "........", "....K..."});
  game__selected_piece = 0;
  game__pending_file = 3;
  game__pending_rank = 1;
  const Frame frame = hud();
  EXPECT_TRUE(has_text(frame, "ADVANCE  HEAL 15"));
  EXPECT_FALSE(has_text(frame, "LAND 100  NEAR 60  PATH 30"));
}

TEST_F(Hud, UpgradeLevelsAndCommandsLeft) {
  game__damage_level = 2;
  game__range_level = 1;
  game__active_level = 3;
  active_run_definition.command_budget = -1;
  Frame frame = hud();
  // The three levels are drawn as two-digit numbers one after another and read back as one run:
  // damage 02, range 01, active 03.
  EXPECT_EQ(digits_after(frame, "FORT"), "020103");
  EXPECT_FALSE(has_text(frame, "COMMANDS LEFT"));

  // The definition's budget only decides whether the line appears, with -1 hiding it. The number
  // comes from the separate running counter, so a budget of 12 with 0 remaining reads 00.
  active_run_definition.command_budget = 12;
  game__campaign_command_budget = 0;
  frame = hud();
  EXPECT_EQ(digits_after(frame, "COMMANDS LEFT"), "00");
}

TEST_F(Hud, ObjectiveLinesOfTheRunRules) {
  // A shifting board splits the panel: the objective above, in its gold, and
  // what shifts below it, in cyan; otherwise the objective fills the panel.
  const Rgb gold{0.98f, 0.86f, 0.60f}, cyan{0.42f, 0.92f, 0.96f};
  const match_view_test::Box upper{18, 73, 324, 18}, lower{18, 90, 324, 16}, whole{18, 76, 324, 30};
  // Region 0 is a real region, so a test for non-zero would miss it. For objective 5 the post
  // shown is progress plus one, capped at 3: progress 1 reads POST 2, and progress 3 stays at POST
  // 3 instead of 4.
  struct Case {
    int32_t ward, power, objective, progress;
    const char *first, *second;
  } cases[] = {
      {0, -1, 2, 0, "HOLD THE MARKED CENTER", "WARDS BLOCK ROUTES - SHIFT EACH WAVE"},
      {0, 1, 2, 0, "HOLD THE MARKED CENTER", "WARDS BLOCK ROUTES - SHIFT EACH WAVE"},  // the wards win
      {-1, 1, 0, 0, "CLEAR EVERY CREEP", "ACTIVE POWER EDGE - SHIFTS EVERY 2 WAVES"},
      {-1, -1, 5, 1, "VISIT POST 2 OF 3 THEN CLEAR", nullptr},
      {-1, -1, 5, 3, "VISIT POST 3 OF 3 THEN CLEAR", nullptr},  // past the third post
      {-1, -1, 4, 0, "ELIMINATE THE MARKED TARGETS", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    run_rules_with_regions(c.ward, c.power);
    game__campaign_objective = c.objective;
    game__run_objective_progress[0] = c.progress;
    const Frame frame = hud();
    if (c.second != nullptr) {
      expect_line(frame, c.first, upper, gold);
      expect_line(frame, c.second, lower, cyan);
    } else {
      expect_line(frame, c.first, whole, gold);
      EXPECT_FALSE(has_text(frame, "WARDS BLOCK ROUTES - SHIFT EACH WAVE"));
      EXPECT_FALSE(has_text(frame, "ACTIVE POWER EDGE - SHIFTS EVERY 2 WAVES"));
    }
  }
  // No panel once the match is over, nor without run rules.
  game__match_state = MATCH_DEFEAT;
  EXPECT_FALSE(has_text(hud(), "ELIMINATE THE MARKED TARGETS"));
  // Play is resumed first, so that only the cleared enabled flag can be what hides the panel.
  game__match_state = MATCH_PLAYING;
  active_run_definition.enabled = 0;
  EXPECT_FALSE(has_text(hud(), "ELIMINATE THE MARKED TARGETS"));
}

// Drawing must stay free of side effects on the game state. The selected piece and pending cell
// bring the confirm panel into the playing frame, and the two end states cover the result cards.
TEST_F(Hud, DrawingTheHudWritesNoGlobal) {
  run_rules_with_regions(0, 1);
  game__selected_piece = 0;
  game__pending_file = 3;
  game__pending_rank = 1;
  for (int32_t state : {MATCH_PLAYING, MATCH_VICTORY, MATCH_DEFEAT}) {
    game__match_state = state;
    // Taken after the state is set and anew for each state, so the test's own writes are not
    // counted as changes.
    const support::GlobalsSnapshot before;
    hud();
    EXPECT_TRUE(before.changed().empty()) << state;
  }
}

}  // namespace
