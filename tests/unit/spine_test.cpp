// The module's spine under the null backend: start-up order and the frame's
// quit, exit and pointer rules, seen through the contract calls it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/app/input_layout.h"
#include "game/app/screen_state.h"
#include "game/binding.h"
#include "game/game.h"
#include "game/model.h"
#include "game/systems/progression.h"
#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"

namespace {

// Gives each test a newly installed null backend whose recorded calls show what the game asked of
// its host. Tests run main themselves, and those that look at a single frame clear the record
// afterwards so that start-up calls are not counted.
class Spine : public testing::Test {
 protected:
  void SetUp() override {
    // Install, bind, then clear: the globals are bound with the backend already in place, and
    // anything recorded by either step is dropped before the test starts.
    backend_ = &ostrel::install_null_backend();
    game::bind_runtime_globals();
    calls().clear();
  }

  // Returns the backend's own list, not a copy, so clearing it through this reference also resets
  // what the two counters see.
  std::vector<ostrel::NullCall>& calls() { return backend_->contract_calls; }

  int32_t count(const std::string& name) const { return backend_->count_contract_calls(name); }

  int32_t count_prefix(const std::string& prefix) const {
    const auto& all = backend_->contract_calls;
    // Searching backwards from position 0 can match only at the very start of the name, which
    // makes this a prefix test.
    return static_cast<int32_t>(std::count_if(
        all.begin(), all.end(), [&](const auto& call) { return call.name.rfind(prefix, 0) == 0; }));
  }

  // A plain match the simulation steps: no screen or overlay in front of it.
  void open_match() {
    // These are the flags that each stop a whole simulation step, so all of them must be 0 before
    // a frame can advance the tick count.
    game__frontend_screen = 0;
    game__tier_select_open = 0;
    game__briefing_open = 0;
    game__glossary_open = 0;
    game__paused = 0;
    game__gambit_pending = 0;
    game__match_state = 0;
  }

  // Count, down and clicked are written independently, so a test can set up a contradictory state
  // such as a click with no pointer present.
  void set_pointer(int32_t count, bool down, bool clicked, float x = 100, float y = 200) {
    host_i32[OSTREL_HOST_I32_POINTER_COUNT] = count;
    host_i32[OSTREL_HOST_I32_POINTER_DOWN] = down ? 1 : 0;
    host_i32[OSTREL_HOST_I32_POINTER_CLICKED] = clicked ? 1 : 0;
    host_f32[OSTREL_HOST_F32_POINTER_X] = x;
    host_f32[OSTREL_HOST_F32_POINTER_Y] = y;
  }

  // Not owned by the fixture, and null until SetUp has run.
  ostrel::NullBackend* backend_ = nullptr;
};

TEST_F(Spine, MainOpensThePortraitWindowFirstAndSetsUpTheArmy) {
  ASSERT_EQ(game::main(), 0);
  const auto& trace = calls();
  // Checked fatally because the lines below index the first two calls.
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[0].name, "set_window");
  // Recorded arguments are doubles, so the title appears as its hash converted to a number.
  EXPECT_EQ(trace[0].args,
            (std::vector<double>{360, 720, static_cast<double>(ostrel_fnv1a("Corvellamont"))}));
  EXPECT_EQ(trace[1].name, "set_window_mode");
  EXPECT_EQ(trace[1].args, (std::vector<double>{1}));
  EXPECT_EQ(host_req_window_w_px, 360);
  EXPECT_EQ(host_req_window_h_px, 720);

  EXPECT_EQ(game__pieces__kind[0], game::PIECE_KING);
  EXPECT_EQ(game__pieces__file[0], 4);
  EXPECT_EQ(game__pieces__rank[0], 7);
  EXPECT_EQ(game__pieces__hp[0], 400);
  EXPECT_EQ(game__pieces__max_hp[0], 400);
  EXPECT_EQ(game__pieces__armor[0], 3);
  EXPECT_EQ(game__pieces__kind[1], game::PIECE_QUEEN);
  EXPECT_EQ(game__pieces__file[1], 3);
  EXPECT_EQ(game__pieces__rank[1], 7);
  // Empty slots must not hold a target of 0, since 0 is the king's slot; -1 stands for no target.
  for (int32_t e = 0; e < game::kEnemySlots; ++e) {
    EXPECT_EQ(game__enemies__strike_cadence[e], 1);
    EXPECT_EQ(game__enemies__target_piece[e], -1);
  }
}

TEST_F(Spine, QuitRequestEndsTheFrameBeforeAnyInput) {
  ASSERT_EQ(game::main(), 0);
  open_match();
  const int32_t ticks = game__simulation_ticks;
  host_i32[OSTREL_HOST_I32_QUIT] = 1;
  // The pointer is pressed and clicked, so a frame that went on to input would leave pointer calls
  // in the record.
  set_pointer(1, true, true);
  calls().clear();
  EXPECT_EQ(game::tick(), 1);
  EXPECT_EQ(count("is_quit_requested"), 1);
  EXPECT_EQ(count("get_pointer_count"), 0);
  EXPECT_EQ(count("is_pointer_clicked"), 0);
  EXPECT_EQ(count("get_pointer_x"), 0);
  EXPECT_EQ(game__simulation_ticks, ticks);
  // The request sits in the host array and not in the fixture, so the test lowers it itself.
  host_i32[OSTREL_HOST_I32_QUIT] = 0;
}

TEST_F(Spine, ExitEndsTheFrameWithoutStepAudioOrSave) {
  ASSERT_EQ(game::main(), 0);
  open_match();
  game__exit_requested = 1;
  // Both flags give the frame something to write out. They must still be raised afterwards,
  // because the exit ends the frame before saving and audio.
  game__progression_dirty = 1;
  game__audio_settings_dirty = 1;
  const int32_t ticks = game__simulation_ticks;
  set_pointer(0, false, false);
  calls().clear();
  EXPECT_EQ(game::tick(), 1);
  EXPECT_EQ(game__simulation_ticks, ticks);
  EXPECT_EQ(count_prefix("ostrel_jit_storage_save"), 0);
  EXPECT_EQ(count_prefix("ostrel_jit_audio"), 0);
  EXPECT_EQ(game__progression_dirty, 1);
  EXPECT_EQ(game__audio_settings_dirty, 1);
}

TEST_F(Spine, NoPointerMeansNoPressButTheRestOfTheFrameRuns) {
  ASSERT_EQ(game::main(), 0);
  open_match();
  game__progression_dirty = 1;
  const int32_t ticks = game__simulation_ticks;
  // Down and clicked are set although the count is 0: the frame has to ask for the count first and
  // then leave the other pointer values unread.
  set_pointer(0, true, true);
  calls().clear();
  EXPECT_EQ(game::tick(), 0);
  EXPECT_EQ(count("get_pointer_count"), 1);
  EXPECT_EQ(count("is_pointer_clicked"), 0);
  EXPECT_EQ(count("get_pointer_x"), 0);
  EXPECT_EQ(game__simulation_ticks, ticks + 1);
  EXPECT_GT(count_prefix("ostrel_jit_storage_save"), 0);
  // The flag is lowered in the same frame that made the storage calls, so progress is written
  // without waiting for another frame.
  EXPECT_EQ(game__progression_dirty, 0);
}

TEST_F(Spine, FastModeStepsTwicePerFrame) {
  ASSERT_EQ(game::main(), 0);
  open_match();
  game__speed_multiplier = 2;
  const int32_t ticks = game__simulation_ticks;
  set_pointer(1, false, false);
  EXPECT_EQ(game::tick(), 0);
  EXPECT_EQ(game__simulation_ticks, ticks + 2);
  // The multiplier is the number of steps per frame. At 0 the frame still returns normally but the
  // simulation stands still.
  game__speed_multiplier = 0;
  EXPECT_EQ(game::tick(), 0);
  EXPECT_EQ(game__simulation_ticks, ticks + 2);
}

TEST_F(Spine, CodeSwapMarksTheFieldsForRebuilding) {
  ASSERT_EQ(game::main(), 0);
  // Start-up leaves the fields clean, so the 1 below can come only from the swap. The rebuild
  // itself is left to a later step.
  EXPECT_EQ(game__fields_dirty, 0);
  game::on_code_swap();
  EXPECT_EQ(game__fields_dirty, 1);
}

TEST_F(Spine, RenderFramesOneClearedFrame) {
  ASSERT_EQ(game::main(), 0);
  calls().clear();
  EXPECT_EQ(game::render(), 0);
  ASSERT_GE(calls().size(), 3u);
  EXPECT_EQ(calls().front().name, "begin_frame");
  EXPECT_EQ(calls()[1].name, "clear_frame");
  // Then where the canvas lies and its scale, before anything is drawn.
  EXPECT_EQ(calls()[2].name, "set_canvas_px");
  // The size is the 360 by 720 layout times the scale, so a scale of 1.5 would give 540 by 1080,
  // placed at the layout offset.
  EXPECT_EQ(calls()[2].args, (std::vector<double>{game__layout_x, game__layout_y, 360.0 * game__layout_scale,
                                                  720.0 * game__layout_scale, game__layout_scale}));
  EXPECT_EQ(calls().back().name, "end_frame");
}

}  // namespace
