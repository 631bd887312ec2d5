// Music, event sounds and the advisor's narration.
//
// Once a frame, after the simulation steps, the presentation compares a few
// match counters with the values it saw at the end of the previous frame and
// plays the sound of each counter that rose. It drives nothing in the game.
#pragma once

#include <cstdint>
#include "ostrel/abi.h"

namespace game {
enum NarrationAudioState : int32_t {
  NARRATION_PREPARING = 0,
  NARRATION_PLAYING = 1,
  NARRATION_COMPLETE = 2,
  NARRATION_OFF = 3,
};

// Every field is zero at load and survives a swap of the code. Handles are
// valid above 0; a failed load leaves 0 or less and that sound is skipped.
struct AudioPresentation {
  int32_t initialized;    // 1 once start-up ran
  int32_t available;      // 1 when the output opened; 0 means silent
  int32_t music_playing;  // nonzero while the track has been started and not stopped
  int32_t music_asset;
  int32_t command_move_asset;
  int32_t enemy_ko_asset;
  int32_t piece_lost_asset;
  int32_t pilgrim_powered_asset;
  int32_t boss_arrival_asset;
  int32_t assault_resolved_asset;
  int32_t narration_asset;  // the loaded briefing file
  int32_t narration_voice;  // the briefing's playing voice
  int32_t narration_level;  // the mission whose briefing is loaded, 0 for none
  // The watched values as they stood after the last frame's update.
  int32_t observed_commands_committed;
  int32_t observed_enemies_defeated;
  int32_t observed_pieces_lost;
  int32_t observed_pilgrims_transformed;
  int32_t observed_active_bosses;
  int32_t observed_match_state;
};
}  // namespace game

extern "C" {
OSTREL_EXPORTS_BEGIN
extern game::AudioPresentation audio_presentation;
extern int32_t game__campaign_narration_active;
extern int32_t game__campaign_narration_audio_state;
OSTREL_EXPORTS_END
}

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

void export_audio_presentation_globals();

}  // namespace game
