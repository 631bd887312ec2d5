// save_crash_driver MODULE DATA_DIR [FRAMES]: runs the game module under the null
// backend, unpaced, with the real file store in DATA_DIR, until it is killed (or
// for FRAMES frames). Before every
// frame it makes that frame a campaign victory's worth of saves plus an audio
// change, every value derived from one frame number n, so a store file that holds
// the values of two frames shows at once. n continues from what the store holds.
//
//   campaign_cosmetics = n            campaign_unlocked_level = n % 21 + 1
//   campaign_best_01..21 = (n + i) % 7  music_enabled = n % 2
//   music_volume, sfx_volume, voice_volume = (n + 0, 1, 2) % 101
//
// Prints "ready <first n>" once the store has been opened (start-up is over).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/frame_loop.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/storage.h"

namespace {

bool store(const char* path, int32_t index, int32_t value) {
  return ostrel_jit_global_i32_array_store(ostrel_fnv1a(path), 0, index, value) != 0;
}

bool stage_frame(int32_t n) {
  bool ok = store("game.cosmetic_unlock_bits", 0, n) && store("game.campaign_unlocked_level", 0, n % 21 + 1);
  for (int32_t i = 0; i < 21; ++i) ok = ok && store("game.campaign_best_difficulty", i, (n + i) % 7);
  ok = ok && store("game.campaign_progression_dirty", 0, 1) && store("game.music_enabled", 0, n % 2) &&
       store("game.music_volume", 0, n % 101) && store("game.sfx_volume", 0, (n + 1) % 101) &&
       store("game.voice_volume", 0, (n + 2) % 101) && store("game.audio_settings_dirty", 0, 1);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: save_crash_driver MODULE DATA_DIR [FRAMES]\n");
    return 2;
  }
  ostrel::NullBackend& backend = ostrel::install_null_backend();
  backend.record_calls = false;
  backend.record_contract_calls = false;
  backend.keep_frames = 1;
  ostrel::set_storage(nullptr);
  ostrel::set_data_dir(argv[2]);

  std::string stored;
  const int32_t base =
      ostrel::storage().load("brevanth", "campaign_cosmetics", stored) ? std::atoi(stored.c_str()) : 0;
  std::printf("ready %d\n", base + 1);
  std::fflush(stdout);

  ostrel::RunOptions run;
  run.module_path = argv[1];
  run.paced = false;
  if (argc == 4) run.frames = std::atoll(argv[3]);
  run.script = [base](int64_t frame, ostrel::InputState&) {
    if (!stage_frame(base + static_cast<int32_t>(frame))) {
      std::fprintf(stderr, "save_crash_driver: the module's progression globals are not registered\n");
      std::exit(3);
    }
  };
  return ostrel::run_module(backend, run);
}
