/*
 * Draws the field guide: a framed page of three cards, each with a portrait, a name and three
 * lines of text, plus a title, rules and navigation buttons. game__glossary_page drives
 * everything: it picks the portraits, offsets the entry index, and switches the rules from pieces
 * to creeps. Backdrop, frame and cards are filled first, because portraits and text are drawn over
 * them. Card tops are shared through kCardTops, but the portraits use their own fixed coordinates
 * and must be moved by hand with the cards.
 */
#include "game/view/field_guide.h"

#include "game/app/control_boxes.h"
#include "game/app/screen_state.h"
#include "game/view/assets.h"
#include "game/view/palette.h"
#include "game/view/panels.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

namespace {

constexpr int32_t kEntriesPerPage = 3;
constexpr int32_t kLinesPerEntry = 3;
// The first page of creeps: from here on the rules below the cards are theirs.
constexpr int32_t kFirstCreepPage = 2;

constexpr Colour kFrame{0.95f, 0.70f, 0.24f, 1.0f};
constexpr Colour kPage{0.01f, 0.04f, 0.08f, 0.98f};
constexpr Colour kCard{0.03f, 0.09f, 0.14f, 0.96f};
constexpr Colour kCardTop{0.94f, 0.69f, 0.25f, 0.82f};
constexpr Colour kCardBottom{0.15f, 0.54f, 0.62f, 0.68f};
constexpr Colour kPageTitle{0.36f, 0.88f, 0.84f, 1.0f};
constexpr Colour kEntryLine{0.90f, 0.95f, 0.96f, 1.0f};
constexpr Colour kHunter{0.98f, 0.48f, 0.36f, 1.0f};
constexpr Colour kPilgrim{0.42f, 0.88f, 1.0f, 1.0f};
constexpr Colour kPowered{0.98f, 0.70f, 0.48f, 1.0f};

// Tops are 132 apart and cards 126 high, which leaves a gap of 6. The last card ends at 520, above
// the first rule at 526.
constexpr float kCardTops[kEntriesPerPage] = {130.0f, 262.0f, 394.0f};

void fill(float x, float y, float w, float h, Colour c) { fill_rect(x, y, w, h, c.r, c.g, c.b, c.a); }

// Spans x 22 to 338, the same width as the cards.
void rule(RecordRef text, float y, float h, Colour c) {
  draw_text_centered(text, 22, y, 316, h, c.r, c.g, c.b);
}

void text_at(RecordRef text, float x, float y, Colour c) { draw_text(text, x, y, 1, c.r, c.g, c.b); }

}  // namespace

void draw_field_guide() {
  draw_sprite(sprites::opening_art(), 0, 0, 360, 720);
  draw_sprite(sprites::tier_bg(), 0, 0, 360, 720);
  // The frame is a filled rectangle, not an outline. The page fill after it is inset by 4 on each
  // side, and what stays uncovered is the border.
  fill(12, 58, 336, 646, kFrame);
  fill(16, 62, 328, 638, kPage);
  for (float top : kCardTops) fill(22, top, 316, 126, kCard);
  // Each card: a gold top edge and a teal bottom edge.
  for (float top : kCardTops) {
    draw_line(22, top, 338, top, kCardTop.r, kCardTop.g, kCardTop.b, kCardTop.a);
    const float bottom = top + 126.0f;
    draw_line(22, bottom, 338, bottom, kCardBottom.r, kCardBottom.g, kCardBottom.b, kCardBottom.a);
  }
  draw_field_guide_portraits();

  draw_text_centered_on_canvas(texts::glossary_title(), 74, TitleCream.r, TitleCream.g, TitleCream.b);
  // A page outside 0..3 names elements past the families, which read as
  // records without a handle and so draw nothing.
  const int32_t page = game__glossary_page;
  // The page number itself is the index into the title family, while the cards below use three
  // entries per page: page 2 shows entries 6, 7 and 8.
  draw_text_centered_on_canvas(texts::glossary_page_titles(page), 105, kPageTitle.r, kPageTitle.g,
                               kPageTitle.b);
  for (int32_t k = 0; k < kEntriesPerPage; ++k)
    draw_field_guide_entry(kEntriesPerPage * page + k, kCardTops[k]);

  // Creep pages carry four rules of height 22, ending at 614; piece pages carry two of height 26,
  // ending at 586.
  if (game__glossary_page >= kFirstCreepPage) {
    rule(texts::glossary_hunter_rule(), 526, 22, kHunter);
    rule(texts::glossary_pilgrim_rule(), 548, 22, kPilgrim);
    rule(texts::glossary_power_rule(), 570, 22, kPowered);
    rule(texts::glossary_breach_rule(), 592, 22, Frost);
  } else {
    rule(texts::glossary_piece_rule(), 532, 26, kPowered);
    rule(texts::glossary_command_rule(), 560, 26, Mint);
  }

  const FieldGuideControls& controls = kFieldGuideControls;
  // Previous is left out on the first page and next on the last, so neither is shown where there
  // is no page to turn to.
  if (game__glossary_page > 0) draw_panel_button(controls.previous.drawn, texts::previous());
  // Opened over the settings panel, closing the guide goes back to it.
  draw_panel_button(controls.close.drawn,
                    game__settings_open == 0 ? texts::close() : texts::back_to_settings());
  if (game__glossary_page < kFieldGuidePages - 1) draw_panel_button(controls.next.drawn, texts::next_small());
}

void draw_field_guide_entry(int32_t i, float y) {
  text_at(texts::glossary_names(i), 120, y + 15, Cream);
  text_at(texts::glossary_lines(kLinesPerEntry * i), 120, y + 44, kEntryLine);
  text_at(texts::glossary_lines(kLinesPerEntry * i + 1), 120, y + 69, kEntryLine);
  text_at(texts::glossary_lines(kLinesPerEntry * i + 2), 120, y + 94, kEntryLine);
}

// Sizes vary, but each sprite is centred on x 74: 42 + 32, 40 + 34, 38 + 36 and 26 + 48. Keep that
// sum when resizing one.
void draw_field_guide_portraits() {
  switch (game__glossary_page) {
    case 0:
      draw_sprite(sprites::pieces(0), 42, 158, 64, 64);
      draw_sprite(sprites::pieces(1), 40, 288, 68, 68);
      draw_sprite(sprites::pieces(2), 42, 422, 64, 64);
      break;
    case 1:
      draw_sprite(sprites::pieces(3), 42, 158, 64, 64);
      draw_sprite(sprites::pieces(4), 42, 290, 64, 64);
      draw_sprite(sprites::pieces(5), 38, 418, 72, 72);
      break;
    // The switch from pieces to enemies has to fall on the same page as kFirstCreepPage, or
    // portraits and rules would disagree.
    case 2:
      draw_sprite(sprites::enemies(0), 42, 158, 64, 64);
      draw_sprite(sprites::enemies(1), 42, 290, 64, 64);
      draw_sprite(sprites::enemies(2), 42, 422, 64, 64);
      break;
    // Page 3 lands here, and so does any value outside 0 to 2.
    default:
      draw_sprite(sprites::enemies(3), 42, 158, 64, 64);
      draw_sprite(sprites::enemies(4), 42, 290, 64, 64);
      draw_sprite(sprites::enemies(5), 26, 403, 96, 96);
      break;
  }
}

}  // namespace game
