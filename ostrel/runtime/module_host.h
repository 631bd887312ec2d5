// Loading the game module, calling its entry points, and the code swap.
#pragma once

#include <cstdint>
#include <string>

namespace ostrel {

struct ModuleOptions {
  // Load a private copy, so the build can replace the file while it runs.
  bool copy = false;
};

// Opens the module, checks its contract version, looks up its entry points
// and runs its binding entry into a registry of its own. The asset root
// becomes the module file's folder. False, with the reason, when refused.
bool load_module(const std::string& path, const ModuleOptions& options, std::string& error);
bool module_loaded();
const std::string& module_path();
void unload_module();

int32_t call_module_main();
int32_t call_module_tick();
int32_t call_module_render();

struct SwapReport {
  int32_t carried = 0;   // globals copied from the old instance
  int32_t missing = 0;   // registered by the old instance only
  int32_t reshaped = 0;  // same id, other type or size: left as the new module has it
};

// Replaces the running module by the current contents of its file: copies it,
// loads it, binds it into a fresh registry, carries every registered global
// over by id, calls on_code_swap, and unloads the old one. On failure the old
// module keeps running and nothing of it has changed.
bool swap_module(SwapReport& report, std::string& error);

}  // namespace ostrel
