// The four-page field guide of the six pieces and the six creep kinds.
#pragma once

#include <cstdint>

namespace game {

// Draws the page in game__glossary_page. The render root tests
// game__glossary_open, since the guide covers every other screen.
void draw_field_guide();
// Entry i (0..11): its name and three lines on the card whose top is y.
void draw_field_guide_entry(int32_t i, float y);
// The three sprites of the current page.
void draw_field_guide_portraits();

}  // namespace game
