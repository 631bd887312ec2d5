// The ascii storage calls without their trace, for the text buffers built on them.
#pragma once

#include <cstdint>

#include "ostrel/abi.h"

namespace ostrel {

int32_t storage_load_ascii(OstrelId ns, OstrelId key, char* out, int32_t capacity);
int32_t storage_save_ascii(OstrelId ns, OstrelId key, const char* text, int32_t length);

}  // namespace ostrel
