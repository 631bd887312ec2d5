/*
 * Turns changes in match state into sound. Start-up takes a first snapshot of the watched
 * counters, opens the output and loads the assets; each update then runs music and narration,
 * compares the counters with the snapshot, plays what rose and takes a new one. The functions
 * share the audio_presentation record, where initialized gates the update and the shutdown, and
 * available gates the calls that make sound.
 */
#include "game/audio_presentation.h"

#include "game/app/screen_state.h"
#include "game/exports.h"
#include "game/model.h"
#include "game/state_expand.h"
#include "game/systems/progression.h"
#include "ostrel/abi.h"

extern "C" {
CORVELLAMONT_AUDIO_PRESENTATION_STATE(CORVELLAMONT_DEFINE)
}

namespace game {

int32_t init_audio_presentation() {
  AudioPresentation& audio = audio_presentation;
  // Set before the output opens, so updates still run when there is no sound and keep the snapshot
  // current.
  audio.initialized = 1;
  // Whatever the counters hold at start-up is not news: it plays nothing.
  snapshot_observed_counters();
  if (ostrel_jit_audio_init(48000, 2, 2048) == 0) return 0;
  if (ostrel_jit_audio_is_available() == 0) return 0;
  audio.available = 1;
  audio.music_asset =
      ostrel_jit_audio_load_music(LIT("../assets/audio/prepared_v1/corvellamont_command_chamber.mp3"));
  audio.command_move_asset =
      ostrel_jit_audio_load_effect(LIT("../assets/audio/prepared_v1/command_move.mp3"));
  audio.enemy_ko_asset = ostrel_jit_audio_load_effect(LIT("../assets/audio/prepared_v1/enemy_ko.mp3"));
  audio.piece_lost_asset = ostrel_jit_audio_load_effect(LIT("../assets/audio/prepared_v1/piece_lost.mp3"));
  audio.pilgrim_powered_asset =
      ostrel_jit_audio_load_effect(LIT("../assets/audio/prepared_v1/pilgrim_powered.mp3"));
  audio.boss_arrival_asset =
      ostrel_jit_audio_load_effect(LIT("../assets/audio/prepared_v1/boss_arrival.mp3"));
  audio.assault_resolved_asset =
      ostrel_jit_audio_load_effect(LIT("../assets/audio/prepared_v1/assault_resolved.mp3"));
  // 0 here means only that the music is missing: available stays 1, so effects that did load still
  // play.
  return audio.music_asset > 0 ? 1 : 0;
}

void update_audio_presentation() {
  AudioPresentation& audio = audio_presentation;
  if (audio.initialized == 0) return;
  update_music();
  update_narration();
  // One sound per counter and frame however far it rose; signed comparisons,
  // so the counters a reset sets back to 0 play nothing.
  if (game__commands_committed > audio.observed_commands_committed)
    play_sound_effect(audio.command_move_asset);
  if (game__enemies_defeated > audio.observed_enemies_defeated) play_sound_effect(audio.enemy_ko_asset);
  if (game__pieces_lost > audio.observed_pieces_lost) play_sound_effect(audio.piece_lost_asset);
  if (game__pilgrims_transformed > audio.observed_pilgrims_transformed) {
    play_sound_effect(audio.pilgrim_powered_asset);
  }
  // Going from 0 to 1 active bosses plays the sound, going from 2 to 1 does not.
  if (count_active_bosses() > audio.observed_active_bosses) play_sound_effect(audio.boss_arrival_asset);
  // Holds for a single update when a match ends, because the snapshot below then stores the new
  // state.
  if (audio.observed_match_state == MATCH_PLAYING && game__match_state != MATCH_PLAYING) {
    play_sound_effect(audio.assault_resolved_asset);
  }
  // Has to follow the comparisons; taken earlier, it would hide the rises they look for.
  snapshot_observed_counters();
}

void shutdown_audio_presentation() {
  AudioPresentation& audio = audio_presentation;
  if (audio.initialized == 0) return;
  // Closing the output releases the music and every loaded sound with it.
  if (audio.available != 0) {
    // Goes before the shutdown because it stops and releases handles of the output that is still
    // open.
    stop_narration();
    ostrel_jit_audio_shutdown();
  }
  audio.available = 0;
  audio.music_playing = 0;
  audio.initialized = 0;
}

void update_music() {
  AudioPresentation& audio = audio_presentation;
  if (audio.available == 0 || audio.music_asset <= 0) return;
  // Switching music off stops the track and switching it on starts it again, while a volume of 0
  // keeps it running at gain 0.
  if (game__music_enabled == 0) {
    if (audio.music_playing != 0) {
      ostrel_jit_audio_stop_music(audio.music_asset);
      audio.music_playing = 0;
    }
    return;
  }
  const float gain = convert_volume_to_gain(game__music_volume);
  if (audio.music_playing == 0) {
    // A track that did not start is tried again next frame.
    audio.music_playing = ostrel_jit_audio_play_music(audio.music_asset, 1, gain);
  } else {
    // Every frame, so a moved slider takes effect at once.
    ostrel_jit_audio_set_music_volume(audio.music_asset, gain);
  }
  // Repeated each frame so the track follows game__paused both ways, even when it was started
  // during a pause.
  if (audio.music_playing != 0) ostrel_jit_audio_pause_music(audio.music_asset, game__paused);
}

void play_sound_effect(int32_t handle) {
  if (audio_presentation.available == 0 || handle <= 0 || game__sfx_volume <= 0) return;
  ostrel_jit_audio_play_effect(handle, convert_volume_to_gain(game__sfx_volume));
}

void snapshot_observed_counters() {
  AudioPresentation& audio = audio_presentation;
  audio.observed_commands_committed = game__commands_committed;
  audio.observed_enemies_defeated = game__enemies_defeated;
  audio.observed_pieces_lost = game__pieces_lost;
  audio.observed_pilgrims_transformed = game__pilgrims_transformed;
  audio.observed_active_bosses = count_active_bosses();
  audio.observed_match_state = game__match_state;
}

int32_t count_active_bosses() {
  int32_t bosses = 0;
  for (int32_t slot = 0; slot < kEnemySlots; ++slot) {
    if (game__enemies__active[slot] != 0 && game__enemies__kind[slot] == ENEMY_BOSS) ++bosses;
  }
  return bosses;
}

float convert_volume_to_gain(int32_t volume) {
  if (volume <= 0) return 0.0f;
  if (volume >= 100) return 1.0f;
  // The cast keeps the fraction: 35 gives 0.35, where integer division would give 0.
  return static_cast<float>(volume) / 100.0f;
}

}  // namespace game
