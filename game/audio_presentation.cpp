#include "game/audio_presentation.h"

#include "game/exports.h"

extern "C" {
game::AudioPresentation audio_presentation;
int32_t game__campaign_narration_active;
int32_t game__campaign_narration_audio_state;
}

namespace game {

// Not built yet: the audio presentation opens the output, plays music and sounds.
int32_t init_audio_presentation() { return 0; }
void update_audio_presentation() {}
void shutdown_audio_presentation() {}
void update_music() {}
void play_sound_effect(int32_t) {}
void snapshot_observed_counters() {}
int32_t count_active_bosses() { return 0; }
float convert_volume_to_gain(int32_t) { return 0.0f; }
void update_narration() {}
void stop_narration() {}
int32_t load_narration_asset(int32_t) { return -1; }

void export_audio_presentation_globals() {
  export_i32("game.campaign_narration_active", &game__campaign_narration_active);
  export_i32("game.campaign_narration_audio_state", &game__campaign_narration_audio_state);
}

}  // namespace game
