#include "game/systems/navigation.h"

#include "game/model.h"

namespace game {

// Placeholder until the flow fields are built: the flag is honoured, nothing is computed.
void recompute_flow_fields() { game__fields_dirty = 0; }

}  // namespace game
