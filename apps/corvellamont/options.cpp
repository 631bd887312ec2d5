/*
 * Reads the command line into an Options in one pass, then checks the combinations. Flags that
 * take a value consume the following argument, and counts go through a strict number parser. The
 * combination checks wait until the loop is done, so the order of the flags does not matter. The
 * first problem found stops the parse with its reason in error, and options may then be partly
 * filled.
 */
#include "options.h"

#include <cerrno>
#include <cstdlib>

namespace corvellamont {

const char* const kUsage =
    "usage: corvellamont [--module PATH] [--data-dir DIR] [--watch] [--unpaced]\n"
    "                    [--headless --frames N [--script FILE] [--screenshot-every K --out DIR]]\n"
    "\n"
    "  --module PATH         the game module (default: corvellamont.so beside this program)\n"
    "  --data-dir DIR        saves and the loader log (default: $XDG_DATA_HOME/corvellamont,\n"
    "                        else ~/.local/share/corvellamont)\n"
    "  --watch               swap in the module whenever its file is rebuilt\n"
    "  --unpaced             start each frame as soon as the last one is painted, not every\n"
    "                        1/60 s (for measurements: the game runs faster than it plays)\n"
    "  --headless            no window; run N frames at 60 Hz\n"
    "  --script FILE         scripted pointer input, lines \"FRAME press X Y\", \"FRAME move X Y\",\n"
    "                        \"FRAME release\", \"FRAME quit\", \"FRAME resize W H\" (frames from 1,\n"
    "                        window pixels)\n"
    "  --screenshot-every K  write every K-th painted frame as OUT/frame_NNNNNN.png\n";

namespace {

// Accepts a whole decimal number of at least low. "12x" is refused because end stops at the x, and
// a number too big for long long because strtoll sets errno, which is why errno is cleared first.
// On failure out keeps its old value.
bool parse_count(const char* text, int64_t low, int64_t& out) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < low) return false;
  out = value;
  return true;
}

}  // namespace

bool parse_options(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    // Steps i past the value so that the loop does not read it as a flag. The value is whatever
    // comes next, even if it starts with dashes; value itself was fetched before the step and
    // still points at it.
    auto needs_value = [&]() {
      if (value == nullptr) {
        error = flag + " needs a value";
        return false;
      }
      ++i;
      return true;
    };
    if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--watch") {
      options.watch = true;
    } else if (flag == "--unpaced") {
      options.unpaced = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--module") {
      if (!needs_value()) return false;
      options.module_path = value;
    } else if (flag == "--data-dir") {
      if (!needs_value()) return false;
      options.data_dir = value;
    } else if (flag == "--script") {
      if (!needs_value()) return false;
      options.script_path = value;
    } else if (flag == "--out") {
      if (!needs_value()) return false;
      options.out_dir = value;
    } else if (flag == "--frames") {
      if (!needs_value()) return false;
      if (!parse_count(value, 0, options.frames)) {
        error = "--frames needs a count from 0";
        return false;
      }
    } else if (flag == "--screenshot-every") {
      if (!needs_value()) return false;
      int64_t every = 0;
      // The upper bound is checked while the count is still 64 bits wide, so the cast below cannot
      // change it.
      if (!parse_count(value, 1, every) || every > INT32_MAX) {
        error = "--screenshot-every needs a count from 1";
        return false;
      }
      options.screenshot_every = static_cast<int32_t>(every);
    } else {
      error = "unknown argument \"" + flag + "\"";
      return false;
    }
  }
  if (options.screenshot_every > 0 && options.out_dir.empty()) {
    error = "--screenshot-every needs --out DIR";
    return false;
  }
  // frames starts at -1 and parse_count admits nothing below 0, so a value from 0 up means the
  // flag was given; even --frames 0 is caught here.
  if (!options.headless && options.frames >= 0) {
    error = "--frames counts the frames of a --headless run";
    return false;
  }
  if (!options.headless && (options.screenshot_every > 0 || !options.out_dir.empty())) {
    error = "screenshots are taken in --headless runs only";
    return false;
  }
  return true;
}

}  // namespace corvellamont
