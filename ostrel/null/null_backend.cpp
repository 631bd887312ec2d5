/*
 * Stands in for window, assets, audio, clipboard and clock by writing each call to a log and
 * answering from plain fields that a test sets beforehand and reads afterwards. The poll count is
 * the time base for input and audio: poll_input advances it, scripted input is looked up by it,
 * and voices end by it. Loads hand out handles that later calls check, so a font must be loaded
 * before a text run is made, and audio opened before a sound is loaded. Contract calls arrive
 * separately, through the trace hook that install_null_backend sets.
 */
#include "ostrel/null/null_backend.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "ostrel/runtime/contract_trace.h"
#include "ostrel/runtime/runtime.h"

namespace ostrel {

// The installed instance is reused from one install to the next, so a field left out here would
// carry its value over. Handles start at 1 again, so those from before a reset may now name
// something else.
void NullBackend::reset() {
  calls.clear();
  record_calls = true;
  contract_calls.clear();
  record_contract_calls = true;
  frames.clear();
  keep_frames = 64;
  painted = 0;
  polled = 0;
  window_width = window_height = 0;
  window_title.clear();
  resizable = false;
  window_open = false;
  scripted_input.clear();
  input = InputState{};
  missing_files.clear();
  text_px_per_char = 7.0f;
  text_height_per_px = 1.3f;
  font_sizes.clear();
  sprites.clear();
  text_runs.clear();
  audio_device = true;
  voice_frames = 30;
  voice_frames_by_path.clear();
  audio_open = false;
  music.clear();
  sounds.clear();
  voices.clear();
  clipboard.reset();
  fail_next_clipboard_loads = 0;
  fail_next_clipboard_saves = 0;
  real_clock = false;
  virtual_now = 0.0;
  storage.clear();
  next_handle_ = 1;
}

void NullBackend::record(const char* name, std::vector<double> args, const char* text) {
  if (!record_calls) return;
  calls.push_back(NullCall{name, std::move(args), text != nullptr ? text : ""});
}

namespace {

int32_t count_named(const std::vector<NullCall>& list, const std::string& name) {
  int32_t n = 0;
  for (const NullCall& call : list) n += call.name == name ? 1 : 0;
  return n;
}

// Walks from the newest call back. The pointer leads into the log, so it must not be kept past the
// next recorded call, which may move the entries.
const NullCall* last_named(const std::vector<NullCall>& list, const std::string& name) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

// A plain function, as the trace hook takes a function and a context; the context has to be the
// NullBackend given at install. The arguments are copied, so the caller's array may go away
// afterwards.
void record_contract_call(void* context, const char* name, const double* args, int count) {
  auto* backend = static_cast<NullBackend*>(context);
  if (!backend->record_contract_calls) return;
  backend->contract_calls.push_back(NullCall{name, std::vector<double>(args, args + count), ""});
}

}  // namespace

int32_t NullBackend::count_calls(const std::string& name) const { return count_named(calls, name); }

const NullCall* NullBackend::last_call(const std::string& name) const { return last_named(calls, name); }

int32_t NullBackend::count_contract_calls(const std::string& name) const {
  return count_named(contract_calls, name);
}

const NullCall* NullBackend::last_contract_call(const std::string& name) const {
  return last_named(contract_calls, name);
}

bool NullBackend::is_missing(const char* path) const {
  const std::string full = path;
  for (const std::string& entry : missing_files) {
    if (full == entry) return true;
    // A tail counts only from a folder boundary: "A.ttf" matches "fonts/A.ttf" but not
    // "fonts/BA.ttf", where the character before the tail is 'B'.
    if (full.size() > entry.size() && full.compare(full.size() - entry.size(), entry.size(), entry) == 0 &&
        (entry[0] == '/' || full[full.size() - entry.size() - 1] == '/')) {
      return true;
    }
  }
  return false;
}

bool NullBackend::open_window(int32_t width, int32_t height, const char* title) {
  record("open_window", {double(width), double(height)}, title);
  window_width = width;
  window_height = height;
  window_title = title != nullptr ? title : "";
  window_open = true;
  return true;
}

void NullBackend::set_window_size(int32_t width, int32_t height) {
  record("set_window_size", {double(width), double(height)});
  window_width = width;
  window_height = height;
}

void NullBackend::set_window_title(const char* title) {
  record("set_window_title", {}, title);
  window_title = title != nullptr ? title : "";
}

void NullBackend::set_window_resizable(bool on) {
  record("set_window_resizable", {on ? 1.0 : 0.0});
  resizable = on;
}

void NullBackend::poll_input(InputState& out) {
  // Counted before the lookup, so the first poll is frame 1. A scripted state serves its own frame
  // only; the next unscripted one goes back to input.
  ++polled;
  record("poll_input", {double(polled)});
  const auto scripted = scripted_input.find(polled);
  out = scripted != scripted_input.end() ? scripted->second : input;
  // A size of 0 or less means not scripted and takes the window's current size, so input follows
  // open_window and set_window_size.
  if (out.window_width <= 0) out.window_width = float(window_width);
  if (out.window_height <= 0) out.window_height = float(window_height);
}

void NullBackend::paint(const DrawList& list) {
  ++painted;
  record("paint", {double(list.count)});
  NullFrame frame;
  // The commands are copied, so the frame can still be examined once the list has been refilled.
  frame.commands.assign(list.commands, list.commands + list.count);
  frame.clear[0] = list.clear_r;
  frame.clear[1] = list.clear_g;
  frame.clear[2] = list.clear_b;
  frame.clear[3] = list.clear_a;
  frame.has_canvas = list.has_canvas;
  frame.canvas[0] = list.canvas_x;
  frame.canvas[1] = list.canvas_y;
  frame.canvas[2] = list.canvas_w;
  frame.canvas[3] = list.canvas_h;
  frame.line_width = list.line_width;
  frame.dropped_shapes = list.dropped_shapes;
  frame.dropped_sprites = list.dropped_sprites;
  frame.dropped_texts = list.dropped_texts;
  frame.dropped_commands = list.dropped_commands;
  frame.complete = list.complete;
  // Trimmed after adding: with keep_frames at 64, the 65th paint drops the first frame, while
  // painted goes on to 65. With 0, no frame is kept.
  frames.push_back(std::move(frame));
  while (frames.size() > keep_frames) frames.pop_front();
}

int32_t NullBackend::load_font(const char* path, int32_t pixel_size) {
  record("load_font", {double(pixel_size)}, path);
  if (path == nullptr || is_missing(path) || pixel_size <= 0) return 0;
  // One counter serves fonts, sprites, text runs, sounds and voices, so handles of different kinds
  // never coincide between resets. A failed load returns 0 and uses up no number.
  const int32_t handle = next_handle_++;
  font_sizes[handle] = pixel_size;
  return handle;
}

int32_t NullBackend::load_sprite(const char* path, int32_t width, int32_t height) {
  record("load_sprite", {double(width), double(height)}, path);
  if (path == nullptr || is_missing(path) || width <= 0 || height <= 0) return 0;
  const int32_t handle = next_handle_++;
  sprites[handle] = path;
  return handle;
}

int32_t NullBackend::make_text_run(int32_t font, const char* text, float& width, float& height) {
  record("make_text_run", {double(font)}, text);
  // Zeroed before the checks, so a failed run leaves the caller a size of 0 by 0 and no stale
  // numbers.
  width = 0;
  height = 0;
  const auto size = font_sizes.find(font);
  if (text == nullptr || size == font_sizes.end()) return 0;
  // Width counts bytes and ignores the font size: at the default settings, five characters in a
  // size 24 font give 35 wide, and 1.3 * 24 = 31.2 rounds to 31 high.
  width = text_px_per_char * float(std::strlen(text));
  height = std::round(text_height_per_px * float(size->second));
  const int32_t handle = next_handle_++;
  text_runs[handle] = TextRun{font, text, width, height};
  return handle;
}

int32_t NullBackend::audio_init(int32_t sample_rate, int32_t channels, int32_t buffer_frames) {
  record("audio_init", {double(sample_rate), double(channels), double(buffer_frames)});
  // The arguments are only recorded; audio_device alone decides, so setting it to false before
  // this call plays a machine without sound.
  audio_open = audio_device;
  return audio_open ? 1 : 0;
}

int32_t NullBackend::audio_is_available() {
  record("audio_is_available");
  return audio_open ? 1 : 0;
}

int32_t NullBackend::audio_load_music(const char* path) {
  record("audio_load_music", {}, path);
  if (!audio_open || path == nullptr || is_missing(path)) return 0;
  const int32_t handle = next_handle_++;
  sounds[handle] = path;
  return handle;
}

int32_t NullBackend::audio_load_effect(const char* path) {
  record("audio_load_effect", {}, path);
  if (!audio_open || path == nullptr || is_missing(path)) return 0;
  const int32_t handle = next_handle_++;
  sounds[handle] = path;
  return handle;
}

int32_t NullBackend::audio_play_music(int32_t handle, int32_t loop, float gain) {
  record("audio_play_music", {double(handle), double(loop), double(gain)});
  if (!audio_open || sounds.count(handle) == 0) return 0;
  // Replaces the whole entry, so playing again also lifts a pause. Until the first play there is
  // no entry, and volume, pause and stop change nothing.
  music[handle] = Music{true, false, loop != 0, gain};
  return 1;
}

void NullBackend::audio_set_music_volume(int32_t handle, float gain) {
  record("audio_set_music_volume", {double(handle), double(gain)});
  const auto found = music.find(handle);
  if (found != music.end()) found->second.gain = gain;
}

void NullBackend::audio_pause_music(int32_t handle, int32_t paused) {
  record("audio_pause_music", {double(handle), double(paused)});
  const auto found = music.find(handle);
  if (found != music.end()) found->second.paused = paused != 0;
}

void NullBackend::audio_stop_music(int32_t handle) {
  record("audio_stop_music", {double(handle)});
  const auto found = music.find(handle);
  if (found != music.end()) found->second.playing = false;
}

// Leaves only a record: no voice is created, and the handle is not checked.
void NullBackend::audio_play_effect(int32_t effect, float gain) {
  record("audio_play_effect", {double(effect), double(gain)});
}

int32_t NullBackend::audio_play(int32_t effect, int32_t loop, float gain, float pan) {
  record("audio_play", {double(effect), double(loop), double(gain), double(pan)});
  if (!audio_open || sounds.count(effect) == 0) return 0;
  const auto scripted = voice_frames_by_path.find(sounds[effect]);
  const int32_t frames = scripted != voice_frames_by_path.end() ? scripted->second : voice_frames;
  const int32_t voice = next_handle_++;
  // With 10 polls done and 30 frames to play, ends_at is 40: the voice still plays at poll 39 and
  // has ended at poll 40.
  voices[voice] = Voice{effect, loop != 0, gain, pan, polled + frames};
  return voice;
}

int32_t NullBackend::audio_voice_is_playing(int32_t voice) {
  record("audio_voice_is_playing", {double(voice)});
  const auto found = voices.find(voice);
  if (found == voices.end()) return 0;
  // The end is noticed only when asked about, so a finished voice stays in voices until this call,
  // audio_stop or a shutdown removes it.
  if (!found->second.loop && polled >= found->second.ends_at) {
    voices.erase(found);  // ended: the handle goes stale
    return 0;
  }
  return 1;
}

void NullBackend::audio_voice_set_volume_pan(int32_t voice, float gain, float pan) {
  record("audio_voice_set_volume_pan", {double(voice), double(gain), double(pan)});
  const auto found = voices.find(voice);
  if (found == voices.end()) return;
  found->second.gain = gain;
  found->second.pan = pan;
}

void NullBackend::audio_stop(int32_t voice) {
  record("audio_stop", {double(voice)});
  voices.erase(voice);
}

void NullBackend::audio_release(int32_t effect) {
  record("audio_release", {double(effect)});
  // Voices already started from this effect play on; only new plays are refused.
  sounds.erase(effect);
}

// next_handle_ is left alone, so handles from before the shutdown stay stale after audio is opened
// again.
void NullBackend::audio_shutdown() {
  record("audio_shutdown");
  audio_open = false;
  voices.clear();
  sounds.clear();
  music.clear();
}

int32_t NullBackend::clipboard_load(char* out, int32_t capacity) {
  record("clipboard_load", {double(capacity)});
  if (fail_next_clipboard_loads > 0) {
    --fail_next_clipboard_loads;
    return -1;
  }
  if (!clipboard.has_value() || out == nullptr || capacity <= 0) return -1;
  // One byte is kept for the closing NUL: a capacity of 8 takes at most 7 characters. Longer text
  // is refused whole, not cut.
  if (clipboard->size() > size_t(capacity - 1)) return -1;
  std::memcpy(out, clipboard->data(), clipboard->size());
  out[clipboard->size()] = '\0';
  return int32_t(clipboard->size());
}

int32_t NullBackend::clipboard_save(const char* text, int32_t length) {
  record("clipboard_save", {double(length)}, text);
  // An injected failure is used up before the arguments are looked at, and the clipboard keeps its
  // former content.
  if (fail_next_clipboard_saves > 0) {
    --fail_next_clipboard_saves;
    return 0;
  }
  if (text == nullptr || length < 0) return 0;
  clipboard = std::string(text, size_t(length));
  return 1;
}

double NullBackend::now_seconds() {
  if (!real_clock) return virtual_now;
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// On the virtual clock this returns at once and moves now_seconds forward by exactly the time
// asked for, so timed waits cost a test nothing.
void NullBackend::sleep_seconds(double seconds) {
  if (seconds <= 0) return;
  if (!real_clock) {
    virtual_now += seconds;
    return;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

NullBackend& install_null_backend() {
  // One instance serves every call, so a reference from an earlier install sees the reset state
  // too. Being static, it outlives the backend, storage and trace pointers handed out below.
  static NullBackend instance;
  instance.reset();
  reset_runtime();
  set_backend(&instance);
  set_storage(&instance.storage);
  set_contract_trace(record_contract_call, &instance);
  return instance;
}

}  // namespace ostrel
