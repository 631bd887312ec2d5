// Benchmarks of the match core: one simulation step on the worst board, one
// queen command into a crowd, a whole tier-9 match without drawing, one whole
// frame (tick and render) of the worst board with the queen selected and its
// render alone, the cost of a step and a render against the number of creeps,
// the decoding of a tier-9 level code, and the headless SDL painter painting
// the worst board's frame with every creep slot filled.
// Each counts the heap allocations made inside the measured calls (the figure
// must be 0) and the program fails when any benchmark saw one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "bench/alloc_counter.h"
#include "game/app/screen_state.h"
#include "game/binding.h"
#include "game/game.h"
#include "game/levels.generated.h"
#include "game/levels/codec.h"
#include "game/levels/io.h"
#include "game/levels/launchers.h"
#include "game/levels/level.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/systems/commands.h"
#include "game/systems/navigation.h"
#include "game/systems/progression.h"
#include "game/systems/simulation.h"
#include "game/systems/waves.h"
#include "game/view/assets.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/draw_stream.h"
#include "ostrel/runtime/frame_input.h"
#include "ostrel/runtime/runtime.h"
#ifdef CORVELLAMONT_BIN_DIR  // with the SDL backend built
#include "ostrel/sdl/sdl_backend.h"
#endif
#include "support/board_fixture.h"
#include "support/fresh_run.h"

using namespace game;

namespace {

uint64_t allocations_in_all_benchmarks = 0;

// Runs one measured call with allocation counting around it.
template <typename Call>
uint64_t counted(Call call) {
  bench::start_counting_allocations();
  call();
  return bench::stop_counting_allocations();
}

void report_allocations(benchmark::State& state, uint64_t allocations) {
  state.counters["heap_allocs"] = static_cast<double>(allocations);
  allocations_in_all_benchmarks += allocations;
}

void put_creep(int32_t e, int32_t kind, int32_t file, int32_t rank, int32_t hp) {
  support::put_creep(e, kind, file, rank);
  game__enemies__role[e] = e % 2;
  game__enemies__goal[e] = e % 3 == 0 ? GOAL_POWER_EDGE : GOAL_KING;
  game__enemies__hp[e] = hp;
  game__enemies__max_hp[e] = hp;
  game__enemies__speed[e] = 390;
  game__enemies__strike_damage[e] = 14;
  game__enemies__strike_cadence[e] = 90;
  game__enemies__slow_ticks[e] = e % 4 == 0 ? 60 : 0;
}

// All 16 pieces; 64 creeps above the pawns, each about to strike, and 64
// stepping across the upper board; four live objectives; fields dirty.
void set_up_worst_board() {
  support::start_tier_run(9);
  game__intermission = 0;
  game__level_tick = 20000;
  game__wave = 6;
  game__next_level_spawn = active_level.spawn_count;  // no spawn due: every slot is taken

  RunDefinition& run = active_run_definition;
  run.enabled = 1;
  run.duration_ticks = 32400;
  run.region_count = 4;
  for (int32_t r = 0; r < 4; ++r) run.region_cells[r * 64 + r] = 1;
  run.objective_count = 4;
  const int32_t kinds[4] = {OBJECTIVE_HOLD_REGION, OBJECTIVE_RELAY, OBJECTIVE_SURVIVE, OBJECTIVE_DEFEAT_ROLE};
  for (int32_t i = 0; i < 4; ++i) {
    run.objectives.kind[i] = kinds[i];
    run.objectives.role[i] = 1;
    run.objectives.piece_kind[i] = PIECE_KING;
    run.objectives.region[i] = i == 1 ? 1 : 0;
    run.objectives.target[i] = i == 2 ? 32400 : 3;
    run.objectives.reset_on_exit[i] = 1;
  }

  for (int32_t e = 0; e < 64; ++e) {
    const int32_t file = e % 8;
    put_creep(e, e % 6, file, 5, 400);
    game__enemies__target_piece[e] = support::piece_at(file, 6);
    game__enemies__strike_timer[e] = 1;
  }
  for (int32_t e = 64; e < kEnemySlots; ++e) {
    const int32_t file = e % 8;
    const int32_t rank = 1 + (e / 8) % 4;
    put_creep(e, e % 6, file, rank, 400);
    game__enemies__from_rank[e] = rank - 1;
    game__enemies__move_progress[e] = 500 + (e * 37) % 500;
  }
  game__fields_dirty = 1;
}

// The queen's path is open; 128 creeps (or the first `creeps` of them) crowd
// the 24 cells around (3, 3), the destination among them, so the command runs
// the outcome trial, six picks and the survivor push (to (2, 2), the one free
// cell beside it).
void set_up_queen_crowd(int32_t creeps = kEnemySlots) {
  const support::CrowdCells cells = support::open_queen_crowd();
  for (int32_t e = 0; e < creeps; ++e) put_creep(e, e % 6, cells.file[e % 24], cells.rank[e % 24], 10000);
}

// The queen selected with her strike pending on (3, 3), in the crowd.
void select_queen_into_crowd() {
  game__selected_piece = 1;
  game__pending_file = 3;
  game__pending_rank = 3;
}

// The null backend with its call records off, the globals bound and the assets loaded.
bool set_up_drawing(benchmark::State& state) {
  ostrel::NullBackend& backend = ostrel::install_null_backend();
  backend.record_calls = false;
  backend.record_contract_calls = false;
  bind_runtime_globals();
  if (load_assets() == 0) {
    state.SkipWithError("the assets did not load");
    return false;
  }
  return true;
}

void BM_StepWorstBoard(benchmark::State& state) {
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set_up_worst_board();
    state.ResumeTiming();
    allocations += counted([] { step_simulation(); });
  }
  // Every pawn falls to the eight creeps above it, so the fields are rebuilt twice.
  if (game__simulation_ticks != 1 || game__match_state != MATCH_PLAYING || game__pieces_lost != 8) {
    state.SkipWithError("the step did not play out as set up");
  }
  report_allocations(state, allocations);
}
BENCHMARK(BM_StepWorstBoard);

void BM_QueenIntoCrowd(benchmark::State& state) {
  uint64_t allocations = 0;
  int32_t executed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set_up_queen_crowd();
    state.ResumeTiming();
    allocations += counted([&executed] { executed += commit_piece_command(1, 3, 3); });
  }
  if (executed != static_cast<int32_t>(state.iterations()) || game__command_damage_hits != 6) {
    state.SkipWithError("the command did not play out as set up");
  }
  report_allocations(state, allocations);
}
BENCHMARK(BM_QueenIntoCrowd);

// The full match reset, from the worst board: every owner's start values, the
// creep table cleared, the standard army and the flow fields.
void BM_MatchReset(benchmark::State& state) {
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set_up_worst_board();
    state.ResumeTiming();
    allocations += counted([] { reset_match_state(); });
  }
  if (count_active_creeps() != 0 || game__fields_dirty != 0 || find_king_slot() != 0) {
    state.SkipWithError("the reset did not play out as expected");
  }
  report_allocations(state, allocations);
}
BENCHMARK(BM_MatchReset);

// The reset alone, of a match that was just reset: nothing but its own writes
// and the flow fields, with no board to set up between two.
void BM_MatchResetAgain(benchmark::State& state) {
  reset_match_state();
  uint64_t allocations = 0;
  for (auto _ : state) allocations += counted([] { reset_match_state(); });
  if (count_active_creeps() != 0 || game__fields_dirty != 0 || find_king_slot() != 0) {
    state.SkipWithError("the reset did not play out as expected");
  }
  report_allocations(state, allocations);
}
BENCHMARK(BM_MatchResetAgain);

// A tier-9 launch from the tier selection: the level built, the reset with the
// progress it carries, the level committed and the fresh run's clock and routes.
void BM_LaunchTier9(benchmark::State& state) {
  uint64_t allocations = 0;
  int32_t started = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set_up_worst_board();
    game__tier_select_open = 1;
    game__unlocked_tier = 9;
    game__selected_tier = 9;
    state.ResumeTiming();
    allocations += counted([&started] { started += start_selected_tier(); });
  }
  if (started != static_cast<int32_t>(state.iterations()) || game__unlocked_tier != 9 || game__wave != 1) {
    state.SkipWithError("the launch did not play out as expected");
  }
  report_allocations(state, allocations);
}
BENCHMARK(BM_LaunchTier9);

void BM_WholeTier9Match(benchmark::State& state) {
  uint64_t allocations = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    support::start_tier_run(9);
    state.ResumeTiming();
    allocations += counted([&steps] {
      while (game__match_state == MATCH_PLAYING) {
        if (game__gambit_pending != 0) choose_gambit(GAMBIT_POWER);
        step_simulation();
        ++steps;
      }
    });
  }
  state.counters["steps"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  report_allocations(state, allocations);
}
BENCHMARK(BM_WholeTier9Match)->Unit(benchmark::kMillisecond);

// One frame as the platform drives it, under the null backend with its call
// records off: the queen's crowd of 128 creeps stepping, the queen selected
// with her pending cell in the crowd, so the view lights every cell she may
// take and previews the strike with its hit and knock-out counts.
void BM_FrameOfQueenIntoCrowd(benchmark::State& state) {
  if (!set_up_drawing(state)) return;
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set_up_queen_crowd();
    select_queen_into_crowd();
    state.ResumeTiming();
    allocations += counted([] {
      game::tick();
      game::render();
    });
  }
  if (game__simulation_ticks != 1 || game__pending_file != 3) {
    state.SkipWithError("the frame did not step the match with the queen's strike pending");
  }
  report_allocations(state, allocations);
}
BENCHMARK(BM_FrameOfQueenIntoCrowd)->Unit(benchmark::kMicrosecond);

// The render alone of that frame: the strike markers, the confirm panel's
// counts and the legal destinations over the crowd.
void BM_RenderOfQueenIntoCrowd(benchmark::State& state) {
  if (!set_up_drawing(state)) return;
  set_up_queen_crowd();
  select_queen_into_crowd();
  game::tick();
  uint64_t allocations = 0;
  for (auto _ : state) allocations += counted([] { game::render(); });
  report_allocations(state, allocations);
}
BENCHMARK(BM_RenderOfQueenIntoCrowd)->Unit(benchmark::kMicrosecond);

// A step and a render against the number of creeps crowding the queen's target.
void BM_StepOfCrowd(benchmark::State& state) {
  const auto creeps = static_cast<int32_t>(state.range(0));
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set_up_queen_crowd(creeps);
    state.ResumeTiming();
    allocations += counted([] { step_simulation(); });
  }
  if (count_active_creeps() != creeps) state.SkipWithError("the crowd did not stay on the board");
  report_allocations(state, allocations);
}
BENCHMARK(BM_StepOfCrowd)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_RenderOfCrowd(benchmark::State& state) {
  if (!set_up_drawing(state)) return;
  const auto creeps = static_cast<int32_t>(state.range(0));
  set_up_queen_crowd(creeps);
  select_queen_into_crowd();
  game::tick();
  uint64_t allocations = 0;
  for (auto _ : state) allocations += counted([] { game::render(); });
  if (count_active_creeps() != creeps) state.SkipWithError("the crowd did not stay on the board");
  report_allocations(state, allocations);
}
BENCHMARK(BM_RenderOfCrowd)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

// Decoding the level code of tier 9, the longest of the tiers, from the import buffer.
void BM_DecodeTier9LevelCode(benchmark::State& state) {
  ostrel::NullBackend& backend = ostrel::install_null_backend();
  backend.record_calls = false;
  backend.record_contract_calls = false;
  bind_runtime_globals();
  if (build_tier_level(9) == 0) {
    state.SkipWithError("tier 9 did not build");
    return;
  }
  commit_pending_level();
  if (encode_active_level_code() == 0) {
    state.SkipWithError("tier 9 did not encode");
    return;
  }
  for (int32_t i = 0; i < level_code_buffer__length; ++i) level_import_buffer[i] = level_code_buffer[i];
  level_import_buffer__length = level_code_buffer__length;
  const OstrelId buffer = ostrel_fnv1a("level_import_buffer");
  uint64_t allocations = 0;
  int32_t decoded = 0;
  for (auto _ : state) {
    allocations += counted([&] { decoded += decode_level_code(buffer); });
  }
  if (decoded != static_cast<int32_t>(state.iterations()) ||
      pending_level.fingerprint != active_level.fingerprint) {
    state.SkipWithError("the code did not decode to the level it was made from");
  }
  state.counters["code_chars"] = static_cast<double>(level_code_buffer__length);
  report_allocations(state, allocations);
}
BENCHMARK(BM_DecodeTier9LevelCode)->Unit(benchmark::kMicrosecond);

#ifdef CORVELLAMONT_BIN_DIR
// The SDL backend headless, as `--headless` runs it without screenshots,
// painting one frame of the worst board: all 128 creep slots filled, every
// piece, the objectives live. The frame is rendered once. With `changed`,
// each iteration paints it anew: two copies of it take turns, differing in a
// bit of the clear colour that shows in no pixel. Without, each iteration
// shows the same picture again, which the backend does not paint.
void paint_worst_board(benchmark::State& state, bool changed) {
  ostrel::SdlOptions options;
  options.headless = true;
  std::unique_ptr<ostrel::Backend> backend = ostrel::make_sdl_backend(options);
  if (backend == nullptr || !backend->open_window(360, 720, "bench")) {
    state.SkipWithError("no headless SDL backend");
    return;
  }
  ostrel::set_backend(backend.get());
  ostrel::set_asset_root(CORVELLAMONT_BIN_DIR);
  bind_runtime_globals();
  if (load_assets() == 0) {
    state.SkipWithError("the assets did not load");
    ostrel::set_backend(nullptr);
    return;
  }
  set_up_worst_board();
  ostrel::InputState input;
  backend->poll_input(input);
  ostrel::fill_input_frame(input);
  game::tick();
  game::render();
  auto frames = std::make_unique<ostrel::DrawList[]>(2);
  frames[0] = ostrel::draw_list();
  frames[1] = frames[0];
  frames[1].clear_a = std::nextafter(frames[0].clear_a, 0.0f);
  const ostrel::DrawList& list = frames[0];
  int32_t sprites = 0;
  for (int32_t i = 0; i < list.count; ++i) sprites += list.commands[i].kind == ostrel::DrawKind::Sprite;
  backend->paint(list);                   // the renderer's first frame fills its pools of commands
  ostrel::sdl_finish_pictures(*backend);  // what the frames after the first make
  const int64_t painted = ostrel::sdl_repaints(*backend);
  uint64_t allocations = 0;
  int64_t turn = 0;
  for (auto _ : state) {
    const ostrel::DrawList& frame = frames[changed ? ++turn % 2 : 0];
    allocations += counted([&] { backend->paint(frame); });
  }
  state.counters["sprites"] = sprites;
  state.counters["commands"] = list.count;
  state.counters["painted"] = static_cast<double>(ostrel::sdl_repaints(*backend) - painted);
  int32_t creeps = 0;
  for (int32_t e = 0; e < kEnemySlots; ++e) creeps += game__enemies__active[e] != 0;
  if (creeps != kEnemySlots || sprites < kEnemySlots) state.SkipWithError("the board is not full of creeps");
  const int64_t expected = changed ? turn : 0;
  if (ostrel::sdl_repaints(*backend) - painted != expected)
    state.SkipWithError("painted other than expected");
  report_allocations(state, allocations);
  ostrel::set_backend(nullptr);
}
void BM_PaintWorstBoardHeadless(benchmark::State& state) { paint_worst_board(state, true); }
void BM_ShowTheSameWorstBoardHeadless(benchmark::State& state) { paint_worst_board(state, false); }
BENCHMARK(BM_PaintWorstBoardHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowTheSameWorstBoardHeadless)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

// A zero is only worth something if the counter sees allocations at all.
bool allocation_counter_works() {
  bench::start_counting_allocations();
  void* from_new = ::operator new(16);
  benchmark::DoNotOptimize(from_new);
  void* from_malloc = std::malloc(16);
  benchmark::DoNotOptimize(from_malloc);
  const uint64_t seen = bench::stop_counting_allocations();
  ::operator delete(from_new);
  std::free(from_malloc);
  return seen == 2;
}

int main(int argc, char** argv) {
  if (!allocation_counter_works()) {
    std::fprintf(stderr, "the allocation counter does not see allocations\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (allocations_in_all_benchmarks != 0) {
    std::fprintf(stderr, "heap allocations inside the measured match calls: %llu (must be 0)\n",
                 static_cast<unsigned long long>(allocations_in_all_benchmarks));
    return 1;
  }
  return 0;
}
