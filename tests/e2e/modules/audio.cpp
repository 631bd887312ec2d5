// A test module that plays a fixed score by frame count, so the test can
// read back what was heard (SDL's disk driver) and when:
//
//   frame   1  music (440 Hz, a quarter second long) looping at full gain
//   frame  85  paused, asked again every frame
//   frame 121  resumed at a quarter of the gain
//   frame 169  music stopped
//   frame 181  an effect (1000 Hz, 0.15 s)
//   frame 211  a voice (660 Hz, 0.5 s); its end is logged
//   frame 262  a briefing, as a mission start asks for one: the voice's file
//              loaded afresh and played at once
//   frame 282  the briefing stopped and its file released, as leaving the
//              level does
//   frame 300  audio shut down, tick answers 1
//
// Each of these frames logs "at FRAME SECONDS", the time since audio opened,
// so a test can place the score in the recording however the frames kept time.
//
// Without audio the calls must stay harmless; the module stops at frame 30.
#define E2E_DEFINE_HOST_GLOBALS
#include <chrono>

#include "module_kit.h"

using e2e_module::lit;
using e2e_module::log;

namespace {
int32_t frames, available, music, effect, voice_sound, voice, briefing_sound, briefing;
std::chrono::steady_clock::time_point opened;

double since_opened() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
}
}  // namespace

E2E_EXPORT void ostrel_aot_bind_runtime_globals(void) {
  ostrel_jit_clear_string_literal_table();
  e2e_module::export_host_globals();
  ostrel_jit_register_global_i32_ptr(lit("e2e.frames"), &frames);
  lit("../e2e_data/music.mp3");
  lit("../e2e_data/effect.mp3");
  lit("../e2e_data/voice.mp3");
  lit("E2E Audio");
}

E2E_EXPORT int32_t ostrel_module_abi_version(void) { return OSTREL_ABI_VERSION; }

E2E_EXPORT int main() {
  set_window(360, 720, ostrel_fnv1a("E2E Audio"));
  const int32_t init = ostrel_jit_audio_init(48000, 2, 2048);
  opened = std::chrono::steady_clock::now();
  available = ostrel_jit_audio_is_available();
  music = ostrel_jit_audio_load_music(ostrel_fnv1a("../e2e_data/music.mp3"));
  effect = ostrel_jit_audio_load_effect(ostrel_fnv1a("../e2e_data/effect.mp3"));
  voice_sound = ostrel_jit_audio_load_effect(ostrel_fnv1a("../e2e_data/voice.mp3"));
  log("init %d available %d music %d effect %d voice %d", init, available, music, effect, voice_sound);
  return 0;
}

E2E_EXPORT int32_t tick() {
  ++frames;
  for (const int32_t mark : {85, 121, 169, 181, 211, 262, 282, 300}) {
    if (frames == mark) log("at %d %.4f", frames, since_opened());
  }
  if (frames == 1) log("music %d", ostrel_jit_audio_play_music(music, 1, 1.0f));
  if (frames >= 85 && frames < 121) ostrel_jit_audio_pause_music(music, 1);
  if (frames >= 121 && frames < 169) {
    ostrel_jit_audio_pause_music(music, 0);
    ostrel_jit_audio_set_music_volume(music, 0.25f);
  }
  if (frames == 169) ostrel_jit_audio_stop_music(music);
  if (frames == 181) ostrel_jit_audio_play_effect(effect, 1.0f);
  if (frames == 211) {
    voice = ostrel_jit_audio_play(voice_sound, 0, 1.0f, 0.0f);
    log("voice %d playing %d at %d", voice, ostrel_jit_audio_voice_is_playing(voice), frames);
  }
  if (frames == 262) {
    briefing_sound = ostrel_jit_audio_load_effect(ostrel_fnv1a("../e2e_data/voice.mp3"));
    briefing = ostrel_jit_audio_play(briefing_sound, 0, 1.0f, 0.0f);
    log("briefing %d playing %d", briefing, ostrel_jit_audio_voice_is_playing(briefing));
  }
  if (frames == 282) {
    const int32_t playing = ostrel_jit_audio_voice_is_playing(briefing);
    ostrel_jit_audio_stop(briefing);
    ostrel_jit_audio_release(briefing_sound);
    log("briefing stopped, was playing %d, now %d", playing, ostrel_jit_audio_voice_is_playing(briefing));
  }
  if (frames > 211 && voice > 0 && ostrel_jit_audio_voice_is_playing(voice) == 0) {
    log("voice ended at %d %.4f", frames, since_opened());
    voice = 0;
  }
  if (is_quit_requested() != 0 || frames >= (available != 0 ? 300 : 30)) {
    ostrel_jit_audio_shutdown();
    log("stop %d available %d", frames, ostrel_jit_audio_is_available());
    return 1;
  }
  return 0;
}

E2E_EXPORT int32_t render() {
  begin_frame();
  clear_frame(0, 0, 0, 1);
  end_frame();
  return 0;
}

E2E_EXPORT void on_code_swap(void) {}
