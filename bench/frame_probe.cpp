// A library to preload into the game (LD_PRELOAD): it counts the heap
// allocations made in each frame, and can end the process at a given frame,
// so a whole run of the real executable can be checked for allocations in
// steady state and start-up timed to the first presented frame. It also times
// every frame after the first: from the end of one frame to the end of the
// next, less the time the presenting thread slept (the wait for the frame's
// deadline; the spin of its last twentieth of a millisecond counts as work),
// which is the frame's own work whether the run is paced or not. On a busy
// machine that wall time also holds the time the thread waited for a
// processor, so the frame's processor time is reported too.
//
// A frame begins when the module's render calls begin_frame and ends when the
// backend presents it, or, for a frame the backend did not paint (the same
// picture as the one before), when the next one begins.
//
// Environment:
//   FRAME_PROBE_WARMUP=N  frames not counted after start-up (default 120)
//   FRAME_PROBE_STOP=N    end the process (exit 0, no teardown) right after
//                         frame N ends; 0 or unset: run as usual
//   FRAME_PROBE_TRACE=N   print the call stack of the first N counted
//                         allocations to standard error
//   FRAME_PROBE_LATE=1    print each frame whose work took longer than a
//                         60 Hz frame, as it ends
//   FRAME_PROBE_SHOW=N    print frame N's times, as it ends
//
// At the end it writes one line to standard error:
//   frame-probe: frames=F counted=C allocations=A worst=W at=K driver=D other_threads=O
//                slowest_ms=S slowest_at=L late=N busiest_cpu_ms=P busiest_cpu_at=Q
// allocations counts the presenting thread's, W the most in one frame (frame
// K); driver those made inside the display's GL driver or X libraries, which
// are not ours to mend and are not in A; other_threads the rest (audio, the
// decoder, the store's writer). S is
// the longest frame's work in milliseconds (frame L), N the frames whose work
// took longer than a 60 Hz frame, P the most processor time the presenting
// thread spent on one frame (frame Q).
#include <SDL.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<uint64_t> this_frame{0};  // on the presenting thread, since the last frame ended
std::atomic<uint64_t> elsewhere{0};   // on other threads, while counting
uint64_t in_driver = 0;               // on the presenting thread, inside the display driver
pthread_t presenter{};
std::atomic<bool> have_presenter{false};

int64_t frames = 0;
bool frame_open = false;  // frame `frames` began and has not ended
int64_t counted_frames = 0;
uint64_t total = 0;
uint64_t worst = 0;
int64_t worst_at = 0;
int64_t warmup = 120;
int64_t stop_at = 0;
std::atomic<int> traces_left{0};
thread_local bool in_trace = false;

// Frame times, on the presenting thread.
int64_t last_end_ns = 0;
int64_t slept_ns = 0;  // since the last frame ended
int64_t slowest_ns = 0;
int64_t slowest_at = 0;
int64_t late = 0;
int64_t last_cpu_ns = 0;
int64_t busiest_cpu_ns = 0;
int64_t busiest_cpu_at = 0;
bool print_late = false;
int64_t show_at = 0;
constexpr int64_t kPeriodNs = 1000000000 / 60;

int64_t clock_ns(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}
int64_t now_ns() { return clock_ns(CLOCK_MONOTONIC); }

bool on_presenter() {
  return have_presenter.load(std::memory_order_relaxed) && pthread_equal(pthread_self(), presenter) != 0;
}

void time_frame() {
  const int64_t now = now_ns();
  const int64_t cpu = clock_ns(CLOCK_THREAD_CPUTIME_ID);
  if (last_end_ns != 0) {
    if (cpu - last_cpu_ns > busiest_cpu_ns) {
      busiest_cpu_ns = cpu - last_cpu_ns;
      busiest_cpu_at = frames;
    }
    const int64_t work = now - last_end_ns - slept_ns;
    if (work > slowest_ns) {
      slowest_ns = work;
      slowest_at = frames;
    }
    if (work > kPeriodNs) ++late;
    if ((work > kPeriodNs && print_late) || frames == show_at) {
      in_trace = true;  // not counted
      std::fprintf(stderr, "frame-probe: frame %lld took %.2f ms, %.2f ms of it on a processor\n",
                   static_cast<long long>(frames), static_cast<double>(work) / 1e6,
                   static_cast<double>(cpu - last_cpu_ns) / 1e6);
      in_trace = false;
    }
  }
  last_end_ns = now;
  last_cpu_ns = cpu;
  slept_ns = 0;
}

int64_t env_number(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoll(text, nullptr, 10);
}

struct Settings {
  Settings() {
    warmup = env_number("FRAME_PROBE_WARMUP", 120);
    stop_at = env_number("FRAME_PROBE_STOP", 0);
    traces_left = static_cast<int>(env_number("FRAME_PROBE_TRACE", 0));
    print_late = env_number("FRAME_PROBE_LATE", 0) != 0;
    show_at = env_number("FRAME_PROBE_SHOW", 0);
  }
} settings;

bool is_driver(const char* path) {
  for (const char* part :
       {"/dri/", "libGL", "libEGL", "libX11", "libxcb", "libLLVM", "libgallium", "libvulkan"}) {
    if (std::strstr(path, part) != nullptr) return true;
  }
  return false;
}

// Counts one allocation of the presenting thread, as the driver's or ours.
void note_here() {
  in_trace = true;  // backtrace may allocate the first time it runs
  void* frames_seen[48];
  const int n = backtrace(frames_seen, 48);
  bool driver = false;
  for (int i = 0; i < n && !driver; ++i) {
    Dl_info info;
    if (dladdr(frames_seen[i], &info) != 0 && info.dli_fname != nullptr) driver = is_driver(info.dli_fname);
  }
  if (driver) {
    ++in_driver;
  } else {
    this_frame.fetch_add(1, std::memory_order_relaxed);
    if (traces_left.fetch_sub(1) > 0) {
      static const char kHead[] = "frame-probe: allocation\n";
      (void)!write(2, kHead, sizeof kHead - 1);
      backtrace_symbols_fd(frames_seen, n, 2);
    }
  }
  in_trace = false;
}

void note() {
  if (!counting.load(std::memory_order_relaxed) || in_trace) return;
  if (have_presenter.load(std::memory_order_relaxed) && pthread_equal(pthread_self(), presenter) == 0) {
    elsewhere.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  note_here();
}

void report() {
  std::fprintf(stderr,
               "frame-probe: frames=%lld counted=%lld allocations=%llu worst=%llu at=%lld driver=%llu "
               "other_threads=%llu slowest_ms=%.2f slowest_at=%lld late=%lld busiest_cpu_ms=%.2f "
               "busiest_cpu_at=%lld\n",
               static_cast<long long>(frames), static_cast<long long>(counted_frames),
               static_cast<unsigned long long>(total), static_cast<unsigned long long>(worst),
               static_cast<long long>(worst_at), static_cast<unsigned long long>(in_driver),
               static_cast<unsigned long long>(elsewhere.load()), static_cast<double>(slowest_ns) / 1e6,
               static_cast<long long>(slowest_at), static_cast<long long>(late),
               static_cast<double>(busiest_cpu_ns) / 1e6, static_cast<long long>(busiest_cpu_at));
}

struct Reporter {
  ~Reporter() {
    counting = false;
    report();
  }
} reporter;

using Present = void (*)(SDL_Renderer*);
using ClockSleep = int (*)(clockid_t, int, const timespec*, timespec*);
using Sleep = int (*)(const timespec*, timespec*);

// A sleep, added to the frame's time asleep when the presenting thread takes it.
template <typename Slept>
int timed_sleep(Slept sleep) {
  if (!on_presenter()) return sleep();
  const int64_t from = now_ns();
  const int result = sleep();
  slept_ns += now_ns() - from;
  return result;
}

using BeginFrame = void (*)();

// The frame that just ended is timed, and counted once counting was on for all of it.
void end_frame() {
  if (!frame_open) return;
  frame_open = false;
  time_frame();
  if (counting) {
    const uint64_t n = this_frame.exchange(0);
    ++counted_frames;
    total += n;
    if (n > worst) {
      worst = n;
      worst_at = frames;
    }
  }
  if (frames >= warmup && !counting) {
    this_frame = 0;
    counting = true;
  }
  if (stop_at > 0 && frames >= stop_at) {
    counting = false;
    if (stop_at > 1) report();
    std::fflush(nullptr);
    _exit(0);
  }
}

}  // namespace

extern "C" {

void begin_frame(void) {
  static BeginFrame real = reinterpret_cast<BeginFrame>(dlsym(RTLD_NEXT, "begin_frame"));
  end_frame();  // the frame before was not presented: it ends here
  ++frames;
  frame_open = true;
  if (!have_presenter) {
    presenter = pthread_self();
    have_presenter = true;
  }
  real();
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  real(renderer);
  end_frame();
}

// The frame loop's wait for its deadline, and SDL_Delay's.
int clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remain) {
  static ClockSleep real = reinterpret_cast<ClockSleep>(dlsym(RTLD_NEXT, "clock_nanosleep"));
  return timed_sleep([&] { return real(clock, flags, request, remain); });
}
int nanosleep(const timespec* request, timespec* remain) {
  static Sleep real = reinterpret_cast<Sleep>(dlsym(RTLD_NEXT, "nanosleep"));
  return timed_sleep([&] { return real(request, remain); });
}

void* malloc(size_t size) {
  note();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  note();
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) {
  note();
  return __libc_realloc(pointer, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  note();
  return __libc_memalign(alignment, size);
}
void* memalign(size_t alignment, size_t size) {
  note();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  note();
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* pointer = __libc_memalign(alignment, size);
  if (pointer == nullptr) return ENOMEM;
  *out = pointer;
  return 0;
}
}
