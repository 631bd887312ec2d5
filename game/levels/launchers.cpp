#include "game/levels/launchers.h"

#include "game/exports.h"

extern "C" {
int32_t game__standalone_assault;
int32_t game__custom_level;
int32_t game__campaign_run;
}

namespace game {

void export_launcher_globals() {
  export_i32("game.standalone_assault", &game__standalone_assault);
  export_i32("game.custom_level", &game__custom_level);
  export_i32("game.campaign_run", &game__campaign_run);
}

}  // namespace game
