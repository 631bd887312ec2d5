/*
 * Follows saved values to a store file and back, through the ostrel_jit_storage calls or a
 * FileStorage built in the test. A save is held in memory, where loads see it at once; flush hands
 * pending changes to a writer, and finish returns once they have landed or failed. Tests of timing
 * park the writer in a hook and release it later, and others change the file between the first
 * read and the write. restart() makes the next load come from the disk. The last tests need no
 * folder: they use the value encoding alone or the null backend's storage in memory.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/storage.h"
#include "support/store_fixture.h"

namespace {

namespace fs = std::filesystem;
using support::read_text;
using support::RecordedStoreSystem;
using support::write_text;

using support::FileStore;
using support::kLevel;
using support::kNs;
using support::kTier;
using support::kVolume;
using support::register_names;

TEST_F(FileStore, AValueSavedIsReadBackAfterARestart) {
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 1);
  EXPECT_NE(ostrel_jit_storage_save_i32(kNs, kTier, 7), 0);
  EXPECT_NE(ostrel_jit_storage_save_i32(kNs, kVolume, -40), 0);
  // An equals sign, a backslash, a newline and a control byte would all upset a plain key=value
  // line if they did not come back exactly. The size passed leaves out the terminating zero, so 11
  // bytes are saved.
  const char code[] = "QV2-a=b\\c\n\x7f";
  EXPECT_NE(ostrel_jit_storage_save_ascii(kNs, kLevel, code, int32_t(sizeof code - 1)), 0);
  restart();
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 7);
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kVolume, 80), -40);
  char out[64];
  EXPECT_EQ(ostrel_jit_storage_load_ascii(kNs, kLevel, out, sizeof out), int32_t(sizeof code - 1));
  EXPECT_EQ(std::string(out), std::string(code));
}

TEST_F(FileStore, ADamagedFileReadsAsTheDefaults) {
  // The explicit length is needed because the first byte is zero: built from the pointer alone,
  // the string would be empty.
  write_text(store(), std::string("\x00\xff\x13garbage\n\x89PNG\r\n", 16));
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 1);
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kVolume, 80), 80);
  char out[16];
  // A text load takes no default, so a missing value shows as a negative result instead of a
  // length.
  EXPECT_LT(ostrel_jit_storage_load_ascii(kNs, kLevel, out, sizeof out), 0);
}

TEST_F(FileStore, DamagedLinesAreIgnoredAndTheRestIsRead) {
  struct Case {
    const char* line;
    int32_t expected;  // unlocked_tier after reading the file, default 1
  };
  // A line counts only if it is whole: a key, an equals sign, a value that fits the type, and a
  // newline. One carriage return before the newline is dropped, a second one stays in the value
  // and spoils the number. 99999999999 is past the int32_t range and reads as the default, while
  // the lowest int32_t is still accepted.
  const Case cases[] = {
      {"unlocked_tier=4\n", 4},     {"unlocked_tier=\n", 1},
      {"unlocked_tier=4x\n", 1},    {"unlocked_tier=99999999999\n", 1},
      {"unlocked_tier 4\n", 1},     {"=4\n", 1},
      {"unlocked_tier=4", 1},  // cut short: no newline
      {"unlocked_tier=\\q\n", 1},   {"unlocked_tier=-2147483648\n", INT32_MIN},
      {"unlocked_tier=4\r\n", 4},  // written on another system
      {"unlocked_tier=4\r", 1},    // cut short
      {"unlocked_tier=4\r\r\n", 1},
  };
  for (const Case& c : cases) {
    // The good line comes first and is checked in every case, so a damaged line must not take its
    // neighbour down with it.
    write_text(store(), std::string("sfx_volume=55\n") + c.line);
    restart();
    EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), c.expected) << c.line;
    EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kVolume, 80), 55) << c.line;
  }
}

TEST_F(FileStore, UnknownKeysSurviveASave) {
  write_text(store(), "someone_else=3\n");
  EXPECT_NE(ostrel_jit_storage_save_i32(kNs, kTier, 2), 0);
  ASSERT_TRUE(ostrel::finish_storage());
  // The key this process never touched is carried over, and the file is written in key order.
  EXPECT_EQ(read_text(store()), "someone_else=3\nunlocked_tier=2\n");
}

// A write puts this process's changes into the file as it is when written,
// whatever another copy or a hand left there since it was read.
TEST_F(FileStore, AWriteIsTheFileAsReadNowWithThisProcesssChangesPutIn) {
  struct Case {
    const char* name;
    const char* now;  // the file when the write reads it; null: gone
    const char* landed;
  };
  // The landed text is in key order whatever order the file had. Values are decoded and written
  // again in the plainest form, so 3\x30 lands as 30. In the damage case the file no longer has
  // sfx_volume, so the 10 from the first read is put back, while the line without an equals sign
  // and the one with a bad escape are dropped.
  const Case cases[] = {
      {"in another order", "unlocked_tier=2\nsfx_volume=30\n", "sfx_volume=30\nunlocked_tier=5\n"},
      {"a key twice: its last line, as a read takes it", "sfx_volume=30\nunlocked_tier=2\nsfx_volume=40\n",
       "sfx_volume=40\nunlocked_tier=5\n"},
      {"a changed key twice", "unlocked_tier=7\nsfx_volume=30\nunlocked_tier=8\n",
       "sfx_volume=30\nunlocked_tier=5\n"},
      {"values in another form", "imported_level=QV2-ab\\x41\r\nsfx_volume=3\\x30\n",
       "imported_level=QV2-abA\nsfx_volume=30\nunlocked_tier=5\n"},
      {"damage, keys of its own, a key it lost",
       "a_key=1\nnot a line\nzz_key=\\q\nzz_other=2\nunlocked_tier=2",
       "a_key=1\nsfx_volume=10\nunlocked_tier=5\nzz_other=2\n"},
      {"gone", nullptr, "sfx_volume=10\nunlocked_tier=5\n"},
  };
  for (const Case& c : cases) {
    write_text(store(), "sfx_volume=10\nunlocked_tier=1\n");
    ostrel::FileStorage files(dir.string());
    std::string value;
    // This load makes the store read the file before it is changed below; without it the first
    // reading would already see the new text, and the case would test nothing.
    ASSERT_TRUE(files.load("brevanth", "unlocked_tier", value)) << c.name;
    if (c.now != nullptr) {
      write_text(store(), c.now);
    } else {
      fs::remove(store());
    }
    ASSERT_TRUE(files.save("brevanth", "unlocked_tier", "5")) << c.name;
    EXPECT_TRUE(files.finish()) << c.name;
    EXPECT_EQ(read_text(store()), c.landed) << c.name;
  }
}

// The writer reads the snapshot a flush handed it while the game's thread
// goes on making keys and changing values; the next write holds those.
TEST_F(FileStore, KeysMadeAndValuesGrownDuringAWriteWaitForTheNextAndLeaveTheWriteAsHandedOver) {
  RecordedStoreSystem system(dir);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> parked{false}, held_too_long{false};
  // The first write stops once it holds the lock, before it reads the file and its snapshot.
  system.observe = [&](const std::string& record) {
    // exchange returns the old value, so only the first write to take the lock goes on to wait;
    // later ones return here at once.
    if (record != "flock brevanth.store.lock" || parked.exchange(true)) return;
    // The wait has a limit so that a store that blocks the test's thread ends in a failed check
    // instead of a hang.
    if (released.wait_for(std::chrono::seconds(60)) != std::future_status::ready) held_too_long = true;
  };
  std::vector<std::string> written;
  ostrel::FileStorage files(dir.string(), system);
  // The hook runs when the temporary file is complete but not yet renamed, so each entry is the
  // full text of one write.
  files.set_before_rename([&](const std::string& temp) { written.push_back(read_text(temp)); });
  // Counting from 100 keeps every number at three digits, so the order of i is also the sorted
  // order of the keys in the file.
  auto key = [](int i) { return "key_" + std::to_string(100 + i); };
  auto text = [](int i, size_t size) { return std::string(size, char('a' + i % 26)); };

  ASSERT_TRUE(files.save("brevanth", "unlocked_tier", "5"));
  // Only unlocked_tier=5 is pending here, so that is all the first write may contain, however much
  // is saved before it is released.
  files.flush();
  // Values past any room made so far, and many new keys, while the write is parked.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(files.save("brevanth", key(i), text(i, 200 + 100 * size_t(i))));
  // The key that the parked write is carrying gets a far longer value, from 1 byte to 5000, which
  // must not show in the snapshot already handed over.
  ASSERT_TRUE(files.save("brevanth", "unlocked_tier", text(1, 5000)));
  files.flush();  // the write under way takes nothing new
  // The release has to come before finish(), which returns only after the parked write and the one
  // that follows it.
  release.set_value();
  EXPECT_TRUE(files.finish());
  EXPECT_FALSE(held_too_long);
  // Two writes exactly: the snapshot from the first flush, then one with all 41 later changes
  // together.
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0], "unlocked_tier=5\n");
  std::string all;
  for (int i = 0; i < 40; ++i) all += key(i) + "=" + text(i, 200 + 100 * size_t(i)) + "\n";
  EXPECT_EQ(written[1], all + "unlocked_tier=" + text(1, 5000) + "\n");

  // Every value shorter again: nothing of the longer ones is left over.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(files.save("brevanth", key(i), text(i + 1, 3)));
  ASSERT_TRUE(files.save("brevanth", "unlocked_tier", "6"));
  files.flush();
  EXPECT_TRUE(files.finish());
  all.clear();
  for (int i = 0; i < 40; ++i) all += key(i) + "=" + text(i + 1, 3) + "\n";
  // The values shrink from as much as 4100 bytes to 3, so a buffer used again without being cut to
  // its new length would show here as a tail of old letters.
  EXPECT_EQ(read_text(store()), all + "unlocked_tier=6\n");
}

TEST_F(FileStore, AFileWrittenWithCrLfLineEndsReadsAsItsValues) {
  write_text(store(), "unlocked_tier=4\r\nimported_level=QV2-ab\\x41\r\nsfx_volume=55\r\n");
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 4);
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kVolume, 80), 55);
  char out[16];
  // The length of 7 counts the escape \x41 as the single letter A and leaves out the carriage
  // return.
  ASSERT_EQ(ostrel_jit_storage_load_ascii(kNs, kLevel, out, sizeof out), 7);
  EXPECT_STREQ(out, "QV2-abA");
}

TEST_F(FileStore, TheSavesBetweenTwoFlushesLandInOneReplaceAndLoadsSeeThemAtOnce) {
  ostrel::FileStorage files(dir.string());
  // The storage in use is now a local object, so it must be unset before the test returns and the
  // object is destroyed.
  ostrel::set_storage(&files);
  std::vector<std::string> written;  // the temporary file at each rename
  files.set_before_rename([&](const std::string& temp) { written.push_back(read_text(temp)); });

  // A campaign victory's group: 23 keys in one frame.
  std::vector<OstrelId> keys;
  for (int i = 0; i < 23; ++i) {
    const std::string key = "campaign_key_" + std::to_string(i);
    // The calls take an id, the hash of the name; registering the text under that id is what lets
    // the store write a readable key.
    keys.push_back(ostrel_fnv1a(key.c_str()));
    ostrel_jit_upsert_string_literal(keys.back(), key.c_str());
    EXPECT_NE(ostrel_jit_storage_save_i32(kNs, keys.back(), 100 + i), 0);
  }
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, keys[22], 0), 122);  // seen before it lands
  // Nothing has flushed yet, so the value just loaded can only have come from memory.
  EXPECT_FALSE(fs::exists(store()));
  EXPECT_TRUE(ostrel::finish_storage());
  ASSERT_EQ(written.size(), 1u);
  // The file is byte for byte what the single rename put there, with all 23 keys in it.
  EXPECT_EQ(read_text(store()), written[0]);
  for (int i = 0; i < 23; ++i) {
    const std::string line = "campaign_key_" + std::to_string(i) + "=" + std::to_string(100 + i) + "\n";
    EXPECT_NE(written[0].find(line), std::string::npos) << line;
  }

  // The same values again change nothing and write nothing; one new value writes once.
  for (int i = 0; i < 23; ++i) ostrel_jit_storage_save_i32(kNs, keys[i], 100 + i);
  EXPECT_TRUE(ostrel::finish_storage());
  EXPECT_EQ(written.size(), 1u);
  ostrel_jit_storage_save_i32(kNs, kTier, 2);
  // Two saves of one key before a flush leave only the later value: 3 is written and 2 never
  // reaches the disk.
  ostrel_jit_storage_save_i32(kNs, kTier, 3);
  EXPECT_TRUE(ostrel::finish_storage());
  // With nothing pending, a second finish succeeds without writing, so the count below stays at 2.
  EXPECT_TRUE(ostrel::finish_storage());
  ASSERT_EQ(written.size(), 2u);
  EXPECT_NE(written[1].find("unlocked_tier=3\n"), std::string::npos);
  EXPECT_EQ(written[1].find("unlocked_tier=2"), std::string::npos);
  ostrel::set_storage(nullptr);
}

TEST_F(FileStore, AFlushNeverWaitsForTheDiskAndAWriteUnderWayTakesNoNewChanges) {
  ostrel::FileStorage files(dir.string());
  ostrel::set_storage(&files);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> writes{0};
  std::atomic<bool> held_too_long{false};
  files.set_before_rename([&](const std::string&) {
    // The first write stops here with its rename still to come. The main thread releases it only
    // after both flushes have returned, so a flush that waited for the disk would use up the 60
    // seconds and set held_too_long.
    if (++writes == 1 && released.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      held_too_long = true;
    }
  });

  ostrel_jit_storage_save_i32(kNs, kTier, 5);
  EXPECT_TRUE(ostrel::flush_storage());  // returns while the disk is held
  ostrel_jit_storage_save_i32(kNs, kTier, 6);
  EXPECT_TRUE(ostrel::flush_storage());
  // The load gives the newest value while the write of the older one, 5, is still held.
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 6);
  release.set_value();
  EXPECT_TRUE(ostrel::finish_storage());
  EXPECT_FALSE(held_too_long) << "a flush waited for the write it started";
  EXPECT_EQ(writes, 2);  // the held write, then the change that came during it
  EXPECT_EQ(read_text(store()), "unlocked_tier=6\n");
  ostrel::set_storage(nullptr);
}

TEST_F(FileStore, AProcessKilledBeforeTheRenameLeavesTheOldFileWholeAndItsTemporaryGoesAtTheNextStart) {
  ASSERT_NE(ostrel_jit_storage_save_i32(kNs, kTier, 3), 0);
  ASSERT_TRUE(ostrel::finish_storage());
  const std::string before = read_text(store());

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child builds its own store on the same folder, so its temporary file carries the child's
    // process id.
    ostrel::FileStorage dying(dir.string());
    // SIGKILL cannot be caught, so no destructor or clean-up runs and the temporary file stays
    // behind just as the write left it.
    dying.set_before_rename([](const std::string&) { ::raise(SIGKILL); });
    dying.save("brevanth", "unlocked_tier", "5");
    dying.save("brevanth", "sfx_volume", "6");
    dying.finish();
    ::_exit(0);  // not reached when the hook ran
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that exited normally would mean the hook never ran, and the checks below would prove
  // nothing about a cut-off write.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  EXPECT_EQ(read_text(store()), before);
  const fs::path left = store().string() + ".tmp." + std::to_string(child);
  EXPECT_EQ(read_text(left), "sfx_volume=6\nunlocked_tier=5\n") << "the child died before its write was done";
  restart();
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 3);
  // The lock on the temporary file went with the process that held it, so the next start can tell
  // that nobody is writing it any more.
  EXPECT_FALSE(fs::exists(left));
}

TEST_F(FileStore, StartUpRemovesOnlyTemporariesThatNoLiveWriterHolds) {
  const fs::path dead = dir / "brevanth.store.tmp.4242";
  const fs::path other = dir / "settings.store.tmp.7";
  const fs::path held = dir / "brevanth.store.tmp.99";
  const fs::path folder = dir / "brevanth.store.tmp.5";
  const fs::path unrelated = dir / "notes.tmp.3";
  for (const fs::path& path : {dead, other, held, unrelated}) write_text(path, "unlocked_tier=9\n");
  fs::create_directory(folder);
  const int writer = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(writer, 0);
  // A flock belongs to the open file, not to the process, so this descriptor stands in for another
  // live writer although the store runs in the same process. It must be taken before restart(), or
  // the file would look abandoned.
  ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);

  restart();
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 1);
  EXPECT_FALSE(fs::exists(dead));
  // Leftovers of any store in the folder are cleared, not just those of the namespace being
  // loaded.
  EXPECT_FALSE(fs::exists(other));
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::is_directory(folder));
  // Its name has no .store part, so it is not taken for a temporary of the store.
  EXPECT_TRUE(fs::exists(unrelated));
  ::close(writer);
}

TEST_F(FileStore, AStorePathThatIsNoPlainFileOfAtMostOneMegabyteIsRefusedWithoutBlocking) {
  const std::string good = "unlocked_tier=4\n";
  const int64_t limit = ostrel::FileStorage::kMaxStoreFileBytes;
  // Padding that parses as nothing, so only the size decides.
  auto padded = [&](int64_t size) { return good + std::string(size_t(size) - good.size() - 1, '#') + "\n"; };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    int32_t expected;  // the tier read, default 1
  };
  // Opening a FIFO to read normally blocks until a writer comes, and /dev/zero never ends, so
  // neither can be read like a plain file. The two sizes around the limit show that the limit
  // itself is still allowed: the same good first line gives 4 at the limit and the default 1 one
  // byte later.
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 1},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, 1},
      {"an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, 1},
      {"a terminal", [](const fs::path& p) { fs::create_symlink("/dev/tty", p); }, 1},
      {"exactly the limit", [&](const fs::path& p) { write_text(p, padded(limit)); }, 4},
      {"one byte over", [&](const fs::path& p) { write_text(p, padded(limit + 1)); }, 1},
      {"sparse and huge",
       [&](const fs::path& p) {
         write_text(p, good);
         // The file grows to 16 GiB without filling the disk, since the added part is a hole. Its
         // first line is still valid, so a result of 1 means the size was checked before anything
         // was taken from it.
         fs::resize_file(p, uintmax_t{16} << 30);
       },
       1},
  };
  for (const Case& c : cases) {
    std::error_code ignored;
    // The case before may have left a folder or a link here. remove_all handles both, and removes
    // a link itself, not the device it points to.
    fs::remove_all(store(), ignored);
    c.make(store());
    const int read = support::bounded([&] {
      restart();
      testing::internal::CaptureStderr();
      const int32_t tier = ostrel_jit_storage_load_i32(kNs, kTier, 1);
      testing::internal::GetCapturedStderr();
      return int(tier);
    });
    EXPECT_EQ(read, c.expected) << c.name;
  }

  // Saving over a folder cannot land; it waits, and the folder stays as it was.
  fs::remove_all(store());
  fs::create_directory(store());
  restart();
  testing::internal::CaptureStderr();
  EXPECT_NE(ostrel_jit_storage_save_i32(kNs, kTier, 6), 0);
  EXPECT_FALSE(ostrel::finish_storage());
  // The failed write does not lose the value for this process: it stays pending and loads still
  // return it.
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 6);
  ostrel::set_data_dir("");  // gives up on it: reported as lost
  EXPECT_NE(testing::internal::GetCapturedStderr().find("lost"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(store()));

  // Saving over a FIFO replaces it with a plain file, again without blocking.
  fs::remove_all(store());
  ASSERT_EQ(::mkfifo(store().c_str(), 0600), 0);
  EXPECT_EQ(support::bounded([&] {
              restart();
              testing::internal::CaptureStderr();
              ostrel_jit_storage_save_i32(kNs, kTier, 7);
              const bool landed = ostrel::finish_storage();
              testing::internal::GetCapturedStderr();
              return landed ? 0 : 1;
            }),
            0);
  EXPECT_EQ(read_text(store()), "unlocked_tier=7\n");
}

TEST_F(FileStore, NamesThatAreNotSafeFileNamesOrKeysAreRefused) {
  const char* names[] = {"../escape", "a/b", ".hidden", "", "with space"};
  for (const char* name : names) {
    const OstrelId id = ostrel_fnv1a(name);
    // The name is registered first, so the refusal comes from its characters and not from an
    // unknown id.
    ostrel_jit_upsert_string_literal(id, name);
    EXPECT_EQ(ostrel_jit_storage_save_i32(id, kTier, 1), 0) << name;
  }
  // Joined to the folder unchecked, ../escape would have put its file one level up, which is where
  // this looks.
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.store"));
  // An equals sign or a newline inside a key would make its line read back as a different key or
  // as two lines.
  const char* keys[] = {"a=b", "new\nline", "#comment", "", "with space"};
  for (const char* key : keys) {
    const OstrelId id = ostrel_fnv1a(key);
    ostrel_jit_upsert_string_literal(id, key);
    EXPECT_EQ(ostrel_jit_storage_save_i32(kNs, id, 1), 0) << key;
  }
  EXPECT_FALSE(fs::exists(store()));
}

TEST_F(FileStore, UnregisteredIdsLoadTheDefaultAndSaveNothing) {
  testing::internal::CaptureStderr();
  // The id is computed but its text is never registered, so there is no key to look up and the
  // caller's default comes back.
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, ostrel_fnv1a("forgotten"), 42), 42);
  EXPECT_EQ(ostrel_jit_storage_save_i32(ostrel_fnv1a("nowhere"), kTier, 1), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("never registered"), std::string::npos);
}

TEST(StorageValues, EscapingRoundTripsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  const std::string line = ostrel::encode_storage_value(all);
  // A raw newline would end the line early in the store file, so it must be escaped; the other
  // bytes only need to come back unchanged.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  std::string back;
  ASSERT_TRUE(ostrel::decode_storage_value(line, back));
  EXPECT_EQ(back, all);
}

TEST(StorageCalls, LoadAsciiRefusesWhatDoesNotFit) {
  ostrel::NullBackend& backend = ostrel::install_null_backend();
  register_names();
  backend.storage.values["brevanth"]["imported_level"] = "12345";
  // Six bytes are just enough for the five characters and the terminating zero; offering five, as
  // the second load does, leaves no room for the zero.
  char out[6];
  EXPECT_EQ(ostrel_jit_storage_load_ascii(kNs, kLevel, out, 6), 5);
  EXPECT_LT(ostrel_jit_storage_load_ascii(kNs, kLevel, out, 5), 0);
  // The load before left 12345 in the buffer, so a zero here shows that the refused load emptied
  // it and left no stale text.
  EXPECT_EQ(out[0], '\0');
}

TEST(StorageCalls, MemoryStorageFailsTheNextWrites) {
  ostrel::NullBackend& backend = ostrel::install_null_backend();
  register_names();
  backend.storage.fail_next_writes(2);
  EXPECT_EQ(ostrel_jit_storage_save_i32(kNs, kTier, 4), 0);
  EXPECT_EQ(ostrel_jit_storage_save_i32(kNs, kTier, 5), 0);
  // A refused save leaves no trace, so the default is still returned. The file store differs: its
  // save succeeds and the value is kept even when the disk write fails later.
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 1);
  // Each refused save used up one of the two failures, so the third goes through.
  EXPECT_NE(ostrel_jit_storage_save_i32(kNs, kTier, 6), 0);
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 6);
  EXPECT_EQ(backend.storage.failed_writes(), 2);
}

}  // namespace
