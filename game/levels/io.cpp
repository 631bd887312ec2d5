/*
 * Defines the storage behind the import and code text buffers.
 */
#include "game/levels/io.h"

#include "game/state_expand.h"

extern "C" {
CORVELLAMONT_LEVEL_IO_STATE(CORVELLAMONT_DEFINE)
}
