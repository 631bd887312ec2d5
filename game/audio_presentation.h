// Music, event sounds and the advisor's narration.
//
// Once a frame, after the simulation steps, the presentation compares a few
// match counters with the values it saw at the end of the previous frame and
// plays the sound of each counter that rose. It drives nothing in the game.
#pragma once

#include <cstdint>

#include "game/audio_presentation_state.h"

namespace game {

// Start-up, after every visual asset loaded: opens the output and loads the
// sounds. Answers 1 when the music loaded, else 0.
int32_t init_audio_presentation();
// Once a frame after the simulation steps: music, narration, event sounds.
void update_audio_presentation();
// On the platform's quit request: stops the narration and closes the output.
void shutdown_audio_presentation();

void update_music();
void play_sound_effect(int32_t handle);
void snapshot_observed_counters();
int32_t count_active_bosses();
float convert_volume_to_gain(int32_t volume);

// Advisor narration.
void update_narration();
void stop_narration();
// The briefing file of mission 1 to 21; -1 without a load for any other number.
int32_t load_narration_asset(int32_t mission);

}  // namespace game
