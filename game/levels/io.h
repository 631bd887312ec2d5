// The two text buffers of the level-code exchange: the raw text of an import,
// and the canonical code of the held (or last copied) level.
#pragma once

#include <cstdint>
#include "ostrel/abi.h"

extern "C" {
OSTREL_EXPORTS_BEGIN
extern int32_t level_import_buffer[4096];
extern int32_t level_import_buffer__length;
extern int32_t level_import_buffer__max_length;
extern int32_t level_code_buffer[4096];
extern int32_t level_code_buffer__length;
extern int32_t level_code_buffer__max_length;
OSTREL_EXPORTS_END
}

namespace game {

void export_level_io_globals();

}  // namespace game
