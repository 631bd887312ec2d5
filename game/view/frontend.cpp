/*
 * Draws the three front-end screens, each from its own function that returns at once unless
 * game__frontend_screen names it. A caller can therefore run all three in a row and at most one
 * will paint. Each starts with the shared backdrop, which has to come first because the rest is
 * laid over it. Button and card boxes come from the control tables, while headings use fixed
 * canvas coordinates.
 */
#include "game/view/frontend.h"

#include "game/app/control_boxes.h"
#include "game/app/screen_state.h"
#include "game/view/assets.h"
#include "game/view/level_code_panel.h"
#include "game/view/palette.h"
#include "game/view/panels.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

void draw_title_screen() {
  if (game__frontend_screen != SCREEN_TITLE) return;
  draw_frontend_backdrop();
  // Centred on the 360-wide canvas: 140 + 80 / 2 = 180. The smaller logo on the mode-select screen
  // keeps the same centre with 154 + 52 / 2.
  draw_sprite(sprites::logo(), 140, 104, 80, 80);
  draw_text_centered_on_canvas(texts::brevanth_title(), 198, Cream.r, Cream.g, Cream.b);
  draw_text_centered(texts::first_breach(), 28, 234, 304, 30, PaleMint.r, PaleMint.g, PaleMint.b);

  draw_panel_button(kTitleControls.tutorial.drawn, texts::tutorial());
  draw_primary_button(kTitleControls.play.drawn, texts::play());
  draw_panel_button(kTitleControls.exit.drawn, texts::exit());
}

void draw_mode_select_screen() {
  if (game__frontend_screen != SCREEN_MODE_SELECT) return;
  draw_frontend_backdrop();
  draw_sprite(sprites::logo(), 154, 98, 52, 52);
  draw_text_centered_on_canvas(texts::brevanth_title(), 157, TitleCream.r, TitleCream.g, TitleCream.b);
  draw_text_centered_on_canvas(texts::select_mode(), 183, TitleCream.r, TitleCream.g, TitleCream.b);
  draw_text_centered(texts::choose_mode(), 28, 204, 304, 24, PaleMint.r, PaleMint.g, PaleMint.b);

  // Both modes are always open, so both cards are lit.
  const ModeSelectControls& controls = kModeSelectControls;
  const CanvasBox& campaign = controls.campaign.drawn;
  draw_card(campaign.x, campaign.y, campaign.w, campaign.h, 1);
  // The card follows its control box but this label does not, so moving the box means moving these
  // numbers too.
  draw_text_centered(texts::campaign_mode(), 42, 242, 276, 30, Cream.r, Cream.g, Cream.b);
  const CanvasBox& custom = controls.custom_assault.drawn;
  draw_card(custom.x, custom.y, custom.w, custom.h, 1);
  draw_text_centered(texts::custom_assault_mode(), 42, 349, 276, 30, Cream.r, Cream.g, Cream.b);
  draw_text_centered(texts::custom_assault_detail(), 42, 382, 276, 24, Frost.r, Frost.g, Frost.b);

  draw_panel_button(controls.back.drawn, texts::back());
}

void draw_custom_assault_screen() {
  if (game__frontend_screen != SCREEN_CUSTOM_ASSAULT) return;
  draw_frontend_backdrop();
  // The panel is the whole body of this screen; the screen always holds it open.
  // The heading goes on after it, so the panel's veil does not dim it.
  draw_level_code_panel();
  // Reuses the text record that labels the card on the mode-select screen, so a change to that
  // text shows in both places.
  draw_text_centered_on_canvas(texts::custom_assault_mode(), 112, TitleCream.r, TitleCream.g, TitleCream.b);
}

}  // namespace game
