// The match HUD: top bar, objective panel, result cards, command charges or
// the confirm panel, upgrade levels and commands left.
#pragma once

#include <cstdint>

namespace game {

void draw_match_hud();

// The one-line effect of commanding `piece` to (file, rank), centred in the box.
void draw_command_effect_summary(int32_t piece, int32_t file, int32_t rank, float x, float y, float w,
                                 float h);

// The recharge stopwatch of a charge slot, with the whole seconds left.
void draw_command_regen_badge(int32_t ticks, float x, float y, float w, float h);

}  // namespace game
