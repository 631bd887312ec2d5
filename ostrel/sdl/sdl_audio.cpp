// Audio with SDL_mixer: one streamed music track at a time, effects that fire
// and forget, and voices, each a mixer channel named by a handle that goes
// stale once its sound ends. Effects are decoded off the game's thread
// (sdl_effects.cpp); a voice of an effect still being decoded waits on its
// channel and starts as soon as the decode is done.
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

}  // namespace

// Full level on both sides at the centre; the far side fades out toward an
// edge. Only a change reaches the mixer, which takes its lock for it. The
// mixer forgets a pan off the centre when the channel's sound ends (or not,
// when the sound is freed), so a voice starting after one sets its own again.
void SdlBackend::set_pan(int channel, float pan, bool starting) {
  if (!(pan >= -1.0f)) pan = -1.0f;  // also NaN
  pan = std::min(pan, 1.0f);
  const float applied = channels_[channel].applied_pan;
  if (pan == applied && (!starting || applied == 0.0f)) return;
  const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
  const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(channel, left, right);
  channels_[channel].applied_pan = pan;
}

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
  {
    std::lock_guard<std::mutex> lock(audio_mutex_);
    for (Channel& channel : channels_) channel = Channel{};
    // The mixer makes a channel's panning record the first time the channel is
    // panned, even to the centre: make every one now, not in some frame of
    // play. Centred voices (all the game plays) then never reach the mixer's
    // panning again; a voice panned off the centre still costs the mixer an
    // allocation as it starts.
    for (int channel = 0; channel < kChannels; ++channel) {
      Mix_SetPanning(channel, 255, 255);
      channels_[channel].applied_pan = 0.0f;
    }
  }
  music_volume_ = -1;
  music_paused_ = false;
  audio_open_ = true;
  start_decoder();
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

int32_t SdlBackend::audio_play_music(int32_t music, int32_t loop, float gain) {
  if (!audio_open_ || music <= 0 || music > static_cast<int32_t>(musics_.size())) return 0;
  music_volume_ = mixer_volume(gain);
  Mix_VolumeMusic(music_volume_);
  if (Mix_PlayMusic(musics_[static_cast<size_t>(music - 1)], loop != 0 ? -1 : 1) != 0) return 0;
  current_music_ = music;
  music_paused_ = false;
  return 1;
}

// The game sets the volume and the pause every frame: only a change reaches
// the mixer, which takes its lock (and so waits for any mixing under way).
void SdlBackend::audio_set_music_volume(int32_t music, float gain) {
  if (!audio_open_ || music <= 0 || music != current_music_ || mixer_volume(gain) == music_volume_) return;
  music_volume_ = mixer_volume(gain);
  Mix_VolumeMusic(music_volume_);
}

void SdlBackend::audio_pause_music(int32_t music, int32_t paused) {
  if (!audio_open_ || music <= 0 || music != current_music_ || (paused != 0) == music_paused_) return;
  if (Mix_PlayingMusic() == 0) return;
  if (paused != 0) {
    Mix_PauseMusic();
  } else {
    Mix_ResumeMusic();
  }
  music_paused_ = paused != 0;
}

void SdlBackend::audio_stop_music(int32_t music) {
  if (!audio_open_ || music <= 0 || music != current_music_) return;
  Mix_HaltMusic();
  current_music_ = 0;
}

int SdlBackend::free_channel() const {
  for (int channel = 0; channel < kChannels; ++channel) {
    if (channels_[channel].waiting_for < 0 && Mix_Playing(channel) == 0) return channel;
  }
  return -1;
}

int32_t SdlBackend::claim_voice(int channel) {
  // A new serial on every start makes any older handle of this channel stale.
  const uint32_t serial = next_serial_;
  next_serial_ = next_serial_ + 1 >= (1u << (31 - kChannelBits)) ? 1 : next_serial_ + 1;
  channels_[channel].serial = serial;
  return static_cast<int32_t>((serial << kChannelBits) | static_cast<uint32_t>(channel));
}

int32_t SdlBackend::start_voice(int channel, Mix_Chunk* chunk, int loops, float gain, float pan) {
  // Volume and pan before the start, so no sample plays at the old level.
  Mix_Volume(channel, mixer_volume(gain));
  set_pan(channel, pan, true);
  if (Mix_PlayChannel(channel, chunk, loops) < 0) return 0;
  return claim_voice(channel);
}

int32_t SdlBackend::play_on_free_channel(int32_t effect, int loops, float gain, float pan) {
  const int slot = effect_slot(effect);
  if (slot < 0 || effects_[slot].state == EffectSlot::State::Failed) return 0;
  const int channel = free_channel();
  if (channel < 0) return 0;
  if (effects_[slot].state == EffectSlot::State::Ready) {
    return start_voice(channel, effects_[slot].chunk, loops, gain, pan);
  }
  Channel& waiting = channels_[channel];
  waiting.waiting_for = slot;
  waiting.loops = loops;
  waiting.gain = gain;
  waiting.pan = pan;
  return claim_voice(channel);
}

void SdlBackend::start_waiting_voices(int slot) {
  for (int channel = 0; channel < kChannels; ++channel) {
    Channel& waiting = channels_[channel];
    if (waiting.waiting_for != slot) continue;
    waiting.waiting_for = -1;
    Mix_Volume(channel, mixer_volume(waiting.gain));
    set_pan(channel, waiting.pan, true);
    Mix_PlayChannel(channel, effects_[slot].chunk, waiting.loops);  // refused: the voice is over
  }
}

void SdlBackend::cancel_waiting_voices(int slot) {
  for (Channel& channel : channels_) {
    if (channel.waiting_for == slot) channel.waiting_for = -1;
  }
}

void SdlBackend::audio_play_effect(int32_t effect, float gain) {
  std::lock_guard<std::mutex> lock(audio_mutex_);
  play_on_free_channel(effect, 0, gain, 0.0f);
}

int32_t SdlBackend::audio_play(int32_t effect, int32_t loop, float gain, float pan) {
  std::lock_guard<std::mutex> lock(audio_mutex_);
  return play_on_free_channel(effect, loop != 0 ? -1 : 0, gain, pan);
}

int SdlBackend::voice_channel(int32_t voice) const {
  if (!audio_open_ || voice <= 0) return -1;
  const auto bits = static_cast<uint32_t>(voice);
  const int channel = static_cast<int>(bits & (kChannels - 1));
  if (channels_[channel].serial != bits >> kChannelBits) return -1;
  if (channels_[channel].waiting_for < 0 && Mix_Playing(channel) == 0) return -1;
  return channel;
}

int32_t SdlBackend::audio_voice_is_playing(int32_t voice) {
  std::lock_guard<std::mutex> lock(audio_mutex_);
  return voice_channel(voice) >= 0 ? 1 : 0;
}

void SdlBackend::audio_voice_set_volume_pan(int32_t voice, float gain, float pan) {
  std::lock_guard<std::mutex> lock(audio_mutex_);
  const int channel = voice_channel(voice);
  if (channel < 0) return;
  if (channels_[channel].waiting_for >= 0) {
    channels_[channel].gain = gain;
    channels_[channel].pan = pan;
    return;
  }
  Mix_Volume(channel, mixer_volume(gain));
  set_pan(channel, pan, false);
}

void SdlBackend::audio_stop(int32_t voice) {
  std::lock_guard<std::mutex> lock(audio_mutex_);
  const int channel = voice_channel(voice);
  if (channel < 0) return;
  if (channels_[channel].waiting_for >= 0) {
    channels_[channel].waiting_for = -1;
  } else {
    Mix_HaltChannel(channel);
  }
}

void SdlBackend::audio_shutdown() {
  if (!audio_open_) return;
  stop_decoder();
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  free_effects();
  for (Mix_Music* music : musics_) Mix_FreeMusic(music);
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
