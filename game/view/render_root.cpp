#include "game/game.h"
#include "ostrel/abi.h"

namespace game {

int32_t render() {
  begin_frame();
  clear_frame(0.02f, 0.025f, 0.05f, 1.0f);
  // The screens are drawn here once the presentation is built.
  end_frame();
  return 0;
}

}  // namespace game
