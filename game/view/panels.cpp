/*
 * Builds the shared panels, buttons, cards, backdrop and boxed numbers out of rectangles, lines,
 * sprites and text runs. Each function keeps no state and paints at once, so whatever is called
 * later lies on top. The two button functions paint their face first and the label over the same
 * box, while panels and cards leave their contents to the caller.
 */
#include "game/view/panels.h"

#include "game/view/palette.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

void draw_panel(float x, float y, float w, float h) {
  const float right = x + w;
  const float bottom = y + h;
  // The inner frame is slightly fainter than the opaque outer one, one unit further out.
  constexpr float kInnerAlpha = 0.82f;
  fill_rect(x, y, w, h, PanelTeal.r, PanelTeal.g, PanelTeal.b, 1.0f);
  // The inner frame runs the full length of the box, crossing the outer one
  // at the corners.
  draw_line(x, y, right, y, Teal.r, Teal.g, Teal.b, 1.0f);
  draw_line(x, y + 1.0f, right, y + 1.0f, Teal.r, Teal.g, Teal.b, kInnerAlpha);
  draw_line(x, bottom - 1.0f, right, bottom - 1.0f, Teal.r, Teal.g, Teal.b, kInnerAlpha);
  draw_line(x, bottom, right, bottom, Teal.r, Teal.g, Teal.b, 1.0f);
  draw_line(x, y, x, bottom, Teal.r, Teal.g, Teal.b, 1.0f);
  draw_line(x + 1.0f, y, x + 1.0f, bottom, Teal.r, Teal.g, Teal.b, kInnerAlpha);
  draw_line(right - 1.0f, y, right - 1.0f, bottom, Teal.r, Teal.g, Teal.b, kInnerAlpha);
  draw_line(right, y, right, bottom, Teal.r, Teal.g, Teal.b, 1.0f);
}

void draw_panel_button(const CanvasBox& box, RecordRef label) {
  draw_panel(box.x, box.y, box.w, box.h);
  draw_text_centered_cream(label, box.x, box.y, box.w, box.h);
}

void draw_primary_button(const CanvasBox& box, RecordRef label) {
  // The sprite is skipped when its handle is not above 0 or the box exceeds its recorded size; the
  // label is drawn regardless.
  draw_sprite(sprites::primary_button(), box.x, box.y, box.w, box.h);
  draw_text_centered_cream(label, box.x, box.y, box.w, box.h);
}

void draw_card(float x, float y, float w, float h, int32_t highlighted) {
  // The flag picks the fill and the edge together. The fill keeps its own 0.96 opacity, so a
  // little of the background shows through, while the edge is opaque.
  const Colour fill = highlighted != 0 ? CardFillLit : CardFill;
  const Colour edge = highlighted != 0 ? Teal : CardEdge;
  fill_rect(x, y, w, h, fill.r, fill.g, fill.b, fill.a);
  draw_line(x, y, x + w, y, edge.r, edge.g, edge.b, 1.0f);
  draw_line(x, y + h, x + w, y + h, edge.r, edge.g, edge.b, 1.0f);
  draw_line(x, y, x, y + h, edge.r, edge.g, edge.b, 1.0f);
  draw_line(x + w, y, x + w, y + h, edge.r, edge.g, edge.b, 1.0f);
}

void draw_frontend_backdrop() {
  // Needs a record of at least 360 by 720, or the art is not drawn and the frame stands on
  // whatever was painted before.
  draw_sprite(sprites::opening_art(), 0.0f, 0.0f, 360.0f, 720.0f);
  // The dark panel over a slightly larger gold one leaves a 4-unit frame.
  fill_rect(14.0f, 76.0f, 332.0f, 620.0f, Gold.r, Gold.g, Gold.b, 1.0f);
  fill_rect(18.0f, 80.0f, 324.0f, 612.0f, NightPanel.r, NightPanel.g, NightPanel.b, 0.98f);
  // Both rules run from 36 to 324, which is 18 units in from each side of the dark panel.
  draw_line(36.0f, 96.0f, 324.0f, 96.0f, Teal.r, Teal.g, Teal.b, 0.72f);
  draw_line(36.0f, 658.0f, 324.0f, 658.0f, Teal.r, Teal.g, Teal.b, 0.38f);
}

void draw_number_in_box(int32_t n, float x, float y, float w, float h, float r, float g, float b) {
  // 7 is drawn as a single digit and 42 as two. Values outside the range also take the second
  // branch, where 120 is clamped to 99.
  if (n >= 0 && n <= 9) {
    draw_text_centered(texts::digits(n), x, y, w, h, r, g, b);
  } else {
    draw_two_digit_number_centered(n, x, y, w, h, r, g, b);
  }
}

void draw_digit_in_box(int32_t d, float x, float y, float w, float h, float r, float g, float b) {
  // The check comes before the lookup because there are only ten digit runs to index.
  if (d < 0 || d > 9) return;
  draw_text_centered(texts::digits(d), x, y, w, h, r, g, b);
}

}  // namespace game
