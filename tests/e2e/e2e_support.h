// Helpers for the end-to-end tests: a private X server, child processes with a
// deadline, and pixels of PNG files.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// An Xvfb of its own, on a display number the server picks itself
// (-displayfd), so parallel tests never collide. Stopped by the destructor.
class Xvfb {
 public:
  Xvfb(int width = 800, int height = 900);
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }  // ":N"

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Asks a window to close as a window manager does (WM_DELETE_WINDOW).
bool send_close_request(const std::string& display, unsigned long window);

// Whether the window tells the window manager it may be resized (SDL marks a
// fixed window by equal minimum and maximum sizes). False when it cannot tell.
bool window_is_resizable(const std::string& display, unsigned long window, bool& resizable);

struct Rgb;
// The pixel the server shows at (x, y) of the window; false when it cannot read it.
bool window_pixel(const std::string& display, unsigned long window, int x, int y, Rgb& pixel);

// True when the program is on PATH.
bool have_program(const std::string& name);

struct RunResult {
  int status = -1;  // exit status; -1 when killed at the deadline or not started
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs argv with extra environment entries ("NAME=value"; "NAME=" with
// nothing after it removes NAME), feeding `input` on standard input.
RunResult run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
              double timeout_seconds, const std::string& input = "");

// A child left running; stopped (SIGTERM, then SIGKILL) by stop() or the destructor.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::string& stdout_path = "");
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool running();
  // Waits for the exit; the status, or -1 at the deadline (the child is then killed).
  int wait(double timeout_seconds);
  // Sends one signal to the child alone; false when it is not running.
  bool signal(int signal_number);
  void stop();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// A fresh empty directory under the test temporary directory.
std::string make_temp_dir(const std::string& stem);
// Removes it again, unless `keep` (a failed test leaves its evidence behind).
void remove_temp_dir(const std::string& dir, bool keep);

std::string read_text(const std::string& path);
bool file_exists(const std::string& path);

// Polls `ready` every 20 ms until it answers true or the time is up.
template <typename F>
bool wait_until(double timeout_seconds, F ready);
void sleep_for(double seconds);
double now();

template <typename F>
bool wait_until(double timeout_seconds, F ready) {
  const double deadline = now() + timeout_seconds;
  while (now() < deadline) {
    if (ready()) return true;
    sleep_for(0.02);
  }
  return ready();
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A picture read from a PNG (or any format SDL_image reads), opaque RGB.
class Image {
 public:
  bool load(const std::string& path);
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;  // 0xRRGGBB
};

// Channel by channel within tolerance.
bool near(Rgb a, Rgb b, int tolerance);
std::string describe(Rgb c);

}  // namespace e2e
