// Every owner's state table together, for what expands all of them: the
// binding entry's registration, what a launcher carries across its reset, and
// the tests that check the tables against the built module.
#pragma once
// layer: data

#include "game/app/screen_state.h"
#include "game/audio_presentation_state.h"
#include "game/levels/launcher_state.h"
#include "game/model_state.h"
#include "game/systems/progression_state.h"

// clang-format off
#define CORVELLAMONT_ALL_STATE(X) \
  CORVELLAMONT_MODEL_STATE(X) \
  CORVELLAMONT_PROGRESSION_STATE(X) \
  CORVELLAMONT_LAUNCHER_STATE(X) \
  CORVELLAMONT_SCREEN_STATE(X) \
  CORVELLAMONT_AUDIO_PRESENTATION_STATE(X)

#define CORVELLAMONT_ALL_TYPES(T) \
  CORVELLAMONT_AUDIO_PRESENTATION_TYPES(T)
// clang-format on
