// The file store when the disk says no: a write that cannot land, a folder
// that cannot be made, a store file that cannot be read; and the order of the
// calls that makes a write survive a power cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ostrel/abi.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/storage.h"
#include "support/store_fixture.h"

namespace {

namespace fs = std::filesystem;
using support::FileStore;
using support::kNs;
using support::kTier;
using support::kVolume;
using support::read_text;
using support::RecordedStoreSystem;
using support::write_text;

constexpr int64_t kFrameNs = 16'666'667;

// Frames as the loop ends them: the store's clock moves on by a frame and the
// store flushes. The wait only lets the writer's outcome be known before the
// next frame, so what a test counts does not hang on the machine's speed.
void run_frames(ostrel::FileStorage& files, RecordedStoreSystem& system, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    system.clock_ns += kFrameNs;
    files.flush();
    files.wait();
  }
}

int64_t lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST_F(FileStore, AWriteThatCannotLandIsKeptAndTheFramesFlushAloneLandsItWithOneLinePerStreak) {
  RecordedStoreSystem system(dir);
  system.driven_clock = true;
  auto files = std::make_unique<ostrel::FileStorage>(dir.string(), system);
  ostrel::set_storage(files.get());
  ASSERT_NE(ostrel_jit_storage_save_i32(kNs, kTier, 3), 0);
  ASSERT_TRUE(ostrel::finish_storage());
  // A folder where the temporary file must go: the write fails, even for root.
  const fs::path blocker = store().string() + ".tmp." + std::to_string(::getpid());
  fs::create_directory(blocker);
  const std::string attempt = "open brevanth.store.tmp failed";

  testing::internal::CaptureStderr();
  EXPECT_NE(ostrel_jit_storage_save_i32(kNs, kTier, 9), 0);
  run_frames(*files, system, 120);
  EXPECT_GE(system.count(attempt), 3) << "a failed write is tried again by later frames";
  EXPECT_FALSE(ostrel::flush_storage());
  for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(ostrel::finish_storage());
  ostrel_jit_storage_save_i32(kNs, kVolume, 20);  // a later frame adds to what waits
  EXPECT_FALSE(ostrel::finish_storage());
  const std::string streak = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines(streak), 1) << streak;
  EXPECT_NE(streak.find("brevanth.store"), std::string::npos) << streak;
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 9);  // this process goes on with it
  EXPECT_EQ(read_text(store()), "unlocked_tier=3\n");

  // Only the frame's flush from here: finish() would write at once.
  fs::remove(blocker);
  testing::internal::CaptureStderr();
  const std::string landed = "sfx_volume=20\nunlocked_tier=9\n";
  for (int frame = 0; frame < 600 && read_text(store()) != landed; ++frame) run_frames(*files, system, 1);
  EXPECT_EQ(read_text(store()), landed) << "the frames' flushes never tried the write again";
  EXPECT_TRUE(ostrel::flush_storage());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // A new streak is reported again.
  fs::create_directory(blocker);
  testing::internal::CaptureStderr();
  ostrel_jit_storage_save_i32(kNs, kTier, 4);
  EXPECT_FALSE(ostrel::finish_storage());
  EXPECT_FALSE(ostrel::finish_storage());
  const std::string again = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines(again), 1) << again;
  fs::remove(blocker);
  ostrel::set_storage(nullptr);
  files.reset();  // the store in use lands what it still holds before it goes
  restart();
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 4);
}

TEST_F(FileStore,
       AFolderThatCannotBeMadeIsTriedLessOftenUpToOnceASecondAndTheNextFrameAgainAfterAWriteLands) {
  // A file where a folder on the way must be: the folder cannot be made, even by root.
  const fs::path in_the_way = dir / "in_the_way";
  write_text(in_the_way, "");
  const fs::path saves = in_the_way / "saves";
  RecordedStoreSystem system(dir);
  system.driven_clock = true;
  auto files = std::make_unique<ostrel::FileStorage>(saves.string(), system);
  const std::string attempt = "mkdir in_the_way/saves failed";
  auto attempts_in = [&](int frames) {
    const int before = system.count(attempt);
    run_frames(*files, system, frames);
    return system.count(attempt) - before;
  };

  testing::internal::CaptureStderr();
  ASSERT_TRUE(files->save("brevanth", "sfx_volume", "20"));
  const int first_five_seconds = attempts_in(300);
  EXPECT_GE(first_five_seconds, 5);
  EXPECT_LE(first_five_seconds, 15) << "once a frame would be 300";
  const int next_five_seconds = attempts_in(300);
  EXPECT_GE(next_five_seconds, 4) << "it is still tried, about once a second";
  EXPECT_LE(next_five_seconds, 6) << "it is still tried, about once a second";
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines(said), 1) << said;

  // The folder can be made again: the frames' flushes land the save within a second.
  fs::remove(in_the_way);
  const fs::path landed = saves / "brevanth.store";
  for (int frame = 0; frame < 61 && !fs::exists(landed); ++frame) run_frames(*files, system, 1);
  EXPECT_EQ(read_text(landed), "sfx_volume=20\n");

  // After a write has landed, the first failure of a new streak is tried again the next frame.
  fs::remove_all(in_the_way);
  write_text(in_the_way, "");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(files->save("brevanth", "sfx_volume", "30"));
  EXPECT_EQ(attempts_in(2), 2);
  testing::internal::GetCapturedStderr();
  fs::remove(in_the_way);
  files.reset();
  EXPECT_EQ(read_text(landed), "sfx_volume=30\n");
}

TEST_F(FileStore, AStoreFileThatIsThereButCannotBeOpenedIsReportedKeptPendingAndNeverReplaced) {
  const std::string held = "sfx_volume=20\nunlocked_tier=4\n";
  struct Case {
    const char* name;
    bool denied;  // opening the file to read it answers "permission denied" (root reads mode 000)
    const char* reason;
    std::function<void(const fs::path&)> make;
    std::function<bool(const fs::path&)> untouched;
    std::function<void(const fs::path&)> repair;
    const char* landed;  // after the repair
  };
  const Case cases[] = {
      {"permission denied", true, "Permission denied", [&](const fs::path& p) { write_text(p, held); },
       [&](const fs::path& p) { return fs::is_regular_file(p) && read_text(p) == held; },
       [](const fs::path&) {}, "sfx_volume=20\nunlocked_tier=6\n"},
      {"a symbolic link loop", false, "Too many levels of symbolic links",
       [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
       [](const fs::path& p) { return fs::is_symlink(p) && fs::read_symlink(p) == p.filename(); },
       [](const fs::path& p) { fs::remove(p); }, "unlocked_tier=6\n"},
  };
  for (const Case& c : cases) {
    std::error_code ignored;
    fs::remove(store(), ignored);
    c.make(store());
    RecordedStoreSystem system(dir);
    bool denied = c.denied;
    system.fail = [&](const std::string& call, const std::string& name) {
      return denied && call == "open" && name == "brevanth.store" ? EACCES : 0;
    };

    // Read as nothing, with one line; the save waits and is reported lost when the store goes.
    auto files = std::make_unique<ostrel::FileStorage>(dir.string(), system);
    testing::internal::CaptureStderr();
    std::string value;
    EXPECT_FALSE(files->load("brevanth", "unlocked_tier", value)) << c.name;
    const std::string read_line = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(read_line), 1) << c.name << ": " << read_line;
    EXPECT_NE(read_line.find("cannot read " + store().string()), std::string::npos)
        << c.name << ": " << read_line;
    EXPECT_NE(read_line.find(c.reason), std::string::npos) << c.name << ": " << read_line;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(files->save("brevanth", "unlocked_tier", "6")) << c.name;
    EXPECT_FALSE(files->finish()) << c.name;
    EXPECT_FALSE(files->finish()) << c.name;
    EXPECT_TRUE(files->load("brevanth", "unlocked_tier", value) && value == "6") << c.name;
    EXPECT_TRUE(c.untouched(store())) << c.name << ": the next save replaced it";
    files.reset();
    const std::string at_exit = testing::internal::GetCapturedStderr();
    EXPECT_NE(at_exit.find("lost"), std::string::npos) << c.name << ": " << at_exit;
    EXPECT_TRUE(c.untouched(store())) << c.name << ": the last save replaced it";

    // Once it can be read again, a save lands in it and keeps what it held.
    files = std::make_unique<ostrel::FileStorage>(dir.string(), system);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(files->save("brevanth", "unlocked_tier", "6")) << c.name;
    EXPECT_FALSE(files->finish()) << c.name;
    denied = false;
    c.repair(store());
    EXPECT_TRUE(files->finish()) << c.name;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(read_text(store()), c.landed) << c.name;
    files.reset();
  }
}

// Where each step is found in calls, searching from the step before; npos when
// a step is missing or out of order.
size_t in_order(const std::vector<std::string>& calls, const std::vector<std::string>& steps) {
  size_t at = 0;
  for (const std::string& step : steps) {
    const auto found = std::find(calls.begin() + static_cast<std::ptrdiff_t>(at), calls.end(), step);
    if (found == calls.end()) return std::string::npos;
    at = static_cast<size_t>(found - calls.begin()) + 1;
  }
  return at;
}

TEST_F(FileStore, AWriteIsFlushedThenRenamedThenItsFolderFlushedWhileTheNamespaceIsLocked) {
  for (const bool on_the_writer_thread : {true, false}) {
    write_text(store(), "sfx_volume=20\n");
    RecordedStoreSystem system(dir);
    ostrel::FileStorage files(dir.string(), system);
    ASSERT_TRUE(files.save("brevanth", "unlocked_tier", "4"));
    system.forget();  // the reading at the first use
    if (on_the_writer_thread) {
      files.flush();
      files.wait();
    } else {
      files.finish();
    }
    const std::vector<std::string> calls = system.calls();
    std::string seen;
    for (const std::string& call : calls) seen += "\n  " + call;
    const char* how = on_the_writer_thread ? "on the writer thread:" : "in finish:";

    // The data is on the disk before the name points at it, and the name before the write counts as landed.
    EXPECT_NE(
        in_order(calls, {"open brevanth.store.tmp", "write brevanth.store.tmp", "fsync brevanth.store.tmp",
                         "rename brevanth.store.tmp brevanth.store", "open .", "fsync ."}),
        std::string::npos)
        << how << seen;
    const auto last_write = std::find(calls.rbegin(), calls.rend(), "write brevanth.store.tmp");
    const auto data_flushed = std::find(calls.rbegin(), calls.rend(), "fsync brevanth.store.tmp");
    EXPECT_TRUE(last_write != calls.rend() && data_flushed < last_write)
        << how << " written after its flush" << seen;
    // The file is read and replaced while no other process can write it.
    EXPECT_NE(in_order(calls, {"flock brevanth.store.lock", "open brevanth.store", "read brevanth.store",
                               "rename brevanth.store.tmp brevanth.store", "close brevanth.store.lock"}),
              std::string::npos)
        << how << seen;
    EXPECT_EQ(read_text(store()), "sfx_volume=20\nunlocked_tier=4\n") << how;
  }
}

}  // namespace
