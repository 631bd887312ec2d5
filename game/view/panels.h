// The shapes that recur on every screen, built from the shape, sprite and
// text primitives. Callers draw the labels.
#pragma once

#include <cstdint>

#include "game/app/control_boxes.h"
#include "game/view/assets.h"

namespace game {

// A PanelTeal box with a double Teal frame; also the secondary button.
void draw_panel(float x, float y, float w, float h);
// A panel, or the primary button sprite, with its label centred in Cream.
void draw_panel_button(const CanvasBox& box, RecordRef label);
void draw_primary_button(const CanvasBox& box, RecordRef label);
// A card with a one-unit edge, lit when highlighted is nonzero.
void draw_card(float x, float y, float w, float h, int32_t highlighted);
// The full-canvas art, gold frame and dark panel behind the front-end screens.
void draw_frontend_backdrop();
// One digit for 0 to 9, else two digits clamped to 0..99, centred in the box.
void draw_number_in_box(int32_t n, float x, float y, float w, float h, float r, float g, float b);
// Nothing for d outside 0 to 9.
void draw_digit_in_box(int32_t d, float x, float y, float w, float h, float r, float g, float b);

}  // namespace game
