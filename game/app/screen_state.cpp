/*
 * Defines the screen and overlay globals that its header declares.
 */
#include "game/app/screen_state.h"

#include "game/state_expand.h"

extern "C" {
CORVELLAMONT_SCREEN_STATE(CORVELLAMONT_DEFINE)
}
