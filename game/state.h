// Every owner's state table together, for what expands all of them: the
// binding entry's registration, what a launcher carries across its reset, and
// the tests that hold the tables against the built module. (The sprite and text
// records of the asset catalogue, view/assets_catalogue.h, expand from its own
// rows.)
#pragma once
// layer: data

#include "game/app/layout_state.h"
#include "game/app/screen_state.h"
#include "game/audio_presentation_state.h"
#include "game/balance_state.h"
#include "game/campaign_state.h"
#include "game/host_state.h"
#include "game/levels/codec_state.h"
#include "game/levels/exchange_state.h"
#include "game/levels/io.h"
#include "game/levels/launcher_state.h"
#include "game/levels/level_state.h"
#include "game/literal_state.h"
#include "game/model_state.h"
#include "game/run_definition_state.h"
#include "game/systems/progression_state.h"
#include "game/view/asset_state.h"
#include "game/view/match_frame_state.h"

// clang-format off
#define CORVELLAMONT_ALL_STATE(X) \
  CORVELLAMONT_HOST_STATE(X) \
  CORVELLAMONT_LITERAL_STATE(X) \
  CORVELLAMONT_MODEL_STATE(X) \
  CORVELLAMONT_BALANCE_STATE(X) \
  CORVELLAMONT_RUN_DEFINITION_STATE(X) \
  CORVELLAMONT_LEVEL_STATE(X) \
  CORVELLAMONT_CAMPAIGN_STATE(X) \
  CORVELLAMONT_PROGRESSION_STATE(X) \
  CORVELLAMONT_CODEC_STATE(X) \
  CORVELLAMONT_LEVEL_IO_STATE(X) \
  CORVELLAMONT_EXCHANGE_STATE(X) \
  CORVELLAMONT_LAUNCHER_STATE(X) \
  CORVELLAMONT_SCREEN_STATE(X) \
  CORVELLAMONT_LAYOUT_STATE(X) \
  CORVELLAMONT_AUDIO_PRESENTATION_STATE(X) \
  CORVELLAMONT_ASSET_STATE(X) \
  CORVELLAMONT_MATCH_FRAME_STATE(X)

// The record types, inner types first.
#define CORVELLAMONT_ALL_TYPES(T) \
  CORVELLAMONT_BALANCE_TYPES(T) \
  CORVELLAMONT_RUN_DEFINITION_TYPES(T) \
  CORVELLAMONT_LEVEL_TYPES(T) \
  CORVELLAMONT_CAMPAIGN_TYPES(T) \
  CORVELLAMONT_CODEC_TYPES(T) \
  CORVELLAMONT_AUDIO_PRESENTATION_TYPES(T)
// clang-format on
