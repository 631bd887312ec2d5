// Start-up and teardown of the SDL backend, the clipboard and the clock.
#include "ostrel/sdl/sdl_backend.h"

#include <SDL_image.h>

#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>

#include "ostrel/sdl/sdl_state.h"

namespace ostrel {

std::unique_ptr<Backend> make_sdl_backend(const SdlOptions& options) {
  auto backend = std::make_unique<sdl::SdlBackend>(options);
  if (!backend->start()) return nullptr;
  return backend;
}

int64_t sdl_text_renditions(const Backend& backend) {
  const auto* sdl = dynamic_cast<const sdl::SdlBackend*>(&backend);
  return sdl != nullptr ? sdl->text_renditions() : -1;
}

void sdl_hold_audio_decoder(Backend& backend, bool held) {
  if (auto* sdl = dynamic_cast<sdl::SdlBackend*>(&backend)) sdl->hold_decoder(held);
}

int64_t sdl_repaints(const Backend& backend) {
  const auto* sdl = dynamic_cast<const sdl::SdlBackend*>(&backend);
  return sdl != nullptr ? sdl->repaints() : -1;
}

void sdl_finish_pictures(Backend& backend) {
  if (auto* sdl = dynamic_cast<sdl::SdlBackend*>(&backend)) sdl->finish_pictures();
}

}  // namespace ostrel

namespace ostrel::sdl {

namespace {

// A video driver that shows on a display: not one that draws into memory only.
bool is_display_driver(const char* name) {
  return name != nullptr && SDL_strcmp(name, "offscreen") != 0 && SDL_strcmp(name, "dummy") != 0;
}

int64_t monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

uint8_t to_byte(float unit) {
  if (!(unit > 0.0f)) return 0;  // also NaN
  if (unit >= 1.0f) return 255;
  return static_cast<uint8_t>(std::lround(unit * 255.0f));
}

SdlBackend::SdlBackend(const SdlOptions& options) : options_(options), shown_(std::make_unique<DrawList>()) {
  if (options.out_dir != nullptr) out_dir_ = options.out_dir;
  options_.out_dir = nullptr;  // the caller's string need not outlive us
}

bool SdlBackend::start() {
  // The frame loop paces itself by the clock; a renderer waiting for the
  // display would make the game's speed depend on the monitor.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // Touches are read as touches (the first one is pointer 0), not twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SIGINT and SIGTERM belong to the runtime (quit_signals.h): SDL would turn
  // them into a quit event that a headless run never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(0) != 0) return false;
  if (!options_.headless) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    // Without a display SDL falls back to drivers that show nothing; a window
    // nobody can see would run for ever, so only a real display will do.
    if (!is_display_driver(SDL_GetCurrentVideoDriver())) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
    video_ = true;
  }
  if (TTF_Init() != 0) return false;
  IMG_Init(IMG_INIT_PNG);
  clock_origin_ns_ = monotonic_ns();
  // Wake-ups land within microseconds of the asked time rather than the
  // default 50 microseconds of slack: the frame loop sleeps to each deadline.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  return true;
}

SdlBackend::~SdlBackend() {
  drop_pictures_left();
  audio_end();
  destroy_target();  // the textures first, while their renderer lives
  for (TextRun& run : text_runs_) {
    SDL_FreeSurface(run.made.surface);
    SDL_FreeSurface(run.shown.surface);
  }
  for (Image& image : sprites_) SDL_FreeSurface(image.surface);
  for (Font& font : fonts_) {
    if (font.face != nullptr) TTF_CloseFont(font.face);
    if (font.shown != nullptr) TTF_CloseFont(font.shown);
    for (SDL_Surface* glyph : font.glyphs) SDL_FreeSurface(glyph);
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (TTF_WasInit() != 0) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

// ---- Clipboard ----

int32_t SdlBackend::clipboard_load(char* out, int32_t capacity) {
  if (!video_ || out == nullptr || capacity <= 0) return -1;
  out[0] = '\0';
  // A working clipboard that holds no text, empty text or text that is not all
  // ASCII reads as empty text: only a missing clipboard or a text too long for
  // the buffer answer negative.
  if (SDL_HasClipboardText() != SDL_TRUE) return 0;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return -1;
  const size_t length = SDL_strlen(text);
  bool ascii = true;
  for (size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(text[i]) > 127) ascii = false;
  }
  int32_t result = 0;
  if (length > static_cast<size_t>(capacity - 1)) {
    result = -1;
  } else if (ascii) {
    SDL_memcpy(out, text, length);
    out[length] = '\0';
    result = static_cast<int32_t>(length);
  }
  SDL_free(text);
  return result;
}

int32_t SdlBackend::clipboard_save(const char* text, int32_t length) {
  if (!video_ || text == nullptr || length < 0) return 0;
  std::string copy(text, static_cast<size_t>(length));
  for (char c : copy) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0 || byte > 127) return 0;
  }
  return SDL_SetClipboardText(copy.c_str()) == 0 ? 1 : 0;
}

// ---- Clock ----

// Both the clock and the sleep use CLOCK_MONOTONIC, so a deadline read on
// one is the instant the other wakes at.
double SdlBackend::now_seconds() { return static_cast<double>(monotonic_ns() - clock_origin_ns_) * 1e-9; }

void SdlBackend::sleep_seconds(double seconds) {
  if (!(seconds > 0.0)) return;
  sleep_until(now_seconds() + std::min(seconds, 3600.0));
}

void SdlBackend::sleep_until(double deadline) {
  if (!(deadline == deadline) || deadline > 1.0e9) return;
  // Spare time before the deadline makes some of what start-up left: at most
  // 4 ms a frame, so a frame's work stays what it was, and stopping short of
  // the deadline by more than the making of any one picture takes.
  if (pictures_left_ && !loads_on_workers_) {
    make_pictures_left(std::min(deadline - 0.002, now_seconds() + 0.004));
    spare_time_ = true;
  }
  // The kernel may wake a little late; sleep to just short of the deadline
  // and spin the rest, at most kSpin, so frames keep time without burning a core.
  constexpr int64_t kSpin = 50'000;  // ns: about the kernel's usual lateness, which the spin absorbs
  const int64_t target = clock_origin_ns_ + static_cast<int64_t>(deadline * 1e9);
  const int64_t wake = target - kSpin;
  if (monotonic_ns() < wake) {
    const timespec at{static_cast<time_t>(wake / 1'000'000'000), static_cast<long>(wake % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
  }
  while (monotonic_ns() < target) {
  }
}

}  // namespace ostrel::sdl
