// The binding entry: registers every string literal of the module and every
// global with the platform, the globals from the rows of the state tables and
// of the asset catalogue.
#include "game/binding.h"

#include "game/exports.h"
#include "game/state.h"
#include "game/state_expand.h"
#include "game/view/assets.h"

namespace game {

CORVELLAMONT_ALL_TYPES(CORVELLAMONT_DEFINE_REGISTRAR)

void bind_runtime_globals() {
  ostrel_jit_clear_string_literal_table();
  for (const LiteralNode* node = literal_list_head(); node != nullptr; node = node->next) {
    ostrel_jit_upsert_string_literal(node->id, node->text);
  }
  CORVELLAMONT_ALL_STATE(CORVELLAMONT_REGISTER)
  export_asset_globals();
}

}  // namespace game
