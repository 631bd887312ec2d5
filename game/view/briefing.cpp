/*
 * Draws the tutorial briefing as a full-canvas screen while its open flag is set. The entry point
 * paints the backdrop, logo and page dots, then hands the body to one of three page functions
 * chosen by game__briefing_page, and finishes with the buttons for that page. Later draws cover
 * earlier ones, so panels come before the sprites and text that sit on them. Page state is only
 * read here, and the button boxes come from the shared control table.
 */
#include "game/view/briefing.h"

#include "game/app/control_boxes.h"
#include "game/app/screen_state.h"
#include "game/view/assets.h"
#include "game/view/palette.h"
#include "game/view/panels.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

namespace {

// The two colours only this screen uses: body text and the light figure text.
constexpr Colour kBody{0.90f, 0.91f, 0.86f, 1.0f};
// Used for text laid over art: the confirm button's label and the figure on the stopwatch.
constexpr Colour kFigure{0.98f, 0.94f, 0.80f, 1.0f};

constexpr float kTitleTop = 166.0f;

// Pages of game__briefing_page; any value past the last shows the last.
constexpr int32_t kPageMakeYourMove = 0;
// The last page has no constant, because the final else branches below stand for it.
constexpr int32_t kPageEnemyObjectives = 1;

// Centres the text in the box x, y, w, h. The colour's alpha is not passed on.
void centred(RecordRef text, float x, float y, float w, float h, Colour c) {
  draw_text_centered(text, x, y, w, h, c.r, c.g, c.b);
}

void title(RecordRef text) {
  draw_text_centered_on_canvas(text, kTitleTop, TitleCream.r, TitleCream.g, TitleCream.b);
}

// The three taps of a command, and that a move is the only attack.
void draw_make_your_move_page() {
  title(texts::make_your_move());
  draw_sprite(sprites::briefing_panel(), 28, 218, 304, 350);
  draw_sprite(sprites::tier_card(), 43, 236, 88, 88);
  // The piece is inset 8 units on each side of its card: 43 + 8 = 51, 236 + 8 = 244, and 88 - 16 =
  // 72.
  draw_sprite(sprites::pieces(1), 51, 244, 72, 72);
  // The trail ends at x 214, inside the second card that starts at 205. That card is drawn next
  // and hides the tail, so the trail seems to stop at its edge.
  draw_sprite_segment(sprites::move_trail(), 132, 280, 214, 280, 13, 245);
  draw_sprite(sprites::tier_card(), 205, 242, 72, 72);
  draw_sprite(sprites::destination(), 227, 264, 28, 28);
  centred(texts::tap_a_piece(), 36, 329, 288, 30, kBody);
  centred(texts::tap_a_gold_dot(), 36, 359, 288, 30, kBody);
  centred(texts::tap_that_dot_again(), 36, 389, 288, 30, kBody);
  // The button art and its label share one box, so both must be moved together.
  draw_sprite(sprites::command_confirm(), 59, 425, 242, 64);
  centred(texts::confirm_move(), 59, 425, 242, 64, kFigure);
  centred(texts::moves_are_your_attacks(), 28, 486, 304, 30, Alert);
  centred(texts::no_auto_attacks(), 28, 516, 304, 30, kBody);
}

// Hunters go for the king; pilgrims touch the power edge and come back stronger.
void draw_enemy_objectives_page() {
  title(texts::two_creep_plans());
  draw_sprite(sprites::briefing_panel(), 28, 218, 304, 164);
  // Aura and portrait share the centre (88, 277). The aura is 6 units larger and drawn first, so
  // it shows as a rim around the portrait.
  draw_sprite(sprites::guard_aura(), 42, 231, 92, 92);
  draw_sprite(sprites::scamp_portrait(), 45, 234, 86, 86);
  draw_sprite_segment(sprites::attack_beam(), 134, 283, 235, 283, 10, 220);
  // The arrow's centre is (230, 283), on the beam's line and just short of its end at 235.
  draw_sprite(sprites::route_arrow(), 214, 267, 32, 32);
  draw_sprite(sprites::pieces(5), 238, 237, 80, 80);
  centred(texts::coral_hunts_the_king(), 34, 332, 292, 38, Alert);
  draw_sprite(sprites::briefing_panel(), 28, 394, 304, 172);
  draw_sprite(sprites::goal_aura(), 42, 407, 92, 92);
  draw_sprite(sprites::runner_portrait(), 45, 410, 86, 86);
  // Same layout as the upper panel: the arrow at y 441, 32 high, is centred on this trail's y of
  // 457.
  draw_sprite_segment(sprites::move_trail(), 134, 457, 235, 457, 11, 235);
  draw_sprite(sprites::route_arrow(), 214, 441, 32, 32);
  draw_sprite(sprites::charge(), 245, 424, 62, 62);
  centred(texts::blue_crosses_the_edge(), 34, 516, 292, 24, Sky);
  centred(texts::then_turns_back_strong(), 34, 540, 292, 24, Sky);
}

// Charges, the piece's rest after a move, and the king.
void draw_command_economy_page() {
  title(texts::plan_your_commands());
  draw_sprite(sprites::briefing_panel(), 28, 218, 304, 172);
  draw_text_left_middle(texts::commands(), 48, 226, 264, 22, Sky.r, Sky.g, Sky.b);
  // Charges start at x 48, 102 and 156. They are 52 wide on a step of 54, which leaves a gap of 2.
  for (int32_t i = 0; i < 3; ++i)
    draw_sprite(sprites::charge(), 48.0f + 54.0f * static_cast<float>(i), 246, 52, 52);
  centred(texts::one_charge_each_ten_sec(), 36, 298, 288, 26, kBody);
  centred(texts::save_up_to_three(), 36, 324, 288, 26, kBody);
  draw_sprite(sprites::briefing_panel(), 28, 398, 304, 90);
  draw_text_left_middle(texts::piece_recovery(), 48, 398, 264, 24, Alert.r, Alert.g, Alert.b);
  // Ring, stopwatch and figure are all centred on (84, 452) and stacked in that order, so the
  // number stays readable on top.
  draw_sprite(sprites::selection(), 54, 422, 60, 60);
  draw_sprite(sprites::cooldown_stopwatch(), 59, 427, 50, 50);
  centred(texts::cooldown_thirty(), 54, 422, 60, 60, kFigure);
  centred(texts::moved_piece_rests_thirty_sec(), 132, 422, 184, 60, kBody);
  draw_sprite(sprites::briefing_panel(), 28, 502, 304, 88);
  draw_sprite(sprites::pieces(5), 52, 504, 82, 82);
  centred(texts::keep_the_king_safe(), 132, 510, 184, 68, Sky);
}

}  // namespace

void draw_tutorial_briefing() {
  if (game__briefing_open == 0) return;
  draw_sprite(sprites::opening_art(), 0, 0, 360, 720);
  draw_sprite(sprites::briefing_bg(), 0, 0, 360, 720);
  draw_sprite(sprites::logo(), 158, 102, 44, 44);
  for (int32_t i = 0; i < kBriefingPages; ++i) {
    // The current page's dot is opaque and the others are dimmed to 90. The dots start at x 163,
    // 178 and 193.
    const int32_t alpha = i == game__briefing_page ? 255 : 90;
    draw_sprite_rotated(sprites::destination(), 163.0f + 15.0f * static_cast<float>(i), 194, 10, 10, 0,
                        alpha);
  }

  if (game__briefing_page == kPageMakeYourMove) {
    draw_make_your_move_page();
  } else if (game__briefing_page == kPageEnemyObjectives) {
    draw_enemy_objectives_page();
  } else {
    draw_command_economy_page();
  }

  // Only the last page starts the game; the others can be skipped or turned.
  const BriefingControls& controls = kBriefingControls;
  // Tests the same two pages as the chain above, so a value that falls through to the last page's
  // body also gets its play button.
  if (game__briefing_page == kPageMakeYourMove || game__briefing_page == kPageEnemyObjectives) {
    const CanvasBox& skip = controls.skip.drawn;
    const CanvasBox& next = controls.next.drawn;
    draw_sprite(sprites::secondary_button(), skip.x, skip.y, skip.w, skip.h);
    draw_sprite(sprites::primary_button(), next.x, next.y, next.w, next.h);
    draw_text_centered_cream(texts::skip(), skip.x, skip.y, skip.w, skip.h);
    draw_text_centered_cream(texts::next(), next.x, next.y, next.w, next.h);
  } else {
    draw_primary_button(controls.play.drawn, texts::play());
  }
}

}  // namespace game
