// The SDL backend's one class, shared by the files of ostrel/sdl: each file
// defines the members of one concern (window and input, painter, assets,
// audio, clipboard and clock).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ostrel/runtime/backend.h"
#include "ostrel/runtime/draw.h"
#include "ostrel/sdl/sdl_backend.h"

namespace ostrel::sdl {

// A picture kept as a surface. Its texture is made on first paint, because the
// module loads its assets before the window exists, and is made again after
// the renderer changes.
struct Image {
  SDL_Surface* surface = nullptr;  // ARGB8888, null for an empty text run
  SDL_Texture* texture = nullptr;
  // Sprites only: the picture premultiplied, inside a border of one
  // transparent texel, for composing into a software target.
  std::vector<uint32_t> premultiplied;
  int width = 0, height = 0, stride = 0;
  // The texels that show: columns first_x..last_x of rows first_y..last_y
  // (first above last when none does).
  int first_x = 0, first_y = 0, last_x = -1, last_y = -1;
  bool opaque = false;  // every texel fully covers
  uint32_t* texel(int x, int y) { return &premultiplied[static_cast<size_t>(y + 1) * stride + (x + 1)]; }
  const uint32_t* texel(int x, int y) const {
    return &premultiplied[static_cast<size_t>(y + 1) * stride + (x + 1)];
  }
};

// A font as the module opened it, and a second face of the same file that
// renders runs at the size they are shown (opened on first need).
struct Font {
  TTF_Font* face = nullptr;   // at the size the module asked for
  TTF_Font* shown = nullptr;  // at shown_dpi / 72 pixels to the em, shown_across times as wide
  std::string path;
  int32_t pixel_size = 0;
  int32_t shown_dpi = 0;
  int32_t shown_across = 1;       // columns of `shown` to a pixel: glyphs stand to 1 / shown_across
  SDL_Surface* glyphs[256] = {};  // glyphs of `shown` by byte, white, made on first use
};

// A text run: the picture made of it, and one rendition at the size it was
// last shown, kept until it is shown at another size.
struct TextRun {
  Image made;
  Image shown;
  int32_t font = 0;
  std::string text;
  int32_t shown_dpi = 0;  // of `shown`; 0 when there is none
  bool unmade = false;    // `made` is still to be rendered (a run loaded before the first frame)
};

// A few worker threads for start-up's slow loads (SVG pictures): the module
// goes on loading while they rasterise (sdl_assets.cpp).
class LoadPool {
 public:
  ~LoadPool() { wait(); }
  // Runs the job on a worker, or here and now when no worker can be started.
  void add(std::function<void()> job);
  void wait();  // every job added so far is done and the workers have ended

 private:
  static void* work(void* pool);
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<pthread_t> workers_;
  bool no_more_workers_ = false;  // starting one failed: the ones there are do the rest
  bool closing_ = false;
};

// A sprite whose picture is made on a worker; it goes into its slot of
// sprites_ when a frame first paints it, or once made, after the first frame.
struct PendingSprite {
  int32_t handle = 0;
  std::string text;  // the SVG document
  double natural_width = 0, natural_height = 0;
  int width = 0, height = 0;
  bool composed = false;   // premultiplied for a software target
  Image image;             // the result; no surface when it failed
  bool installed = false;  // the result is in its slot (game thread only)
  // 0 waiting, 1 being made, 2 made. Whoever moves it from 0 to 1 makes it: a
  // worker, or the game thread when a frame needs it before any worker began.
  std::atomic<int> state{0};
  bool claim() {
    int waiting = 0;
    return state.compare_exchange_strong(waiting, 1);
  }
  void make();  // then state 2
  void wait_until_made() {
    for (int now = state.load(); now != 2; now = state.load()) state.wait(now);
  }
};

// A sound effect, decoded whole into memory on the decoder thread
// (sdl_effects.cpp). A handle names the slot and the serial it was loaded
// under, so the handle of a released effect stays dead when the slot is reused.
struct EffectSlot {
  enum class State : uint8_t { Free, Queued, Decoding, Ready, Failed };
  State state = State::Free;
  bool released = false;  // while the decoder had it: the decoder frees it
  uint32_t serial = 0;
  int fd = -1;  // the checked file, until the decoder takes it
  Mix_Chunk* chunk = nullptr;
  std::vector<Uint8> samples;  // what the chunk plays, when it is ours (not SDL_mixer's)
};
constexpr int kEffects = 64;
constexpr int kEffectBits = 6;  // kEffects == 1 << kEffectBits

// Mixer channels; a voice is one of them.
constexpr int kChannels = 32;
constexpr int kChannelBits = 5;  // kChannels == 1 << kChannelBits

struct Channel {
  uint32_t serial = 0;  // of the voice last started on it
  // A voice asked for while its sound was still decoding waits here and is
  // started by the decoder once the sound is ready; stopped or released
  // before that, it never sounds.
  int waiting_for = -1;  // effect slot; -1: none
  int loops = 0;
  float gain = 0.0f, pan = 0.0f;
  float applied_pan = 0.0f;  // the pan the mixer has for the channel
};

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const SdlOptions& options);
  ~SdlBackend() override;
  bool start();  // false when SDL cannot give what the mode needs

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
  int32_t audio_play_music(int32_t music, int32_t loop, float gain) override;
  void audio_set_music_volume(int32_t music, float gain) override;
  void audio_pause_music(int32_t music, int32_t paused) override;
  void audio_stop_music(int32_t music) override;
  void audio_play_effect(int32_t effect, float gain) override;
  int32_t audio_play(int32_t effect, int32_t loop, float gain, float pan) override;
  int32_t audio_voice_is_playing(int32_t voice) override;
  void audio_voice_set_volume_pan(int32_t voice, float gain, float pan) override;
  void audio_stop(int32_t voice) override;
  void audio_release(int32_t effect) override;
  void audio_shutdown() override;
  // audio_shutdown, and the audio subsystem also when no device opened.
  void audio_end();
  // Tests: while held, the decoder starts no decode, so sounds stay "being
  // decoded" for as long as a test needs.
  void hold_decoder(bool held);

  int32_t clipboard_load(char* out, int32_t capacity) override;
  int32_t clipboard_save(const char* text, int32_t length) override;

  double now_seconds() override;
  void sleep_seconds(double seconds) override;
  void sleep_until(double deadline) override;

  int64_t text_renditions() const { return text_renditions_; }
  int64_t repaints() const { return repaints_; }
  void finish_pictures();  // every picture start-up left, made now

 private:
  // Window (sdl_window.cpp).
  bool make_headless_target(int32_t width, int32_t height);
  void destroy_target();
  void drawable_scale(float& sx, float& sy) const;
  void read_event(const SDL_Event& event);

  // Assets (sdl_assets.cpp). Start-up leaves pictures for later: SVG sprites
  // made on workers and text runs not yet rendered. A frame makes at once
  // what it paints; the rest is made in the frames that follow, a little at a
  // time in the spare time before each deadline.
  Image* sprite_to_paint(int32_t handle);      // null for a bad handle
  TextRun* text_run_to_paint(int32_t handle);  // null for a bad handle
  // Makes pictures left from start-up until the clock reaches `deadline` or
  // none is left; then the workers end.
  void make_pictures_left(double deadline);
  // Puts a pending picture in its slot, with its texture in a window: waits
  // for its worker, or makes it here when none has begun it.
  void install_sprite(PendingSprite& pending);
  void make_run_picture(TextRun& run);
  void drop_pictures_left();  // at the end: waits for the workers, keeps nothing

  // Painter (sdl_painter.cpp).
  // Every command over the clear colour, then present; false when a picture
  // could not be drawn (it had no texture).
  bool draw(const DrawList& list);
  SDL_Texture* texture_of(Image& image);
  // The picture of a run shown at scale, rendered afresh when the size
  // changed; the made picture at scale 1 or when rendering fails.
  Image& shown_image(TextRun& run, float scale);
  void drop_textures();
  void write_screenshot();

  // Audio (sdl_audio.cpp); with audio_mutex_ held.
  int free_channel() const;
  int32_t claim_voice(int channel);                     // a new handle for the channel
  void set_pan(int channel, float pan, bool starting);  // starting: a voice starts on it
  int32_t start_voice(int channel, Mix_Chunk* chunk, int loops, float gain, float pan);
  // A voice on a free channel: playing at once, or waiting for its sound's decode.
  int32_t play_on_free_channel(int32_t effect, int loops, float gain, float pan);
  int voice_channel(int32_t voice) const;  // -1 when stale
  void start_waiting_voices(int slot);     // the slot's sound is ready
  void cancel_waiting_voices(int slot);    // the slot's sound is gone or failed

  // Effects and their decoder (sdl_effects.cpp).
  int effect_slot(int32_t effect) const;  // -1 unless a live handle; audio_mutex_ held
  void start_decoder();
  void stop_decoder();  // waits for the decode under way
  static void* decoder_main(void* backend);
  void decode_queued();
  // Decodes the slot's file with audio_mutex_ let go meanwhile; false when it did not decode.
  bool decode_slot(int slot, int fd, std::unique_lock<std::mutex>& lock);
  // audio_mutex_ held; takes the samples when the chunk plays them.
  void settle_decode(int slot, Mix_Chunk* chunk, std::vector<Uint8>& samples);
  void free_effects();  // after stop_decoder

  SdlOptions options_;
  std::string out_dir_;
  bool video_ = false;  // the video subsystem is up (window mode)

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;  // headless paint target
  int32_t wanted_width_ = 360;
  int32_t wanted_height_ = 720;
  bool resizable_ = false;
  std::string title_ = "Corvellamont";
  int64_t frames_painted_ = 0;
  // The frame last painted and presented, made at start so that comparing
  // allocates nothing. A frame that would paint the same picture on the same
  // target is not painted again; anything that may have spoilt or resized
  // what is shown (a window event, a new target) clears `shown_valid_`.
  std::unique_ptr<DrawList> shown_;
  bool shown_valid_ = false;
  int shown_width_ = 0, shown_height_ = 0;  // the output's size when painted
  int64_t repaints_ = 0;

  // Input between polls.
  float pointer_x_ = 0.0f;  // window coordinates (points), scaled on report
  float pointer_y_ = 0.0f;
  bool mouse_down_ = false;
  bool pressed_since_poll_ = false;
  SDL_FingerID finger_ = 0;
  bool finger_active_ = false;
  bool quit_ = false;

  // Assets; handle n is element n - 1.
  std::vector<Font> fonts_;
  std::vector<Image> sprites_;
  // Until the first frame SVG pictures are rasterised on workers and text
  // runs are left to render later; later loads are made whole on the calling
  // thread. A queued job points at its PendingSprite, so each is kept, put in
  // place or not, until the workers have ended.
  std::vector<std::unique_ptr<PendingSprite>> pending_sprites_;
  size_t sprites_to_install_ = 0;
  std::unique_ptr<LoadPool> load_pool_;
  bool loads_on_workers_ = true;
  bool pictures_left_ = false;  // start-up left a picture to make
  bool spare_time_ = false;     // some was made before a deadline since the last paint
  size_t next_run_ = 0;         // the first run start-up may have left unmade
  std::vector<TextRun> text_runs_;
  int64_t text_renditions_ = 0;

  // Audio.
  bool audio_open_ = false;
  bool audio_subsystem_ = false;  // SDL's audio subsystem is up
  std::vector<Mix_Music*> musics_;
  int32_t current_music_ = 0;
  int music_volume_ = -1;  // as last given to the mixer
  bool music_paused_ = false;
  // The effects, the channels and the decoder's queue are shared with the
  // decoder thread. Taken before SDL's audio lock (inside Mix_ calls), never
  // after it; the mixer's own thread never takes it.
  mutable std::mutex audio_mutex_;
  EffectSlot effects_[kEffects];
  uint32_t next_effect_serial_ = 1;
  Channel channels_[kChannels];
  uint32_t next_serial_ = 1;
  // The decoder thread: loads hand it their files and answer at once.
  std::condition_variable decoder_wake_;  // a file was queued, the hold was lifted, or it must end
  pthread_t decoder_{};
  bool decoder_running_ = false;  // else loads decode on the calling thread
  bool decoder_closing_ = false;
  bool decoder_held_ = false;
  int decode_queue_[kEffects] = {};  // slots in the order they were loaded
  int queue_head_ = 0, queue_size_ = 0;

  int64_t clock_origin_ns_ = 0;  // CLOCK_MONOTONIC at start
};

uint8_t to_byte(float unit);  // 0..1 to 0..255, clamped and rounded

// Fills image.premultiplied from its surface (sdl_compose.cpp).
void premultiply(Image& image);
// Paints a sprite into a 32-bit XRGB surface, inside clip: the box (x, y, w, h)
// turned clockwise by whole degrees about its centre, alpha 0 to 255 over the
// picture's own. Allocates nothing.
void compose_sprite(SDL_Surface* target, const SDL_Rect& clip, const Image& image, float x, float y, float w,
                    float h, int32_t rotation, int32_t alpha);
// Whether compose_sprite may sample eight pixels at once where the processor
// can (on by default); off, every pixel goes through the one-pixel sampler,
// which the wide one matches exactly.
void set_wide_sampling(bool on);
// Whether this processor has the wide sampler at all (AVX2).
bool wide_sampling_available();
// Fills the box (x, y, w, h) with r, g, b at alpha a in a 32-bit XRGB
// surface, inside clip, placed and blended exactly as SDL's software renderer
// fills a rectangle. Allocates nothing.
void compose_rect(SDL_Surface* target, const SDL_Rect& clip, float x, float y, float w, float h, uint8_t r,
                  uint8_t g, uint8_t b, uint8_t a);
// Paints a text run (its surface) with its corner at (x, y), inside clip,
// tinted and faded as SDL's colour and alpha modulation do. Allocates nothing.
void compose_text(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* run, float x, float y, uint8_t r,
                  uint8_t g, uint8_t b, uint8_t a);

// Resamples an ARGB8888 surface to exactly width by height (sdl_raster.cpp).
SDL_Surface* resample_argb(SDL_Surface* source, int width, int height);

}  // namespace ostrel::sdl
