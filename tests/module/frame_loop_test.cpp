// The frame loop and module loading, driven through the probe module under
// the null backend.
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "module_support.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/frame_loop.h"
#include "ostrel/runtime/module_host.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/storage.h"

namespace {

using module_support::bin;

// Shared set-up for the tests below. SetUp installs the null backend, points the data folder at a
// temporary one and clears the four PROBE_ variables, since a value set by one test stays in the
// process and would steer the next. A test then adjusts options or the environment, calls run(),
// and reads what happened from the backend's record or the probe's output.
class FrameLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &ostrel::install_null_backend();
    ostrel::set_data_dir(dir.path.string());
    ::unsetenv("PROBE_MAIN_RESULT");
    ::unsetenv("PROBE_STOP_AFTER");
    ::unsetenv("PROBE_RECTS");
    ::unsetenv("PROBE_SAVES");
    options.module_path = bin("probe_module.so");
    // Unpaced, so tests that count frames do not wait on the clock; the pacing test turns this
    // back on.
    options.paced = false;
  }
  // Runs before the members are destroyed, so the module is gone and the data folder setting is
  // reset while dir still exists.
  void TearDown() override {
    ostrel::unload_module();
    ostrel::set_data_dir("");
  }
  int run() { return ostrel::run_module(*backend, options); }

  module_support::TempDir dir;
  ostrel::NullBackend* backend = nullptr;
  ostrel::RunOptions options;
};

TEST_F(FrameLoop, TheWindowOpensBeforeMainAndTheMailboxIsAppliedAfterIt) {
  options.frames = 1;
  ASSERT_EQ(run(), 0);
  // Fatal on purpose: the checks below index calls 0 to 3, and a shorter record would be read past
  // its end.
  ASSERT_GE(backend->calls.size(), 4u);
  EXPECT_EQ(backend->calls[0].name, "open_window");
  EXPECT_EQ(backend->calls[0].args, (std::vector<double>{360, 720}));
  EXPECT_EQ(backend->calls[1].name, "set_window_size");
  EXPECT_EQ(backend->calls[1].args, (std::vector<double>{200, 100}));
  EXPECT_EQ(backend->calls[2].name, "set_window_title");
  EXPECT_EQ(backend->calls[2].text, "Probe");
  EXPECT_EQ(backend->calls[3].name, "set_window_resizable");
  EXPECT_EQ(backend->calls[3].args, (std::vector<double>{0}));
}

TEST_F(FrameLoop, AFrameBudgetRunsThatManyFrames) {
  options.frames = 10;
  ::setenv("PROBE_RECTS", "3", 1);
  EXPECT_EQ(run(), 0);
  // One poll and one paint per frame, so a budget of 10 gives 10 of both, and the last painted
  // list holds the 3 rectangles asked for through PROBE_RECTS.
  EXPECT_EQ(backend->polled, 10);
  EXPECT_EQ(backend->painted, 10);
  EXPECT_EQ(backend->frames.back().commands.size(), 3u);
}

TEST_F(FrameLoop, WhenTickAnswersOneThereIsNoRenderAndNoPaint) {
  ::setenv("PROBE_STOP_AFTER", "5", 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(run(), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  // The fifth tick ends the run: its input was already polled, but its render and paint are
  // skipped, hence 5 polls against 4 paints.
  EXPECT_EQ(backend->polled, 5);
  EXPECT_EQ(backend->painted, 4);
  // The space after the number belongs to the match; without it, ticks=50 would pass as well.
  EXPECT_NE(out.find("ticks=5 "), std::string::npos) << out;
  EXPECT_NE(out.find("renders=4 "), std::string::npos) << out;
}

TEST_F(FrameLoop, MainAnsweringEightySixStopsStartUpAndNamesTheLoaderLog) {
  ::setenv("PROBE_MAIN_RESULT", "86", 1);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(), 86);
  const std::string err = testing::internal::GetCapturedStderr();
  // Compared whole, so any further line on standard output would fail here; the path of the log
  // belongs on standard error.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "FATAL_ASSET_ERROR|Probe\n");
  EXPECT_NE(err.find((dir.path / "loader.log").string()), std::string::npos) << err;
  EXPECT_EQ(backend->polled, 0);
}

TEST_F(FrameLoop, AnyOtherAnswerOfMainIsTheExitStatusToo) {
  ::setenv("PROBE_MAIN_RESULT", "3", 1);
  EXPECT_EQ(run(), 3);
  // No poll means the loop never began its first frame.
  EXPECT_EQ(backend->polled, 0);
}

TEST_F(FrameLoop, TheScriptEditsEachFramesInput) {
  ::setenv("PROBE_STOP_AFTER", "8", 1);
  // Only frames 3 and 6 are edited. The probe must count exactly 2 clicks, so a click may not
  // linger into the following frame, and the last one lies at x = 6 * 10 = 60, y = 7.
  options.script = [](int64_t frame, ostrel::InputState& input) {
    if (frame == 3 || frame == 6) {
      input.pointer_count = 1;
      input.pointer_clicked = true;
      input.pointer_x = float(frame * 10);
      input.pointer_y = 7;
    }
  };
  testing::internal::CaptureStdout();
  EXPECT_EQ(run(), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("clicks=2 last=60,7"), std::string::npos) << out;
}

TEST_F(FrameLoop, AQuitRequestEndsTheRunThroughTheModule) {
  // The request arrives with the input of frame 4. That frame's tick still runs, so the module
  // sees the request, but nothing is painted for it: 4 ticks, 3 paints.
  backend->scripted_input[4].quit_requested = true;
  testing::internal::CaptureStdout();
  EXPECT_EQ(run(), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("ticks=4 "), std::string::npos);
  EXPECT_EQ(backend->painted, 3);
}

// The file store in the test's folder, counting its renames and what each one put in place.
struct CountedStore {
  explicit CountedStore(const std::string& dir) : files(dir) {
    // The hook runs while the new content is still in its temporary file, so reading that file
    // records exactly what the rename is about to put in place. It captures this, so the store
    // must stay at one address.
    files.set_before_rename(
        [this](const std::string& temp) { landed.push_back(module_support::read_text(temp)); });
    ostrel::set_storage(&files);
  }
  // The global pointer is cleared before the members go, so nobody is left holding a destroyed
  // store.
  ~CountedStore() { ostrel::set_storage(nullptr); }
  ostrel::FileStorage files;
  std::vector<std::string> landed;
};

// The file content expected after one tick's three saves: probe_lines(5) is k0=5, k1=5 and k2=5,
// one to a line. It fits only when PROBE_SAVES is 3.
std::string probe_lines(int value) {
  std::string lines;
  for (int k = 0; k < 3; ++k) lines += "k" + std::to_string(k) + "=" + std::to_string(value) + "\n";
  return lines;
}

TEST_F(FrameLoop, EachFramesSavesLandTogetherAtItsEndAndItsLoadsSeeThemAtOnce) {
  CountedStore store(dir.path.string());
  ::setenv("PROBE_SAVES", "3", 1);
  ::setenv("PROBE_STOP_AFTER", "5", 1);
  testing::internal::CaptureStdout();
  ASSERT_EQ(run(), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("saves_seen=5\n"), std::string::npos);
  // A write may carry several frames when the disk is slower than the frames,
  // but each holds exactly one frame's saves, in order, and the last one lands.
  ASSERT_FALSE(store.landed.empty());
  // The search for a match starts one past the last frame found, so frames may be skipped but not
  // repeated or reordered. Writes for frames 1, 3 and 5 pass; one mixing k0=3 with k1=2 matches no
  // frame, takes the counter to 6 and fails.
  int last = 0;
  for (const std::string& landed : store.landed) {
    int frame = last + 1;
    while (frame <= 5 && landed != probe_lines(frame)) ++frame;
    EXPECT_LE(frame, 5) << "not one frame's saves: " << landed;
    last = frame;
  }
  EXPECT_EQ(store.landed.back(), probe_lines(5));
  EXPECT_EQ(module_support::read_text(dir.path / "probe.store"), probe_lines(5));
}

TEST_F(FrameLoop, TheSavesOfTheFrameThatEndsTheRunStillLand) {
  struct Ending {
    const char* name;
    std::function<void()> arrange;
    int saved;  // the last tick's number
  };
  // In all three cases the last tick's saves must be on disk: a quit in frame 4 still ticks that
  // frame, the module stops at its sixth tick, and a budget of 3 ends after the third.
  const Ending endings[] = {
      {"quit request", [this] { backend->scripted_input[4].quit_requested = true; }, 4},
      {"the module stops", [] { ::setenv("PROBE_STOP_AFTER", "6", 1); }, 6},
      {"frame budget", [this] { options.frames = 3; }, 3},
  };
  for (const Ending& ending : endings) {
    // A new folder for each ending, so a file left by the one before cannot satisfy the check.
    module_support::TempDir folder;
    CountedStore store(folder.path.string());
    backend->reset();
    options.frames = -1;
    ::unsetenv("PROBE_STOP_AFTER");
    ::setenv("PROBE_SAVES", "3", 1);
    // Must follow the resets above, which would otherwise undo the arrangement; they also keep one
    // ending's trigger from cutting the next run short.
    ending.arrange();
    testing::internal::CaptureStdout();
    EXPECT_EQ(run(), 0) << ending.name;
    // The text is not needed, but the capture has to be closed: googletest allows one capture of
    // standard output at a time.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(module_support::read_text(folder.path / "probe.store"), probe_lines(ending.saved))
        << ending.name;
  }
}

// A clock that jumps half a second ahead at one frame, as after a stall.
class StallingBackend : public ostrel::NullBackend {
 public:
  void poll_input(ostrel::InputState& input) override {
    NullBackend::poll_input(input);
    // The base call above has already counted this poll, so the jump falls in frame 20, before its
    // tick.
    if (polled == 20) virtual_now += 0.5;
  }
  void sleep_seconds(double seconds) override {
    // Stored with the poll count, which tells the test in which frame the loop slept.
    sleeps.push_back({polled, seconds});
    NullBackend::sleep_seconds(seconds);
  }
  std::vector<std::pair<int64_t, double>> sleeps;
};

TEST_F(FrameLoop, FramesComeAtSixtyHertzWithNoCatchUpAfterAStall) {
  StallingBackend stalling;
  ostrel::set_backend(&stalling);
  options.paced = true;
  options.frames = 60;
  ASSERT_EQ(ostrel::run_module(stalling, options), 0);
  // 59 paced gaps and the stall, give or take a frame.
  EXPECT_NEAR(stalling.virtual_now, 60.0 / 60.0 + 0.5, 2.0 / 60.0);
  // Half a second is 30 frames at sixty hertz, so catching up would leave about 30 of the frames
  // from 21 to 60 without a real sleep; one is tolerated. A sleep counts above 0.01 s, out of a
  // frame of about 0.0167 s.
  int64_t frames_without_sleep = 0;
  for (int64_t frame = 21; frame <= 60; ++frame) {
    bool slept = false;
    for (const auto& [at, seconds] : stalling.sleeps) slept |= at == frame && seconds > 0.01;
    frames_without_sleep += slept ? 0 : 1;
  }
  EXPECT_LE(frames_without_sleep, 1) << "frames after the stall were rushed";
  // stalling dies with this scope, so the fixture's backend is made current again before TearDown
  // unloads the module.
  ostrel::set_backend(backend);
}

TEST_F(FrameLoop, AModuleOfAnotherContractVersionIsRefused) {
  std::string error;
  EXPECT_FALSE(ostrel::load_module(bin("probe_module_v0.so"), {}, error));
  EXPECT_NE(error.find("version 0"), std::string::npos) << error;
  EXPECT_FALSE(ostrel::module_loaded());
  options.module_path = bin("probe_module_v0.so");
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(), 1);
  testing::internal::GetCapturedStderr();
  // The version is checked before the window opens, so a refused module never shows one.
  EXPECT_EQ(backend->count_calls("open_window"), 0);
}

TEST_F(FrameLoop, FilesThatAreNoModuleAreRefused) {
  const std::string garbage = (dir.path / "garbage.so").string();
  {
    std::ofstream out(garbage);
    out << "not a shared object";
  }
  // Three different failures: a file that is not ELF, a path with nothing at it, and a library
  // that is not a module.
  for (const std::string& path : {garbage, (dir.path / "missing.so").string(), bin("libostrel_dynload.so")}) {
    std::string error;
    EXPECT_FALSE(ostrel::load_module(path, {}, error)) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
}

// An interrupted build or copy leaves the start of a module: mapping it would
// fault on the pages past the end, so it is refused before it is opened.
TEST_F(FrameLoop, ModulesCutShortAreRefusedAndTheWholeOneLoads) {
  for (const std::string name : {"probe_module.so", "corvellamont.so"}) {
    const std::string whole = bin(name);
    const auto size = static_cast<size_t>(std::filesystem::file_size(whole));
    std::string bytes(size, '\0');
    std::ifstream(whole, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
    // With 64-bit ELF, 20 bytes end inside the file header and 64 hold the header alone; size - 1
    // lacks a single byte. Lengths that reach the file's size are skipped below, as they would cut
    // nothing.
    for (const size_t length : {size_t{20}, size_t{64}, size_t{4000}, size / 2, size_t{400000}, size - 1}) {
      if (length >= size) continue;
      const std::string cut = (dir.path / ("cut-" + std::to_string(length) + ".so")).string();
      // The temporary stream closes at the end of the statement, so the bytes are on file before
      // the load.
      std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(length));
      for (const bool copy : {false, true}) {
        std::string error;
        EXPECT_FALSE(ostrel::load_module(cut, {copy}, error)) << name << " cut to " << length;
        EXPECT_NE(error.find(cut), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_FALSE(ostrel::module_loaded());
      }
    }
    std::string error;
    // Loading the whole file last also shows that the refusals left the host able to load.
    EXPECT_TRUE(ostrel::load_module(whole, {true}, error)) << error;
    ostrel::unload_module();
  }
}

// What a section stripper (objcopy --strip-sections) leaves of a module: the
// ELF header, the program headers and the segments, and no section headers.
std::string without_section_headers(std::string bytes) {
  // Expects a complete module of this build's own ELF class, with its program headers inside the
  // buffer; nothing here checks that. The headers are copied out with memcpy because a byte buffer
  // promises no alignment for them.
  ElfW(Ehdr) header;
  std::memcpy(&header, bytes.data(), sizeof header);
  // The kept length starts at the end of the program header table, for example 64 + 10 * 56 = 624,
  // and grows to the furthest segment end. It counts p_filesz, not the size in memory, because
  // zero-filled data takes no room in the file.
  uint64_t end = header.e_phoff + uint64_t{header.e_phnum} * header.e_phentsize;
  for (size_t i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment;
    std::memcpy(&segment, bytes.data() + header.e_phoff + i * header.e_phentsize, sizeof segment);
    end = std::max<uint64_t>(end, segment.p_offset + segment.p_filesz);
  }
  // Cleared so that the header does not point at a table that the resize below cuts off.
  header.e_shoff = 0;
  header.e_shnum = 0;
  header.e_shstrndx = SHN_UNDEF;
  std::memcpy(bytes.data(), &header, sizeof header);
  bytes.resize(end);
  return bytes;
}

// The loader needs only the segments: a module without section headers loads,
// and cut short it is still refused.
TEST_F(FrameLoop, AModuleWithoutSectionHeadersLoadsAndCutShortIsRefused) {
  for (const std::string name : {"probe_module.so", "corvellamont.so"}) {
    const std::string whole = module_support::read_text(bin(name));
    const std::string stripped = without_section_headers(whole);
    // Without this, a module that lost nothing would turn the test into a repeat of the one above.
    ASSERT_LT(stripped.size(), whole.size()) << name;
    const std::string path = (dir.path / ("stripped-" + name)).string();
    std::ofstream(path, std::ios::binary) << stripped;
    for (const bool copy : {false, true}) {
      std::string error;
      EXPECT_TRUE(ostrel::load_module(path, {copy}, error)) << name << ": " << error;
      ostrel::unload_module();
    }
    // The file now ends with its last segment or the program headers, so even size - 1 loses
    // loadable bytes, and the refusal cannot rest on section headers.
    for (const size_t length : {size_t{64}, size_t{4000}, stripped.size() / 2, stripped.size() - 1}) {
      const std::string cut = (dir.path / ("cut-" + std::to_string(length) + "-" + name)).string();
      std::ofstream(cut, std::ios::binary) << stripped.substr(0, length);
      std::string error;
      EXPECT_FALSE(ostrel::load_module(cut, {true}, error)) << name << " cut to " << length;
      EXPECT_FALSE(ostrel::module_loaded());
    }
  }
}

// A build that lands while the module starts up (between loading it and its
// first frame) is swapped in like any later one, not taken for the file loaded.
TEST_F(FrameLoop, ARebuildThatLandsDuringStartUpIsSwappedIn) {
  // The test replaces this file, so it works on a copy and leaves the build's own module alone.
  const std::string module = (dir.path / "probe_module.so").string();
  std::filesystem::copy_file(bin("probe_module.so"), module);
  struct RebuildOnOpen : ostrel::NullBackend {
    std::string module;
    bool open_window(int32_t width, int32_t height, const char* title) override {
      // Opening the window comes after the module is loaded and before the first frame, which puts
      // the replacement exactly in the gap under test.
      module_support::replace_file(bin("probe_module.so"), module, 2);
      return NullBackend::open_window(width, height, title);
    }
  } platform;
  platform.module = module;
  options.module_path = module;
  options.watch = true;
  // An upper limit only: at 5 ms or more a frame it allows at least 10 seconds. If no swap happens
  // the run uses it up, and the check on frames below fails.
  options.frames = 2000;
  int64_t frames = 0;
  // Each frame takes real time, so the rebuild settles within the budget;
  // the run ends once it has been swapped in.
  options.script = [&](int64_t frame, ostrel::InputState& input) {
    frames = frame;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The module's swap counter, looked up by hashed name, ends the run as soon as it leaves zero.
    input.quit_requested = ostrel_jit_global_i32_load(ostrel_fnv1a("probe.swaps")) > 0;
  };
  testing::internal::CaptureStderr();
  const int status = ostrel::run_module(platform, options);
  const std::string err = testing::internal::GetCapturedStderr();
  ostrel::set_backend(backend);
  EXPECT_EQ(status, 0) << err;
  EXPECT_NE(err.find("swapped in"), std::string::npos) << err;
  EXPECT_LT(frames, 2000) << err;
}

TEST_F(FrameLoop, LoadingSetsTheAssetRootToTheModulesFolder) {
  std::string error;
  ASSERT_TRUE(ostrel::load_module(bin("probe_module.so"), {}, error)) << error;
  // Compared as strings, so the expected folder is made absolute in case the build gives it as a
  // relative path.
  EXPECT_EQ(ostrel::asset_root(), std::filesystem::absolute(CORVELLAMONT_BIN_DIR).string());
}

}  // namespace
