// The two text buffers of the level-code exchange: the raw text of an import,
// and the canonical code of the held (or last copied) level. The platform's
// text-buffer operations find a buffer by the id of its array and its length by
// "<path>.length".
#pragma once
// layer: data

#include <cstdint>

#include "game/state_rows.h"
#include "ostrel/abi.h"

// clang-format off
#define CORVELLAMONT_LEVEL_IO_STATE(X) \
  X(ARRAY, int32_t, level_import_buffer, OSTREL_TEXT_BUFFER_CAPACITY, KEPT) \
  X(VAR, int32_t, level_import_buffer__length, 0, KEPT) \
  X(VAR, int32_t, level_import_buffer__max_length, OSTREL_TEXT_BUFFER_CAPACITY, KEPT) \
  X(ARRAY, int32_t, level_code_buffer, OSTREL_TEXT_BUFFER_CAPACITY, KEPT) \
  X(VAR, int32_t, level_code_buffer__length, 0, KEPT) \
  X(VAR, int32_t, level_code_buffer__max_length, OSTREL_TEXT_BUFFER_CAPACITY, KEPT)
// clang-format on

extern "C" {
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_LEVEL_IO_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
