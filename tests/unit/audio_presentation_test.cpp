// The audio presentation under the null backend: the music against its switch,
// volume and the pause, the event sounds against the counters they watch, the
// advisor's briefing voice and its status, and the shutdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/screen_state.h"
#include "game/audio_presentation.h"
#include "game/binding.h"
#include "game/campaign.h"
#include "game/game.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/systems/progression.h"
#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"

namespace {

// The trace and the backend's sounds table are compared with this whole relative path, while
// missing_files takes the bare file name.
constexpr const char* kMusic = "../assets/audio/prepared_v1/corvellamont_command_chamber.mp3";
// The order is part of the expectation: start-up must load the sounds in this sequence, and the
// handle list in the start-up test is matched against it index by index.
const std::vector<std::string> kEffects = {
    "../assets/audio/prepared_v1/command_move.mp3", "../assets/audio/prepared_v1/enemy_ko.mp3",
    "../assets/audio/prepared_v1/piece_lost.mp3",   "../assets/audio/prepared_v1/pilgrim_powered.mp3",
    "../assets/audio/prepared_v1/boss_arrival.mp3", "../assets/audio/prepared_v1/assault_resolved.mp3",
};

// A path shows up in the call trace as its FNV-1a hash held in a double, like every argument
// there, so an expected file has to be hashed and cast the same way before comparing.
double id_of(const std::string& path) { return static_cast<double>(ostrel_fnv1a(path.c_str())); }

// Drives the audio routines through the game's globals and judges them by the calls the null
// backend records. A test sets up its globals, calls start_audio or init_audio_presentation,
// changes a counter or setting, and runs frame(), since a change is heard only when the next
// update notices it. The globals and the audio record outlive a test, so SetUp has to put back
// whatever a test relies on.
class Audio : public testing::Test {
 protected:
  void SetUp() override {
    backend_ = &ostrel::install_null_backend();
    game::bind_runtime_globals();
    // Puts the audio record back to its initial state, so that initialization and observed
    // counters left by an earlier test do not reach this one. The three volumes set below differ
    // from each other, so a gain taken from the wrong slider shows up as 0.8, 0.7 or 0.6.
    audio_presentation = {};
    game::reset_match_state();
    game__music_enabled = 1;
    game__music_volume = 80;
    game__sfx_volume = 70;
    game__voice_volume = 60;
    game__paused = 0;
    game__campaign_selected_level = 1;
    // Comes last so that no call made during the set-up is counted by a test.
    calls().clear();
  }

  std::vector<ostrel::NullCall>& calls() { return backend_->contract_calls; }
  // Takes the name without its common prefix. The whole name must match: "play" counts briefing
  // voices only, not play_effect or play_music.
  int32_t count(const std::string& name) const {
    return backend_->count_contract_calls("ostrel_jit_audio_" + name);
  }
  // Null when no such call was recorded, so a test first asserts the count or the pointer before
  // it reads the arguments.
  const ostrel::NullCall* last(const std::string& name) const {
    return backend_->last_contract_call("ostrel_jit_audio_" + name);
  }

  // One frame of the game: the platform polls, then the frame routine runs.
  void frame() {
    // The poll count goes up before the update, in the order of a real frame;
    // BriefingThroughTaps::frames does the same around the full tick.
    ++backend_->polled;
    game::update_audio_presentation();
  }

  // The effect handles played since the trace was last cleared, in order.
  std::vector<int32_t> played_effects() const {
    // Only play_effect calls are gathered, with the handle as their first argument. A briefing is
    // started by a plain play call and so never appears in this list.
    std::vector<int32_t> handles;
    for (const auto& call : backend_->contract_calls) {
      if (call.name == "ostrel_jit_audio_play_effect") handles.push_back(static_cast<int32_t>(call.args[0]));
    }
    return handles;
  }

  // What the campaign launcher does when a mission starts with its briefing.
  void start_mission(int32_t mission, bool voice) {
    // Writes the globals only; loading and playing are left to the next frame(). With the voice
    // wanted the state begins at PREPARING, otherwise at OFF with the active flag at 0, and the
    // game is paused in both cases.
    game__campaign_selected_level = mission;
    game__campaign_narration_open = 1;
    game__campaign_narration_active = voice ? 1 : 0;
    game__campaign_narration_audio_state = voice ? game::NARRATION_PREPARING : game::NARRATION_OFF;
    game__paused = 1;
  }

  // Clearing the trace after start-up matters for the counts: briefings are loaded with
  // load_effect just like the six sounds, so from here on count("load_effect") is the number of
  // briefing loads.
  void start_audio() {
    ASSERT_EQ(game::init_audio_presentation(), 1);
    calls().clear();
  }

  // Both fields are needed: a slot counts as a boss only while it is active and of the boss kind.
  // Nothing plays until the next frame compares the number of bosses.
  void place_boss(int32_t slot) {
    game__enemies__active[slot] = 1;
    game__enemies__kind[slot] = game::ENEMY_BOSS;
  }

  // Set by SetUp and not owned here. Tests change its fields to stage a missing device, a missing
  // file or the length of a voice.
  ostrel::NullBackend* backend_ = nullptr;
};

// Failure to open the device still marks the record initialized, with available at 0. That pair is
// what keeps the later frames from trying the device again.
TEST_F(Audio, WithoutADeviceTheGameRunsSilentAndNeverTriesAgain) {
  backend_->audio_device = false;
  EXPECT_EQ(game::init_audio_presentation(), 0);
  EXPECT_EQ(audio_presentation.initialized, 1);
  EXPECT_EQ(audio_presentation.available, 0);
  EXPECT_EQ(count("load_music"), 0);
  EXPECT_EQ(count("load_effect"), 0);

  calls().clear();
  // Gives the update a reason for each kind of call: a wanted briefing, raised counters and a
  // finished match, with the music switched on by SetUp.
  start_mission(4, true);
  game__commands_committed = 3;
  game__enemies_defeated = 2;
  game__match_state = game::MATCH_VICTORY;
  frame();
  frame();
  // A search from the right that may begin only at position 0 finds the prefix just when the name
  // starts with it, so npos means the call was not an audio one.
  for (const auto& call : calls())
    EXPECT_EQ(call.name.rfind("ostrel_jit_audio_", 0), std::string::npos) << call.name;
  // The briefing overlay shows the key orders from the first frame on.
  EXPECT_EQ(game__campaign_narration_audio_state, game::NARRATION_OFF);
  EXPECT_EQ(game__campaign_narration_active, 0);

  // With no output opened there is none to close, yet the record still goes back to uninitialized.
  game::shutdown_audio_presentation();
  EXPECT_EQ(count("shutdown"), 0);
  EXPECT_EQ(audio_presentation.initialized, 0);
}

TEST_F(Audio, StartUpOpensTheOutputAndLoadsTheMusicThenTheSixSoundsInOrder) {
  EXPECT_EQ(game::init_audio_presentation(), 1);
  ASSERT_NE(last("init"), nullptr);
  EXPECT_EQ(last("init")->args, (std::vector<double>{48000, 2, 2048}));
  EXPECT_EQ(audio_presentation.available, 1);

  // Music and effect loads go into one list here, since two separate lists could not show that the
  // music came first. The count of 7 is one track and six sounds.
  std::vector<std::string> loads;
  for (const auto& call : calls()) {
    if (call.name == "ostrel_jit_audio_load_music" || call.name == "ostrel_jit_audio_load_effect") {
      loads.push_back(call.name);
    }
  }
  ASSERT_EQ(loads.size(), 7u);
  EXPECT_EQ(loads[0], "ostrel_jit_audio_load_music");
  EXPECT_EQ(last("load_music")->args[0], id_of(kMusic));
  std::vector<double> effect_files;
  for (const auto& call : calls()) {
    if (call.name == "ostrel_jit_audio_load_effect") effect_files.push_back(call.args[0]);
  }
  std::vector<double> expected;
  for (const auto& path : kEffects) expected.push_back(id_of(path));
  EXPECT_EQ(effect_files, expected);

  // Read by field rather than by load order: six correct loads stored in the wrong fields would
  // pass the check above but fail here.
  const int32_t handles[] = {
      audio_presentation.command_move_asset, audio_presentation.enemy_ko_asset,
      audio_presentation.piece_lost_asset,   audio_presentation.pilgrim_powered_asset,
      audio_presentation.boss_arrival_asset, audio_presentation.assault_resolved_asset};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(backend_->sounds[handles[i]], kEffects[i]);
  EXPECT_EQ(backend_->sounds[audio_presentation.music_asset], kMusic);
}

// The answer 0 here does not mean silence: the output is open and available stays 1. Only the
// music is left out, with no attempt to play it on later frames, while the raised command counter
// is heard once over the two frames.
TEST_F(Audio, AMissingMusicFileAnswersZeroAndLeavesTheSoundsPlaying) {
  backend_->missing_files.insert("corvellamont_command_chamber.mp3");
  EXPECT_EQ(game::init_audio_presentation(), 0);
  EXPECT_EQ(audio_presentation.available, 1);
  EXPECT_LE(audio_presentation.music_asset, 0);
  calls().clear();
  game__commands_committed = 1;
  frame();
  frame();
  EXPECT_EQ(count("play_music"), 0);
  EXPECT_EQ(count("set_music_volume"), 0);
  EXPECT_EQ(played_effects(), (std::vector<int32_t>{audio_presentation.command_move_asset}));
}

// The track is started once and then steered: each frame sends its volume and pause state again
// without a new play call. Volume 0 is sent as a gain of 0 and does not stop the track, unlike the
// music switch.
TEST_F(Audio, MusicLoopsFollowsTheVolumeEveryFrameAndPausesWithTheGame) {
  start_audio();
  const int32_t music = audio_presentation.music_asset;
  frame();
  ASSERT_EQ(count("play_music"), 1);
  // The arguments are the handle, the loop flag and the gain. Volume 80 becomes the float 0.8f,
  // and the expected value is widened from that float because the double 0.8 is a slightly
  // different number.
  EXPECT_EQ(last("play_music")->args, (std::vector<double>{double(music), 1, double(0.8f)}));
  EXPECT_NE(audio_presentation.music_playing, 0);
  EXPECT_EQ(last("pause_music")->args, (std::vector<double>{double(music), 0}));
  EXPECT_TRUE(backend_->music[music].playing);
  EXPECT_TRUE(backend_->music[music].loop);

  // A moved slider acts on the next frame; at 0 the track plays on, silent.
  for (int32_t volume : {30, 0}) {
    calls().clear();
    game__music_volume = volume;
    frame();
    EXPECT_EQ(count("play_music"), 0);
    EXPECT_EQ(count("stop_music"), 0);
    ASSERT_EQ(count("set_music_volume"), 1);
    EXPECT_EQ(last("set_music_volume")->args, (std::vector<double>{double(music), double(volume / 100.0f)}));
  }

  game__paused = 1;
  frame();
  EXPECT_EQ(last("pause_music")->args, (std::vector<double>{double(music), 1}));
  EXPECT_TRUE(backend_->music[music].paused);
  game__paused = 0;
  frame();
  EXPECT_FALSE(backend_->music[music].paused);
  EXPECT_EQ(count("play_music"), 0);
}

// The stop is sent only on the frame that finds the music still marked as playing. That frame
// clears music_playing, so the second frame sends nothing more, neither a volume nor a pause.
TEST_F(Audio, SwitchingTheMusicOffStopsItOnceAndOnPlaysItAnew) {
  start_audio();
  const int32_t music = audio_presentation.music_asset;
  frame();
  game__music_enabled = 0;
  calls().clear();
  frame();
  frame();
  EXPECT_EQ(count("stop_music"), 1);
  EXPECT_EQ(last("stop_music")->args, (std::vector<double>{double(music)}));
  EXPECT_EQ(count("pause_music") + count("set_music_volume") + count("play_music"), 0);
  EXPECT_EQ(audio_presentation.music_playing, 0);
  EXPECT_FALSE(backend_->music[music].playing);

  game__music_enabled = 1;
  game__paused = 1;
  // Play and pause must both be sent within this one frame, or the track would be heard for a
  // frame while the game is paused.
  frame();
  EXPECT_EQ(count("play_music"), 1);
  EXPECT_TRUE(backend_->music[music].playing);
  // A track switched on while paused starts paused.
  EXPECT_TRUE(backend_->music[music].paused);
}

// music_playing is set only when the platform accepts the track. While it is 0 each frame asks
// again, and no volume or pause is sent: two refused frames give two play calls, the third
// succeeds, and the fourth adds none.
TEST_F(Audio, MusicThatDidNotStartIsTriedAgainNextFrame) {
  start_audio();
  const int32_t music = audio_presentation.music_asset;
  const std::string file = backend_->sounds[music];
  backend_->sounds.erase(music);  // the platform refuses to play it for now
  frame();
  frame();
  EXPECT_EQ(count("play_music"), 2);
  EXPECT_EQ(audio_presentation.music_playing, 0);
  EXPECT_EQ(count("pause_music") + count("set_music_volume"), 0);

  backend_->sounds[music] = file;
  frame();
  EXPECT_EQ(count("play_music"), 3);
  EXPECT_NE(audio_presentation.music_playing, 0);
  frame();
  EXPECT_EQ(count("play_music"), 3);
}

// A sound answers the fact that a counter rose, not by how much: three kills in one frame give one
// sound. The cases share one start-up with no reset between them, so counters raised by earlier
// cases stay up and must keep quiet while the next one is tested.
TEST_F(Audio, EachCounterThatRosePlaysItsSoundOnceAtTheSoundVolume) {
  start_audio();
  struct Case {
    const char* what;
    void (*raise)();
    // A pointer to member rather than a handle, so the handle is read from the live record when
    // the case is checked.
    int32_t game::AudioPresentation::*sound;
  };
  const Case cases[] = {
      {"commands", [] { game__commands_committed += 2; }, &game::AudioPresentation::command_move_asset},
      {"kills", [] { game__enemies_defeated += 3; }, &game::AudioPresentation::enemy_ko_asset},
      {"losses", [] { game__pieces_lost += 1; }, &game::AudioPresentation::piece_lost_asset},
      {"pilgrims", [] { game__pilgrims_transformed += 2; }, &game::AudioPresentation::pilgrim_powered_asset},
      {"bosses",
       [] {
         // A lambda without captures has no fixture to call place_boss on, so the slots are
         // written directly. Two bosses take the number from 0 to 2 in one frame and still make
         // one sound.
         game__enemies__active[7] = 1;
         game__enemies__kind[7] = game::ENEMY_BOSS;
         game__enemies__active[9] = 1;
         game__enemies__kind[9] = game::ENEMY_BOSS;
       },
       &game::AudioPresentation::boss_arrival_asset},
      {"victory", [] { game__match_state = game::MATCH_VICTORY; },
       &game::AudioPresentation::assault_resolved_asset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls().clear();
    c.raise();
    frame();
    ASSERT_EQ(played_effects(), (std::vector<int32_t>{audio_presentation.*c.sound}));
    // The second argument is the gain, from the sound volume 70.
    EXPECT_EQ(last("play_effect")->args[1], double(0.7f));
    calls().clear();
    // Nothing changed since the last frame, so the new values must already have been taken as the
    // observed ones.
    frame();
    EXPECT_TRUE(played_effects().empty());
  }
}

// The globals are raised in a different order from the one expected, which shows that the order
// comes from the update routine and not from the events.
TEST_F(Audio, SoundsOfOneFramePlayInTheirFixedOrder) {
  start_audio();
  game__match_state = game::MATCH_DEFEAT;
  game__enemies_defeated = 1;
  game__pieces_lost = 4;
  game__commands_committed = 1;
  game__pilgrims_transformed = 1;
  place_boss(3);
  frame();
  const game::AudioPresentation& a = audio_presentation;
  EXPECT_EQ(played_effects(),
            (std::vector<int32_t>{a.command_move_asset, a.enemy_ko_asset, a.piece_lost_asset,
                                  a.pilgrim_powered_asset, a.boss_arrival_asset, a.assault_resolved_asset}));
}

// Start-up takes the present values as already observed, so five commands, nine kills, a boss and
// a lost match from before it are not news.
TEST_F(Audio, CountersAtStartUpOrLoweredByAResetPlayNothing) {
  game__commands_committed = 5;
  game__enemies_defeated = 9;
  game__match_state = game::MATCH_DEFEAT;
  place_boss(0);
  start_audio();
  frame();
  EXPECT_TRUE(played_effects().empty());

  // A new run sets every counter back; only the next rise is news.
  game::reset_match_state();
  // This frame has to lower the observed values along with the counters. If the observed command
  // count stayed at 5, the rise from 0 to 1 below would not be heard.
  frame();
  EXPECT_TRUE(played_effects().empty());
  game__commands_committed = 1;
  frame();
  EXPECT_EQ(played_effects(), (std::vector<int32_t>{audio_presentation.command_move_asset}));
}

// What counts is the state being left, not the one reached: playing to victory sounds, victory to
// defeat and defeat to playing do not, and playing to defeat sounds again. The steps depend on
// each other, as each starts from the state the one before it left.
TEST_F(Audio, OnlyALeaveOfPlayingResolvesTheAssault) {
  start_audio();
  const std::vector<int32_t> resolved = {audio_presentation.assault_resolved_asset};
  struct Step {
    int32_t state;
    bool plays;
  };
  const Step steps[] = {{game::MATCH_VICTORY, true},
                        {game::MATCH_DEFEAT, false},
                        {game::MATCH_PLAYING, false},
                        {game::MATCH_DEFEAT, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.state);
    calls().clear();
    game__match_state = step.state;
    frame();
    EXPECT_EQ(played_effects(), step.plays ? resolved : std::vector<int32_t>{});
  }
}

// The update compares only the number of active bosses, not their slots. It goes from 0 to 1 and
// from 1 to 2 with a sound each, then stays at 2 when slot 2 empties as slot 6 fills.
TEST_F(Audio, ABossArrivesWhenTheirNumberRises) {
  start_audio();
  const std::vector<int32_t> arrival = {audio_presentation.boss_arrival_asset};
  place_boss(2);
  frame();
  EXPECT_EQ(played_effects(), arrival);

  // A second boss beside the first plays again.
  calls().clear();
  place_boss(5);
  frame();
  EXPECT_EQ(played_effects(), arrival);

  // One falls as another comes: the number stands, nothing plays.
  calls().clear();
  game__enemies__active[2] = 0;
  place_boss(6);
  frame();
  EXPECT_TRUE(played_effects().empty());

  // A slot of another kind is no boss.
  game__enemies__active[8] = 1;
  game__enemies__kind[8] = game::ENEMY_BRUTE;
  // Slots 5 and 6 are the two counted; the active brute in slot 8 is not.
  EXPECT_EQ(game::count_active_bosses(), 2);
}

// A missing sound file, unlike a missing music file, still lets start-up answer 1, as start_audio
// asserts. Its handle is not positive, and the event is passed over without a play call.
TEST_F(Audio, NoSoundPlaysAtZeroVolumeOrWithoutItsFile) {
  backend_->missing_files.insert("enemy_ko.mp3");
  start_audio();
  EXPECT_LE(audio_presentation.enemy_ko_asset, 0);
  game__enemies_defeated = 1;
  game__commands_committed = 1;
  frame();
  EXPECT_EQ(played_effects(), (std::vector<int32_t>{audio_presentation.command_move_asset}));

  calls().clear();
  // At volume 0 no play_effect is sent at all, whereas the music and a briefing already speaking
  // go on at a gain of 0.
  game__sfx_volume = 0;
  game__commands_committed = 2;
  game__pieces_lost = 1;
  frame();
  EXPECT_TRUE(played_effects().empty());
}

// The gain is the volume divided by 100 and held between 0 and 1: -5 gives 0 and 130 gives 1.
TEST_F(Audio, VolumeToGain) {
  const std::pair<int32_t, float> cases[] = {{-5, 0.0f}, {0, 0.0f},   {1, 0.01f},
                                             {50, 0.5f}, {100, 1.0f}, {130, 1.0f}};
  for (const auto& [volume, gain] : cases) EXPECT_EQ(game::convert_volume_to_gain(volume), gain) << volume;
}

// Follows one voice of four frames from start to release. The frame that finds it ended sets
// COMPLETE and clears the active flag; the frame after that releases the file and zeroes the
// record's narration fields. The state stays COMPLETE, and with the flag at 0 nothing is loaded
// again.
TEST_F(Audio, ABriefingPlaysOnceThroughAndIsReleasedAfterItEnds) {
  backend_->voice_frames = 4;
  start_audio();
  start_mission(3, true);
  frame();
  ASSERT_EQ(count("load_effect"), 1);
  EXPECT_EQ(last("load_effect")->args[0], id_of("../assets/audio/prepared_v1/campaign_03_pilgrim_road.mp3"));
  const int32_t asset = audio_presentation.narration_asset;
  const int32_t voice = audio_presentation.narration_voice;
  ASSERT_GT(asset, 0);
  ASSERT_GT(voice, 0);
  // The third argument is the gain, taken from the voice volume 60 and not from the sound volume
  // 70.
  EXPECT_EQ(last("play")->args, (std::vector<double>{double(asset), 0, double(0.6f), 0.0}));
  EXPECT_EQ(audio_presentation.narration_level, 3);
  EXPECT_EQ(game__campaign_narration_audio_state, game::NARRATION_PLAYING);

  // The voice goes on through the pause and after BEGIN ASSAULT; its slider acts
  // on the next frame, down to 0 without stopping it.
  frame();
  game__campaign_narration_open = 0;
  game__paused = 0;
  game__voice_volume = 25;
  // The second frame after the start; the one with volume 0 is the third. Both fall inside the
  // four frames of the voice, so PLAYING is still expected after them.
  frame();
  EXPECT_EQ(last("voice_set_volume_pan")->args, (std::vector<double>{double(voice), double(0.25f), 0.0}));
  game__voice_volume = 0;
  frame();
  EXPECT_EQ(last("voice_set_volume_pan")->args, (std::vector<double>{double(voice), 0.0, 0.0}));
  EXPECT_EQ(game__campaign_narration_audio_state, game::NARRATION_PLAYING);
  EXPECT_EQ(count("play"), 1);

  frame();  // the fourth frame after it started: the voice has ended
  EXPECT_EQ(game__campaign_narration_audio_state, game::NARRATION_COMPLETE);
  EXPECT_EQ(game__campaign_narration_active, 0);
  EXPECT_EQ(count("release"), 0);
  frame();
  EXPECT_EQ(count("release"), 1);
  EXPECT_EQ(last("release")->args[0], double(asset));
  EXPECT_EQ(audio_presentation.narration_level, 0);
  EXPECT_EQ(audio_presentation.narration_asset, 0);
  EXPECT_EQ(audio_presentation.narration_voice, 0);
  EXPECT_EQ(game__campaign_narration_audio_state, game::NARRATION_COMPLETE);
  frame();
  EXPECT_EQ(count("load_effect"), 1);
}

// Each way of failing has to end the same: state OFF and the active flag at 0, rather than a state
// left at PREPARING. The load count tells how far the attempt got: only the missing file reaches a
// load, while volume 0 and a mission outside 1 to 21 are turned away before it.
TEST_F(Audio, ABriefingThatCannotPlayEndsOffWithTheVoiceNoLongerWanted) {
  struct Case {
    const char* what;
    int32_t mission;
    int32_t voice_volume;
    const char* missing;
    int32_t loads;
  };
  const Case cases[] = {
      {"voice volume 0", 5, 0, nullptr, 0},
      {"missing file", 5, 60, "campaign_05_command_rush.mp3", 1},
      {"no such mission", 22, 60, nullptr, 0},
      {"no mission chosen", 0, 60, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // GoogleTest runs SetUp once per test, so each case calls it again for a fresh record and
    // trace. It also sets the voice volume back to 60, which is why the case's own volume is
    // written after it.
    SetUp();
    if (c.missing != nullptr) backend_->missing_files.insert(c.missing);
    start_audio();
    game__voice_volume = c.voice_volume;
    start_mission(c.mission, true);
    frame();
    EXPECT_EQ(game__campaign_narration_audio_state, game::NARRATION_OFF);
    EXPECT_EQ(game__campaign_narration_active, 0);
    EXPECT_EQ(count("load_effect"), c.loads);
    EXPECT_EQ(count("play"), 0);
    // A volume raised later in the mission does not bring the voice back.
    game__voice_volume = 60;
    // The active flag was cleared by the failed start, so these frames have no briefing to take up
    // even though the volume is back at 60.
    frame();
    frame();
    EXPECT_EQ(count("play"), 0);
    EXPECT_EQ(game__campaign_narration_audio_state, game::NARRATION_OFF);
    EXPECT_EQ(audio_presentation.narration_level, 0);
  }
}

TEST_F(Audio, AMissionStartedWithTheVoiceDisabledLoadsNothing) {
  start_audio();
  start_mission(2, false);
  frame();
  frame();
  EXPECT_EQ(count("load_effect") + count("play"), 0);
  EXPECT_EQ(game__campaign_narration_audio_state, game::NARRATION_OFF);
}

// Calls the loader directly, without a frame. The mission number appears in the file name with two
// digits, so mission 1 reads campaign_01, and 21 is the last one with a file.
TEST_F(Audio, BriefingFilesByMission) {
  start_audio();
  const std::pair<int32_t, const char*> cases[] = {
      {1, "../assets/audio/prepared_v1/campaign_01_hold_the_king.mp3"},
      {19, "../assets/audio/prepared_v1/campaign_19_captured_strength.mp3"},
      {21, "../assets/audio/prepared_v1/campaign_21_grand_gambit.mp3"},
  };
  for (const auto& [mission, path] : cases) {
    const int32_t handle = game::load_narration_asset(mission);
    ASSERT_GT(handle, 0) << mission;
    EXPECT_EQ(backend_->sounds[handle], path);
  }
  // Drops the three loads above, so the zero count shows that missions 0 and 22 are answered with
  // -1 before the platform is asked for a file.
  calls().clear();
  EXPECT_EQ(game::load_narration_asset(0), -1);
  EXPECT_EQ(game::load_narration_asset(22), -1);
  EXPECT_EQ(count("load_effect"), 0);
}

// Leaving is expressed only through the cleared globals; the next update sees that the voice is no
// longer wanted, stops it and releases its file. A restart of the same mission therefore loads the
// file a second time instead of reusing the old handle.
TEST_F(Audio, LeavingTheLevelStopsTheVoiceWithinAFrameAndARestartPlaysItAgain) {
  start_audio();
  start_mission(7, true);
  frame();
  const int32_t voice = audio_presentation.narration_voice;
  const int32_t asset = audio_presentation.narration_asset;
  game__campaign_narration_open = 0;
  game__campaign_narration_active = 0;
  frame();
  ASSERT_NE(last("stop"), nullptr);
  ASSERT_NE(last("release"), nullptr);
  EXPECT_EQ(last("stop")->args[0], double(voice));
  EXPECT_EQ(last("release")->args[0], double(asset));
  // A stopped voice leaves the backend's table, which is also what a_voice_is_playing relies on.
  EXPECT_EQ(backend_->voices.count(voice), 0u);
  // The overlay that showed it is closed; the state waits for the next start.
  EXPECT_EQ(game__campaign_narration_audio_state, game::NARRATION_PLAYING);

  start_mission(7, true);
  frame();
  EXPECT_EQ(count("load_effect"), 2);
  EXPECT_EQ(count("play"), 2);
  EXPECT_EQ(game__campaign_narration_audio_state, game::NARRATION_PLAYING);
}

// No frame runs between the reset and the new start, so the update never sees the voice unwanted,
// and the mission number is the same. Of what start_mission writes, the audio state going from
// PLAYING back to PREPARING is the difference that tells the new start from the old one.
TEST_F(Audio, AMissionStartWhileItsBriefingIsStillLoadedPlaysItFromTheBeginning) {
  backend_->voice_frames = 100;
  start_audio();
  start_mission(9, true);
  frame();
  frame();
  const int32_t first_voice = audio_presentation.narration_voice;
  const int32_t first_asset = audio_presentation.narration_asset;

  // The run is restarted in one frame: the reset, then the launcher's start.
  game::reset_match_state();
  // The voice lasts 100 frames and only two have run, so the stop expected below cannot be put
  // down to the voice ending by itself.
  start_mission(9, true);
  frame();
  ASSERT_NE(last("stop"), nullptr);
  ASSERT_NE(last("release"), nullptr);
  EXPECT_EQ(last("stop")->args[0], double(first_voice));
  EXPECT_EQ(last("release")->args[0], double(first_asset));
  EXPECT_EQ(count("play"), 2);
  EXPECT_GT(audio_presentation.narration_voice, 0);
  EXPECT_NE(audio_presentation.narration_voice, first_voice);
  EXPECT_EQ(game__campaign_narration_audio_state, game::NARRATION_PLAYING);
  frame();
  EXPECT_EQ(count("play"), 2);
}

// A player's way through two missions by taps, the frames running as the
// platform runs them: the first briefing is still speaking when its match ends.
class BriefingThroughTaps : public Audio {
 protected:
  // The base set-up goes first because it installs the backend whose voice length is changed next.
  // The window size has to stay 360 by 720, as the tap positions in the test are points in that
  // window. Unlocking level 2 opens the second mission for the later taps.
  void SetUp() override {
    Audio::SetUp();
    backend_->voice_frames = 100000;  // longer than anything here
    host_f32[OSTREL_HOST_F32_WINDOW_W] = 360;
    host_f32[OSTREL_HOST_F32_WINDOW_H] = 720;
    ASSERT_EQ(game::main(), 0);
    game__campaign_unlocked_level = 2;
    frames(2);
  }
  // Runs the whole game tick rather than the audio update alone, so the taps pass through the real
  // screens and the launcher instead of start_mission.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++backend_->polled;
      game::tick();
    }
  }
  void pointer(bool down, bool clicked, float x, float y) {
    host_i32[OSTREL_HOST_I32_POINTER_COUNT] = 1;
    host_i32[OSTREL_HOST_I32_POINTER_DOWN] = down ? 1 : 0;
    host_i32[OSTREL_HOST_I32_POINTER_CLICKED] = clicked ? 1 : 0;
    host_f32[OSTREL_HOST_F32_POINTER_X] = x;
    host_f32[OSTREL_HOST_F32_POINTER_Y] = y;
  }
  // The click flag is up for a single frame, so one tap is one press. The three frames after the
  // release let the screen change take effect before the test goes on.
  void tap(float x, float y) {
    pointer(true, true, x, y);
    frames(1);
    pointer(false, false, x, y);
    frames(3);
  }
  // Every start of a briefing loads its file afresh and plays it.
  int32_t briefing_starts(const std::string& file) const {
    // Counts by file, so the loads of the six sounds at start-up do not matter and the trace need
    // not be cleared.
    int32_t n = 0;
    for (const ostrel::NullCall& call : backend_->contract_calls) {
      n += call.name == "ostrel_jit_audio_load_effect" && call.args[0] == id_of(file) ? 1 : 0;
    }
    return n;
  }
  bool a_voice_is_playing() const { return !backend_->voices.empty(); }
};

// The voice length rules out a natural end, so silence after the match can only come from the game
// stopping the voice. Each tap depends on the screen reached by the one before it, and the
// assertions in between stop the test at the first wrong screen.
TEST_F(BriefingThroughTaps, AFinishedMatchStopsItsBriefingAndTheNextMissionsStartsOnce) {
  const std::string first = "../assets/audio/prepared_v1/campaign_01_hold_the_king.mp3";
  const std::string second = "../assets/audio/prepared_v1/campaign_02_forked_gate.mp3";
  tap(180, 449);  // title: PLAY
  tap(180, 276);  // mode select: campaign
  tap(180, 251);  // mission 1
  tap(238, 621);  // BEGIN MISSION
  ASSERT_EQ(game__campaign_narration_open, 1);
  ASSERT_EQ(game__campaign_narration_audio_state, game::NARRATION_PLAYING);
  ASSERT_EQ(briefing_starts(first), 1);
  tap(180, 570);  // BEGIN ASSAULT, while the advisor speaks
  ASSERT_EQ(game__campaign_narration_open, 0);
  ASSERT_TRUE(a_voice_is_playing());

  // The victory is written straight into the match state, so no match has to be played out.
  game__match_state = game::MATCH_VICTORY;
  frames(2);
  tap(180, 400);  // the result tapped away
  ASSERT_EQ(game__frontend_screen, game::SCREEN_MISSION_SELECT);
  EXPECT_FALSE(a_voice_is_playing()) << "mission 1's briefing talks on over the mission select";

  tap(180, 301);  // mission 2
  ASSERT_EQ(game__frontend_screen, game::SCREEN_MISSION_SETUP);
  EXPECT_EQ(briefing_starts(second), 0) << "the briefing starts before its mission does";
  EXPECT_FALSE(a_voice_is_playing());
  tap(238, 621);  // BEGIN MISSION
  ASSERT_EQ(game__campaign_narration_open, 1);
  // Ten more frames give a repeated start time to show; there must still be one load for each
  // mission and two plays in all.
  frames(10);
  EXPECT_EQ(briefing_starts(second), 1);
  EXPECT_EQ(briefing_starts(first), 1);
  EXPECT_EQ(count("play"), 2);
  EXPECT_EQ(game__campaign_narration_audio_state, game::NARRATION_PLAYING);
  EXPECT_TRUE(a_voice_is_playing());
}

// The order is fixed: the voice is stopped before its file is released, and both happen before the
// output closes.
TEST_F(Audio, ShutdownStopsTheBriefingAndClosesTheOutputOnce) {
  start_audio();
  start_mission(1, true);
  frame();
  const int32_t voice = audio_presentation.narration_voice;
  const int32_t asset = audio_presentation.narration_asset;
  calls().clear();
  game::shutdown_audio_presentation();
  ASSERT_EQ(calls().size(), 3u);
  EXPECT_EQ(calls()[0].name, "ostrel_jit_audio_stop");
  EXPECT_EQ(calls()[0].args[0], double(voice));
  EXPECT_EQ(calls()[1].name, "ostrel_jit_audio_release");
  EXPECT_EQ(calls()[1].args[0], double(asset));
  EXPECT_EQ(calls()[2].name, "ostrel_jit_audio_shutdown");
  EXPECT_EQ(audio_presentation.initialized, 0);
  EXPECT_EQ(audio_presentation.available, 0);
  EXPECT_EQ(audio_presentation.music_playing, 0);

  // Afterwards the frame routine does nothing and a second request closes nothing.
  game__commands_committed = 4;
  // The raised command counter would call for a sound if the record still passed for initialized.
  // The trace staying at three calls covers this frame and the second shutdown together.
  frame();
  game::shutdown_audio_presentation();
  EXPECT_EQ(calls().size(), 3u);
}

// The exported globals are looked up by the hash of their dotted name. A renamed field, or one
// missing from the export, would not show in the tests that read the record directly.
TEST_F(Audio, TheRecordIsExportedFieldByField) {
  start_audio();
  frame();
  EXPECT_EQ(ostrel_jit_global_i32_load(ostrel_fnv1a("audio_presentation.music_asset")),
            audio_presentation.music_asset);
  EXPECT_EQ(ostrel_jit_global_i32_load(ostrel_fnv1a("audio_presentation.music_playing")), 1);
  EXPECT_EQ(ostrel_jit_global_i32_load(ostrel_fnv1a("audio_presentation.observed_match_state")), 0);
  start_mission(2, true);
  frame();
  EXPECT_EQ(ostrel_jit_global_i32_load(ostrel_fnv1a("audio_presentation.narration_level")), 2);
  // The flat global game__campaign_narration_audio_state is exported under a dotted name too, and
  // the 1 read here is NARRATION_PLAYING.
  EXPECT_EQ(ostrel_jit_global_i32_load(ostrel_fnv1a("game.campaign_narration_audio_state")), 1);
}

}  // namespace
