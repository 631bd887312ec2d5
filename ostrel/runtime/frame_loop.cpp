#include "ostrel/runtime/frame_loop.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>

#include "ostrel/runtime/draw_stream.h"
#include "ostrel/runtime/frame_input.h"
#include "ostrel/runtime/loader_log.h"
#include "ostrel/runtime/module_host.h"
#include "ostrel/runtime/quit_signals.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/window_mailbox.h"

namespace ostrel {

namespace {

constexpr double kFramePeriod = 1.0 / 60.0;
constexpr int32_t kFatalStartup = 86;

// Watches the module file; a change is taken once the file has stood still for
// a moment, so a build still writing it is not loaded half-done.
class Watcher {
 public:
  explicit Watcher(const std::string& path) : path_(path), loaded_(stamp_of(path)) {}

  bool changed_and_settled() {
    const FileStamp now = stamp_of(path_);
    const auto clock = std::chrono::steady_clock::now();
    if (now.mtime_ns < 0 || now == loaded_) return false;
    if (!(now == seen_)) {
      seen_ = now;
      seen_at_ = clock;
      return false;
    }
    return clock - seen_at_ >= std::chrono::milliseconds(200);
  }
  // Whether it worked or not, this version of the file has had its turn.
  void taken() { loaded_ = seen_; }

 private:
  std::string path_;
  FileStamp loaded_;
  FileStamp seen_;
  std::chrono::steady_clock::time_point seen_at_{};
};

void try_swap(Watcher& watcher) {
  if (!watcher.changed_and_settled()) return;
  watcher.taken();
  SwapReport report;
  std::string error;
  if (swap_module(report, error)) {
    std::fprintf(stderr, "ostrel: code swap: %s swapped in, %d globals carried over, %d gone, %d reshaped\n",
                 module_path().c_str(), report.carried, report.missing, report.reshaped);
  } else {
    std::fprintf(stderr, "ostrel: code swap refused, the running module stays: %s\n", error.c_str());
  }
}

}  // namespace

FileStamp stamp_of(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return FileStamp{};
  return FileStamp{int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec, int64_t{info.st_size}};
}

int run_module(Backend& platform, const RunOptions& options) {
  set_backend(&platform);
  std::string error;
  // Before the load: a build that lands during start-up is a change too.
  Watcher watcher(options.module_path);
  ModuleOptions module_options;
  module_options.copy = options.watch;
  if (!load_module(options.module_path, module_options, error)) {
    std::fprintf(stderr, "ostrel: %s\n", error.c_str());
    return 1;
  }
  open_loader_log(data_dir().empty() ? default_data_dir() : data_dir());
  // The window exists before main: fonts, text runs and sprites need its renderer.
  if (!platform.open_window(options.window_width, options.window_height, options.window_title.c_str())) {
    std::fprintf(stderr, "ostrel: cannot open the window\n");
    unload_module();
    return 1;
  }
  const int32_t started = call_module_main();
  apply_window_requests(platform);
  if (started != 0) {
    if (started == kFatalStartup) {
      std::fprintf(stderr, "ostrel: start-up failed; the loader log is %s\n",
                   loader_log_path().empty() ? "unavailable" : loader_log_path().c_str());
    }
    finish_storage();
    unload_module();
    return started;
  }

  double next = platform.now_seconds();
  for (int64_t frame = 1; options.frames < 0 || frame <= options.frames; ++frame) {
    InputState input;
    platform.poll_input(input);
    if (options.script) options.script(frame, input);
    if (quit_signal_received()) input.quit_requested = true;
    fill_input_frame(input);
    if (call_module_tick() != 0) break;  // the module stopped: no render, no paint
    call_module_render();
    platform.paint(draw_list());
    apply_window_requests(platform);
    flush_storage();  // this frame's saves go to the disk together, off this thread
    if (options.watch) try_swap(watcher);

    if (!options.paced) continue;
    next += kFramePeriod;
    const double now = platform.now_seconds();
    if (now < next) {
      platform.sleep_until(next);  // to the deadline itself, so no frame's lateness carries over
    } else if (now - next > kFramePeriod) {
      next = now;  // after a stall, start afresh rather than rush to catch up
    }
  }
  finish_storage();  // the last frame's saves, and a failed write's last chance
  unload_module();
  return 0;
}

}  // namespace ostrel
