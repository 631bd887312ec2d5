// The small interface every platform backend (SDL, null) implements. The runtime
// owns ids, the registry, the input frame, the draw-command stream, text buffers,
// the loader log, module loading and the frame loop; a backend owns what touches
// the operating system or a device.
#pragma once

#include <cstdint>

namespace ostrel {

struct DrawList;  // draw.h

// What a backend reports for one frame of input.
struct InputState {
  int32_t pointer_count = 0;  // 0 or 1: pointer 0 is the mouse or the first touch
  float pointer_x = 0.0f;     // drawable pixels
  float pointer_y = 0.0f;
  bool pointer_down = false;     // held now
  bool pointer_clicked = false;  // press edge within this frame
  float window_width = 0.0f;     // drawable pixels
  float window_height = 0.0f;
  bool quit_requested = false;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Window and events.
  virtual bool open_window(int32_t width, int32_t height, const char* title) = 0;
  virtual void set_window_size(int32_t width, int32_t height) = 0;
  virtual void set_window_title(const char* title) = 0;
  virtual void set_window_resizable(bool resizable) = 0;
  virtual void poll_input(InputState& input) = 0;
  // Paints one complete frame and presents it.
  virtual void paint(const DrawList& list) = 0;

  // Assets; paths are already resolved. Handles are above 0, 0 or less is failure.
  virtual int32_t load_font(const char* path, int32_t pixel_size) = 0;
  virtual int32_t load_sprite(const char* path, int32_t width, int32_t height) = 0;
  // Renders one line once; reports its advance width and the font's line height.
  virtual int32_t make_text_run(int32_t font, const char* text, float& width, float& height) = 0;

  // Audio.
  virtual int32_t audio_init(int32_t sample_rate, int32_t channels, int32_t buffer_frames) = 0;
  virtual int32_t audio_is_available() = 0;
  virtual int32_t audio_load_music(const char* path) = 0;
  virtual int32_t audio_load_effect(const char* path) = 0;
  virtual int32_t audio_play_music(int32_t music, int32_t loop, float gain) = 0;
  virtual void audio_set_music_volume(int32_t music, float gain) = 0;
  virtual void audio_pause_music(int32_t music, int32_t paused) = 0;
  virtual void audio_stop_music(int32_t music) = 0;
  virtual void audio_play_effect(int32_t effect, float gain) = 0;
  virtual int32_t audio_play(int32_t effect, int32_t loop, float gain, float pan) = 0;
  virtual int32_t audio_voice_is_playing(int32_t voice) = 0;
  virtual void audio_voice_set_volume_pan(int32_t voice, float gain, float pan) = 0;
  virtual void audio_stop(int32_t voice) = 0;
  virtual void audio_release(int32_t effect) = 0;
  virtual void audio_shutdown() = 0;

  // Clipboard, ASCII. Load: length (0 for no text or text not all ASCII), or
  // negative when unavailable or longer than capacity - 1. Save: nonzero on success.
  virtual int32_t clipboard_load(char* out, int32_t capacity) = 0;
  virtual int32_t clipboard_save(const char* text, int32_t length) = 0;

  // Seconds since some fixed point, for the frame loop's pacing.
  virtual double now_seconds() = 0;
  virtual void sleep_seconds(double seconds) = 0;
  // Returns at the deadline (by now_seconds), or at once when it has passed.
  virtual void sleep_until(double deadline) {
    const double now = now_seconds();
    if (now < deadline) sleep_seconds(deadline - now);
  }
};

}  // namespace ostrel
