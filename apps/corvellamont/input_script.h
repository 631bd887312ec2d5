// Scripted pointer input for headless runs.
//
// One event per line, frames counted from 1, blank lines and '#' comments
// ignored; events of one frame apply in file order:
//
//   FRAME press X Y    the pointer goes down at (X, Y) window pixels: clicked
//                      in this frame, held until released
//   FRAME release      the pointer comes up
//   FRAME move X Y     the pointer moves, held or not
//   FRAME quit         the window is asked to close
//   FRAME resize W H   the player resizes the window to W by H drawable pixels
//
// The pointer is absent until the first event that places it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ostrel/runtime/backend.h"

namespace corvellamont {

struct ScriptEvent {
  enum class Kind { Press, Release, Move, Quit, Resize };
  int64_t frame = 0;
  Kind kind = Kind::Move;
  float x = 0, y = 0;  // Resize: width and height
};

class InputScript {
 public:
  // False, with "line N: why", when the text does not parse.
  bool parse(const std::string& text, std::string& error);
  bool load_file(const std::string& path, std::string& error);
  // Adds an event for a frame not applied yet, after those of its frame (a
  // tool that writes a script as it plays it).
  void add(const ScriptEvent& event);
  // Writes this frame's pointer and quit state over the backend's input.
  // Frames must come in increasing order.
  void apply(int64_t frame, ostrel::InputState& input);
  // The size the last resize applied asked for, once; false when none is pending.
  bool take_resize(int32_t& width, int32_t& height);

  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  std::vector<ScriptEvent> events_;  // sorted by frame, stable
  size_t next_ = 0;
  bool present_ = false;
  bool down_ = false;
  bool quit_ = false;
  float x_ = 0, y_ = 0;
  bool resize_pending_ = false;
  int32_t resize_width_ = 0, resize_height_ = 0;
};

}  // namespace corvellamont
