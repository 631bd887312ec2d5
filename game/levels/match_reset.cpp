#include "game/levels/match_reset.h"

#include "game/app/screen_state.h"
#include "game/audio_presentation_state.h"
#include "game/levels/launchers.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/state.h"
#include "game/state_expand.h"
#include "game/systems/navigation.h"
#include "game/systems/progression.h"

namespace game {

namespace {

struct CarriedAcrossReset {
  CORVELLAMONT_ALL_STATE(CORVELLAMONT_CARRIED_MEMBER)
};

}  // namespace

void reset_match_state() {
  reset_active_run_definition();
  reset_model_for_match();
  reset_progression_for_match();
  reset_launcher_state_for_match();
  // The screen state and the narration live in layers above this one, whose
  // functions the reset may not call; their rows are data, expanded here.
  CORVELLAMONT_RESET_FOR_MATCH(CORVELLAMONT_SCREEN_STATE)
  CORVELLAMONT_RESET_FOR_MATCH(CORVELLAMONT_AUDIO_PRESENTATION_STATE)
  place_standard_army();
  game__fields_dirty = 1;
  recompute_flow_fields();
}

void reset_match_for_launch() {
  CarriedAcrossReset carried;
  CORVELLAMONT_ALL_STATE(CORVELLAMONT_KEEP_CARRIED)
  reset_match_state();
  CORVELLAMONT_ALL_STATE(CORVELLAMONT_RESTORE_CARRIED)
}

}  // namespace game
