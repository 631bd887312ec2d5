// Audio with SDL_mixer: one streamed music track at a time, effects that fire
// and forget, and voices, each a mixer channel named by a handle that goes
// stale once its sound ends.
//
// Without an audio device every call is a quiet no-op and every load fails. A
// headless run uses SDL's silent driver unless SDL_AUDIODRIVER asks for one.
#include <algorithm>
#include <cmath>

#include "ostrel/sdl/sdl_state.h"

namespace ostrel::sdl {

namespace {

int mixer_volume(float gain) {
  if (!(gain > 0.0f)) return 0;
  return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
}

// Full level on both sides at the centre; the far side fades out toward an edge.
void set_pan(int channel, float pan) {
  if (!(pan >= -1.0f)) pan = -1.0f;  // also NaN
  pan = std::min(pan, 1.0f);
  const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
  const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(channel, left, right);
}

}  // namespace

int32_t SdlBackend::audio_init(int32_t sample_rate, int32_t channels, int32_t buffer_frames) {
  if (audio_open_) return 1;
  if (sample_rate <= 0 || channels <= 0 || buffer_frames <= 0) return 0;
  // Nobody listens to a headless run: it plays into SDL's silent driver, which
  // keeps time like a device, unless SDL_AUDIODRIVER names another one (the
  // variable wins over the hint).
  if (!audio_subsystem_) {
    if (options_.headless) {
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    } else {
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    audio_subsystem_ = true;
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(sample_rate, MIX_DEFAULT_FORMAT, channels, buffer_frames) != 0) {
    // The subsystem stays up until the backend ends: quitting it waits for the
    // sound driver's device-watch thread to wake from its nap, up to 0.1 s on
    // the game's thread, in the middle of start-up.
    Mix_Quit();
    return 0;
  }
  Mix_AllocateChannels(kChannels);
  Mix_Volume(-1, MIX_MAX_VOLUME);
  for (uint32_t& serial : channel_serial_) serial = 0;
  audio_open_ = true;
  return 1;
}

int32_t SdlBackend::audio_is_available() { return audio_open_ ? 1 : 0; }

int32_t SdlBackend::audio_load_music(const char* path) {
  if (!audio_open_ || path == nullptr) return 0;
  Mix_Music* music = Mix_LoadMUS(path);
  if (music == nullptr) return 0;
  musics_.push_back(music);
  return static_cast<int32_t>(musics_.size());
}

int32_t SdlBackend::audio_load_effect(const char* path) {
  if (!audio_open_ || path == nullptr) return 0;
  Mix_Chunk* chunk = Mix_LoadWAV(path);
  if (chunk == nullptr) return 0;
  effects_.push_back(chunk);
  return static_cast<int32_t>(effects_.size());
}

int32_t SdlBackend::audio_play_music(int32_t music, int32_t loop, float gain) {
  if (!audio_open_ || music <= 0 || music > static_cast<int32_t>(musics_.size())) return 0;
  Mix_VolumeMusic(mixer_volume(gain));
  if (Mix_PlayMusic(musics_[static_cast<size_t>(music - 1)], loop != 0 ? -1 : 1) != 0) return 0;
  current_music_ = music;
  return 1;
}

void SdlBackend::audio_set_music_volume(int32_t music, float gain) {
  if (audio_open_ && music > 0 && music == current_music_) Mix_VolumeMusic(mixer_volume(gain));
}

void SdlBackend::audio_pause_music(int32_t music, int32_t paused) {
  // Called every frame with the state wanted: act only on a change.
  if (!audio_open_ || music <= 0 || music != current_music_ || Mix_PlayingMusic() == 0) return;
  const bool now_paused = Mix_PausedMusic() != 0;
  if (paused != 0 && !now_paused) Mix_PauseMusic();
  if (paused == 0 && now_paused) Mix_ResumeMusic();
}

void SdlBackend::audio_stop_music(int32_t music) {
  if (!audio_open_ || music <= 0 || music != current_music_) return;
  Mix_HaltMusic();
  current_music_ = 0;
}

Mix_Chunk* SdlBackend::effect_of(int32_t effect) const {
  if (!audio_open_ || effect <= 0 || effect > static_cast<int32_t>(effects_.size())) return nullptr;
  return effects_[static_cast<size_t>(effect - 1)];
}

int SdlBackend::free_channel() const {
  for (int channel = 0; channel < kChannels; ++channel) {
    if (Mix_Playing(channel) == 0) return channel;
  }
  return -1;
}

int32_t SdlBackend::start_voice(int channel, Mix_Chunk* chunk, int loops, float gain, float pan) {
  // Volume and pan before the start, so no sample plays at the old level.
  Mix_Volume(channel, mixer_volume(gain));
  set_pan(channel, pan);
  if (Mix_PlayChannel(channel, chunk, loops) < 0) return 0;
  // A new serial on every start makes any older handle of this channel stale.
  const uint32_t serial = next_serial_;
  next_serial_ = next_serial_ + 1 >= (1u << (31 - kChannelBits)) ? 1 : next_serial_ + 1;
  channel_serial_[channel] = serial;
  return static_cast<int32_t>((serial << kChannelBits) | static_cast<uint32_t>(channel));
}

void SdlBackend::audio_play_effect(int32_t effect, float gain) {
  Mix_Chunk* chunk = effect_of(effect);
  if (chunk == nullptr) return;
  const int channel = free_channel();
  if (channel >= 0) start_voice(channel, chunk, 0, gain, 0.0f);
}

int32_t SdlBackend::audio_play(int32_t effect, int32_t loop, float gain, float pan) {
  Mix_Chunk* chunk = effect_of(effect);
  if (chunk == nullptr) return 0;
  const int channel = free_channel();
  if (channel < 0) return 0;
  return start_voice(channel, chunk, loop != 0 ? -1 : 0, gain, pan);
}

int SdlBackend::voice_channel(int32_t voice) const {
  if (!audio_open_ || voice <= 0) return -1;
  const auto bits = static_cast<uint32_t>(voice);
  const int channel = static_cast<int>(bits & (kChannels - 1));
  if (channel_serial_[channel] != bits >> kChannelBits || Mix_Playing(channel) == 0) return -1;
  return channel;
}

int32_t SdlBackend::audio_voice_is_playing(int32_t voice) { return voice_channel(voice) >= 0 ? 1 : 0; }

void SdlBackend::audio_voice_set_volume_pan(int32_t voice, float gain, float pan) {
  const int channel = voice_channel(voice);
  if (channel < 0) return;
  Mix_Volume(channel, mixer_volume(gain));
  set_pan(channel, pan);
}

void SdlBackend::audio_stop(int32_t voice) {
  const int channel = voice_channel(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlBackend::audio_release(int32_t effect) {
  Mix_Chunk* chunk = effect_of(effect);
  if (chunk == nullptr) return;
  Mix_FreeChunk(chunk);  // halts the channels still playing it
  effects_[static_cast<size_t>(effect - 1)] = nullptr;
}

void SdlBackend::audio_shutdown() {
  if (!audio_open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (Mix_Chunk* chunk : effects_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  for (Mix_Music* music : musics_) Mix_FreeMusic(music);
  effects_.clear();
  musics_.clear();
  current_music_ = 0;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_subsystem_ = false;
  audio_open_ = false;
}

void SdlBackend::audio_end() {
  audio_shutdown();
  if (audio_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);  // after a failed open
  audio_subsystem_ = false;
}

}  // namespace ostrel::sdl
