// The module's exported entry points. Kept apart from the game library so the
// library links into test programs, which have a main of their own.
#include "game/binding.h"
#include "game/game.h"
#include "ostrel/abi.h"

extern "C" {

OSTREL_EXPORT void ostrel_aot_bind_runtime_globals(void) { game::bind_runtime_globals(); }

OSTREL_EXPORT int32_t ostrel_module_abi_version(void) { return OSTREL_ABI_VERSION; }

OSTREL_EXPORT int main() { return game::main(); }

OSTREL_EXPORT int32_t tick() { return game::tick(); }

OSTREL_EXPORT int32_t render() { return game::render(); }

OSTREL_EXPORT void on_code_swap() { game::on_code_swap(); }
}
