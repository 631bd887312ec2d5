// Sound effects: each file is decoded whole into memory, on a thread of its
// own, so a load made in the middle of play (a briefing at a mission start:
// about 20 ms of MP3 decoding) costs the frame only the opening of the file.
//
// A load opens the file on the calling thread and checks that it is a regular
// file that begins as a sound file does (WAV, AIFF, VOC, Ogg, FLAC or MP3); a
// missing file, a folder, a FIFO or a picture fails there, as before. It then
// answers the handle at once and the decoder thread decodes the file it opened.
// A file that begins well but does not decode fails later: a voice asked of it
// ends without a sound and later plays are refused. MP3 files are decoded here
// without the mixer's lock; the other compressed formats go through SDL_mixer's
// own loader, which holds that lock while it decodes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <mpg123.h>

#include "ostrel/runtime/threads.h"
#include "ostrel/sdl/sdl_state.h"

namespace ostrel::sdl {

namespace {

bool begins_with(const unsigned char* head, const char* magic, size_t at = 0) {
  return std::memcmp(head + at, magic, std::strlen(magic)) == 0;
}

bool begins_as_mp3(const unsigned char* head) {
  return begins_with(head, "ID3") || (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);  // a frame's sync
}

bool begins_as_sound(const unsigned char* head) {
  return (begins_with(head, "RIFF") && begins_with(head, "WAVE", 8)) || begins_with(head, "FORM") ||
         begins_with(head, "Crea") || begins_with(head, "OggS") || begins_with(head, "fLaC") ||
         begins_as_mp3(head);
}

// The file, opened, when it is one the decoder may read; else -1. Opened
// without blocking, so a FIFO at the path never stalls the caller.
int open_sound_file(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat info;
  unsigned char head[12];
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::pread(fd, head, sizeof head, 0) != sizeof head ||
      !begins_as_sound(head)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Decodes an MP3 file whole and converts it to the mixer's format, with
// mpg123 and an SDL audio stream: neither takes the mixer's lock, which
// SDL_mixer's own loader holds for the whole decode of a compressed file (so
// every mixer call of the game's thread, and the mixing itself, would wait
// the 20 ms or more of a briefing's decode). Null when nothing decodes; a
// stream that breaks off keeps what decoded before the break.
Mix_Chunk* decode_mp3(int fd, std::vector<Uint8>& samples) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&freq, &format, &channels) == 0) return nullptr;
  int error = MPG123_OK;
  mpg123_handle* mp3 = mpg123_new(nullptr, &error);
  if (mp3 == nullptr) return nullptr;
  mpg123_param(mp3, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  mpg123_format_none(mp3);
  const long* rates = nullptr;
  size_t rate_count = 0;
  mpg123_rates(&rates, &rate_count);
  for (size_t i = 0; i < rate_count; ++i) {
    mpg123_format(mp3, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  SDL_AudioStream* stream = nullptr;
  auto drain = [&] {
    const int ready = SDL_AudioStreamAvailable(stream);
    if (ready <= 0) return;
    const size_t had = samples.size();
    samples.resize(had + static_cast<size_t>(ready));
    const int got = SDL_AudioStreamGet(stream, samples.data() + had, ready);
    samples.resize(had + static_cast<size_t>(got > 0 ? got : 0));
  };
  auto finish_stream = [&] {
    if (stream == nullptr) return;
    SDL_AudioStreamFlush(stream);
    drain();
    SDL_FreeAudioStream(stream);
    stream = nullptr;
  };
  bool broken = mpg123_open_fd(mp3, fd) != MPG123_OK;
  unsigned char pcm[16384];
  while (!broken) {
    size_t done = 0;
    const int result = mpg123_read(mp3, pcm, sizeof pcm, &done);
    if (result == MPG123_NEW_FORMAT || (stream == nullptr && done > 0)) {
      long rate = 0;
      int in_channels = 0, encoding = 0;
      finish_stream();
      if (mpg123_getformat(mp3, &rate, &in_channels, &encoding) != MPG123_OK) break;
      stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(in_channels), static_cast<int>(rate),
                                  format, static_cast<Uint8>(channels), freq);
      if (stream == nullptr) break;
    }
    if (done > 0 && (stream == nullptr || SDL_AudioStreamPut(stream, pcm, static_cast<int>(done)) != 0))
      break;
    if (done > 0) drain();
    if (result == MPG123_DONE) break;
    broken = result != MPG123_OK && result != MPG123_NEW_FORMAT;
  }
  finish_stream();
  mpg123_close(mp3);
  mpg123_delete(mp3);
  ::close(fd);
  if (samples.empty()) return nullptr;
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()));
  if (chunk == nullptr) std::vector<Uint8>().swap(samples);
  return chunk;
}

// Decodes the whole file into the mixer's format and closes it; null when it
// does not decode. An MP3 file's samples are ours, in `samples` (the chunk
// points into them); other files go through SDL_mixer's loader.
Mix_Chunk* decode_sound_file(int fd, std::vector<Uint8>& samples) {
  unsigned char head[12];
  if (::pread(fd, head, sizeof head, 0) == sizeof head && begins_as_mp3(head)) return decode_mp3(fd, samples);
  FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    ::close(fd);
    return nullptr;
  }
  SDL_RWops* source = SDL_RWFromFP(file, SDL_TRUE);
  if (source == nullptr) {
    std::fclose(file);
    return nullptr;
  }
  return Mix_LoadWAV_RW(source, 1);
}

}  // namespace

int SdlBackend::effect_slot(int32_t effect) const {
  if (!audio_open_ || effect <= 0) return -1;
  const auto bits = static_cast<uint32_t>(effect);
  const int slot = static_cast<int>(bits & (kEffects - 1));
  const EffectSlot& e = effects_[slot];
  if (e.state == EffectSlot::State::Free || e.released || e.serial != bits >> kEffectBits) return -1;
  return slot;
}

int32_t SdlBackend::audio_load_effect(const char* path) {
  if (!audio_open_ || path == nullptr) return 0;
  const int fd = open_sound_file(path);
  if (fd < 0) return 0;
  std::unique_lock<std::mutex> lock(audio_mutex_);
  int slot = 0;
  while (slot < kEffects && effects_[slot].state != EffectSlot::State::Free) ++slot;
  if (slot == kEffects) {
    lock.unlock();
    ::close(fd);
    return 0;
  }
  EffectSlot& e = effects_[slot];
  e.serial = next_effect_serial_;
  next_effect_serial_ = next_effect_serial_ + 1 >= (1u << (31 - kEffectBits)) ? 1 : next_effect_serial_ + 1;
  e.released = false;
  e.chunk = nullptr;
  const auto handle = static_cast<int32_t>((e.serial << kEffectBits) | static_cast<uint32_t>(slot));
  if (decoder_running_) {
    e.state = EffectSlot::State::Queued;
    e.fd = fd;
    decode_queue_[(queue_head_ + queue_size_) % kEffects] = slot;
    ++queue_size_;
    lock.unlock();
    decoder_wake_.notify_one();
    return handle;
  }
  // Without a decoder thread the caller waits for the decode, as it always did.
  if (decode_slot(slot, fd, lock)) return handle;
  e.state = EffectSlot::State::Free;
  return 0;
}

void SdlBackend::audio_release(int32_t effect) {
  std::lock_guard<std::mutex> lock(audio_mutex_);
  const int slot = effect_slot(effect);
  if (slot < 0) return;
  EffectSlot& e = effects_[slot];
  cancel_waiting_voices(slot);
  if (e.state == EffectSlot::State::Queued || e.state == EffectSlot::State::Decoding) {
    e.released = true;  // the decoder lets it go when it comes to it
    return;
  }
  if (e.chunk != nullptr) Mix_FreeChunk(e.chunk);  // halts the channels still playing it
  e.chunk = nullptr;
  std::vector<Uint8>().swap(e.samples);
  e.state = EffectSlot::State::Free;
}

void SdlBackend::settle_decode(int slot, Mix_Chunk* chunk, std::vector<Uint8>& samples) {
  EffectSlot& e = effects_[slot];
  if (e.released) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    std::vector<Uint8>().swap(samples);
    e.released = false;
    e.state = EffectSlot::State::Free;
    return;
  }
  if (chunk == nullptr) {
    e.state = EffectSlot::State::Failed;
    cancel_waiting_voices(slot);
    return;
  }
  e.chunk = chunk;
  e.samples.swap(samples);
  e.state = EffectSlot::State::Ready;
  start_waiting_voices(slot);
}

void SdlBackend::start_decoder() {
  std::lock_guard<std::mutex> lock(audio_mutex_);
  decoder_closing_ = false;
  // Without the thread, loads decode on the calling thread.
  decoder_running_ = start_thread_without_signals(decoder_, &SdlBackend::decoder_main, this) == 0;
}

void SdlBackend::stop_decoder() {
  {
    std::lock_guard<std::mutex> lock(audio_mutex_);
    if (!decoder_running_) return;
    decoder_closing_ = true;
  }
  decoder_wake_.notify_all();
  pthread_join(decoder_, nullptr);
  std::lock_guard<std::mutex> lock(audio_mutex_);
  decoder_running_ = false;
  decoder_closing_ = false;
}

void* SdlBackend::decoder_main(void* backend) {
  static_cast<SdlBackend*>(backend)->decode_queued();
  return nullptr;
}

void SdlBackend::decode_queued() {
  std::unique_lock<std::mutex> lock(audio_mutex_);
  for (;;) {
    decoder_wake_.wait(lock, [this] { return decoder_closing_ || (queue_size_ > 0 && !decoder_held_); });
    if (decoder_closing_) return;  // what is still queued is let go with the effects
    const int slot = decode_queue_[queue_head_];
    queue_head_ = (queue_head_ + 1) % kEffects;
    --queue_size_;
    EffectSlot& e = effects_[slot];
    const int fd = e.fd;
    e.fd = -1;
    if (e.released) {
      ::close(fd);
      std::vector<Uint8> none;
      settle_decode(slot, nullptr, none);
      continue;
    }
    decode_slot(slot, fd, lock);
  }
}

bool SdlBackend::decode_slot(int slot, int fd, std::unique_lock<std::mutex>& lock) {
  effects_[slot].state = EffectSlot::State::Decoding;
  lock.unlock();
  std::vector<Uint8> samples;
  Mix_Chunk* chunk = decode_sound_file(fd, samples);
  lock.lock();
  settle_decode(slot, chunk, samples);
  return chunk != nullptr;
}

void SdlBackend::free_effects() {
  std::lock_guard<std::mutex> lock(audio_mutex_);
  for (Channel& channel : channels_) channel.waiting_for = -1;
  for (EffectSlot& e : effects_) {
    if (e.fd >= 0) ::close(e.fd);
    if (e.chunk != nullptr) Mix_FreeChunk(e.chunk);
    std::vector<Uint8>().swap(e.samples);
    e.fd = -1;
    e.chunk = nullptr;
    e.released = false;
    e.state = EffectSlot::State::Free;
  }
  queue_head_ = 0;
  queue_size_ = 0;
}

void SdlBackend::hold_decoder(bool held) {
  {
    std::lock_guard<std::mutex> lock(audio_mutex_);
    decoder_held_ = held;
  }
  decoder_wake_.notify_all();
}

}  // namespace ostrel::sdl
