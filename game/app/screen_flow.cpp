#include "game/app/screen_flow.h"

namespace game {

void show_mode_select() {}
void open_campaign_mode() {}
void show_mission_select() {}
void show_tier_select() {}
void open_tutorial_briefing() {}
void close_briefing() {}
void dismiss_campaign_narration() {}
void request_leave_level() {}
void cancel_leave_level() {}
void leave_level() {}
int32_t select_campaign_chapter(int32_t) { return 0; }
int32_t select_campaign_mission(int32_t) { return 0; }
int32_t select_campaign_difficulty(int32_t) { return 0; }
int32_t select_tier(int32_t) { return 0; }

}  // namespace game
