/*
 * Starts child processes with fork and exec, gathers their output under a deadline, queries an X
 * server as a separate client, and reads pixels out of image files. The one-shot runner, the
 * long-lived child and the virtual X server share one spawn routine, which gives the child its own
 * process group, and one kill routine, which ends that group and reaps the child. Deadlines are
 * measured on the same monotonic clock. The window helpers open and close their own X connection
 * per call, so they keep no state between calls.
 */
#include "e2e_support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

double now() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

void sleep_for(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

namespace {

std::vector<std::string> merged_environment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  for (const std::string& entry : extra) {
    // The '=' stays in the name, so "DISPLAY=" cannot match a longer variable such as
    // "DISPLAY_X=1".
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    // "NAME=" has nothing after the name and so only removes. Since earlier matches were just
    // erased, the last of several entries for one name wins.
    if (entry.size() > name.size()) env.push_back(entry);
  }
  return env;
}

// The result borrows the strings' buffers: they must outlive it unchanged. exec needs the closing
// null.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// fork + exec with the given descriptors as 0, 1 and 2 (-1: /dev/null).
pid_t spawn(std::vector<std::string> argv, const std::vector<std::string>& extra, int in, int out, int err,
            int keep_fd = -1) {
  std::vector<std::string> env = merged_environment(extra);
  std::vector<char*> args = pointers(argv);
  std::vector<char*> envp = pointers(env);
  const pid_t pid = fork();
  // The parent leaves here, with -1 if fork failed; everything below runs in the child.
  if (pid != 0) return pid;
  const int null_fd = open("/dev/null", O_RDWR);
  dup2(in >= 0 ? in : null_fd, 0);
  dup2(out >= 0 ? out : null_fd, 1);
  dup2(err >= 0 ? err : null_fd, 2);
  // Drops the inherited parent ends of the pipes too. A child holding the write end of its own
  // standard input would never see end of file there.
  for (int fd = 3; fd < 1024; ++fd) {
    if (fd != keep_fd) close(fd);
  }
  setpgid(0, 0);  // its own group, so a stop reaches its children too
  // The program is looked up on this process's PATH, not on one given in envp.
  execvpe(args[0], args.data(), envp.data());
  // Reached only when exec fails, which the caller sees as exit status 127. _exit skips the exit
  // handlers and stdio buffers copied from the parent.
  _exit(127);
}

int decode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return -1;
}

void kill_group(pid_t pid) {
  kill(-pid, SIGTERM);
  // The child makes its group itself after fork, so the group may not exist yet; this reaches the
  // child even then.
  kill(pid, SIGTERM);
  // 100 tries 0.02 s apart give about two seconds to end before SIGKILL.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    sleep_for(0.02);
  }
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

Xvfb::Xvfb(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // -noreset matters because the window helpers connect and disconnect on each call, and a server
  // may otherwise reset when its last client leaves.
  std::vector<std::string> argv{
      "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
#ifdef __SANITIZE_ADDRESS__
  // The leak checker runs after the OpenGL driver has been unloaded and can
  // neither name nor suppress the allocations it keeps; without GLX, SDL
  // paints with its software renderer and no driver is loaded.
  argv.insert(argv.end(), {"-extension", "GLX"});
#endif
  pid_ = spawn(argv, {}, -1, -1, -1, fds[1]);
  // With our copy of the write end closed, read returns 0 if the server dies, instead of waiting
  // out the 15 seconds.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  const double deadline = now() + 15.0;
  // The number may arrive in pieces, so only the newline proves it complete: "1" then "2\n" gives
  // ":12".
  while (now() < deadline && number.find('\n') == std::string::npos) {
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[16];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  // display_ stays empty and ok() answers false; pid_ is kept, so the destructor still stops the
  // server.
  if (number.find('\n') == std::string::npos) return;
  display_ = ":" + number.substr(0, number.find('\n'));
}

Xvfb::~Xvfb() {
  // pid_ may still be -1, and kill(-1, ...) would signal every process this user may signal.
  if (pid_ > 0) kill_group(pid_);
}

bool send_close_request(const std::string& display, unsigned long window) {
  Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  // True means the request was sent, not that the window has closed.
  const bool sent = XSendEvent(x, window, False, NoEventMask, &event) != 0;
  XFlush(x);
  XCloseDisplay(x);
  return sent;
}

bool window_is_resizable(const std::string& display, unsigned long window, bool& resizable) {
  Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return false;
  XSizeHints* hints = XAllocSizeHints();
  long supplied = 0;
  const bool read = XGetWMNormalHints(x, window, hints, &supplied) != 0;
  if (read) {
    // Both flags must be set before the sizes mean anything: 360x720 as minimum and maximum is
    // fixed, a minimum alone is not.
    const bool fixed = (hints->flags & PMinSize) != 0 && (hints->flags & PMaxSize) != 0 &&
                       hints->min_width == hints->max_width && hints->min_height == hints->max_height;
    resizable = !fixed;
  }
  XFree(hints);
  XCloseDisplay(x);
  return read;
}

bool window_pixel(const std::string& display, unsigned long window, int x, int y, Rgb& pixel) {
  Display* server = XOpenDisplay(display.c_str());
  if (server == nullptr) return false;
  XImage* image = XGetImage(server, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image != nullptr) {
    const unsigned long value = XGetPixel(image, 0, 0);
    // The TrueColor visuals of a 24-bit screen: red, green, blue from the top.
    pixel = Rgb{static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>(value & 0xFF)};
    XDestroyImage(image);
  }
  XCloseDisplay(server);
  return image != nullptr;
}

bool have_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

RunResult run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
              double timeout_seconds, const std::string& input) {
  RunResult result;
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return result;
  const pid_t pid = spawn(argv, env, in[0], out[1], err[1]);
  // The child's ends must be closed here, or the reads below would never reach end of file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (!input.empty() && write(in[1], input.data(), input.size()) < 0) {
    // the child may not read its input; nothing to do
  }
  close(in[1]);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_count = 2;
  const double deadline = now() + timeout_seconds;
  bool timed_out = false;
  while (open_count > 0) {
    if (now() > deadline) {
      timed_out = true;
      break;
    }
    // Both pipes are watched together, so a child filling one cannot block while we wait on the
    // other. The 50 ms limit lets the deadline be checked again.
    if (poll(fds, 2, 50) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // A closed pipe with no data left may report POLLHUP alone; without that test its end would
      // go unnoticed.
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        // poll skips negative descriptors, so the other pipe can go on alone.
        fds[i].fd = -1;
        --open_count;
      } else {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      }
    }
  }
  for (pollfd& f : fds) {
    if (f.fd >= 0) close(f.fd);
  }
  if (timed_out) {
    // Also reached when the child has exited but a process it left behind still holds a pipe.
    // Output read so far is returned, with status -1.
    kill_group(pid);
    return result;
  }
  int status = 0;
  // Output closed; the child may still be finishing.
  while (now() < deadline + 5.0) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      result.status = decode(status);
      return result;
    }
    sleep_for(0.01);
  }
  kill_group(pid);
  return result;
}

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& stdout_path) {
  int out = -1;
  if (!stdout_path.empty()) out = open(stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Output and errors share one open file, hence one offset, so neither overwrites the other. If
  // there is no path or the open failed, both go to /dev/null.
  pid_ = spawn(argv, env, -1, out, out);
  if (out >= 0) close(out);
}

Child::~Child() { stop(); }

bool Child::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = decode(status);
    // The child is reaped now and its pid may be reused, so it must not be signalled again;
    // status_ keeps the result for later calls to wait.
    pid_ = -1;
    return false;
  }
  return true;
}

int Child::wait(double timeout_seconds) {
  if (!wait_until(timeout_seconds, [&] { return !running(); })) {
    stop();
    return -1;
  }
  return status_;
}

// running() goes first because it reaps a finished child and clears pid_.
bool Child::signal(int signal_number) { return running() && kill(pid_, signal_number) == 0; }

void Child::stop() {
  if (pid_ > 0) kill_group(pid_);
  pid_ = -1;
}

std::string make_temp_dir(const std::string& stem) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/" + stem + "-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, so pattern is then the real path.
  if (mkdtemp(pattern.data()) == nullptr) return "";
  return pattern;
}

void remove_temp_dir(const std::string& dir, bool keep) {
  if (keep || dir.empty()) return;
  std::error_code ignored;
  // The error_code form reports failures without throwing, which matters when called from a
  // destructor.
  std::filesystem::remove_all(dir, ignored);
}

std::string read_text(const std::string& path) {
  // A file that does not exist yet reads as empty text, so a log can be polled before it is
  // created.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

bool Image::load(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (raw == nullptr) return false;
  // Despite its name this format takes four bytes a pixel, matching the uint32_t elements.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(raw);
  if (s == nullptr) return false;
  width_ = s->w;
  height_ = s->h;
  pixels_.resize(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    // Rows are copied singly because pitch may exceed width * 4.
    std::memcpy(&pixels_[static_cast<size_t>(y) * width_],
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(width_) * 4);
  }
  SDL_FreeSurface(s);
  return true;
}

Rgb Image::at(int x, int y) const {
  // Outside the picture no channel is a real value: against red 26 the difference is 27, though
  // black at tolerance 1 would still match.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgb{-1, -1, -1};
  // 0x1A334D splits into 26, 51 and 77; the masks discard the unused top byte.
  const uint32_t v = pixels_[static_cast<size_t>(y) * width_ + x];
  return Rgb{static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
             static_cast<int>(v & 0xFF)};
}

// The limit is inclusive: at tolerance 2, 28 matches 26 and 29 does not.
bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace e2e
