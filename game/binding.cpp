// The binding entry: registers every global and every string literal of the
// module with the platform, from each owner's export list.
#include "game/binding.h"
#include "game/app/input_layout.h"
#include "game/app/screen_state.h"
#include "game/audio_presentation.h"
#include "game/balance.h"
#include "game/campaign.h"
#include "game/exports.h"
#include "game/game.h"
#include "game/levels/codec.h"
#include "game/levels/exchange.h"
#include "game/levels/io.h"
#include "game/levels/launchers.h"
#include "game/levels/level.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/state.h"
#include "game/state_expand.h"
#include "game/systems/progression.h"
#include "game/view/assets.h"

namespace game {

CORVELLAMONT_ALL_TYPES(CORVELLAMONT_DEFINE_REGISTRAR)

void bind_runtime_globals() {
  ostrel_jit_clear_string_literal_table();
  for (const LiteralNode* node = literal_list_head(); node != nullptr; node = node->next) {
    ostrel_jit_upsert_string_literal(node->id, node->text);
  }
  CORVELLAMONT_ALL_STATE(CORVELLAMONT_REGISTER)
  export_host_globals();
  export_balance_globals();
  export_run_definition_globals();
  export_level_globals();
  export_campaign_globals();
  export_codec_globals();
  export_level_io_globals();
  export_input_layout_globals();
  export_exchange_globals();
  export_asset_globals();
}

}  // namespace game
