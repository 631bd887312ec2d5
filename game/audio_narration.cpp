// The advisor's spoken briefing of a campaign mission: loaded when a mission
// start asks for it, played once, followed until it ends, and reported in
// game__campaign_narration_audio_state for the briefing overlay.
#include "game/audio_presentation.h"
#include "game/campaign.h"
#include "game/exports.h"
#include "game/systems/progression.h"
#include "ostrel/abi.h"

namespace game {

namespace {

// The briefing is no longer wanted; the overlay shows the key orders instead.
void turn_narration_off() {
  game__campaign_narration_audio_state = NARRATION_OFF;
  game__campaign_narration_active = 0;
}

// Loads and starts the selected mission's briefing from its beginning.
void start_narration() {
  AudioPresentation& audio = audio_presentation;
  stop_narration();
  audio.narration_level = game__campaign_selected_level;
  if (game__voice_volume <= 0) {
    turn_narration_off();
    return;
  }
  audio.narration_asset = load_narration_asset(game__campaign_selected_level);
  if (audio.narration_asset <= 0) {
    turn_narration_off();
    return;
  }
  audio.narration_voice =
      ostrel_jit_audio_play(audio.narration_asset, 0, convert_volume_to_gain(game__voice_volume), 0.0f);
  if (audio.narration_voice <= 0) {
    turn_narration_off();
    return;
  }
  game__campaign_narration_audio_state = NARRATION_PLAYING;
}

}  // namespace

void update_narration() {
  AudioPresentation& audio = audio_presentation;
  if (audio.available == 0) {
    if (game__campaign_narration_active != 0) turn_narration_off();
    return;
  }
  if (game__campaign_narration_active == 0) {
    if (audio.narration_level > 0) stop_narration();
    return;
  }
  // A wanted briefing in state 0 is a fresh mission start (every load leaves
  // state 1 or 3), so it restarts even when that mission's voice is still
  // loaded; otherwise the old voice would play on under "preparing" for good.
  if (audio.narration_level != game__campaign_selected_level ||
      game__campaign_narration_audio_state == NARRATION_PREPARING) {
    start_narration();
  }
  if (game__campaign_narration_audio_state == NARRATION_PLAYING && audio.narration_voice > 0 &&
      ostrel_jit_audio_voice_is_playing(audio.narration_voice) == 0) {
    game__campaign_narration_audio_state = NARRATION_COMPLETE;
    game__campaign_narration_active = 0;
  }
  // Every frame, so the voice slider acts while the briefing plays.
  if (audio.narration_voice > 0) {
    ostrel_jit_audio_voice_set_volume_pan(audio.narration_voice, convert_volume_to_gain(game__voice_volume),
                                          0.0f);
  }
}

void stop_narration() {
  AudioPresentation& audio = audio_presentation;
  if (audio.narration_voice > 0) ostrel_jit_audio_stop(audio.narration_voice);
  if (audio.narration_asset > 0) ostrel_jit_audio_release(audio.narration_asset);
  audio.narration_voice = 0;
  audio.narration_asset = 0;
  audio.narration_level = 0;
}

int32_t load_narration_asset(int32_t mission) {
  const OstrelId files[21] = {
      LIT("../assets/audio/prepared_v1/campaign_01_hold_the_king.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_02_forked_gate.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_03_pilgrim_road.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_04_thin_line.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_05_command_rush.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_06_breach_doctrine.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_07_gatebreaker.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_08_crosswinds.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_09_royal_march.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_10_warded_squares.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_11_last_reserves.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_12_divided_purpose.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_13_gambit_market.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_14_twin_engines.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_15_royal_relay.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_16_command_famine.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_17_shifting_edge.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_18_fog_signals.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_19_captured_strength.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_20_checkmate_study.mp3"),
      LIT("../assets/audio/prepared_v1/campaign_21_grand_gambit.mp3"),
  };
  if (mission < 1 || mission > 21) return -1;
  return ostrel_jit_audio_load_effect(files[mission - 1]);
}

}  // namespace game
