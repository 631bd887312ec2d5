#include "game/view/gambit_overlay.h"

#include "game/app/control_boxes.h"
#include "game/model.h"
#include "game/view/assets.h"
#include "game/view/palette.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

namespace {

// One card per GambitChoice, left to right. The numbers are the fixed size of
// each upgrade, not the levels already taken (the HUD shows those).
struct GambitCard {
  const Control& control;
  int32_t amount;
  RecordRef (*label)();
};

}  // namespace

void draw_gambit_overlay() {
  if (game__gambit_pending == 0) return;
  const GambitControls& controls = kGambitControls;
  const GambitCard cards[3] = {{controls.power, 35, texts::power},
                               {controls.range, 20, texts::range},
                               {controls.fortify, 20, texts::fortify}};

  const CanvasBox& panel = kGambitPanel;
  draw_sprite(sprites::gambit_overlay(), panel.x, panel.y, panel.w, panel.h);
  draw_text_centered(texts::choose_gambit(), panel.x, 434, panel.w, 26, InkBrown.r, InkBrown.g, InkBrown.b);
  draw_text_centered(texts::permanent_upgrade(), panel.x, 457, panel.w, 20, 0.43f, 0.31f, 0.25f);
  // The number and the name in the lower part of each card.
  for (const GambitCard& card : cards) {
    const CanvasBox& b = card.control.drawn;
    draw_two_digit_number_centered(card.amount, b.x, 568, b.w, 28, 1.0f, 0.94f, 0.78f);
  }
  for (const GambitCard& card : cards) {
    const CanvasBox& b = card.control.drawn;
    draw_text_centered(card.label(), b.x, 604, b.w, 36, Cream.r, Cream.g, Cream.b);
  }
}

}  // namespace game
