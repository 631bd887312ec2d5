/*
 * Holds the process-wide settings of the host and puts the runtime back to its starting state. A
 * storage installed by the host takes precedence; otherwise a file storage is built when first
 * needed and kept until the data folder changes or the runtime is reset.
 */
#include "ostrel/runtime/runtime.h"

#include <cstdlib>
#include <memory>

#include "ostrel/runtime/draw_stream.h"
#include "ostrel/runtime/literals.h"
#include "ostrel/runtime/loader_log.h"
#include "ostrel/runtime/registry.h"
#include "ostrel/runtime/storage.h"
#include "ostrel/runtime/window_mailbox.h"

namespace ostrel {

namespace {

Backend* current_backend = nullptr;
Storage* current_storage = nullptr;
std::unique_ptr<FileStorage> file_storage;
std::string configured_data_dir;
std::string configured_asset_root;

}  // namespace

void set_backend(Backend* backend) { current_backend = backend; }
Backend* backend() { return current_backend; }

void set_data_dir(const std::string& dir) {
  configured_data_dir = dir;
  file_storage.reset();  // finished as it goes; the next use opens the new folder
}

const std::string& data_dir() { return configured_data_dir; }

std::string default_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute path counts; a relative or empty one falls through to HOME. Without either,
  // the folder is relative to the working directory.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/corvellamont";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/corvellamont";
  return ".corvellamont";
}

void set_asset_root(const std::string& dir) { configured_asset_root = dir; }
const std::string& asset_root() { return configured_asset_root; }

void set_storage(Storage* storage) { current_storage = storage; }

Storage& storage() {
  if (current_storage != nullptr) return *current_storage;
  // The folder is read only here, which is why set_data_dir has to drop the existing store.
  if (file_storage == nullptr) {
    file_storage =
        std::make_unique<FileStorage>(configured_data_dir.empty() ? default_data_dir() : configured_data_dir);
  }
  return *file_storage;
}

bool flush_storage() {
  if (current_storage != nullptr) return current_storage->flush();
  // Without a file storage nothing is pending, so this succeeds and does not create one just to
  // flush it.
  return file_storage == nullptr || file_storage->flush();
}

bool finish_storage() {
  if (current_storage != nullptr) return current_storage->finish();
  return file_storage == nullptr || file_storage->finish();
}

void reset_runtime() {
  // The built-in registry has to be active before the clear, or the clear would empty the one the
  // host installed.
  set_active_registry(nullptr);
  registry().clear();
  reset_literals();
  reset_draw_stream();
  reset_window_mailbox();
  reset_loader_log_entries();
  file_storage.reset();  // finished, then forgotten: the next read sees the files
}

}  // namespace ostrel

#include "ostrel/runtime/contract_trace.h"

namespace ostrel {

namespace detail {
ContractTraceHook trace_hook = nullptr;
void* trace_context = nullptr;
}  // namespace detail

void set_contract_trace(ContractTraceHook hook, void* context) {
  detail::trace_hook = hook;
  // Without a hook the context is dropped too, so no stale pointer stays behind.
  detail::trace_context = hook != nullptr ? context : nullptr;
}

}  // namespace ostrel
