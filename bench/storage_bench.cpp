// The saves of a frame on the real file store, in a fresh folder beside this
// program (so on the build's disk, with its real flushes): the frame that ends a
// campaign mission in victory (its 23 keys) and a frame of a volume slider being
// dragged (the audio group's four keys). Each frame is the game's own end-of-tick
// saves followed by the runtime's end-of-frame flush, as the frame loop runs
// them: "frame" is what the game's thread spends (the disk is written behind
// it), "to_disk" also waits until the frame's saves are on the disk. Prints the
// time of a frame and how many file replaces a frame made; asserts nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/binding.h"
#include "game/campaign.h"
#include "game/levels/launchers.h"
#include "game/systems/progression.h"
#include "ostrel/null/null_backend.h"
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
    ostrel::install_null_backend();
    bind_runtime_globals();
    files_ = std::make_unique<ostrel::FileStorage>(dir_.string());
    files_->set_before_rename([this](const std::string&) { ++replaces; });
    ostrel::set_storage(files_.get());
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

void report(benchmark::State& state, const FileStoreFrame& frame) {
  state.counters["replaces_per_frame"] =
      benchmark::Counter(static_cast<double>(frame.replaces) / static_cast<double>(state.iterations()));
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
  if (game__campaign_progression_dirty != 0) state.SkipWithError("the victory's saves did not go through");
  ostrel::finish_storage();
  report(state, frame);
}
BENCHMARK_CAPTURE(BM_CampaignVictoryFrame, frame, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CampaignVictoryFrame, to_disk, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The music slider held and moved: a new volume every frame.
void BM_VolumeDragFrame(benchmark::State& state, bool to_disk) {
  FileStoreFrame frame;
  int32_t volume = 0;
  for (auto _ : state) {
    volume = (volume + 1) % 101;
    game__music_volume = volume;
    game__audio_settings_dirty = 1;
    FileStoreFrame::end_frame(to_disk);
  }
  if (game__audio_settings_dirty != 0) state.SkipWithError("the audio saves did not go through");
  ostrel::finish_storage();
  report(state, frame);
}
BENCHMARK_CAPTURE(BM_VolumeDragFrame, frame, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_VolumeDragFrame, to_disk, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
