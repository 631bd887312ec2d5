#include "game/levels/launchers.h"

#include "game/exports.h"

extern "C" {
int32_t game__standalone_assault;
int32_t game__custom_level;
int32_t game__campaign_run;
}

namespace game {

int32_t start_selected_tier() { return 0; }
int32_t start_custom_level(OstrelId) { return 0; }
int32_t start_campaign_mission() { return 0; }
int32_t play_imported_level() { return 0; }
void begin_campaign_run(int32_t, int32_t) {}
int32_t start_fresh_run() { return 0; }

void export_launcher_globals() {
  export_i32("game.standalone_assault", &game__standalone_assault);
  export_i32("game.custom_level", &game__custom_level);
  export_i32("game.campaign_run", &game__campaign_run);
}

}  // namespace game
