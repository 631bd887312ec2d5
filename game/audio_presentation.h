// Music, event sounds and the advisor's narration.
#pragma once

#include <cstdint>

namespace game {
enum NarrationAudioState : int32_t {
  NARRATION_PREPARING = 0,
  NARRATION_PLAYING = 1,
  NARRATION_COMPLETE = 2,
  NARRATION_OFF = 3,
};
}  // namespace game

extern "C" {
extern int32_t game__campaign_narration_active;
extern int32_t game__campaign_narration_audio_state;
}

namespace game {

void init_audio_presentation();
void update_audio_presentation();
void shutdown_audio_presentation();

void export_audio_presentation_globals();

}  // namespace game
