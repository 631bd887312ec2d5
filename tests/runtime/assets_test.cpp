/*
 * Runs the runtime's asset calls (sprites, fonts, text runs, sound effects, music, clipboard)
 * through their exported functions against the null backend. The fixture registers plain variables
 * as the game's globals, so a load that takes a record id writes its handle and size straight into
 * memory the tests can read. Paths and texts go in as ids of registered literals, and relative
 * paths are resolved against a fixed asset root. Failures are staged on the backend with missing
 * files or no audio device, then checked in the records, the answers and the loader log.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/frame_input.h"
#include "ostrel/runtime/loader_log.h"
#include "ostrel/runtime/runtime.h"

namespace {

// game.sprites.logo (single) and game.sprites.pieces (family of 6), all i32.
int32_t logo_handle, logo_width, logo_height;
int32_t pieces_handle[6], pieces_width[6], pieces_height[6];
// game.texts.play (single) and game.texts.digits (family of 10).
int32_t play_font, play_handle;
float play_width, play_height;
int32_t digits_font[10], digits_handle[10];
float digits_width[10], digits_height[10];

// A single record's fields are registered under this hash extended with ".handle", ".width" and so
// on; a family's fields take the family hash and a separate field hash.
const OstrelId kLogo = ostrel_fnv1a("game.sprites.logo");
const OstrelId kPieces = ostrel_fnv1a("game.sprites.pieces");
const OstrelId kPlay = ostrel_fnv1a("game.texts.play");
const OstrelId kDigits = ostrel_fnv1a("game.texts.digits");

// The load calls take a literal's id, not its text, so the text must be registered under the same
// hash before the id is used. An id without that step has no text to resolve.
OstrelId lit(const char* text) {
  ostrel_jit_upsert_string_literal(ostrel_fnv1a(text), text);
  return ostrel_fnv1a(text);
}

class Assets : public ::testing::Test {
 protected:
  // Each test starts from a newly installed backend and a known asset root, on which the expected
  // "/opt/game/bin/..." paths depend. The sprite variables are zeroed so that an untouched record
  // reads 0. The text variables are not, so a test that expects 0 in them relies on the load to
  // write it.
  void SetUp() override {
    backend = &ostrel::install_null_backend();
    ostrel::set_asset_root("/opt/game/bin");
    logo_handle = logo_width = logo_height = 0;
    for (int i = 0; i < 6; ++i) pieces_handle[i] = pieces_width[i] = pieces_height[i] = 0;
    ostrel_jit_register_global_i32_ptr(ostrel_fnv1a_extend(kLogo, ".handle"), &logo_handle);
    ostrel_jit_register_global_i32_ptr(ostrel_fnv1a_extend(kLogo, ".width"), &logo_width);
    ostrel_jit_register_global_i32_ptr(ostrel_fnv1a_extend(kLogo, ".height"), &logo_height);
    // The last argument is the element count; it must match the array's length, since the runtime
    // gets only a pointer.
    ostrel_jit_register_global_i32_array(kPieces, ostrel_fnv1a("handle"), pieces_handle, 6);
    ostrel_jit_register_global_i32_array(kPieces, ostrel_fnv1a("width"), pieces_width, 6);
    ostrel_jit_register_global_i32_array(kPieces, ostrel_fnv1a("height"), pieces_height, 6);
    ostrel_jit_register_global_i32_ptr(ostrel_fnv1a_extend(kPlay, ".font"), &play_font);
    ostrel_jit_register_global_i32_ptr(ostrel_fnv1a_extend(kPlay, ".handle"), &play_handle);
    ostrel_jit_register_global_f32_ptr(ostrel_fnv1a_extend(kPlay, ".width"), &play_width);
    ostrel_jit_register_global_f32_ptr(ostrel_fnv1a_extend(kPlay, ".height"), &play_height);
    ostrel_jit_register_global_i32_array(kDigits, ostrel_fnv1a("font"), digits_font, 10);
    ostrel_jit_register_global_i32_array(kDigits, ostrel_fnv1a("handle"), digits_handle, 10);
    ostrel_jit_register_global_f32_array(kDigits, ostrel_fnv1a("width"), digits_width, 10);
    ostrel_jit_register_global_f32_array(kDigits, ostrel_fnv1a("height"), digits_height, 10);
  }
  void TearDown() override { ostrel::set_asset_root(""); }
  ostrel::NullBackend* backend = nullptr;
};

// Index -1 with count 0 addresses a single record, while 5 of 6 addresses the last family element.
// Element 4 must still be 0 afterwards, which shows that the load touched only its own slot.
TEST_F(Assets, SpriteLoadsFillTheRecordWithTheRequestedSize) {
  ostrel_jit_sprite_load_from(kLogo, -1, 0, lit("../assets/svg/logo.svg"), 240, 96);
  EXPECT_GT(logo_handle, 0);
  EXPECT_EQ(logo_width, 240);
  EXPECT_EQ(logo_height, 96);
  ostrel_jit_sprite_load_from(kPieces, 5, 6, lit("../assets/svg/king.svg"), 40, 44);
  EXPECT_GT(pieces_handle[5], 0);
  EXPECT_NE(pieces_handle[5], logo_handle);
  EXPECT_EQ(pieces_width[5], 40);
  EXPECT_EQ(pieces_height[5], 44);
  EXPECT_EQ(pieces_handle[4], 0);
  EXPECT_EQ(backend->last_call("load_sprite")->text, "/opt/game/bin/../assets/svg/king.svg");
}

TEST_F(Assets, AFailedSpriteLeavesAnEmptyRecordAndALogLine) {
  // A non-zero handle is planted first, so the 0 expected below proves that the failed load
  // cleared the record and did not merely leave it alone.
  logo_handle = 9;
  backend->missing_files.insert("/opt/game/bin/../assets/svg/logo.svg");
  ostrel_jit_sprite_load_from(kLogo, -1, 0, lit("../assets/svg/logo.svg"), 240, 96);
  EXPECT_EQ(logo_handle, 0);
  EXPECT_EQ(logo_width, 0);
  ASSERT_FALSE(ostrel::loader_log_entries().empty());
  const ostrel::LoaderLogEntry& entry = ostrel::loader_log_entries().back();
  EXPECT_EQ(entry.kind, "sprite");
  EXPECT_EQ(entry.logical, "../assets/svg/logo.svg");
  EXPECT_EQ(entry.resolved, "/opt/game/bin/../assets/svg/logo.svg");
  EXPECT_NE(entry.outcome.find("failed"), std::string::npos);
}

// Valid indices for a family of 6 are 0 to 5, so 6 is the first one outside; a write there would
// land past the end of the arrays.
TEST_F(Assets, AFamilyIndexOutsideTheFamilyWritesNothing) {
  ostrel_jit_sprite_load_from(kPieces, 6, 6, lit("../assets/svg/king.svg"), 40, 44);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pieces_handle[i], 0);
}

TEST_F(Assets, FontsAndTextRunsFillTheTextRecord) {
  const int32_t font = ostrel_jit_load_font(lit("../assets/fonts/Nunito-Bold.ttf"), 13);
  ASSERT_GT(font, 0);
  ostrel_jit_text_run_load_from(kPlay, -1, 0, font, lit("PLAY"));
  EXPECT_EQ(play_font, font);
  EXPECT_GT(play_handle, 0);
  EXPECT_FLOAT_EQ(play_width, 28);   // 7 px a character
  EXPECT_FLOAT_EQ(play_height, 17);  // 1.3 x 13, rounded
  // One character gives a width of 7, against 28 for the four of "PLAY", and the run goes into
  // element 3 of the ten.
  ostrel_jit_text_run_load_from(kDigits, 3, 10, font, lit("3"));
  EXPECT_EQ(digits_font[3], font);
  EXPECT_GT(digits_handle[3], 0);
  EXPECT_FLOAT_EQ(digits_width[3], 7);
}

TEST_F(Assets, AMissingFontFailsAndItsTextRunsStayEmpty) {
  backend->missing_files.insert("/opt/game/bin/../assets/fonts/Nunito-Black.ttf");
  const int32_t font = ostrel_jit_load_font(lit("../assets/fonts/Nunito-Black.ttf"), 24);
  EXPECT_LE(font, 0);
  // The failed font handle is passed on as a module would that does not check it; the run must
  // then come out with handle 0 and width 0.
  ostrel_jit_text_run_load_from(kPlay, -1, 0, font, lit("PLAY"));
  EXPECT_EQ(play_handle, 0);
  EXPECT_FLOAT_EQ(play_width, 0);
  // This file is not missing: the size of 0 alone makes the load fail.
  EXPECT_EQ(ostrel_jit_load_font(lit("../assets/fonts/Nunito-Bold.ttf"), 0), 0);
}

// The missing file is given here without the asset root, yet the load that resolves to it fails.
// The "XNunito" load guards the match: its path also ends in "Nunito-Black.ttf" but names another
// file, so it must succeed.
TEST_F(Assets, AMissingFileCanBeNamedByItsLogicalPath) {
  backend->missing_files.insert("../assets/fonts/Nunito-Black.ttf");
  EXPECT_LE(ostrel_jit_load_font(lit("../assets/fonts/Nunito-Black.ttf"), 24), 0);
  EXPECT_GT(ostrel_jit_load_font(lit("../assets/fonts/Nunito-Bold.ttf"), 24), 0);
  EXPECT_GT(ostrel_jit_load_font(lit("../assets/fonts/XNunito-Black.ttf"), 24), 0);
}

// A path that starts with a slash must reach the backend unchanged, without "/opt/game/bin/" in
// front.
TEST_F(Assets, AbsolutePathsAreNotResolvedAgain) {
  ostrel_jit_load_font(lit("/usr/share/fonts/x.ttf"), 12);
  EXPECT_EQ(backend->last_call("load_font")->text, "/usr/share/fonts/x.ttf");
}

TEST_F(Assets, TheLoaderLogFileHoldsEveryLoad) {
  // mkdtemp replaces the X characters in place, so this must be a writable array; afterwards it
  // holds the folder's real name.
  char pattern[] = "/tmp/ostrel-log-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string path = ostrel::open_loader_log(pattern);
  EXPECT_EQ(path, std::string(pattern) + "/loader.log");
  ostrel_jit_load_font(lit("../assets/fonts/Nunito-Bold.ttf"), 16);
  backend->missing_files.insert("/opt/game/bin/../assets/ui/backdrop.png");
  ostrel_jit_sprite_load_from(kLogo, -1, 0, lit("../assets/ui/backdrop.png"), 360, 720);
  // Closing before reading keeps the checks independent of when the log writes its lines out.
  ostrel::close_loader_log();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // A log line is kind, logical path, resolved path and outcome, separated by tabs. Only the start
  // of the outcome is matched here.
  EXPECT_NE(text.str().find("font\t../assets/fonts/Nunito-Bold.ttf\t/opt/game/bin/../assets/fonts/"
                            "Nunito-Bold.ttf\tok"),
            std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("sprite\t../assets/ui/backdrop.png\t/opt/game/bin/../assets/ui/"
                            "backdrop.png\tfailed"),
            std::string::npos)
      << text.str();
  std::filesystem::remove_all(pattern);
}

// Returns the lines without their newlines. A file that cannot be opened gives an empty vector, so
// a missing log shows up as a wrong line count.
std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A briefing's voice is loaded again at every briefing: one entry, counted,
// and a line only when the outcome changes.
TEST_F(Assets, AnAssetLoadedAgainIsOneEntryUntilItsOutcomeChanges) {
  char folder[] = "/tmp/ostrel-log-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string path = ostrel::open_loader_log(folder);
  const OstrelId voice = lit("../assets/audio/prepared_v1/brief_01.mp3");
  const std::string resolved = "/opt/game/bin/../assets/audio/prepared_v1/brief_01.mp3";
  ASSERT_EQ(ostrel_jit_audio_init(48000, 2, 2048), 1);
  for (int briefing = 0; briefing < 50; ++briefing) {
    const int32_t handle = ostrel_jit_audio_load_effect(voice);
    ASSERT_GT(handle, 0);
    // Each handle is released before the next load, so the repeats are real loads of the same path
    // and not one effect kept alive.
    ostrel_jit_audio_release(handle);
  }
  // The log is still open here, so the first line must already have reached the file, and the
  // other 49 loads must have added none.
  EXPECT_EQ(lines_of(path).size(), 1u);
  backend->missing_files.insert(resolved);
  EXPECT_LE(ostrel_jit_audio_load_effect(voice), 0);
  // The second failure in a row has the same outcome as the first, so it counts as a load but
  // writes no line.
  EXPECT_LE(ostrel_jit_audio_load_effect(voice), 0);
  backend->missing_files.clear();
  EXPECT_GT(ostrel_jit_audio_load_effect(voice), 0);
  ostrel::close_loader_log();

  const std::vector<std::string> lines = lines_of(path);
  // The outcomes ran ok (50 times), failed (twice), ok (once): three runs of equal outcomes, so
  // three lines.
  ASSERT_EQ(lines.size(), 3u);
  // rfind with position 0 can match only at the start, so a result of 0 means the line begins with
  // this text.
  EXPECT_EQ(lines[0].rfind("effect\t../assets/audio/prepared_v1/brief_01.mp3\t" + resolved + "\tok", 0), 0u);
  EXPECT_NE(lines[1].find("\tfailed"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\tok"), std::string::npos) << lines[2];
  ASSERT_EQ(ostrel::loader_log_entries().size(), 1u);
  // 50 good loads, 2 failed and 1 good again make 53; failed loads count too. The entry shows the
  // latest outcome.
  EXPECT_EQ(ostrel::loader_log_entries()[0].loads, 53);
  EXPECT_EQ(ostrel::loader_log_entries()[0].outcome.rfind("ok", 0), 0u);
  std::filesystem::remove_all(folder);
}

// The log keeps its entries' texts itself: every entry still reads as it was
// logged when far more text has come since than a start-up's, and when each
// asset is loaded again.
TEST_F(Assets, EveryEntryKeepsItsTextsWhileTheLogGrows) {
  // The number keeps each name distinct and the 100 repeated letters make it long: for 27 it is a
  // hundred "b" followed by "27.ttf". The 3000 names alone come to over 300,000 characters.
  auto name = [](int i) {
    return "../assets/fonts/" + std::string(100, char('a' + i % 26)) + std::to_string(i) + ".ttf";
  };
  constexpr int kFonts = 3000;
  // The second round loads the same names, so the entry count must stay at 3000 while each entry's
  // load count goes from 1 to 2.
  for (int round = 1; round <= 2; ++round) {
    for (int i = 0; i < kFonts; ++i) ASSERT_GT(ostrel_jit_load_font(lit(name(i).c_str()), 12), 0);
    const std::vector<ostrel::LoaderLogEntry>& entries = ostrel::loader_log_entries();
    ASSERT_EQ(entries.size(), size_t{kFonts});
    for (int i = 0; i < kFonts; ++i) {
      const ostrel::LoaderLogEntry& entry = entries[size_t(i)];
      ASSERT_EQ(entry.kind, "font") << i;
      ASSERT_EQ(entry.logical, name(i)) << i;
      ASSERT_EQ(entry.resolved, "/opt/game/bin/" + name(i)) << i;
      // "ok handle=" is exactly 10 characters; the handle number after it differs from load to
      // load and is left out.
      ASSERT_EQ(entry.outcome.substr(0, 10), "ok handle=") << i << ": " << entry.outcome;
      ASSERT_EQ(entry.loads, round) << i;
    }
  }
}

// Assets without end (a module that makes a new text every frame) fill the log
// to its capacity, and one note says so.
TEST_F(Assets, TheLoaderLogEndsAtItsCapacityWithANote) {
  char folder[] = "/tmp/ostrel-log-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string path = ostrel::open_loader_log(folder);
  // Going 100 past the capacity shows that the log stops growing, not just that it can be filled.
  for (size_t i = 0; i < ostrel::kLoaderLogCapacity + 100; ++i) {
    ostrel_jit_load_font(lit(("../assets/fonts/face" + std::to_string(i) + ".ttf").c_str()), 12);
  }
  ostrel::close_loader_log();
  const std::vector<std::string> lines = lines_of(path);
  ASSERT_EQ(lines.size(), ostrel::kLoaderLogCapacity);
  EXPECT_NE(lines.back().find("full"), std::string::npos) << lines.back();
  EXPECT_NE(lines[lines.size() - 2].find("face4094.ttf"), std::string::npos) << lines[lines.size() - 2];
  EXPECT_EQ(ostrel::loader_log_entries().size(), ostrel::kLoaderLogCapacity);
  std::filesystem::remove_all(folder);
}

TEST_F(Assets, PrintStringWritesTheLiteralToStdout) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ostrel_jit_print_string(lit("FATAL_ASSET_ERROR|x\n"));
  // An id without a text must print nothing to stdout and complain on stderr instead, so both
  // streams are captured.
  ostrel_jit_print_string(ostrel_fnv1a("not registered"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("never registered"), std::string::npos);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "FATAL_ASSET_ERROR|x\n");
}

TEST_F(Assets, AudioForwardsAndVoicesEndAfterTheirScriptedFrames) {
  EXPECT_EQ(ostrel_jit_audio_init(48000, 2, 2048), 1);
  EXPECT_EQ(ostrel_jit_audio_is_available(), 1);
  const int32_t effect = ostrel_jit_audio_load_effect(lit("../assets/audio/prepared_v1/strike.wav"));
  ASSERT_GT(effect, 0);
  // Set before the voice is played, since it scripts how long that voice will last.
  backend->voice_frames = 3;
  const int32_t voice = ostrel_jit_audio_play(effect, 0, 0.5f, -0.25f);
  ASSERT_GT(voice, 0);
  ostrel::InputState input;
  // Each poll_input counts as one frame for the voices. With 3 frames scripted, the voice still
  // plays after two polls and has ended after the third.
  for (int frame = 0; frame < 2; ++frame) {
    backend->poll_input(input);
    EXPECT_EQ(ostrel_jit_audio_voice_is_playing(voice), 1) << frame;
  }
  backend->poll_input(input);
  EXPECT_EQ(ostrel_jit_audio_voice_is_playing(voice), 0);
  EXPECT_EQ(ostrel_jit_audio_voice_is_playing(voice), 0);  // stale for good
  ostrel_jit_audio_shutdown();
  EXPECT_EQ(ostrel_jit_audio_is_available(), 0);
}

TEST_F(Assets, VoicesLastAsScriptedForTheirFileAndMusicKeepsItsState) {
  ASSERT_EQ(ostrel_jit_audio_init(48000, 2, 2048), 1);
  // The key is the resolved path, not the logical one. Voices of other files keep the backend's
  // general length, which outlasts the first poll here.
  backend->voice_frames_by_path["/opt/game/bin/../assets/audio/prepared_v1/brief_01.mp3"] = 1;
  const int32_t briefing = ostrel_jit_audio_load_effect(lit("../assets/audio/prepared_v1/brief_01.mp3"));
  const int32_t other = ostrel_jit_audio_load_effect(lit("../assets/audio/prepared_v1/win.wav"));
  const int32_t short_voice = ostrel_jit_audio_play(briefing, 0, 1, 0);
  const int32_t long_voice = ostrel_jit_audio_play(other, 0, 1, 0);
  // The second argument asks for looping: this voice and the one above share an effect, but only
  // this one survives the 100 further polls and needs an explicit stop.
  const int32_t looping = ostrel_jit_audio_play(other, 1, 1, 0);
  ostrel::InputState input;
  backend->poll_input(input);
  EXPECT_EQ(ostrel_jit_audio_voice_is_playing(short_voice), 0);
  EXPECT_EQ(ostrel_jit_audio_voice_is_playing(long_voice), 1);
  for (int i = 0; i < 100; ++i) backend->poll_input(input);
  EXPECT_EQ(ostrel_jit_audio_voice_is_playing(long_voice), 0);
  EXPECT_EQ(ostrel_jit_audio_voice_is_playing(looping), 1);
  ostrel_jit_audio_stop(looping);
  EXPECT_EQ(ostrel_jit_audio_voice_is_playing(looping), 0);

  const int32_t music = ostrel_jit_audio_load_music(lit("../assets/audio/prepared_v1/theme.mp3"));
  ASSERT_GT(music, 0);
  EXPECT_EQ(ostrel_jit_audio_play_music(music, 1, 0.5f), 1);
  ostrel_jit_audio_pause_music(music, 1);
  ostrel_jit_audio_set_music_volume(music, 0.25f);
  // Pausing does not end the music: it counts as playing and paused at once, until the stop clears
  // the playing flag. The new volume replaces the 0.5 it was started with.
  EXPECT_TRUE(backend->music[music].playing);
  EXPECT_TRUE(backend->music[music].paused);
  EXPECT_FLOAT_EQ(backend->music[music].gain, 0.25f);
  ostrel_jit_audio_stop_music(music);
  EXPECT_FALSE(backend->music[music].playing);
}

// Without a device, init answers 0 and a later music load must fail too, though its file was never
// marked missing.
TEST_F(Assets, NoAudioDeviceMeansInitAnswersZero) {
  backend->audio_device = false;
  EXPECT_EQ(ostrel_jit_audio_init(48000, 2, 2048), 0);
  EXPECT_LE(ostrel_jit_audio_load_music(lit("../assets/audio/prepared_v1/music.mp3")), 0);
}

TEST(NoBackend, EveryCallAnswersItsFailureValue) {
  ostrel::install_null_backend();
  // With no backend set, the calls must still return. Their failure values differ: init, font load
  // and clipboard save answer 0, while a clipboard load answers a negative number.
  ostrel::set_backend(nullptr);
  EXPECT_EQ(ostrel_jit_audio_init(48000, 2, 2048), 0);
  EXPECT_EQ(ostrel_jit_load_font(lit("x.ttf"), 12), 0);
  char out[4];
  EXPECT_LT(ostrel_jit_clipboard_load_ascii(out, 4), 0);
  EXPECT_EQ(ostrel_jit_clipboard_save_ascii("a", 1), 0);
  // Puts a backend back, so that what runs next in this process does not start without one.
  ostrel::install_null_backend();
}

}  // namespace
