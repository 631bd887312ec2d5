/*
 * Draws the two campaign screens, the mission list of a chapter and the setup of one mission. Each
 * returns at once unless the frontend screen is its own, so both can be called in any order. They
 * read the campaign state and the mission and difficulty tables without changing them. Missions
 * count from 1 in the state and on screen, while the tables and texts count from 0, so the
 * conversions between the two matter throughout.
 */
#include "game/view/mission_screens.h"

#include "game/app/control_boxes.h"
#include "game/app/control_hits.h"
#include "game/app/screen_state.h"
#include "game/balance.h"
#include "game/campaign.h"
#include "game/systems/progression.h"
#include "game/view/assets.h"
#include "game/view/palette.h"
#include "game/view/panels.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

namespace {

// A chapter's missions are the rows of its list.
constexpr int32_t kMissionsPerChapter = kMissionRows.rows;
// Chapters count from 0, so this makes three of them.
constexpr int32_t kLastChapter = 2;
constexpr int32_t kDifficultyCount = kDifficultyCards.columns * kDifficultyCards.rows;
// The card grid and the difficulty tables must agree in size, as a card's index is used directly
// as a difficulty.
static_assert(kDifficultyCount == kDifficulties);

void draw_mission_row(int32_t row) {
  // Numbers run on across chapters: with n rows per chapter, row 0 of chapter 1 is mission n + 1.
  const int32_t mission = game__campaign_chapter * kMissionsPerChapter + row + 1;
  const CanvasBox card = grid_cell(kMissionRows, row).drawn;
  const float y = card.y;
  // The unlocked level is itself playable, hence the inclusive comparison.
  const bool unlocked = mission <= game__campaign_unlocked_level;

  draw_card(card.x, y, card.w, card.h, unlocked ? 1 : 0);
  draw_number_in_box(mission, 34, y + 3, 38, 36, Cream.r, Cream.g, Cream.b);
  draw_text_left_middle(texts::mission_titles(mission - 1), 79, y + 2, 174, 38, 0.90f, 0.95f, 0.96f);
  if (!unlocked) {
    // A locked row says LOCKED whatever its best difficulty holds.
    draw_text_centered(texts::level_locked(), 257, y + 3, 66, 36, LockedGrey.r, LockedGrey.g, LockedGrey.b);
    return;
  }
  // Stored one higher than the difficulty index so that 0 can mean not yet won: 1 reads name 0, 2
  // reads name 1.
  const int32_t best = game__campaign_best_difficulty[mission - 1];
  if (best > 0) {
    draw_text_centered(texts::difficulty_names(best - 1), 257, y + 3, 66, 36, 0.98f, 0.82f, 0.46f);
  } else {
    draw_text_centered(texts::level_ready(), 257, y + 3, 66, 36, Mint.r, Mint.g, Mint.b);
  }
}

void draw_difficulty_card(int32_t difficulty, int32_t selected) {
  const CanvasBox card = grid_cell(kDifficultyCards, difficulty).drawn;
  const float x = card.x;
  const float y = card.y;
  const Colour& gold = GoldOutline;

  draw_card(x, y, card.w, card.h, 1);
  if (difficulty == selected) {
    // The fill and the outline use fixed offsets and not the card's own size. They fit a card 146
    // wide and 42 high, with the outline 2 outside it, so a change to the grid's cells has to be
    // repeated here.
    fill_rect(x + 2, y + 2, 142, 38, Gold.r, Gold.g, Gold.b, 0.98f);
    draw_line(x - 2, y - 2, x + 148, y - 2, gold.r, gold.g, gold.b, gold.a);
    draw_line(x - 2, y + 44, x + 148, y + 44, gold.r, gold.g, gold.b, gold.a);
    draw_line(x - 2, y - 2, x - 2, y + 44, gold.r, gold.g, gold.b, gold.a);
    draw_line(x + 148, y - 2, x + 148, y + 44, gold.r, gold.g, gold.b, gold.a);
    draw_text_centered(texts::difficulty_names(difficulty), x + 4, y + 3, 138, 36, 0.03f, 0.10f, 0.15f);
  } else {
    draw_text_centered(texts::difficulty_names(difficulty), x + 4, y + 3, 138, 36, 0.92f, 0.95f, 0.96f);
  }
}

void draw_enemy_column(float x, RecordRef label, int32_t percent, float r, float g, float b) {
  draw_text_centered(label, x, 518, 88, 20, 0.78f, 0.91f, 0.92f);
  draw_percent_centered(percent, x, 540, 88, 34, r, g, b);
}

}  // namespace

// Module 0 is a valid entry with a text of its own, so callers decide whether an empty module is
// worth a line.
void draw_mission_modifier_line(int32_t module, float y) {
  draw_text_centered(texts::campaign_modifiers(module), 42, y, 276, 24, 0.76f, 0.93f, 0.92f);
}

void draw_mission_select_screen() {
  if (game__frontend_screen != SCREEN_MISSION_SELECT) return;
  draw_frontend_backdrop();
  draw_sprite(sprites::logo(), 154, 94, 52, 52);
  draw_text_centered_on_canvas(texts::select_level(), 157, TitleCream.r, TitleCream.g, TitleCream.b);
  draw_text_centered(texts::chapter_titles(game__campaign_chapter), 80, 190, 200, 30, Teal.r, Teal.g, Teal.b);

  for (int32_t row = 0; row < kMissionsPerChapter; ++row) draw_mission_row(row);

  // Paging buttons only where there is a chapter to page to.
  const MissionSelectControls& controls = kMissionSelectControls;
  // The same limits have to hold where the buttons are handled, since this merely leaves them
  // undrawn.
  if (game__campaign_chapter > 0)
    draw_panel_button(controls.previous_chapter.drawn, texts::previous_chapter());
  if (game__campaign_chapter < kLastChapter)
    draw_panel_button(controls.next_chapter.drawn, texts::next_chapter());
  draw_panel_button(controls.back.drawn, texts::back());
}

void draw_mission_setup_screen() {
  if (game__frontend_screen != SCREEN_MISSION_SETUP) return;
  // The selection indexes the catalogue's tables, so it is read clamped: a
  // value that never went through the selecting actions still draws a real row.
  const int32_t mission = clamp_mission(game__campaign_selected_level);
  const int32_t row = mission - 1;
  const int32_t difficulty = clamp_difficulty_index(game__campaign_selected_difficulty);

  draw_frontend_backdrop();
  draw_text_centered(texts::mission_label(), 28, 96, 304, 20, Teal.r, Teal.g, Teal.b);
  draw_number_in_box(mission, 148, 116, 64, 28, Teal.r, Teal.g, Teal.b);
  draw_text_centered(texts::mission_titles(row), 28, 146, 304, 28, Cream.r, Cream.g, Cream.b);

  draw_card(28, 184, 304, 78, 1);
  draw_text_centered(texts::campaign_objectives(campaign_missions.objective[row]), 38, 192, 284, 30, Warm.r,
                     Warm.g, Warm.b);
  // Line A always shows, so a mission without modules reads STANDARD RULES.
  draw_mission_modifier_line(campaign_missions.module_a[row], 226);
  // Lines B and C keep fixed places below the card, so a mission with C but no B leaves the line
  // at 272 blank. C ends at 320, just above the difficulty heading at 326.
  if (campaign_missions.module_b[row] != 0) draw_mission_modifier_line(campaign_missions.module_b[row], 272);
  if (campaign_missions.module_c[row] != 0) draw_mission_modifier_line(campaign_missions.module_c[row], 296);

  draw_text_centered(texts::choose_difficulty(), 28, 326, 304, 28, TitleCream.r, TitleCream.g, TitleCream.b);
  // The clamped index is passed on, so the highlighted card and the percentages in the columns
  // below belong to the same difficulty.
  for (int32_t d = 0; d < kDifficultyCount; ++d) draw_difficulty_card(d, difficulty);

  draw_card(28, 512, 304, 72, 1);
  draw_enemy_column(24, texts::enemy_health_label(), difficulty_specs.health_percent[difficulty], Cream.r,
                    Cream.g, Cream.b);
  draw_enemy_column(108, texts::enemy_speed_label(), difficulty_specs.speed_percent[difficulty], Teal.r,
                    Teal.g, Teal.b);
  draw_enemy_column(220, texts::strike_damage_label(), difficulty_specs.strike_percent[difficulty], 0.98f,
                    0.62f, 0.46f);

  draw_panel_button(kMissionSetupControls.back.drawn, texts::back());
  draw_primary_button(kMissionSetupControls.begin_mission.drawn, texts::begin_mission());
}

}  // namespace game
