// The audio presentation's state: its record and the advisor narration's flags.
#pragma once
// layer: data

#include <cstdint>

#include "game/state_rows.h"
#include "ostrel/abi.h"

namespace game {
enum NarrationAudioState : int32_t {
  NARRATION_PREPARING = 0,
  NARRATION_PLAYING = 1,
  NARRATION_COMPLETE = 2,
  NARRATION_OFF = 3,
};
}  // namespace game

// Every field is zero at load and survives a swap of the code. Handles are
// valid above 0; a failed load leaves 0 or less and that sound is skipped.
// clang-format off
#define CORVELLAMONT_AUDIO_PRESENTATION_FIELDS(F) \
  F(FIELD, int32_t, initialized)    /* 1 once start-up ran */ \
  F(FIELD, int32_t, available)      /* 1 when the output opened; 0 means silent */ \
  F(FIELD, int32_t, music_playing)  /* nonzero while the track has been started and not stopped */ \
  F(FIELD, int32_t, music_asset) \
  F(FIELD, int32_t, command_move_asset) \
  F(FIELD, int32_t, enemy_ko_asset) \
  F(FIELD, int32_t, piece_lost_asset) \
  F(FIELD, int32_t, pilgrim_powered_asset) \
  F(FIELD, int32_t, boss_arrival_asset) \
  F(FIELD, int32_t, assault_resolved_asset) \
  F(FIELD, int32_t, narration_asset)  /* the loaded briefing file */ \
  F(FIELD, int32_t, narration_voice)  /* the briefing's playing voice */ \
  F(FIELD, int32_t, narration_level)  /* the mission whose briefing is loaded, 0 for none */ \
  /* The watched values as they stood after the last frame's update. */ \
  F(FIELD, int32_t, observed_commands_committed) \
  F(FIELD, int32_t, observed_enemies_defeated) \
  F(FIELD, int32_t, observed_pieces_lost) \
  F(FIELD, int32_t, observed_pilgrims_transformed) \
  F(FIELD, int32_t, observed_active_bosses) \
  F(FIELD, int32_t, observed_match_state)

#define CORVELLAMONT_AUDIO_PRESENTATION_TYPES(T) \
  T(RECORD, AudioPresentation, CORVELLAMONT_AUDIO_PRESENTATION_FIELDS)

#define CORVELLAMONT_AUDIO_PRESENTATION_STATE(X) \
  X(VAR, game::AudioPresentation, audio_presentation, {}, KEPT) /* written by the audio presentation alone */ \
  X(VAR, int32_t, game__campaign_narration_active, 0, RESET(0)) \
  X(VAR, int32_t, game__campaign_narration_audio_state, 0, RESET(game::NARRATION_PREPARING))
// clang-format on

namespace game {
CORVELLAMONT_AUDIO_PRESENTATION_TYPES(CORVELLAMONT_DEFINE_TYPE)
}  // namespace game

extern "C" {
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_AUDIO_PRESENTATION_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
