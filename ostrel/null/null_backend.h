// The in-process backend for tests: no window, no device. It records every
// call and every painted command, plays scripted input, keeps the clipboard
// and storage in memory with injectable failures, plays audio voices for a
// scripted number of frames, and reports fixed asset sizes.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ostrel/null/memory_storage.h"
#include "ostrel/runtime/backend.h"
#include "ostrel/runtime/draw.h"

namespace ostrel {

struct NullCall {
  std::string name;          // the Backend method
  std::vector<double> args;  // its numeric arguments in order
  std::string text;          // its text or path argument, if any
};

// One painted frame: the kept commands and the list's counters.
struct NullFrame {
  std::vector<DrawCommand> commands;
  float clear[4] = {0, 0, 0, 1};
  bool has_canvas = false;         // set_canvas_px was called
  float canvas[4] = {0, 0, 0, 0};  // x, y, width, height in window pixels
  float line_width = 1;
  int32_t dropped_shapes = 0, dropped_sprites = 0, dropped_texts = 0, dropped_commands = 0;
  bool complete = false;
};

class NullBackend : public Backend {
 public:
  NullBackend() { reset(); }
  // Back to the state of a fresh backend (calls, frames, scripts, faults).
  void reset();

  // ---- What happened ----
  std::vector<NullCall> calls;  // every Backend call the runtime made
  bool record_calls = true;
  // Every contract call the module made while this backend is installed,
  // binding and record access aside; ids appear as numbers (text stays empty).
  std::vector<NullCall> contract_calls;
  bool record_contract_calls = true;
  std::deque<NullFrame> frames;  // the most recent painted frames, oldest first
  size_t keep_frames = 64;
  int64_t painted = 0;  // every paint call
  int64_t polled = 0;   // poll_input calls: the frame counter
  int32_t count_calls(const std::string& name) const;
  const NullCall* last_call(const std::string& name) const;
  int32_t count_contract_calls(const std::string& name) const;
  const NullCall* last_contract_call(const std::string& name) const;

  // ---- Window ----
  int32_t window_width = 0, window_height = 0;
  std::string window_title;
  bool resizable = false;
  bool window_open = false;

  // ---- Input: the frame number (1 = first poll) to its state; frames not
  // scripted get `input`. The window size is filled in unless scripted. ----
  std::map<int64_t, InputState> scripted_input;
  InputState input;

  // ---- Assets ----
  // Files that fail to load: a resolved path, or its tail from a '/' on, so
  // "../assets/fonts/Nunito-Black.ttf" names the file wherever the module lies.
  std::set<std::string> missing_files;
  bool is_missing(const char* path) const;
  float text_px_per_char = 7.0f;
  float text_height_per_px = 1.3f;
  struct TextRun {
    int32_t font;
    std::string text;
    float width, height;
  };
  std::map<int32_t, int32_t> font_sizes;   // font handle -> pixel size
  std::map<int32_t, std::string> sprites;  // sprite handle -> path
  std::map<int32_t, TextRun> text_runs;

  // ---- Audio: a voice plays for the frames (polls) scripted for its file, else
  // voice_frames, and forever when looping. ----
  bool audio_device = true;
  int32_t voice_frames = 30;
  std::map<std::string, int32_t> voice_frames_by_path;  // resolved path -> frames
  bool audio_open = false;
  std::map<int32_t, std::string> sounds;  // music and effect handles -> path
  struct Voice {
    int32_t effect;
    bool loop;
    float gain, pan;
    int64_t ends_at;  // poll count at which it stops
  };
  std::map<int32_t, Voice> voices;
  struct Music {
    bool playing, paused, loop;
    float gain;
  };
  std::map<int32_t, Music> music;  // music handle -> what it is doing

  // ---- Clipboard: nothing available while empty. ----
  std::optional<std::string> clipboard;
  int32_t fail_next_clipboard_loads = 0;
  int32_t fail_next_clipboard_saves = 0;

  // ---- Clock: virtual unless real_clock; sleeping advances it. ----
  bool real_clock = false;
  double virtual_now = 0.0;

  // Backend
  bool open_window(int32_t width, int32_t height, const char* title) override;
  void set_window_size(int32_t width, int32_t height) override;
  void set_window_title(const char* title) override;
  void set_window_resizable(bool resizable) override;
  void poll_input(InputState& input) override;
  void paint(const DrawList& list) override;
  int32_t load_font(const char* path, int32_t pixel_size) override;
  int32_t load_sprite(const char* path, int32_t width, int32_t height) override;
  int32_t make_text_run(int32_t font, const char* text, float& width, float& height) override;
  int32_t audio_init(int32_t sample_rate, int32_t channels, int32_t buffer_frames) override;
  int32_t audio_is_available() override;
  int32_t audio_load_music(const char* path) override;
  int32_t audio_load_effect(const char* path) override;
  int32_t audio_play_music(int32_t handle, int32_t loop, float gain) override;
  void audio_set_music_volume(int32_t handle, float gain) override;
  void audio_pause_music(int32_t handle, int32_t paused) override;
  void audio_stop_music(int32_t handle) override;
  void audio_play_effect(int32_t effect, float gain) override;
  int32_t audio_play(int32_t effect, int32_t loop, float gain, float pan) override;
  int32_t audio_voice_is_playing(int32_t voice) override;
  void audio_voice_set_volume_pan(int32_t voice, float gain, float pan) override;
  void audio_stop(int32_t voice) override;
  void audio_release(int32_t effect) override;
  void audio_shutdown() override;
  int32_t clipboard_load(char* out, int32_t capacity) override;
  int32_t clipboard_save(const char* text, int32_t length) override;
  double now_seconds() override;
  void sleep_seconds(double seconds) override;

  MemoryStorage storage;

 private:
  void record(const char* name, std::vector<double> args = {}, const char* text = nullptr);
  int32_t next_handle_ = 1;
};

// Resets the runtime (registry, literals, draw list, mailbox, loader log) and
// the shared null backend, installs it with its memory storage and the trace
// of contract calls, and answers it.
NullBackend& install_null_backend();

}  // namespace ostrel
