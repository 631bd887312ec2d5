// corvellamont: loads the game module and runs it in a window, or headless
// for scripted runs. The exit status is what the game answered.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "input_script.h"
#include "options.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/frame_loop.h"
#include "ostrel/runtime/quit_signals.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/storage.h"
#ifdef OSTREL_HAVE_SDL
#include "ostrel/sdl/sdl_backend.h"
#endif

namespace {

// Follows the /proc/self/exe link, so the module is found whatever the working directory:
// /opt/game/corvellamont gives /opt/game/corvellamont.so. If the link cannot be read, the bare
// file name is the fallback.
std::string module_beside_executable() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "corvellamont.so";
  return (self.parent_path() / "corvellamont.so").string();
}

// Tries SDL first where it is built in. A windowed run without it gets null, which main turns into
// exit status 1; a headless run falls through to the null backend instead.
std::unique_ptr<ostrel::Backend> make_backend(const corvellamont::Options& options) {
#ifdef OSTREL_HAVE_SDL
  ostrel::SdlOptions sdl;
  sdl.headless = options.headless;
  sdl.screenshot_every = options.screenshot_every;
  // Borrows the string's buffer, so options must stay alive and unchanged while the pointer is in
  // use; main declares it before the backend, so it is destroyed after it.
  sdl.out_dir = options.out_dir.empty() ? nullptr : options.out_dir.c_str();
  if (std::unique_ptr<ostrel::Backend> backend = ostrel::make_sdl_backend(sdl)) return backend;
  if (!options.headless) {
    std::fprintf(stderr, "corvellamont: SDL could not open a display\n");
    return nullptr;
  }
#else
  if (!options.headless) {
    std::fprintf(stderr, "corvellamont: built without the SDL backend; only --headless runs\n");
    return nullptr;
  }
#endif
  // Only headless runs get this far, and they go on after the warning.
  if (options.screenshot_every > 0) {
    std::fprintf(stderr, "corvellamont: no SDL renderer here, so no screenshots are written\n");
  }
  auto null = std::make_unique<ostrel::NullBackend>();
  null->real_clock = true;  // headless runs keep the real 60 Hz
  null->record_calls = false;
  null->keep_frames = 1;
  return null;
}

}  // namespace

// Status 2 means the command line, the script or the output folder was refused before any backend
// existed; 1 means no backend could be made. Otherwise the status is the one run_module returns.
int main(int argc, char** argv) {
  corvellamont::Options options;
  std::string error;
  if (!corvellamont::parse_options(argc, argv, options, error)) {
    std::fprintf(stderr, "corvellamont: %s\n%s", error.c_str(), corvellamont::kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(corvellamont::kUsage, stdout);
    return 0;
  }

  corvellamont::InputScript script;
  if (!options.script_path.empty() && !script.load_file(options.script_path, error)) {
    std::fprintf(stderr, "corvellamont: script %s: %s\n", options.script_path.c_str(), error.c_str());
    return 2;
  }
  if (!options.out_dir.empty() && !ostrel::make_folders(options.out_dir)) {
    std::fprintf(stderr, "corvellamont: cannot create %s\n", options.out_dir.c_str());
    return 2;
  }

  // Before SDL starts: the run, not SDL, answers them, headless or not.
  ostrel::catch_quit_signals();
  ostrel::set_data_dir(options.data_dir.empty() ? ostrel::default_data_dir() : options.data_dir);
  std::unique_ptr<ostrel::Backend> backend = make_backend(options);
  if (backend == nullptr) return 1;

  ostrel::RunOptions run;
  run.module_path = options.module_path.empty() ? module_beside_executable() : options.module_path;
  run.watch = options.watch;
  run.paced = !options.unpaced;
  // A windowed run has no frame limit; parse_options has already refused --frames without
  // --headless.
  run.frames = options.headless ? options.frames : -1;
  run.window_title = "Corvellamont";
  if (!options.script_path.empty()) {
    ostrel::Backend* platform = backend.get();
    // Captures script by reference and the backend as a plain pointer, so both must outlive
    // run_module; as locals of main they do.
    run.script = [&script, platform](int64_t frame, ostrel::InputState& input) {
      script.apply(frame, input);
      // The new size is this frame's: the module lays out and paints to it.
      int32_t width = 0, height = 0;
      if (script.take_resize(width, height)) platform->set_window_size(width, height);
    };
  }
  const int status = ostrel::run_module(*backend, run);
  // Drops the registered backend while the object still exists, since the unique_ptr destroys it
  // when main returns.
  ostrel::set_backend(nullptr);
  return status;
}
