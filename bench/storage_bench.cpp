// The saves of a frame on the real file store, in a fresh folder beside this
// program (so on the build's disk, with its real flushes): the frame that ends
// a campaign mission in victory (its 23 keys), a frame of a volume slider being
// dragged (the audio group's four keys) and a frame that imports a level code
// (its text stored, a tier 9 code and a tier 1 code in turn). Each frame is the
// game's own end-of-tick work followed by the runtime's end-of-frame flush, as
// the frame loop runs them: "frame" is what the game's thread spends (the disk
// is written behind it), "to_disk" also waits until the frame's saves are on
// the disk. Prints the time of a frame, how many file replaces a frame made
// and the heap allocations the frames made on any thread, the writer's
// included, after the game's start-up loads; the program fails when a frame
// allocated or did not save what it should.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "game/binding.h"
#include "game/campaign.h"
#include "game/levels.generated.h"
#include "game/levels/codec.h"
#include "game/levels/exchange.h"
#include "game/levels/io.h"
#include "game/levels/launchers.h"
#include "game/levels/level.h"
#include "game/systems/progression.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/contract_trace.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/storage.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

// A fresh data folder, removed afterwards, with the game bound and the file
// store in it counting its replaces.
class FileStoreFrame {
 public:
  FileStoreFrame() {
    std::error_code ignored;
    const fs::path self = fs::read_symlink("/proc/self/exe", ignored);
    dir_ = (self.empty() ? fs::current_path() : self.parent_path()) /
           ("storage-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir_, ignored);
    // The game's data folder is there before its first frame: the loader log is in it.
    fs::create_directories(dir_, ignored);
    ostrel::install_null_backend();
    // The null backend's record of every contract call is the tests', not the game's.
    ostrel::set_contract_trace(nullptr, nullptr);
    bind_runtime_globals();
    files_ = std::make_unique<ostrel::FileStorage>(dir_.string());
    files_->set_before_rename([this](const std::string&) { ++replaces; });
    ostrel::set_storage(files_.get());
    // What the game's start-up reads.
    load_audio_settings();
    init_tier_progression(load_unlocked_tier());
    load_campaign_progress();
    load_saved_imported_level();
  }
  ~FileStoreFrame() {
    ostrel::set_storage(nullptr);
    files_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // The end of the game's tick, then the end of the runtime's frame; with
  // to_disk, also the wait until the frame's saves are on the disk.
  static void end_frame(bool to_disk) {
    save_progression();
    save_audio_settings();
    ostrel::flush_storage();
    if (to_disk) ostrel::finish_storage();
  }
  std::atomic<int64_t> replaces{0};

 private:
  fs::path dir_;
  std::unique_ptr<ostrel::FileStorage> files_;
};

uint64_t allocations_in_all_benchmarks = 0;
bool any_went_wrong = false;

void went_wrong(benchmark::State& state, const char* why) {
  state.SkipWithError(why);
  any_went_wrong = true;
}

void report(benchmark::State& state, const FileStoreFrame& frame, uint64_t allocations) {
  const auto per_frame = [&](double n) { return n / static_cast<double>(state.iterations()); };
  state.counters["replaces_per_frame"] = benchmark::Counter(per_frame(static_cast<double>(frame.replaces)));
  state.counters["heap_allocs"] = static_cast<double>(allocations);
  allocations_in_all_benchmarks += allocations;
}

// Mission m won at difficulty d: m moves on every frame, d every 21 frames, and
// the mission's best is cleared first, so every victory changes what is stored.
void BM_CampaignVictoryFrame(benchmark::State& state, bool to_disk) {
  FileStoreFrame frame;
  // A fresh campaign: each mission's best then differs from the one stored by its previous win.
  for (int32_t& best : game__campaign_best_difficulty) best = 0;
  game__campaign_unlocked_level = 1;
  game__cosmetic_unlock_bits = 0;
  int64_t n = 0;
  bench::start_counting_allocations();
  for (auto _ : state) {
    state.PauseTiming();
    game__campaign_run = 1;
    game__campaign_selected_level = static_cast<int32_t>(n % 21) + 1;
    game__campaign_selected_difficulty = static_cast<int32_t>(n / 21 % 6);
    game__campaign_best_difficulty[n % 21] = 0;
    ++n;
    state.ResumeTiming();
    record_victory();
    FileStoreFrame::end_frame(to_disk);
  }
  ostrel::finish_storage();
  const uint64_t allocations = bench::stop_counting_allocations();
  if (game__campaign_progression_dirty != 0) went_wrong(state, "the victory's saves did not go through");
  report(state, frame, allocations);
}
BENCHMARK_CAPTURE(BM_CampaignVictoryFrame, frame, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CampaignVictoryFrame, to_disk, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The music slider held and moved: a new volume every frame.
void BM_VolumeDragFrame(benchmark::State& state, bool to_disk) {
  FileStoreFrame frame;
  int32_t volume = 0;
  bench::start_counting_allocations();
  for (auto _ : state) {
    volume = (volume + 1) % 101;
    game__music_volume = volume;
    game__audio_settings_dirty = 1;
    FileStoreFrame::end_frame(to_disk);
  }
  ostrel::finish_storage();
  const uint64_t allocations = bench::stop_counting_allocations();
  if (game__audio_settings_dirty != 0) went_wrong(state, "the audio saves did not go through");
  report(state, frame, allocations);
}
BENCHMARK_CAPTURE(BM_VolumeDragFrame, frame, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_VolumeDragFrame, to_disk, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tier's level code, as COPY TIER gives it.
std::vector<int32_t> tier_code(int32_t tier) {
  if (build_tier_level(tier) == 0) return {};
  commit_pending_level();
  if (encode_active_level_code() == 0) return {};
  return std::vector<int32_t>(level_code_buffer, level_code_buffer + level_code_buffer__length);
}

// A level code pasted and imported: decoded, held and its text stored, the
// longest and a short one in turn, so the stored value grows and shrinks.
void BM_ImportedLevelFrame(benchmark::State& state, bool to_disk) {
  FileStoreFrame frame;
  const std::vector<int32_t> codes[] = {tier_code(9), tier_code(1)};
  int64_t n = 0;
  bool imported = true;
  bench::start_counting_allocations();
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<int32_t>& code = codes[n++ % 2];
    std::copy(code.begin(), code.end(), level_import_buffer);
    level_import_buffer[code.size()] = 0;
    level_import_buffer__length = static_cast<int32_t>(code.size());
    state.ResumeTiming();
    imported = import_level_code() != 0 && imported;
    FileStoreFrame::end_frame(to_disk);
  }
  ostrel::finish_storage();
  const uint64_t allocations = bench::stop_counting_allocations();
  if (codes[0].empty() || codes[1].empty() || !imported) went_wrong(state, "the codes did not import");
  report(state, frame, allocations);
}
BENCHMARK_CAPTURE(BM_ImportedLevelFrame, frame, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImportedLevelFrame, to_disk, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (any_went_wrong) return 1;
  if (allocations_in_all_benchmarks != 0) {
    std::fprintf(stderr, "heap allocations in the frames' saves and writes: %llu (must be 0)\n",
                 static_cast<unsigned long long>(allocations_in_all_benchmarks));
    return 1;
  }
  return 0;
}
