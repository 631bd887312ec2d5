#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/storage.h"

namespace {

namespace fs = std::filesystem;

const OstrelId kNs = ostrel_fnv1a("brevanth");
const OstrelId kTier = ostrel_fnv1a("unlocked_tier");
const OstrelId kVolume = ostrel_fnv1a("sfx_volume");
const OstrelId kLevel = ostrel_fnv1a("imported_level");

void register_names() {
  ostrel_jit_upsert_string_literal(kNs, "brevanth");
  ostrel_jit_upsert_string_literal(kTier, "unlocked_tier");
  ostrel_jit_upsert_string_literal(kVolume, "sfx_volume");
  ostrel_jit_upsert_string_literal(kLevel, "imported_level");
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The file storage in a fresh folder of its own, as the game sees it.
class FileStore : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ostrel-storage-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    restart();
  }
  void TearDown() override {
    ostrel::set_data_dir("");
    fs::remove_all(dir);
  }
  // What a new process sees: nothing registered, nothing cached.
  void restart() {
    ostrel::install_null_backend();
    ostrel::set_storage(nullptr);
    ostrel::set_data_dir(dir.string());
    register_names();
  }
  fs::path store() const { return dir / "brevanth.store"; }
  fs::path dir;
};

TEST_F(FileStore, AValueSavedIsReadBackAfterARestart) {
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 1);
  EXPECT_NE(ostrel_jit_storage_save_i32(kNs, kTier, 7), 0);
  EXPECT_NE(ostrel_jit_storage_save_i32(kNs, kVolume, -40), 0);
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
  write_file(store(), std::string("\x00\xff\x13garbage\n\x89PNG\r\n", 16));
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 1);
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kVolume, 80), 80);
  char out[16];
  EXPECT_LT(ostrel_jit_storage_load_ascii(kNs, kLevel, out, sizeof out), 0);
}

TEST_F(FileStore, DamagedLinesAreIgnoredAndTheRestIsRead) {
  struct Case {
    const char* line;
    int32_t expected;  // unlocked_tier after reading the file, default 1
  };
  const Case cases[] = {
      {"unlocked_tier=4\n", 4},   {"unlocked_tier=\n", 1},
      {"unlocked_tier=4x\n", 1},  {"unlocked_tier=99999999999\n", 1},
      {"unlocked_tier 4\n", 1},   {"=4\n", 1},
      {"unlocked_tier=4", 1},  // cut short: no newline
      {"unlocked_tier=\\q\n", 1}, {"unlocked_tier=-2147483648\n", INT32_MIN},
  };
  for (const Case& c : cases) {
    write_file(store(), std::string("sfx_volume=55\n") + c.line);
    restart();
    EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), c.expected) << c.line;
    EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kVolume, 80), 55) << c.line;
  }
}

TEST_F(FileStore, UnknownKeysSurviveASave) {
  write_file(store(), "someone_else=3\n");
  EXPECT_NE(ostrel_jit_storage_save_i32(kNs, kTier, 2), 0);
  EXPECT_NE(read_file(store()).find("someone_else=3\n"), std::string::npos);
}

TEST_F(FileStore, AProcessKilledBeforeTheRenameLeavesTheOldFileWhole) {
  ASSERT_NE(ostrel_jit_storage_save_i32(kNs, kTier, 3), 0);
  const std::string before = read_file(store());

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ostrel::FileStorage dying(dir.string());
    dying.set_before_rename([](const std::string&) { ::raise(SIGKILL); });
    dying.save("brevanth", "unlocked_tier", "5");
    ::_exit(0);  // not reached when the hook ran
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  EXPECT_EQ(read_file(store()), before);
  bool temp_was_complete = false;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".tmp.") != std::string::npos) {
      temp_was_complete = read_file(entry.path()) == "unlocked_tier=5\n";
    }
  }
  EXPECT_TRUE(temp_was_complete) << "the child died before its write was done";
  restart();
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 3);
}

TEST_F(FileStore, AFailedWriteKeepsTheOldValueEverywhere) {
  ASSERT_NE(ostrel_jit_storage_save_i32(kNs, kTier, 3), 0);
  // A folder where the temporary file must go: the write fails, even for root.
  const fs::path blocker = store().string() + ".tmp." + std::to_string(::getpid());
  fs::create_directory(blocker);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ostrel_jit_storage_save_i32(kNs, kTier, 9), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 3);  // not even cached
  fs::remove(blocker);
  restart();
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 3);
}

TEST_F(FileStore, NamesThatAreNotSafeFileNamesOrKeysAreRefused) {
  const char* names[] = {"../escape", "a/b", ".hidden", "", "with space"};
  for (const char* name : names) {
    const OstrelId id = ostrel_fnv1a(name);
    ostrel_jit_upsert_string_literal(id, name);
    EXPECT_EQ(ostrel_jit_storage_save_i32(id, kTier, 1), 0) << name;
  }
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.store"));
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
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, ostrel_fnv1a("forgotten"), 42), 42);
  EXPECT_EQ(ostrel_jit_storage_save_i32(ostrel_fnv1a("nowhere"), kTier, 1), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("never registered"), std::string::npos);
}

TEST(StorageValues, EscapingRoundTripsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  const std::string line = ostrel::encode_storage_value(all);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  std::string back;
  ASSERT_TRUE(ostrel::decode_storage_value(line, back));
  EXPECT_EQ(back, all);
}

TEST(StorageCalls, LoadAsciiRefusesWhatDoesNotFit) {
  ostrel::NullBackend& backend = ostrel::install_null_backend();
  register_names();
  backend.storage.values["brevanth"]["imported_level"] = "12345";
  char out[6];
  EXPECT_EQ(ostrel_jit_storage_load_ascii(kNs, kLevel, out, 6), 5);
  EXPECT_LT(ostrel_jit_storage_load_ascii(kNs, kLevel, out, 5), 0);
  EXPECT_EQ(out[0], '\0');
}

TEST(StorageCalls, MemoryStorageFailsTheNextWrites) {
  ostrel::NullBackend& backend = ostrel::install_null_backend();
  register_names();
  backend.storage.fail_next_writes(2);
  EXPECT_EQ(ostrel_jit_storage_save_i32(kNs, kTier, 4), 0);
  EXPECT_EQ(ostrel_jit_storage_save_i32(kNs, kTier, 5), 0);
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 1);
  EXPECT_NE(ostrel_jit_storage_save_i32(kNs, kTier, 6), 0);
  EXPECT_EQ(ostrel_jit_storage_load_i32(kNs, kTier, 1), 6);
  EXPECT_EQ(backend.storage.failed_writes(), 2);
}

}  // namespace
