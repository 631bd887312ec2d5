// The screen-flow actions: each moves the game from one screen or overlay to
// another by writing the screen globals of screen_state.h.
#pragma once

#include <cstdint>

#include "game/app/screen_state.h"

namespace game {

void show_title_screen();
void show_mode_select();
void open_campaign_mode();
void show_mission_select();
void show_tier_select();
void open_tutorial_briefing();
void close_briefing();
void dismiss_campaign_narration();
void request_leave_level();
void cancel_leave_level();
void leave_level();

// 1 when the choice was accepted, 0 when refused (nothing changed).
int32_t select_campaign_chapter(int32_t chapter);
int32_t select_campaign_mission(int32_t mission);
int32_t select_campaign_difficulty(int32_t difficulty);
int32_t select_tier(int32_t tier);

}  // namespace game
