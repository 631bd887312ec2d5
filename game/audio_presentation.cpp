#include "game/audio_presentation.h"

#include "game/exports.h"

extern "C" {
int32_t game__campaign_narration_active;
int32_t game__campaign_narration_audio_state;
}

namespace game {

// Not built yet: the audio presentation opens the output, plays music and sounds.
void init_audio_presentation() {}
void update_audio_presentation() {}
void shutdown_audio_presentation() {}

void export_audio_presentation_globals() {
  export_i32("game.campaign_narration_active", &game__campaign_narration_active);
  export_i32("game.campaign_narration_audio_state", &game__campaign_narration_audio_state);
}

}  // namespace game
