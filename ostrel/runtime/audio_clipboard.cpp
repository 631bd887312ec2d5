// Audio and the clipboard: forwarded to the backend; without one every call
// answers its failure value.
#include <cstring>

#include "ostrel/abi.h"
#include "ostrel/runtime/contract_trace.h"
#include "ostrel/runtime/runtime.h"

namespace ostrel {
// Declared by hand, as no header carries it: a change to the definition's parameters or result has
// to be repeated here.
int32_t load_audio_file(const char* kind, OstrelId file, bool music);  // assets.cpp
}

extern "C" {

// The trace comes before the backend is looked up, here and in the calls below, so a call is
// traced even when nothing can carry it out.
int32_t ostrel_jit_audio_init(int32_t sample_rate, int32_t channels, int32_t buffer_frames) {
  ostrel::trace_call("ostrel_jit_audio_init", {double(sample_rate), double(channels), double(buffer_frames)});
  ostrel::Backend* b = ostrel::backend();
  return b != nullptr ? b->audio_init(sample_rate, channels, buffer_frames) : 0;
}

int32_t ostrel_jit_audio_is_available(void) {
  ostrel::trace_call("ostrel_jit_audio_is_available");
  ostrel::Backend* b = ostrel::backend();
  return b != nullptr ? b->audio_is_available() : 0;
}

int32_t ostrel_jit_audio_load_music(OstrelId file) {
  ostrel::trace_call("ostrel_jit_audio_load_music", {double(file)});
  // Needs no backend check of its own: load_file makes it, logs the failure and answers 0. The
  // flag picks the backend's music load over its effect load.
  return ostrel::load_audio_file("music", file, true);
}

int32_t ostrel_jit_audio_load_effect(OstrelId file) {
  ostrel::trace_call("ostrel_jit_audio_load_effect", {double(file)});
  return ostrel::load_audio_file("effect", file, false);
}

// The handle is passed on unchecked, even the 0 of a failed load; refusing it is left to the
// backend.
int32_t ostrel_jit_audio_play_music(int32_t music, int32_t loop, float gain) {
  ostrel::trace_call("ostrel_jit_audio_play_music", {double(music), double(loop), double(gain)});
  ostrel::Backend* b = ostrel::backend();
  return b != nullptr ? b->audio_play_music(music, loop, gain) : 0;
}

void ostrel_jit_audio_set_music_volume(int32_t music, float gain) {
  ostrel::trace_call("ostrel_jit_audio_set_music_volume", {double(music), double(gain)});
  if (ostrel::Backend* b = ostrel::backend()) b->audio_set_music_volume(music, gain);
}

void ostrel_jit_audio_pause_music(int32_t music, int32_t paused) {
  ostrel::trace_call("ostrel_jit_audio_pause_music", {double(music), double(paused)});
  if (ostrel::Backend* b = ostrel::backend()) b->audio_pause_music(music, paused);
}

void ostrel_jit_audio_stop_music(int32_t music) {
  ostrel::trace_call("ostrel_jit_audio_stop_music", {double(music)});
  if (ostrel::Backend* b = ostrel::backend()) b->audio_stop_music(music);
}

// Answers no voice, so a sound started this way can't be stopped or adjusted later. Use
// ostrel_jit_audio_play where that is needed.
void ostrel_jit_audio_play_effect(int32_t effect, float gain) {
  ostrel::trace_call("ostrel_jit_audio_play_effect", {double(effect), double(gain)});
  if (ostrel::Backend* b = ostrel::backend()) b->audio_play_effect(effect, gain);
}

// The result is a voice handle, distinct from the effect handle passed in; the voice calls below
// take the former. 0 means nothing was started.
int32_t ostrel_jit_audio_play(int32_t effect, int32_t loop, float gain, float pan) {
  ostrel::trace_call("ostrel_jit_audio_play", {double(effect), double(loop), double(gain), double(pan)});
  ostrel::Backend* b = ostrel::backend();
  return b != nullptr ? b->audio_play(effect, loop, gain, pan) : 0;
}

// Without a backend the answer is 0, so a caller waiting for a voice to end doesn't wait forever.
int32_t ostrel_jit_audio_voice_is_playing(int32_t voice) {
  ostrel::trace_call("ostrel_jit_audio_voice_is_playing", {double(voice)});
  ostrel::Backend* b = ostrel::backend();
  return b != nullptr ? b->audio_voice_is_playing(voice) : 0;
}

void ostrel_jit_audio_voice_set_volume_pan(int32_t voice, float gain, float pan) {
  ostrel::trace_call("ostrel_jit_audio_voice_set_volume_pan", {double(voice), double(gain), double(pan)});
  if (ostrel::Backend* b = ostrel::backend()) b->audio_voice_set_volume_pan(voice, gain, pan);
}

void ostrel_jit_audio_stop(int32_t voice) {
  ostrel::trace_call("ostrel_jit_audio_stop", {double(voice)});
  if (ostrel::Backend* b = ostrel::backend()) b->audio_stop(voice);
}

// Takes the effect handle from the load, not a voice handle from a play.
void ostrel_jit_audio_release(int32_t effect) {
  ostrel::trace_call("ostrel_jit_audio_release", {double(effect)});
  if (ostrel::Backend* b = ostrel::backend()) b->audio_release(effect);
}

void ostrel_jit_audio_shutdown(void) {
  ostrel::trace_call("ostrel_jit_audio_shutdown");
  if (ostrel::Backend* b = ostrel::backend()) b->audio_shutdown();
}

// Only the capacity is traced, since a trace carries numbers and the text isn't known yet.
int32_t ostrel_jit_clipboard_load_ascii(char* out, int32_t capacity) {
  ostrel::trace_call("ostrel_jit_clipboard_load_ascii", {double(capacity)});
  ostrel::Backend* b = ostrel::backend();
  if (b == nullptr || out == nullptr || capacity <= 0) return -1;
  // Ends the buffer before the backend runs, so a load that fails without writing leaves an empty
  // string, not old bytes.
  out[0] = '\0';
  const int32_t n = b->clipboard_load(out, capacity);
  // Every negative result becomes -1, and so does a count that leaves no room for the terminator:
  // a capacity of 8 admits 7 bytes at most.
  return n < 0 || n > capacity - 1 ? -1 : n;
}

int32_t ostrel_jit_clipboard_save_ascii(const char* text, int32_t length) {
  ostrel::trace_call("ostrel_jit_clipboard_save_ascii", {double(length)});
  ostrel::Backend* b = ostrel::backend();
  // A length of 0 is let through, so an empty text can be saved; a null text is refused even then.
  if (b == nullptr || text == nullptr || length < 0) return 0;
  // Folds whatever nonzero value the backend answers into 1.
  return b->clipboard_save(text, length) != 0 ? 1 : 0;
}

}  // extern "C"
