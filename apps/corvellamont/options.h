// The command line of the executable.
#pragma once

#include <cstdint>
#include <string>

namespace corvellamont {

struct Options {
  std::string module_path;  // empty: corvellamont.so beside the executable
  std::string data_dir;     // empty: the user's data folder
  bool watch = false;
  bool unpaced = false;  // no wait between frames
  bool headless = false;
  int64_t frames = -1;  // headless: frames to run (negative: until the game stops)
  std::string script_path;
  int32_t screenshot_every = 0;
  std::string out_dir;
  bool help = false;
};

extern const char* const kUsage;

// False, with the reason, for a command line that does not make sense.
bool parse_options(int argc, char** argv, Options& options, std::string& error);

}  // namespace corvellamont
