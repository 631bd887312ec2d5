// The frame loop: start-up, then one frame every 1/60 s by the backend's
// clock until the module stops, the frame budget runs out or the window closes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ostrel/runtime/backend.h"

namespace ostrel {

struct RunOptions {
  std::string module_path;
  bool watch = false;   // swap in the module when its file changes
  int64_t frames = -1;  // frames to run; negative: until the module stops
  bool paced = true;    // false: no waiting between frames
  int32_t window_width = 360;
  int32_t window_height = 720;
  std::string window_title;
  // Edits the backend's input of each frame (counted from 1) before the module sees it.
  std::function<void(int64_t frame, InputState& input)> script;
};

// Exit status: 1 when the module cannot be loaded or the window cannot open,
// what main answered when it was not 0, else 0.
int run_module(Backend& backend, const RunOptions& options);

// The module file's modification, for the watcher.
struct FileStamp {
  int64_t mtime_ns = -1;
  int64_t size = -1;
  bool operator==(const FileStamp&) const = default;
};
FileStamp stamp_of(const std::string& path);

}  // namespace ostrel
