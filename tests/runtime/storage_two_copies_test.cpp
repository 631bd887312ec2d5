// Two processes of the game on one save folder: neither may undo what the
// other saved, however their writes fall.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "ostrel/abi.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/storage.h"
#include "support/store_fixture.h"

namespace {

using support::Channel;
using support::FileStore;
using support::kLevel;
using support::kMusic;
using support::kNs;
using support::kTier;
using support::kVolume;
using support::read_text;
using support::RecordedStoreSystem;
using support::write_text;

// In a child process: the store as a new copy of the game opens it, and the
// loads of the game's start-up.
void start_copy(const std::string& dir) {
  ostrel::install_null_backend();
  ostrel::set_storage(nullptr);
  ostrel::set_data_dir(dir);
  support::register_names();
  char level[64];
  ostrel_jit_storage_load_i32(kNs, kMusic, 32);
  ostrel_jit_storage_load_i32(kNs, kVolume, 58);
  ostrel_jit_storage_load_i32(kNs, kTier, 1);
  ostrel_jit_storage_load_ascii(kNs, kLevel, level, sizeof level);
}

// The end of a frame and then the end of the game: 0 when everything landed.
int end_copy() {
  ostrel::flush_storage();
  return ostrel::finish_storage() ? 0 : 1;
}

TEST_F(FileStore, ACopyThatSavesAfterAnotherKeepsWhatTheOtherSavedMeanwhile) {
  // B reads its volumes from the file, or goes on with the game's defaults for volumes never saved.
  const char* starts[] = {"music_volume=32\nsfx_volume=58\nunlocked_tier=3\n", "unlocked_tier=3\n"};
  for (const char* start : starts) {
    write_text(store(), start);
    Channel from_b, to_b;
    const pid_t b = ::fork();
    ASSERT_GE(b, 0);
    if (b == 0) {
      start_copy(dir.string());
      from_b.send("started");
      if (to_b.receive() != "go") ::_exit(2);
      // B moves the music slider: the audio group is saved whole, the effects volume as B has it.
      ostrel_jit_storage_save_i32(kNs, kMusic, 40);
      ostrel_jit_storage_save_i32(kNs, kVolume, 58);
      ::_exit(end_copy());
    }
    ASSERT_EQ(from_b.receive(), "started") << start;
    // A, started after B, pastes a level code and sets the effects volume, and ends.
    const char code[] = "QV2-abc";
    EXPECT_EQ(support::bounded([&] {
                start_copy(dir.string());
                const bool saved =
                    ostrel_jit_storage_save_i32(kNs, kVolume, 20) != 0 &&
                    ostrel_jit_storage_save_ascii(kNs, kLevel, code, int32_t(std::strlen(code))) != 0;
                return saved ? end_copy() : 3;
              }),
              0)
        << start;
    to_b.send("go");
    EXPECT_EQ(support::wait_for_exit(b), 0) << start;
    EXPECT_EQ(read_text(store()), "imported_level=QV2-abc\nmusic_volume=40\nsfx_volume=20\nunlocked_tier=3\n")
        << start;
  }
}

TEST_F(FileStore, AWriteThatMeetsAnotherCopysWriteUnderWayWaitsForItAndKeepsIt) {
  write_text(store(), "unlocked_tier=3\n");
  Channel from_b, to_b, from_a;
  // B has read the file and written its replacement, and is held just before the rename.
  const pid_t b = ::fork();
  ASSERT_GE(b, 0);
  if (b == 0) {
    ostrel::FileStorage files(dir.string());
    files.set_before_rename([&](const std::string&) {
      from_b.send("holding");
      to_b.receive();
    });
    files.save("brevanth", "music_volume", "40");
    ::_exit(files.finish() ? 0 : 1);
  }
  ASSERT_EQ(from_b.receive(), "holding");
  // A writes meanwhile: it says when it finds the namespace locked, or when its write is done.
  const pid_t a = ::fork();
  ASSERT_GE(a, 0);
  if (a == 0) {
    RecordedStoreSystem system(dir);
    bool told = false;
    system.observe = [&](const std::string& record) {
      if (!told && record == "flock brevanth.store.lock failed") {
        told = true;
        from_a.send("waiting");
      }
    };
    ostrel::FileStorage files(dir.string(), system);
    files.save("brevanth", "sfx_volume", "20");
    bool landed = files.finish();
    from_a.send("done");
    // On a machine slow enough for the lock's wait to run out, the write is only tried again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!landed && std::chrono::steady_clock::now() < deadline) landed = files.finish();
    ::_exit(landed ? 0 : 1);
  }
  const std::string a_said = from_a.receive();
  EXPECT_TRUE(a_said == "waiting" || a_said == "done") << a_said;
  to_b.send("go");
  EXPECT_EQ(support::wait_for_exit(b), 0);
  EXPECT_EQ(support::wait_for_exit(a), 0);
  EXPECT_EQ(read_text(store()), "music_volume=40\nsfx_volume=20\nunlocked_tier=3\n");
}

}  // namespace
