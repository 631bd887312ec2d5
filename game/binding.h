#pragma once

namespace game {

// Registers every global and literal with the platform; the module's binding entry.
void bind_runtime_globals();

}  // namespace game
