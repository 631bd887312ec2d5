/*
 * Paints the tier selection in canvas units, back to front, from two globals: the selected tier
 * and the highest unlocked one. draw_tier_select_screen checks that the screen is open, reads each
 * global once and hands both values to the helpers, so every part of a frame shows the same
 * selection. Tiers count from 1, while grid cells, percent rows and the per-tier texts are indexed
 * from 0, hence the - 1 at those lookups. Nothing here writes game state.
 */
#include "game/view/tier_select.h"

#include "game/app/control_boxes.h"
#include "game/app/control_hits.h"
#include "game/app/screen_state.h"
#include "game/balance.h"
#include "game/systems/progression.h"
#include "game/tiers.h"
#include "game/view/assets.h"
#include "game/view/palette.h"
#include "game/view/panels.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

namespace {

// Cards are looked up by tier - 1, so a grid with too few cells would leave the last tiers without
// a place. Changing kTiers alone stops the build here.
static_assert(kTierCards.columns * kTierCards.rows == kTiers, "one card a tier");

void draw_information_panel(int32_t selected) {
  draw_sprite(sprites::briefing_panel(), 28, 208, 304, 184);
  draw_sprite(sprites::guard_aura(), 40, 230, 116, 116);
  draw_sprite(sprites::scamp_portrait(), 48, 238, 100, 100);
  draw_text_centered(texts::first_breach(), 156, 220, 164, 30, TitleCream.r, TitleCream.g, TitleCream.b);

  draw_text_left_middle(texts::enemy_speed_label(), 158, 254, 102, 28, Frost.r, Frost.g, Frost.b);
  draw_percent_centered(tier_enemy_speed_percent(selected), 270, 254, 58, 28, 0.96f, 0.93f, 0.82f);
  draw_text_left_middle(texts::strike_damage_label(), 158, 286, 102, 28, Frost.r, Frost.g, Frost.b);
  draw_percent_centered(tier_strike_damage_percent(selected), 270, 286, 58, 28, Warm.r, Warm.g, Warm.b);
}

// What clearing the selected tier does: nothing new once it is behind the
// player, the next tier while one is left, else nothing more to open.
void draw_unlock_line(int32_t selected, int32_t unlocked) {
  if (selected < unlocked) {
    draw_text_centered(texts::tier_cleared_replay(), 38, 346, 284, 34, PaleMint.r, PaleMint.g, PaleMint.b);
  } else if (selected < kTiers) {
    // Names the tier that opens next: with 3 unlocked and 3 selected, the digit is 4. The last
    // tier falls to the branch below, so the digit stays within kTiers.
    draw_label_and_digit_centered(texts::clear_to_unlock_tier(), selected + 1, 38, 354, 284, PaleMint.r,
                                  PaleMint.g, PaleMint.b);
  } else {
    draw_text_centered(texts::final_tier(), 38, 346, 284, 34, PaleMint.r, PaleMint.g, PaleMint.b);
  }
}

// The art follows card.w and card.h, but the digit, captions and top line are laid out for a width
// of 64, so resizing the grid's cards means changing those numbers too.
void draw_tier_card(int32_t tier, int32_t selected, int32_t unlocked) {
  const CanvasBox card = grid_cell(kTierCards, tier - 1).drawn;
  const float x = card.x;
  const float y = card.y;
  const bool locked = tier > unlocked;

  draw_sprite_rotated(sprites::tier_card(), x, y, card.w, card.h, 0, locked ? 72 : 190);
  fill_rect(x, y, card.w, card.h, 0.01f, 0.03f, 0.06f, locked ? 0.44f : 0.18f);
  if (locked) {
    draw_digit_in_box(tier, x, y, 64, 27, 0.58f, 0.67f, 0.72f);
    draw_text_centered(texts::tier_locked(), x, y + 23, 64, 16, LockedGrey.r, LockedGrey.g, LockedGrey.b);
    return;
  }
  draw_digit_in_box(tier, x, y, 64, 27, Cream.r, Cream.g, Cream.b);
  // The selected card is drawn on its own, over the grid.
  if (tier == selected) return;
  draw_line(x + 2, y + 1, x + 62, y + 1, 0.34f, 0.88f, 0.84f, 0.72f);
  draw_text_centered(texts::tier_unlocked(), x, y + 23, 64, 16, Mint.r, Mint.g, Mint.b);
}

// Larger than the others, with a glow and a gold frame, over the grid.
void draw_selected_tier_card(int32_t selected) {
  // The glow, face, frame and caption are all given at one fixed place and shifted by this same
  // offset. Move one of them and the others must follow, or the card comes apart.
  const CanvasOffset cell = grid_cell_offset(kTierCards, selected - 1);
  const float cx = cell.dx;
  const float ry = cell.dy;
  const Colour& gold = GoldOutline;

  const CanvasBox glow = moved(kSelectedTierCard, cell).drawn;
  fill_rect(glow.x, glow.y, glow.w, glow.h, 0.15f, 0.88f, 0.82f, 0.28f);
  const CanvasBox& face = kSelectedTierFace;
  draw_sprite_rotated(sprites::tier_card(), face.x + cx, face.y + ry, face.w, face.h, 0, 255);
  draw_digit_in_box(selected, face.x + cx, face.y + ry, face.w, 34, 0.06f, 0.18f, 0.20f);
  // Before the shift the frame spans 43 to 127 and 414 to 468, so it is 84 by 54 around whichever
  // card is selected.
  const float left = 43 + cx, top = 414 + ry, right = 127 + cx, bottom = 468 + ry;
  draw_line(left, top, right, top, gold.r, gold.g, gold.b, gold.a);
  draw_line(left, bottom, right, bottom, gold.r, gold.g, gold.b, gold.a);
  draw_line(left, top, left, bottom, gold.r, gold.g, gold.b, gold.a);
  draw_line(right, top, right, bottom, gold.r, gold.g, gold.b, gold.a);
  draw_text_centered(texts::selected(), face.x + cx, 446 + ry, face.w, 16, 1.0f, 0.93f, 0.62f);
}

}  // namespace

// The clamp comes before the - 1, so an out-of-range tier reads a row at the end of the table and
// not outside it.
int32_t tier_enemy_speed_percent(int32_t tier) { return kTierPercents[clamp_tier(tier) - 1].enemy_speed; }

int32_t tier_strike_damage_percent(int32_t tier) { return kTierPercents[clamp_tier(tier) - 1].strike_damage; }

void draw_tier_select_screen() {
  if (game__tier_select_open == 0) return;
  // Has to be within 1 to kTiers: the text and grid lookups below use selected - 1 with no clamp
  // of their own.
  const int32_t selected = game__selected_tier;
  const int32_t unlocked = game__unlocked_tier;

  draw_sprite(sprites::opening_art(), 0, 0, 360, 720);
  draw_sprite(sprites::tier_bg(), 0, 0, 360, 720);
  draw_sprite(sprites::logo(), 154, 98, 52, 52);
  draw_text_centered_on_canvas(texts::brevanth_title(), 157, TitleCream.r, TitleCream.g, TitleCream.b);
  draw_text_centered_on_canvas(texts::select_assault(), 183, TitleCream.r, TitleCream.g, TitleCream.b);

  draw_information_panel(selected);
  draw_unlock_line(selected, unlocked);
  draw_text_centered(texts::selected_tiers(selected - 1), 0, 392, 360, 24, 0.98f, 0.90f, 0.62f);

  for (int32_t tier = 1; tier <= kTiers; ++tier) draw_tier_card(tier, selected, unlocked);
  // Comes after the loop because this card is larger than its cell; drawn in turn, it would be
  // overlapped by the cards that follow.
  draw_selected_tier_card(selected);

  const TierSelectControls& controls = kTierSelectControls;
  draw_panel_button(controls.modes.drawn, texts::modes());
  draw_panel_button(controls.level_codes.drawn, texts::level_codes());
  draw_panel_button(controls.guide.drawn, texts::guide());
  // No frame: BEGIN TIER is its line alone.
  const CanvasBox& begin = controls.begin_tier.drawn;
  draw_text_centered(texts::begin_tiers(selected - 1), begin.x, begin.y, begin.w, begin.h, 0.98f, 0.94f,
                     0.80f);
}

}  // namespace game
