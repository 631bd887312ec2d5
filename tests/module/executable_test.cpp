// The executable itself: command line, exit status, headless scripts and the
// code swap while it runs.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "module_support.h"

namespace {

namespace fs = std::filesystem;
using module_support::bin;
using module_support::Process;
using module_support::replace_file;
using module_support::run;
using module_support::start;

// Fixture for tests that start the real program as a child process. Each test gets its own
// TempDir, which it hands to run or start and fills with scripts, module copies and data. The
// checks rest on what a caller outside the process can see: exit status, stdout, stderr and
// elapsed time.
class Executable : public ::testing::Test {
 protected:
  // The data folder sits under the test's own folder, so a path such as data/loader.log can be
  // predicted. The frame count is an upper limit, and a script or PROBE_STOP_AFTER may end the run
  // sooner. Tests append further options at the end.
  std::vector<std::string> headless(const std::string& module, int frames) {
    return {bin("corvellamont"),          "--module",   module,     "--data-dir",
            (dir.path / "data").string(), "--headless", "--frames", std::to_string(frames)};
  }
  module_support::TempDir dir;
};

TEST_F(Executable, AMeaninglessCommandLineIsRefused) {
  const std::vector<std::vector<std::string>> lines = {
      {"--frames"},
      {"--frames", "-3"},
      {"--frames", "ten"},
      {"--bogus"},
      {"--headless", "--screenshot-every", "5"},  // no --out
      {"--screenshot-every", "5", "--out", "x"},  // not headless
      {"--headless", "--screenshot-every", "0", "--out", "x"}};
  // Taken by value because the program path is inserted in front. After that line[1] is the first
  // option, which labels a failure.
  for (std::vector<std::string> line : lines) {
    line.insert(line.begin(), bin("corvellamont"));
    const Process process = run(line, dir.path);
    // Status 2 is kept for a refused command line or script. A module that cannot be loaded gives
    // 1, and other values come from the game.
    EXPECT_EQ(process.status, 2) << line[1];
    EXPECT_NE(process.stderr_text().find("usage"), std::string::npos) << line[1];
  }
  // Asking for help is a valid request, so it ends with 0.
  EXPECT_EQ(run({bin("corvellamont"), "--help"}, dir.path).status, 0);
}

TEST_F(Executable, TheExitStatusIsWhatTheGameAnswered) {
  // The variable makes the probe's main answer 86, which must reach the shell unchanged. That
  // value also brings the fatal line on stdout and the log's path on stderr.
  Process fatal = run(headless(bin("probe_module.so"), 5), dir.path, {"PROBE_MAIN_RESULT=86"});
  EXPECT_EQ(fatal.status, 86);
  EXPECT_EQ(fatal.stdout_text(), "FATAL_ASSET_ERROR|Probe\n");
  // The path must lie in the folder given with --data-dir, so this also shows that the option took
  // effect.
  EXPECT_NE(fatal.stderr_text().find((dir.path / "data" / "loader.log").string()), std::string::npos)
      << fatal.stderr_text();

  Process fine = run(headless(bin("probe_module.so"), 5), dir.path);
  EXPECT_EQ(fine.status, 0) << fine.stderr_text();

  Process missing = run(headless((dir.path / "nothing.so").string(), 5), dir.path);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.stderr_text().find("nothing.so"), std::string::npos);
}

TEST_F(Executable, HeadlessRunsKeepSixtyHertz) {
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(run(headless(bin("probe_module.so"), 30), dir.path).status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // Thirty frames have 29 gaps between them, so the run cannot take less than 29/60, about 0.48 s.
  // The upper limit is loose because process start on a busy machine counts too.
  EXPECT_GE(seconds, 29.0 / 60.0);
  EXPECT_LT(seconds, 20.0);
}

TEST_F(Executable, AScriptDrivesThePointerAndTheQuitRequest) {
  const fs::path script = dir.path / "taps.txt";
  // The unnamed stream closes at the end of this statement, so the script is complete on disk
  // before the child reads it. The comment line and the blank line must be skipped.
  std::ofstream(script) << "# two taps, then the window closes\n"
                           "3 press 12 34\n"
                           "4 release\n"
                           "6 move 50 60\n"
                           "7 press 70.5 80\n"
                           "7 release\n"
                           "\n"
                           "9 quit\n";
  std::vector<std::string> line = headless(bin("probe_module.so"), 100);
  line.insert(line.end(), {"--script", script.string()});
  const Process process = run(line, dir.path);
  EXPECT_EQ(process.status, 0) << process.stderr_text();
  // The presses at 3 and 7 make two clicks, the second counted although its release falls in the
  // same frame. The move to 50,60 does not change the last click, and the quit at 9 makes that the
  // final tick.
  EXPECT_NE(process.stdout_text().find("ticks=9 instance_ticks=9 clicks=2 last=70.5,80"), std::string::npos)
      << process.stdout_text();
}

TEST_F(Executable, AScriptThatDoesNotParseIsRefusedWithItsLine) {
  // An unknown verb, a missing height, a zero width and a surplus value after the height.
  for (const char* bad : {"4 jump", "4 resize 300", "4 resize 0 600", "4 resize 300 600 2"}) {
    const fs::path script = dir.path / "bad.txt";
    std::ofstream(script) << "3 press 12 34\n" << bad << "\n";
    std::vector<std::string> line = headless(bin("probe_module.so"), 10);
    line.insert(line.end(), {"--script", script.string()});
    const Process process = run(line, dir.path);
    EXPECT_EQ(process.status, 2) << bad;
    EXPECT_NE(process.stderr_text().find("line 2"), std::string::npos)
        << bad << ": " << process.stderr_text();
  }
}

// Starts a watched run of `module`, waits `delay`, swaps `next` in, and waits
// for the end. The runs last well beyond the swap, so a slow start under a
// loaded machine still sees it.
Process watched_run(const std::vector<std::string>& line, const fs::path& dir, const fs::path& module,
                    const fs::path& next, std::chrono::milliseconds delay,
                    const std::vector<std::string>& env = {}) {
  // start returns while the child is still running, which leaves room for the swap. Status and
  // output are complete only after the wait below.
  Process process = start(line, dir, env);
  std::this_thread::sleep_for(delay);
  replace_file(next, module, 2);
  process.wait();
  return process;
}

TEST_F(Executable, WatchSwapsInTheRebuiltModuleAndCarriesItsState) {
  const fs::path module = dir.path / "probe_module.so";
  // The run watches a private copy, so replacing it leaves the build's own module untouched.
  fs::copy_file(bin("probe_module.so"), module);
  std::vector<std::string> line = headless(module.string(), 1000);
  line.push_back("--watch");
  // The stop at tick 240 comes about 4 s in at 60 Hz, long after the swap at 600 ms and well
  // before the 1000 frame budget.
  const Process process = watched_run(line, dir.path, module, bin("probe_module.so"),
                                      std::chrono::milliseconds(600), {"PROBE_STOP_AFTER=240"});
  EXPECT_EQ(process.status, 0) << process.stderr_text();
  EXPECT_NE(process.stderr_text().find("swapped in"), std::string::npos) << process.stderr_text();
  const std::string out = process.stdout_text();
  std::smatch match;
  ASSERT_TRUE(std::regex_search(out, match, std::regex("ticks=(\\d+) instance_ticks=(\\d+) .*swaps=(\\d+)")))
      << out;
  // The total is carried across the swap while instance_ticks restarts with the new code. A swap
  // after 40 ticks, for example, would print 240 and 200.
  EXPECT_EQ(match[1], "240");
  EXPECT_LT(std::stoi(match[2]), 240) << "the new instance started its count afresh";
  EXPECT_EQ(match[3], "1");
}

TEST_F(Executable, WatchSwapsTheGameModuleWithEveryGlobalCarried) {
  // The game looks for its assets beside the folder it lives in.
  fs::create_directories(dir.path / "bin");
  fs::create_directory_symlink(fs::path(CORVELLAMONT_SOURCE_DIR) / "assets", dir.path / "assets");
  const fs::path module = dir.path / "bin" / "corvellamont.so";
  fs::copy_file(bin("corvellamont.so"), module);
  // About 100 frames before the swap, 200 after it.
  std::vector<std::string> line = headless(module.string(), 300);
  line.push_back("--watch");
  const Process process =
      watched_run(line, dir.path, module, bin("corvellamont.so"), std::chrono::milliseconds(1700));
  EXPECT_EQ(process.status, 0) << process.stderr_text();
  const std::string err = process.stderr_text();
  // The module is replaced by an identical build, so no global may vanish or change shape. The
  // leading [1-9] rejects a swap that carried nothing.
  EXPECT_TRUE(
      std::regex_search(err, std::regex("swapped in, [1-9][0-9]* globals carried over, 0 gone, 0 reshaped")))
      << err;
}

TEST_F(Executable, ABrokenRebuildIsRefusedAndTheGameRunsOn) {
  const fs::path module = dir.path / "probe_module.so";
  fs::copy_file(bin("probe_module.so"), module);
  const fs::path broken = dir.path / "broken.so";
  std::ofstream(broken) << "the linker was still writing";
  std::vector<std::string> line = headless(module.string(), 1000);
  line.push_back("--watch");
  const Process process =
      watched_run(line, dir.path, module, broken, std::chrono::milliseconds(600), {"PROBE_STOP_AFTER=180"});
  EXPECT_EQ(process.status, 0);
  EXPECT_NE(process.stderr_text().find("refused"), std::string::npos) << process.stderr_text();
  // Equal counts show that the first instance ran all 180 ticks. Reloading even the same module
  // would have restarted instance_ticks.
  EXPECT_NE(process.stdout_text().find("ticks=180 instance_ticks=180"), std::string::npos)
      << process.stdout_text();
}

}  // namespace
