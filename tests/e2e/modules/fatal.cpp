// A test module whose required font is missing: main prints the fatal line
// once and answers 86, as the game does.
#define E2E_DEFINE_HOST_GLOBALS
#include "module_kit.h"

using e2e_module::lit;

namespace {
constexpr const char* kFatal =
    "FATAL_ASSET_ERROR|Corvellamont|required asset failed to load; see the Ostrel loader log "
    "for logical and resolved paths\n";
constexpr const char* kMissing = "../e2e_data/not-there/Missing-Face.ttf";
int32_t frames;
}  // namespace

E2E_EXPORT void ostrel_aot_bind_runtime_globals(void) {
  // Clearing comes first, since export_host_globals and the lit calls below add literals that a
  // later clear would drop.
  ostrel_jit_clear_string_literal_table();
  e2e_module::export_host_globals();
  ostrel_jit_register_global_i32_ptr(lit("e2e.frames"), &frames);
  // main passes only hashes, so each text it uses is registered here under the same ostrel_fnv1a
  // id.
  lit(kFatal);
  lit(kMissing);
  lit("../assets/fonts/Nunito-Bold.ttf");
}

E2E_EXPORT int32_t ostrel_module_abi_version(void) { return OSTREL_ABI_VERSION; }

E2E_EXPORT int main() {
  const int32_t present = ostrel_jit_load_font(ostrel_fnv1a("../assets/fonts/Nunito-Bold.ttf"), 16);
  const int32_t missing = ostrel_jit_load_font(ostrel_fnv1a(kMissing), 16);
  // A handle of zero or less counts as a failed load, and either font failing is enough to end
  // here.
  if (present <= 0 || missing <= 0) {
    ostrel_jit_print_string(ostrel_fnv1a(kFatal));
    return 86;
  }
  return 0;
}

E2E_EXPORT int32_t tick() {
  // Visible outside as e2e.frames; it stays 0 until the first tick.
  ++frames;
  return 0;
}

E2E_EXPORT int32_t render() { return 0; }

E2E_EXPORT void on_code_swap(void) {}
