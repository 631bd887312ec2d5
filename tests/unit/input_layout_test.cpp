// Fitting the canvas into the window, and the settings sliders that turn a
// held pointer into a volume.
#include <gtest/gtest.h>

#include "game/app/input_layout.h"
#include "game/app/screen_state.h"
#include "game/binding.h"
#include "game/game.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/systems/progression.h"
#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"

namespace {

// Checks how a 360 by 720 canvas is fitted into a window of any size, and how a held pointer then
// sets the three volumes. Tests write window size and pointer into the host arrays, call the game,
// and read the result from its globals. Layout prepares the backend and clears the layout, and
// Sliders builds on it with the settings open at scale 1. State is global, so a changed window
// counts once update_layout has run, and looped cases put back what the case before them altered.
// The later tests go through whole ticks, where presses, holds and releases matter.
class Layout : public testing::Test {
 protected:
  // The layout is cleared because globals outlive a test. The fitting tests expect a scale above
  // zero, so an update_layout that wrote nothing would fail them.
  void SetUp() override {
    ostrel::install_null_backend();
    game::bind_runtime_globals();
    game__layout_scale = 0;
    game__layout_x = 0;
    game__layout_y = 0;
  }

  // Changes just what the host reports. The layout globals keep their old values until
  // update_layout is called.
  static void set_window(float width, float height) {
    host_f32[OSTREL_HOST_F32_WINDOW_W] = width;
    host_f32[OSTREL_HOST_F32_WINDOW_H] = height;
  }
};

// Window size first, then the expected result: window pixels per canvas unit, and the window pixel
// where the canvas's left and top edges fall.
struct WindowCase {
  float width, height;
  float scale, x, y;
};

TEST_F(Layout, FitsTheCanvasCentredWithBarsOnTheLongSide) {
  // The smaller of width/360 and height/720 wins, and the spare length is halved: 1080 x 1440
  // gives min(3, 2) = 2, a canvas 720 wide and bars of (1080 - 720) / 2 = 180. A zero or negative
  // side counts as the canvas's own, so 0 x 1440 is fitted like 360 x 1440. Scales below 1 are
  // allowed: 180 x 720 gives 0.5.
  const WindowCase cases[] = {{360, 720, 1, 0, 0},     {720, 720, 1, 180, 0}, {360, 1440, 1, 0, 360},
                              {720, 1440, 2, 0, 0},    {0, 0, 1, 0, 0},       {0, 1440, 1, 0, 360},
                              {-5, 720, 1, 0, 0},      {360, -1, 1, 0, 0},    {1080, 1440, 2, 180, 0},
                              {180, 720, 0.5f, 0, 180}};
  for (const WindowCase& c : cases) {
    set_window(c.width, c.height);
    game::update_layout();
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    EXPECT_FLOAT_EQ(game__layout_scale, c.scale);
    EXPECT_FLOAT_EQ(game__layout_x, c.x);
    EXPECT_FLOAT_EQ(game__layout_y, c.y);
  }
}

// At 1.25 the canvas is 450 wide and starts at x 25. A scale rounded down to 1 would put it at 70.
TEST_F(Layout, ANonIntegralScaleIsKeptUnrounded) {
  set_window(500, 900);  // 500/360 = 1.388..., 900/720 = 1.25: height decides
  game::update_layout();
  EXPECT_FLOAT_EQ(game__layout_scale, 1.25f);
  EXPECT_FLOAT_EQ(game__layout_x, (500.0f - 450.0f) * 0.5f);
  EXPECT_FLOAT_EQ(game__layout_y, 0.0f);
}

// The second window differs from the first in both scale (1 against 2) and x (180 against 0), so a
// leftover of either shows.
TEST_F(Layout, EachCallStartsAfreshFromTheReportedWindow) {
  set_window(720, 1440);
  game::update_layout();
  set_window(720, 720);
  game::update_layout();
  EXPECT_FLOAT_EQ(game__layout_scale, 1.0f);
  EXPECT_FLOAT_EQ(game__layout_x, 180.0f);
  EXPECT_FLOAT_EQ(game__layout_y, 0.0f);
}

// The way back is (window - offset) / scale. Pixel 600 becomes (600 - 180) / 1 = 420, beyond the
// canvas's 360, so callers must expect positions outside it.
TEST_F(Layout, WindowPixelsMapBackToCanvasUnitsWithoutClamping) {
  set_window(720, 720);  // bars of 180 left and right at scale 1
  game::update_layout();
  EXPECT_FLOAT_EQ(game::canvas_x_from_window(180), 0.0f);
  EXPECT_FLOAT_EQ(game::canvas_x_from_window(100), -80.0f);
  EXPECT_FLOAT_EQ(game::canvas_x_from_window(600), 420.0f);
  set_window(720, 1440);
  game::update_layout();
  EXPECT_FLOAT_EQ(game::canvas_x_from_window(360), 180.0f);
  EXPECT_FLOAT_EQ(game::canvas_y_from_window(1440), 720.0f);
}

// The values are looked up by the hash of their dotted names, so these strings are part of the
// contract. The second window is there because the first has an x of 0, which would not tell a
// written value from a cleared one.
TEST_F(Layout, TheLayoutIsExportedForThePlatform) {
  set_window(720, 1440);
  game::update_layout();
  EXPECT_FLOAT_EQ(ostrel_jit_global_f32_load(ostrel_fnv1a("game.layout_scale")), 2.0f);
  set_window(720, 720);
  game::update_layout();
  EXPECT_FLOAT_EQ(ostrel_jit_global_f32_load(ostrel_fnv1a("game.layout_x")), 180.0f);
  EXPECT_FLOAT_EQ(ostrel_jit_global_f32_load(ostrel_fnv1a("game.layout_y")), 0.0f);
}

class Sliders : public Layout {
 protected:
  // With the window the size of the canvas, window and canvas coordinates are equal, so tests can
  // give slider positions directly. The three volumes differ so that a write to the wrong channel
  // is seen.
  void SetUp() override {
    Layout::SetUp();
    set_window(360, 720);
    host_i32[OSTREL_HOST_I32_POINTER_DOWN] = 0;
    host_i32[OSTREL_HOST_I32_POINTER_CLICKED] = 0;
    game::update_layout();
    game__settings_open = 1;
    game__exit_level_confirm_open = 0;
    game__glossary_open = 0;
    game__slider_hold_barred = 0;
    game__music_volume = 40;
    game__sfx_volume = 41;
    game__voice_volume = 42;
    game__audio_settings_dirty = 0;
  }
};

// The track runs from x 64 to 296, 232 units for 100 percent. 65 is 1/232 = 0.43 percent and gives
// 0, 65.16 is 0.5 percent and gives 1, and positions off either end are pinned to 0 or 100.
TEST_F(Sliders, TrackPositionGivesTheNearestPercentHalvesUp) {
  const struct {
    float x;
    int32_t volume;
  } cases[] = {{-50, 0},      {64, 0},    {65, 0},    {65.16f, 1}, {180, 50},
               {181.16f, 51}, {295, 100}, {296, 100}, {1000, 100}};
  for (const auto& c : cases) {
    // 77 is no case's answer, so each case has to write its volume to pass.
    game__music_volume = 77;
    game::set_volume_from_slider(game::VOLUME_MUSIC, c.x);
    EXPECT_EQ(game__music_volume, c.volume) << "x " << c.x;
  }
}

TEST_F(Sliders, EachChannelMovesItsOwnVolumeAndMarksTheSettings) {
  game::set_volume_from_slider(game::VOLUME_SFX, 296);
  EXPECT_EQ(game__sfx_volume, 100);
  EXPECT_EQ(game__music_volume, 40);
  EXPECT_EQ(game__audio_settings_dirty, 1);
  game::set_volume_from_slider(game::VOLUME_VOICE, 64);
  EXPECT_EQ(game__voice_volume, 0);
  EXPECT_EQ(game__sfx_volume, 100);
}

TEST_F(Sliders, AnUnchangedVolumeOrUnknownChannelWritesNothing) {
  // 64 + 92.8 = 156.8, and 92.8/232 is 40 percent, the volume already set. The dirty flag must
  // follow a change of value, not the mere call.
  game::set_volume_from_slider(game::VOLUME_MUSIC, 64.0f + 232.0f * 0.4f);  // already 40
  EXPECT_EQ(game__music_volume, 40);
  EXPECT_EQ(game__audio_settings_dirty, 0);
  // The right end would mean 100, which none of the three volumes holds, so a write to any of them
  // would show.
  for (int32_t channel : {-1, 3, 99}) game::set_volume_from_slider(channel, 296);
  EXPECT_EQ(game__music_volume, 40);
  EXPECT_EQ(game__sfx_volume, 41);
  EXPECT_EQ(game__voice_volume, 42);
  EXPECT_EQ(game__audio_settings_dirty, 0);
}

// The bands are y 274 to 314 for music, 344 to 384 for sound effects and 414 to 454 for voice,
// with both bounds inside. A y in the gaps, such as 316 or 400, moves nothing.
TEST_F(Sliders, ADragPicksTheBandByHeightBoundsIncluded) {
  const struct {
    float y;
    int32_t music, sfx, voice;
  } cases[] = {
      {273.9f, 40, 41, 42}, {274, 0, 41, 42},  {314, 0, 41, 42}, {316, 40, 41, 42}, {344, 40, 0, 42},
      {384, 40, 0, 42},     {400, 40, 41, 42}, {414, 40, 41, 0}, {454, 40, 41, 0},  {454.5f, 40, 41, 42},
  };
  for (const auto& c : cases) {
    game__music_volume = 40;
    game__sfx_volume = 41;
    game__voice_volume = 42;
    game::drag_settings_slider(10, c.y);  // left of the track: pinned to 0
    SCOPED_TRACE(testing::Message() << "y " << c.y);
    EXPECT_EQ(game__music_volume, c.music);
    EXPECT_EQ(game__sfx_volume, c.sfx);
    EXPECT_EQ(game__voice_volume, c.voice);
  }
}

// Drag positions are window pixels. At scale 2, (360, 588) is canvas (180, 294), the middle of the
// music track; with bars of 180, window x 476 is canvas 296, its right end.
TEST_F(Sliders, ADragGoesThroughTheLayout) {
  set_window(720, 1440);  // scale 2
  game::update_layout();
  game::drag_settings_slider(360, 2 * 294);  // canvas (180, 294)
  EXPECT_EQ(game__music_volume, 50);
  set_window(720, 720);  // scale 1, bars of 180
  game::update_layout();
  game::drag_settings_slider(180 + 296, 364);
  EXPECT_EQ(game__sfx_volume, 100);
}

// Each of the three drags would set music to 100 if it were let through, so one check at the end
// covers them.
TEST_F(Sliders, ADragDoesNothingWhileTheSettingsAreClosedOrTheLeaveQuestionShows) {
  game__settings_open = 0;
  game::drag_settings_slider(296, 294);
  game__settings_open = 1;
  game__exit_level_confirm_open = 1;
  game::drag_settings_slider(296, 294);
  game__exit_level_confirm_open = 0;
  // A scale of zero means no layout has been worked out, and the mapping to canvas units has
  // nothing to divide by. The drag must be ignored.
  game__layout_scale = 0;
  game::drag_settings_slider(296, 294);
  EXPECT_EQ(game__music_volume, 40);
  EXPECT_EQ(game__audio_settings_dirty, 0);
}

// One frame of one finger. Down with clicked is the press, down alone is the hold that follows,
// and neither is the release, so a gesture is a run of calls in that order.
void pointer_frame(bool down, bool clicked, float x, float y) {
  host_i32[OSTREL_HOST_I32_POINTER_COUNT] = 1;
  host_i32[OSTREL_HOST_I32_POINTER_DOWN] = down ? 1 : 0;
  host_i32[OSTREL_HOST_I32_POINTER_CLICKED] = clicked ? 1 : 0;
  host_f32[OSTREL_HOST_F32_POINTER_X] = x;
  host_f32[OSTREL_HOST_F32_POINTER_Y] = y;
  game::tick();
}

void asking_to_leave() { game__exit_level_confirm_open = 1; }
void reading_the_guide() {
  game__glossary_open = 1;
  game__glossary_page = 0;
}

// A finger that pressed the leave question's CANCEL (which lies on the voice
// band) or a card of the field guide over the settings is still down when the
// sliders show again or lies over them: it moves no volume until it is lifted.
TEST_F(Sliders, AHoldThatMetTheLeaveQuestionOrTheFieldGuideMovesNoSliderUntilReleased) {
  // Each slide ends at x 296 inside a band, where a free drag would give 100. CANCEL at (113, 445)
  // is itself on the voice track, at 49/232 = 21 percent, so even a finger that stays put could
  // move it.
  const struct {
    const char* what;
    void (*arrange)();
    float press_x, press_y;
    float slide_x, slide_y;
  } cases[] = {
      {"CANCEL on the leave question", asking_to_leave, 113, 445, 296, 434},
      {"a card of the field guide", reading_the_guide, 100, 300, 296, 294},
      {"the field guide's BACK TO SETTINGS", reading_the_guide, 180, 660, 296, 364},
  };
  for (const auto& c : cases) {
    // The case before ended with voice at 100 and its overlays closed, so the fixture is set up
    // anew.
    SetUp();
    game__paused = 1;
    c.arrange();
    pointer_frame(true, true, c.press_x, c.press_y);
    pointer_frame(true, false, c.press_x, c.press_y);
    pointer_frame(true, false, c.slide_x, c.slide_y);
    EXPECT_EQ(game__music_volume, 40) << c.what;
    EXPECT_EQ(game__sfx_volume, 41) << c.what;
    EXPECT_EQ(game__voice_volume, 42) << c.what;
    EXPECT_EQ(game__audio_settings_dirty, 0) << c.what;
    EXPECT_EQ(game__settings_open, 1) << c.what;
    // Lifted and pressed again on the open sliders, the finger drags as usual.
    game__exit_level_confirm_open = 0;
    game__glossary_open = 0;
    // The frame with the finger up ends the bar on the hold. Without it the next press would still
    // belong to the old gesture.
    pointer_frame(false, false, c.slide_x, c.slide_y);
    pointer_frame(true, true, 180, 434);
    pointer_frame(true, false, 296, 434);
    EXPECT_EQ(game__voice_volume, 100) << c.what;
  }
}

// The match's settings button opens the overlay under the finger that pressed
// it; slid down onto the music band, that finger drags the music slider,
// whatever an earlier press met.
TEST_F(Sliders, APressOnTheSettingsButtonHeldOntoTheMusicBandMovesIt) {
  const struct {
    const char* before;
    void (*earlier_press)();
  } cases[] = {
      {"no earlier press", [] {}},
      {"a press on the leave question's CANCEL",
       [] {
         game__settings_open = 1;
         game__exit_level_confirm_open = 1;
         pointer_frame(true, true, 113, 445);
         pointer_frame(false, false, 113, 445);
       }},
      {"a press on the field guide",
       [] {
         game__settings_open = 1;
         game__glossary_open = 1;
         pointer_frame(true, true, 100, 300);
         pointer_frame(false, false, 100, 300);
       }},
  };
  for (const auto& c : cases) {
    SetUp();
    game::reset_match_state();
    // Set after the match reset, so the starting volume does not depend on what the reset does to
    // it.
    game__music_volume = 40;
    c.earlier_press();
    // Back in the running match, the overlays closed.
    game__settings_open = 0;
    game__exit_level_confirm_open = 0;
    game__glossary_open = 0;
    game__paused = 0;
    pointer_frame(true, true, 320, 44);
    // If the press did not open the settings, the drag below would prove nothing, so the test
    // stops here.
    ASSERT_EQ(game__settings_open, 1) << c.before;
    // y 200 lies above the music band. The finger enters the band while already held, with no new
    // click.
    pointer_frame(true, false, 320, 200);
    pointer_frame(true, false, 296, 294);
    EXPECT_EQ(game__music_volume, 100) << c.before;
    EXPECT_EQ(game__sfx_volume, 41) << c.before;
    EXPECT_EQ(game__voice_volume, 42) << c.before;
  }
}

// Clicked stays 0 for the whole test, so the voice volume can change through the hold alone.
TEST_F(Sliders, AHeldPointerDragsThroughTheFrameWithoutATap) {
  set_window(360, 720);
  host_i32[OSTREL_HOST_I32_POINTER_COUNT] = 1;
  host_i32[OSTREL_HOST_I32_POINTER_DOWN] = 1;
  host_i32[OSTREL_HOST_I32_POINTER_CLICKED] = 0;
  host_f32[OSTREL_HOST_F32_POINTER_X] = 296;
  host_f32[OSTREL_HOST_F32_POINTER_Y] = 434;
  game__paused = 1;
  game::tick();
  EXPECT_EQ(game__voice_volume, 100);
  EXPECT_EQ(game__music_volume, 40);
}

}  // namespace
