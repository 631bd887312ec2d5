/*
 * Owns the running module and replaces it while the program runs. open_module turns a path into a
 * checked Module, bind lets it register its globals in its own registry, and only then does it
 * serve the calls to main, tick and render. A swap does the same for a second instance beside the
 * first, copies the matching globals across and drops the old one. Exactly one registry is active
 * while a module is loaded, and it must be switched before its owner is destroyed.
 */
#include "ostrel/runtime/module_host.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "ostrel/abi.h"
#include "ostrel/runtime/literals.h"
#include "ostrel/runtime/module_file.h"
#include "ostrel/runtime/registry.h"
#include "ostrel/runtime/runtime.h"

namespace ostrel {

namespace {

struct Module {
  void* handle = nullptr;
  std::string temp_copy;  // the private copy, until it is loaded
  std::unique_ptr<Registry> registry = std::make_unique<Registry>();
  void (*bind)() = nullptr;
  int32_t (*version)() = nullptr;
  int (*main)() = nullptr;
  int32_t (*tick)() = nullptr;
  int32_t (*render)() = nullptr;
  void (*on_code_swap)() = nullptr;

  // Also cleans up after every early return in open_module. The members are destroyed after this
  // body, so the registry still exists while dlclose runs the module's own destructors.
  ~Module() {
    if (handle != nullptr) dlclose(handle);
    if (!temp_copy.empty()) ::unlink(temp_copy.c_str());
  }
};

std::unique_ptr<Module> current;
std::string current_path;

std::string temp_folder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp";
}

// A fresh file name every time: dlopen hands back the old handle for a name it
// already has open.
bool copy_to_temp(const std::string& path, std::string& copy, std::string& error) {
  std::string name = temp_folder() + "/corvellamont-module-XXXXXX";
  const int out = ::mkstemp(name.data());
  if (out < 0) {
    error = "cannot make a temporary copy: " + std::string(std::strerror(errno));
    return false;
  }
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  bool ok = in >= 0;
  char chunk[1 << 16];
  // Ends with ok still true only at end of file; a read error or a failed write clears it.
  while (ok) {
    const ssize_t n = ::read(in, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    // A write may take fewer bytes than asked: if 40000 of 65536 go out, the next round sends the
    // remaining 25536 from where it stopped.
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, chunk + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      done += w > 0 ? w : 0;
    }
  }
  // The reason is read before close and unlink, which may change errno.
  if (!ok) error = "cannot copy " + path + ": " + std::strerror(errno);
  if (in >= 0) ::close(in);
  ::close(out);
  if (!ok) {
    ::unlink(name.c_str());
    return false;
  }
  copy = name;
  return true;
}

template <typename F>
void find_symbol(void* handle, const char* name, F& out) {
  // An absent symbol leaves the pointer null; the caller decides whether that is an error.
  out = reinterpret_cast<F>(dlsym(handle, name));
}

std::unique_ptr<Module> open_module(const std::string& path, bool copy, std::string& error) {
  auto module = std::make_unique<Module>();
  std::string file = path;
  if (copy) {
    if (!copy_to_temp(path, module->temp_copy, error)) return nullptr;
    file = module->temp_copy;
  }
  std::string why;
  // The check reads the same file that dlopen will open, so with a copy a build rewriting the
  // original cannot come between the two. Messages still name the original path.
  if (!whole_module_file(file, why)) {  // the copy goes with the module
    error = "cannot load " + path + ": not a whole module, " + why;
    return nullptr;
  }
  // Local: two instances live side by side during a swap, each bound to its own globals.
  module->handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module->temp_copy.empty()) {
    // The mapping outlives the name: nothing is left behind, even after a crash.
    ::unlink(module->temp_copy.c_str());
    // Cleared so that the destructor does not unlink the name again, when another file might have
    // taken it.
    module->temp_copy.clear();
  }
  if (module->handle == nullptr) {
    const char* why = dlerror();
    error = "cannot load " + path + ": " + (why != nullptr ? why : "unknown error");
    return nullptr;
  }
  find_symbol(module->handle, "ostrel_module_abi_version", module->version);
  if (module->version == nullptr) {
    error = path + " does not export ostrel_module_abi_version";
    return nullptr;
  }
  // The version is settled before any other entry point is looked up or called, as their
  // signatures depend on the contract. on_code_swap alone may be absent.
  const int32_t version = module->version();
  if (version != OSTREL_ABI_VERSION) {
    error = path + " was built against contract version " + std::to_string(version) +
            ", this runtime speaks " + std::to_string(OSTREL_ABI_VERSION);
    return nullptr;
  }
  find_symbol(module->handle, "ostrel_aot_bind_runtime_globals", module->bind);
  find_symbol(module->handle, "main", module->main);
  find_symbol(module->handle, "tick", module->tick);
  find_symbol(module->handle, "render", module->render);
  find_symbol(module->handle, "on_code_swap", module->on_code_swap);
  if (module->bind == nullptr || module->main == nullptr || module->tick == nullptr ||
      module->render == nullptr) {
    error = path + " lacks an entry point (binding entry, main, tick or render)";
    return nullptr;
  }
  return module;
}

void bind(Module& module) {
  // The registry must be active before the binding entry runs, so that the globals land in this
  // module's registry and not in another instance's.
  set_active_registry(module.registry.get());
  module.bind();
}

}  // namespace

bool load_module(const std::string& path, const ModuleOptions& options, std::string& error) {
  // The old module goes first, so a failed load leaves none loaded. A swap, by contrast, keeps the
  // old one on failure.
  unload_module();
  std::unique_ptr<Module> module = open_module(path, options.copy, error);
  if (module == nullptr) return false;
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
  set_asset_root(absolute.parent_path().string());
  current = std::move(module);
  current_path = path;
  bind(*current);
  return true;
}

bool module_loaded() { return current != nullptr; }

const std::string& module_path() { return current_path; }

void unload_module() {
  if (current == nullptr) return;
  // Deactivated before the reset destroys it, so the active registry never dangles.
  set_active_registry(nullptr);
  current.reset();
}

// With no module loaded, main and tick answer 1, which the frame loop takes as failure or stop.
int32_t call_module_main() { return current != nullptr ? current->main() : 1; }
int32_t call_module_tick() { return current != nullptr ? current->tick() : 1; }
int32_t call_module_render() { return current != nullptr ? current->render() : 0; }

bool swap_module(SwapReport& report, std::string& error) {
  report = SwapReport{};
  if (current == nullptr) {
    error = "no module is loaded";
    return false;
  }
  // Always a copy, because the original's name may still be open in the running instance. Up to
  // here nothing of that instance has been touched, so returning is enough to refuse the swap.
  std::unique_ptr<Module> next = open_module(current_path, true, error);
  if (next == nullptr) return false;

  // The new instance registers every literal of its own: its registrars are
  // its own (a module exports no template static that could bind to the old
  // instance's), so nothing of the old table is carried over.
  bind(*next);
  const Registry& old_globals = *current->registry;
  for (const GlobalEntry& old : old_globals.entries()) {
    const GlobalEntry* fresh = next->registry->find(old.id, old.field);
    if (fresh == nullptr) {
      // The old value is dropped. A global that only the new instance has is not counted and keeps
      // its initial value.
      ++report.missing;
    } else if (fresh->type != old.type || fresh->byte_size != old.byte_size) {
      // Nothing is copied in part: an array grown from 400 to 800 bytes starts afresh as a whole.
      ++report.reshaped;
      const char* name = find_literal(old.id);
      std::fprintf(stderr, "ostrel: code swap: %s (0x%08X/0x%08X) changed shape, starts afresh\n",
                   name != nullptr ? name : "?", old.id, old.field);
    } else {
      // The bytes are copied as they are, so a registered global should hold plain values: a
      // pointer into the old instance would dangle once that is unloaded.
      std::memcpy(fresh->address, old.address, static_cast<size_t>(old.byte_size));
      ++report.carried;
    }
  }
  // Called after the copying, so the hook sees the carried values, and main is not run again.
  if (next->on_code_swap != nullptr) next->on_code_swap();
  current = std::move(next);  // unloads the old instance
  return true;
}

}  // namespace ostrel
