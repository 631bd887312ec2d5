// The input frame: the backend's InputState written into the module's
// registered host_i32 / host_f32 before each tick.
#pragma once

#include "ostrel/runtime/backend.h"

namespace ostrel {

// False when the module registered no input arrays of the contract's size.
bool fill_input_frame(const InputState& input);

}  // namespace ostrel
