#include "game/view/gambit_overlay.h"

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
  float x;
  int32_t amount;
  RecordRef (*label)();
};

}  // namespace

void draw_gambit_overlay() {
  if (game__gambit_pending == 0) return;
  const GambitCard cards[3] = {{18, 35, texts::power}, {132, 20, texts::range}, {246, 20, texts::fortify}};

  draw_sprite(sprites::gambit_overlay(), 6, 430, 348, 224);
  draw_text_centered(texts::choose_gambit(), 6, 434, 348, 26, InkBrown.r, InkBrown.g, InkBrown.b);
  draw_text_centered(texts::permanent_upgrade(), 6, 456, 348, 20, 0.43f, 0.31f, 0.25f);
  for (const GambitCard& card : cards) {
    draw_two_digit_number_centered(card.amount, card.x, 568, 100, 28, 1.0f, 0.94f, 0.78f);
  }
  for (const GambitCard& card : cards) {
    draw_text_centered(card.label(), card.x, 604, 100, 36, Cream.r, Cream.g, Cream.b);
  }
}

}  // namespace game
