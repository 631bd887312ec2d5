// SDL_mixer audio through the Backend interface. SDL's disk driver writes what
// the mixer plays to a raw file at about the speed of a real device, so what
// was heard, and when, can be read back: the tones of the test files are told
// apart by frequency (music 440 Hz, effect 1000 Hz, voice 660 Hz).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio_recording.h"
#include "e2e_support.h"
#include "ostrel/sdl/sdl_backend.h"

namespace {

const std::string kData = E2E_DATA_DIR;
using e2e::read_recording;
using e2e::Recording;
constexpr int kRate = e2e::kRate;

std::unique_ptr<ostrel::Backend> headless_backend() {
  ostrel::SdlOptions options;
  options.headless = true;
  return ostrel::make_sdl_backend(options);
}

class SdlAudioDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::make_temp_dir("sdl-audio");
    raw_ = dir_ + "/out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw_.c_str(), 1);
    backend_ = headless_backend();
    ASSERT_TRUE(backend_);
    ASSERT_EQ(backend_->audio_init(48000, 2, 2048), 1);
    origin_ = backend_->now_seconds();
  }
  void TearDown() override {
    if (backend_) backend_->audio_shutdown();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    e2e::remove_temp_dir(dir_, HasFailure());
  }
  double t() { return backend_->now_seconds() - origin_; }
  // Waits until `until` seconds after init, calling `each` about every frame.
  template <typename F>
  void hold(double until, F each) {
    while (t() < until) {
      each();
      backend_->sleep_seconds(1.0 / 60.0);
    }
  }
  void hold(double until) {
    hold(until, [] {});
  }
  Recording finish() {
    const double elapsed = t();
    backend_->audio_shutdown();
    return read_recording(raw_, elapsed);
  }

  std::string dir_, raw_;
  std::unique_ptr<ostrel::Backend> backend_;
  double origin_ = 0.0;
};

TEST_F(SdlAudioDisk, MusicLoopsPausesAndFollowsItsGain) {
  EXPECT_EQ(backend_->audio_is_available(), 1);
  const int32_t music = backend_->audio_load_music((kData + "/music.mp3").c_str());
  ASSERT_GT(music, 0);
  ASSERT_NE(backend_->audio_play_music(music, 1, 1.0f), 0);
  hold(1.4);                                                  // the file lasts a quarter of a second
  hold(2.0, [&] { backend_->audio_pause_music(music, 1); });  // every frame, as the game does
  hold(2.8, [&] {
    backend_->audio_pause_music(music, 0);
    backend_->audio_set_music_volume(music, 0.25f);
  });
  backend_->audio_stop_music(music);
  hold(3.3);
  const Recording r = finish();
  ASSERT_GT(r.frames(), 2u * kRate);

  // Playing and looping: the tone is there long after one play of the file.
  EXPECT_GT(r.presence(440, 0.2, 1.25, 0.02), 0.85);
  const double full = r.tone(440, 0.6, 1.2, 0);
  EXPECT_GT(full, 0.05);
  // Paused: silence, held by the repeated calls.
  EXPECT_LT(r.loudness(1.6, 1.85), 0.002);
  // Resumed at a quarter of the gain.
  EXPECT_GT(r.presence(440, 2.2, 2.65, 0.005), 0.85);
  const double quarter = r.tone(440, 2.2, 2.65, 0);
  EXPECT_NEAR(quarter / full, 0.25, 0.08);
  // Stopped.
  EXPECT_LT(r.loudness(3.0, 3.25), 0.002);
}

TEST_F(SdlAudioDisk, EffectsAndVoices) {
  const int32_t effect = backend_->audio_load_effect((kData + "/effect.mp3").c_str());
  const int32_t voice_sound = backend_->audio_load_effect((kData + "/voice.mp3").c_str());
  ASSERT_GT(effect, 0);
  ASSERT_GT(voice_sound, 0);

  hold(0.3);
  backend_->audio_play_effect(effect, 1.0f);  // fire and forget: 0.15 s at 1000 Hz
  hold(0.9);

  // A voice plays for its length (half a second), then its handle is stale.
  const int32_t voice = backend_->audio_play(voice_sound, 0, 1.0f, 0.0f);
  ASSERT_GT(voice, 0);
  const double started = t();
  EXPECT_EQ(backend_->audio_voice_is_playing(voice), 1);
  while (backend_->audio_voice_is_playing(voice) == 1 && t() < started + 3.0) {
    backend_->sleep_seconds(0.005);
  }
  const double length = t() - started;
  EXPECT_GT(length, 0.4);
  EXPECT_LT(length, 0.9);
  hold(2.0);

  // Panned hard left at half gain; then a new sound on the same channel must
  // not make the old handle live again.
  const int32_t left = backend_->audio_play(voice_sound, 1, 0.5f, -1.0f);  // looping
  ASSERT_GT(left, 0);
  hold(2.6);
  backend_->audio_voice_set_volume_pan(left, 1.0f, 1.0f);  // now full and hard right
  hold(3.2);
  backend_->audio_stop(left);
  EXPECT_EQ(backend_->audio_voice_is_playing(left), 0);
  const int32_t again = backend_->audio_play(voice_sound, 1, 1.0f, 0.0f);
  ASSERT_GT(again, 0);
  EXPECT_NE(again, left);
  EXPECT_EQ(backend_->audio_voice_is_playing(left), 0);
  EXPECT_EQ(backend_->audio_voice_is_playing(voice), 0);
  backend_->audio_stop(voice);  // stale: must leave `again` alone
  backend_->audio_voice_set_volume_pan(left, 0.0f, 0.0f);
  EXPECT_EQ(backend_->audio_voice_is_playing(again), 1);
  backend_->audio_release(voice_sound);  // halts what still plays it
  EXPECT_EQ(backend_->audio_voice_is_playing(again), 0);
  EXPECT_EQ(backend_->audio_play(voice_sound, 0, 1.0f, 0.0f), 0);
  hold(3.7);
  const Recording r = finish();

  EXPECT_LT(r.loudness(0.0, 0.2), 0.002);
  EXPECT_GT(r.tone(1000, 0.25, 0.6, 0), 0.02) << "the effect";
  EXPECT_LT(r.tone(660, 0.25, 0.6, 0), 0.01);
  EXPECT_GT(r.tone(660, 1.0, 1.3, 0), 0.05) << "the voice";
  EXPECT_LT(r.loudness(1.6, 1.95), 0.002) << "the voice ended";
  // Hard left at half gain: nothing on the right.
  const double left_level = r.tone(660, 2.1, 2.5, 0);
  EXPECT_GT(left_level, 0.02);
  EXPECT_LT(r.tone(660, 2.1, 2.5, 1), 0.1 * left_level);
  // Full and hard right.
  const double right_level = r.tone(660, 2.7, 3.1, 1);
  EXPECT_NEAR(right_level / left_level, 2.0, 0.5);
  EXPECT_LT(r.tone(660, 2.7, 3.1, 0), 0.1 * right_level);
  EXPECT_LT(r.loudness(3.35, 3.65), 0.002) << "released";
}

// Effects are decoded on a thread of their own; held, it leaves every sound
// "being decoded", as a briefing is for a moment after a mission starts. The
// game sees the voice playing at once, sets its gain and pan every frame, and
// hears it as soon as the decode is done: from its start, once, at the gain
// and pan last asked for.
TEST_F(SdlAudioDisk, AVoiceAskedForBeforeItsSoundIsDecodedStartsWhenItIs) {
  ostrel::sdl_hold_audio_decoder(*backend_, true);
  hold(0.3);
  const int32_t sound = backend_->audio_load_effect((kData + "/voice.mp3").c_str());
  ASSERT_GT(sound, 0);
  const int32_t voice = backend_->audio_play(sound, 0, 1.0f, 0.0f);
  ASSERT_GT(voice, 0);
  hold(1.0, [&] {
    EXPECT_EQ(backend_->audio_voice_is_playing(voice), 1);
    backend_->audio_voice_set_volume_pan(voice, 0.5f, -1.0f);  // half gain, hard left
  });
  const double decoded = t();
  ostrel::sdl_hold_audio_decoder(*backend_, false);
  ASSERT_TRUE(e2e::wait_until(3.0, [&] { return backend_->audio_voice_is_playing(voice) == 0; }));
  const double length = t() - decoded;
  EXPECT_GT(length, 0.4);  // the half-second voice, once
  EXPECT_LT(length, 0.9);
  hold(decoded + 1.6);
  const Recording r = finish();

  EXPECT_LT(r.loudness(0.0, decoded - 0.05), 0.002) << "nothing sounds while the decode waits";
  const double left = r.tone(660, decoded + 0.25, decoded + 0.45, 0);
  EXPECT_GT(left, 0.02) << "sounding within a quarter second of the decode, at half gain";
  EXPECT_LT(left, 0.065) << "at half gain";
  EXPECT_LT(r.tone(660, decoded + 0.25, decoded + 0.45, 1), 0.1 * left) << "hard left";
  EXPECT_LT(r.loudness(decoded + 0.9, decoded + 1.5), 0.002) << "played once";
}

// A voice stopped, or whose sound is released, before the decode is done
// never sounds; a fire-and-forget effect asked for meanwhile plays once it is
// decoded. A released handle stays dead when its slot is loaded again.
TEST_F(SdlAudioDisk, AVoiceStoppedOrReleasedBeforeItsSoundIsDecodedNeverSounds) {
  ostrel::sdl_hold_audio_decoder(*backend_, true);
  const std::string voice_file = kData + "/voice.mp3";
  const int32_t stopped_sound = backend_->audio_load_effect(voice_file.c_str());
  const int32_t released_sound = backend_->audio_load_effect(voice_file.c_str());
  const int32_t effect = backend_->audio_load_effect((kData + "/effect.mp3").c_str());
  ASSERT_GT(stopped_sound, 0);
  ASSERT_GT(released_sound, 0);
  ASSERT_GT(effect, 0);
  const int32_t stopped = backend_->audio_play(stopped_sound, 1, 1.0f, 0.0f);
  const int32_t released = backend_->audio_play(released_sound, 1, 1.0f, 0.0f);
  ASSERT_GT(stopped, 0);
  ASSERT_GT(released, 0);
  backend_->audio_play_effect(effect, 1.0f);
  backend_->audio_stop(stopped);
  backend_->audio_release(released_sound);
  EXPECT_EQ(backend_->audio_voice_is_playing(stopped), 0);
  EXPECT_EQ(backend_->audio_voice_is_playing(released), 0);
  EXPECT_EQ(backend_->audio_play(released_sound, 0, 1.0f, 0.0f), 0);
  const int32_t reloaded = backend_->audio_load_effect(voice_file.c_str());
  ASSERT_GT(reloaded, 0);
  EXPECT_NE(reloaded, released_sound);
  EXPECT_EQ(backend_->audio_play(released_sound, 0, 1.0f, 0.0f), 0);
  hold(0.3);
  ostrel::sdl_hold_audio_decoder(*backend_, false);
  hold(1.5);
  const Recording r = finish();

  EXPECT_GT(r.tone(1000, 0.3, 0.8, 0), 0.02) << "the effect, once decoded";
  EXPECT_LT(r.tone(660, 0.0, 1.5, 0), 0.005) << "neither voice";
}

// A quit while sounds are still queued for the decoder, or held in it, ends at
// once and lets every one of them go; the output then opens again.
TEST(SdlAudio, ShutdownWithDecodesPendingEndsAndReopens) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = headless_backend();
  ASSERT_TRUE(backend);
  ASSERT_EQ(backend->audio_init(48000, 2, 2048), 1);
  ostrel::sdl_hold_audio_decoder(*backend, true);
  for (int i = 0; i < 3; ++i) {
    const int32_t sound = backend->audio_load_effect((kData + "/voice.mp3").c_str());
    ASSERT_GT(sound, 0);
    EXPECT_GT(backend->audio_play(sound, 1, 1.0f, 0.0f), 0);
  }
  backend->audio_shutdown();
  EXPECT_EQ(backend->audio_is_available(), 0);
  ostrel::sdl_hold_audio_decoder(*backend, false);
  ASSERT_EQ(backend->audio_init(48000, 2, 2048), 1);
  const int32_t sound = backend->audio_load_effect((kData + "/voice.mp3").c_str());
  const int32_t voice = backend->audio_play(sound, 0, 1.0f, 0.0f);
  ASSERT_GT(voice, 0);
  EXPECT_TRUE(e2e::wait_until(3.0, [&] { return backend->audio_voice_is_playing(voice) == 0; }));
  backend->audio_shutdown();
  unsetenv("SDL_AUDIODRIVER");
}

// With the dummy driver nothing is written, but voices still keep time.
TEST(SdlAudio, DummyDriverOpensAndVoicesEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = headless_backend();
  ASSERT_TRUE(backend);
  ASSERT_EQ(backend->audio_init(48000, 2, 2048), 1);
  EXPECT_EQ(backend->audio_init(48000, 2, 2048), 1);  // already open
  const int32_t sound = backend->audio_load_effect((kData + "/voice.mp3").c_str());
  const int32_t music = backend->audio_load_music((kData + "/music.mp3").c_str());
  ASSERT_GT(sound, 0);
  ASSERT_GT(music, 0);
  EXPECT_NE(backend->audio_play_music(music, 1, 0.5f), 0);
  const int32_t voice = backend->audio_play(sound, 0, 1.0f, 0.5f);
  ASSERT_GT(voice, 0);
  EXPECT_EQ(backend->audio_voice_is_playing(voice), 1);
  EXPECT_TRUE(e2e::wait_until(3.0, [&] { return backend->audio_voice_is_playing(voice) == 0; }));
  backend->audio_shutdown();
  EXPECT_EQ(backend->audio_is_available(), 0);
  unsetenv("SDL_AUDIODRIVER");
}

// A failed open keeps the audio subsystem up, a shutdown takes it down: a retry
// and a reopen after a shutdown must both still get a device.
TEST(SdlAudio, OpensAfterAFailedOpenAndAfterAShutdown) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = headless_backend();
  ASSERT_TRUE(backend);
  EXPECT_EQ(backend->audio_init(48000, 9, 2048), 0);  // no such channel layout
  EXPECT_EQ(backend->audio_is_available(), 0);
  EXPECT_LE(backend->audio_load_effect((kData + "/voice.mp3").c_str()), 0);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(backend->audio_init(48000, 2, 2048), 1);
    const int32_t sound = backend->audio_load_effect((kData + "/voice.mp3").c_str());
    ASSERT_GT(sound, 0);
    const int32_t voice = backend->audio_play(sound, 0, 1.0f, 0.0f);
    ASSERT_GT(voice, 0);
    EXPECT_TRUE(e2e::wait_until(3.0, [&] { return backend->audio_voice_is_playing(voice) == 0; }));
    backend->audio_shutdown();
    EXPECT_EQ(backend->audio_is_available(), 0);
  }
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudio, WithoutADeviceEverythingStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto backend = headless_backend();
  ASSERT_TRUE(backend);
  EXPECT_EQ(backend->audio_init(48000, 2, 2048), 0);
  EXPECT_EQ(backend->audio_is_available(), 0);
  const int32_t music = backend->audio_load_music((kData + "/music.mp3").c_str());
  const int32_t effect = backend->audio_load_effect((kData + "/effect.mp3").c_str());
  EXPECT_LE(music, 0);
  EXPECT_LE(effect, 0);
  EXPECT_EQ(backend->audio_play_music(music, 1, 1.0f), 0);
  EXPECT_LE(backend->audio_play(effect, 0, 1.0f, 0.0f), 0);
  EXPECT_EQ(backend->audio_voice_is_playing(1), 0);
  // None of these may fail loudly.
  backend->audio_set_music_volume(1, 0.5f);
  backend->audio_pause_music(1, 1);
  backend->audio_stop_music(1);
  backend->audio_play_effect(1, 1.0f);
  backend->audio_voice_set_volume_pan(1, 1.0f, 0.0f);
  backend->audio_stop(1);
  backend->audio_release(1);
  backend->audio_shutdown();
  unsetenv("SDL_AUDIODRIVER");
}

// What is no sound file fails at the load, before any decode: a missing file,
// a folder, a picture, and a FIFO (opened without waiting for a writer, which
// would stall the caller for good). A file that begins as an MP3 but holds no
// sound loads, and fails at its decode: a voice asked of it ends unheard, and
// later plays are refused.
TEST(SdlAudio, MissingOrBrokenFilesFailToLoad) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = headless_backend();
  ASSERT_TRUE(backend);
  ASSERT_EQ(backend->audio_init(48000, 2, 2048), 1);
  const std::string dir = e2e::make_temp_dir("sdl-audio-files");
  const std::string fifo = dir + "/fifo.mp3";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {kData + "/missing.mp3", kData + "/arrow.svg", dir, fifo}) {
    SCOPED_TRACE(path);
    EXPECT_LE(backend->audio_load_effect(path.c_str()), 0);
  }
  EXPECT_LE(backend->audio_load_music((kData + "/missing.mp3").c_str()), 0);

  const std::string hollow = dir + "/hollow.mp3";
  std::ofstream(hollow, std::ios::binary)
      << std::string("ID3\x04\x00\x00\x00\x00\x00\x00") + std::string(4096, 'x');
  const int32_t sound = backend->audio_load_effect(hollow.c_str());
  ASSERT_GT(sound, 0);
  const int32_t voice = backend->audio_play(sound, 0, 1.0f, 0.0f);
  EXPECT_TRUE(e2e::wait_until(3.0, [&] { return backend->audio_voice_is_playing(voice) == 0; }));
  EXPECT_LE(backend->audio_play(sound, 0, 1.0f, 0.0f), 0);
  backend->audio_release(sound);
  backend->audio_shutdown();
  e2e::remove_temp_dir(dir, ::testing::Test::HasFailure());
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
