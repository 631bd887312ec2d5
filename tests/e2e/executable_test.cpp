// The real executable with the test modules: headless screenshots, a window
// under a private Xvfb (picture, pointer, clipboard, close, pacing), audio
// through SDL's disk driver, code swap, and the fatal start-up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio_recording.h"
#include "e2e_support.h"

namespace {

using e2e::Rgb;

const std::string kBin = CORVELLAMONT_BIN_DIR;
const std::string kExe = kBin + "/corvellamont";
// Compared with the whole of standard output, newline included, so a second copy of the line or
// any other print fails the test.
const std::string kFatalLine =
    "FATAL_ASSET_ERROR|Corvellamont|required asset failed to load; see the Ostrel loader log for "
    "logical and resolved paths\n";

std::string module(const std::string& name) { return kBin + "/" + name + ".so"; }

// ---- The module's log ----

std::vector<std::string> lines_of(const std::string& path) {
  // Reads the log afresh at each call. A missing file gives no lines, and a line the game is still
  // writing comes back as far as it has got.
  std::vector<std::string> lines;
  std::stringstream in(e2e::read_text(path));
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> starting(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

// "tick 5 shade=0 count=1 ..." as key -> value; the first bare word after
// the line's kind is "n".
std::map<std::string, std::string> fields(const std::string& line) {
  std::map<std::string, std::string> out;
  std::stringstream in(line);
  std::string word;
  in >> word;
  while (in >> word) {
    // Splits at the first '=', so a value may hold further ones. A repeated key keeps its last
    // value, while n keeps its first.
    const size_t eq = word.find('=');
    if (eq != std::string::npos) {
      out[word.substr(0, eq)] = word.substr(eq + 1);
    } else if (out.count("n") == 0) {
      out["n"] = word;
    }
  }
  return out;
}

std::string text(const std::map<std::string, std::string>& f, const std::string& key) {
  const auto it = f.find(key);
  return it == f.end() ? "" : it->second;
}

// An absent key gives a value far outside what the tests expect, so a comparison can fail with its
// line shown instead of an exception. A value that is there but is no number makes stod throw.
double number(const std::map<std::string, std::string>& f, const std::string& key) {
  const auto it = f.find(key);
  return it == f.end() ? -1e9 : std::stod(it->second);
}

// One test's directory, log, data and environment. The members are initialised in order and the
// paths are built from dir, so dir stays first. Declared before a Child, it is destroyed after it,
// so the game has stopped before its directory goes. A failed test keeps the directory.
struct GameRun {
  std::string dir = e2e::make_temp_dir("corvellamont-e2e");
  std::string log = dir + "/module.log";
  std::string data = dir + "/data";
  std::string shots = dir + "/shots";
  // The dummy driver gives the game a sound device that plays nowhere; tests about sound assign
  // env anew and must then repeat E2E_LOG.
  std::vector<std::string> env{"E2E_LOG=" + log, "SDL_AUDIODRIVER=dummy"};
  ~GameRun() { e2e::remove_temp_dir(dir, ::testing::Test::HasFailure()); }

  std::vector<std::string> args(const std::string& module_path, const std::vector<std::string>& extra) const {
    std::vector<std::string> argv{kExe, "--module", module_path, "--data-dir", data};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
  }
  std::vector<std::string> lines() const { return lines_of(log); }
  std::string shot(int frame) const {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", frame);
    return shots + name;
  }
};

// ---- The probe's picture, wherever it was captured ----

#define EXPECT_PIXEL(image, x, y, expected, tolerance)                                           \
  EXPECT_TRUE(e2e::near((image).at(x, y), (expected), (tolerance)))                              \
      << "at (" << (x) << "," << (y) << "): " << e2e::describe((image).at(x, y)) << " expected " \
      << e2e::describe(expected)

const Rgb kClear{26, 51, 77};
const Rgb kShadeA{255, 128, 0};
const Rgb kShadeB{0, 191, 255};

void expect_probe_scene(const e2e::Image& img, Rgb shade) {
  ASSERT_GE(img.width(), 360);
  ASSERT_GE(img.height(), 720);
  EXPECT_PIXEL(img, 5, 5, kClear, 2);
  EXPECT_PIXEL(img, 340, 700, kClear, 2);
  EXPECT_PIXEL(img, 40, 70, (Rgb{255, 0, 0}), 2);
  EXPECT_PIXEL(img, 100, 70, (Rgb{128, 0, 128}), 3);  // blue at half over red
  EXPECT_PIXEL(img, 150, 70, (Rgb{13, 26, 166}), 3);  // and over the clear colour
  // Lines are as wide as the canvas scale: the straight one two rows from
  // the pixel its ends are in, the slanting one a band three pixels tall.
  EXPECT_PIXEL(img, 100, 140, (Rgb{255, 255, 255}), 2);
  EXPECT_PIXEL(img, 100, 141, (Rgb{255, 255, 255}), 2);
  EXPECT_PIXEL(img, 100, 139, kClear, 2);
  EXPECT_PIXEL(img, 100, 142, kClear, 2);
  for (const int y : {269, 270, 271}) EXPECT_PIXEL(img, 170, y, (Rgb{255, 255, 255}), 2);
  EXPECT_PIXEL(img, 170, 268, kClear, 2);
  EXPECT_PIXEL(img, 170, 272, kClear, 2);
  // Nothing outside the canvas: a rectangle, a turned sprite, a sprite and a
  // text run cut at its right, left and bottom edges.
  EXPECT_PIXEL(img, 335, 435, (Rgb{255, 255, 0}), 2);
  EXPECT_PIXEL(img, 340, 435, kClear, 2);
  EXPECT_PIXEL(img, 32, 540, (Rgb{255, 255, 0}), 10);
  EXPECT_PIXEL(img, 110, 700, (Rgb{255, 0, 0}), 2);
  EXPECT_PIXEL(img, 110, 709, (Rgb{255, 0, 0}), 2);
  int outside = 0, cut_text = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const bool in_canvas = x >= 10 && x < 340 && y >= 10 && y < 710;
      if (!in_canvas && !e2e::near(img.at(x, y), kClear, 2)) ++outside;
      if (in_canvas && y >= 690 && x >= 195 && img.at(x, y).g > 200 && img.at(x, y).r < 40) ++cut_text;
    }
  }
  EXPECT_EQ(outside, 0) << "pixels painted outside the canvas";
  EXPECT_GT(cut_text, 20) << "the text run at the bottom edge shows above it";
  // The SVG arrow turned a quarter clockwise: its yellow top is on the right.
  EXPECT_PIXEL(img, 262, 60, (Rgb{255, 255, 0}), 10);
  EXPECT_PIXEL(img, 218, 60, (Rgb{255, 0, 255}), 10);
  // The PNG at half alpha over the clear colour; its transparent corner shows it.
  EXPECT_PIXEL(img, 210, 170, (Rgb{141, 26, 39}), 4);
  EXPECT_PIXEL(img, 254, 170, (Rgb{13, 153, 39}), 4);
  EXPECT_PIXEL(img, 254, 214, kClear, 2);
  EXPECT_PIXEL(img, 70, 350, shade, 2);
  // Green ink of the text run around (20, 200), none of it white.
  int green = 0, white = 0;
  for (int y = 195; y < 245; ++y) {
    for (int x = 15; x < 140; ++x) {
      const Rgb p = img.at(x, y);
      if (p.g > 200 && p.r < 40 && p.b < 90) ++green;
      if (p.r > 150 && p.b > 150) ++white;
    }
  }
  EXPECT_GT(green, 100);
  EXPECT_EQ(white, 0);
}

// ---- Headless ----

TEST(Headless, ScreenshotShowsEveryCommandKind) {
  GameRun run;
  const e2e::RunResult r =
      e2e::run(run.args(module("e2e_probe_a"),
                        {"--headless", "--frames", "4", "--screenshot-every", "2", "--out", run.shots}),
               run.env, 60.0);
  ASSERT_EQ(r.status, 0) << r.err;
  // Every second frame of four, counted from 1, gives pictures 2 and 4, and none for 1.
  EXPECT_FALSE(e2e::file_exists(run.shot(1)));
  EXPECT_TRUE(e2e::file_exists(run.shot(2)));
  e2e::Image img;
  ASSERT_TRUE(img.load(run.shot(4)));
  EXPECT_EQ(img.width(), 360);
  EXPECT_EQ(img.height(), 720);
  expect_probe_scene(img, kShadeA);
}

TEST(Headless, RecordsReportRasterSizesAndLineHeights) {
  GameRun run;
  const e2e::RunResult r =
      e2e::run(run.args(module("e2e_probe_a"), {"--headless", "--frames", "1"}), run.env, 60.0);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = run.lines();

  const std::vector<std::string> sprites = starting(lines, "sprite ");
  ASSERT_EQ(sprites.size(), 3u);
  const int expected[3][2] = {{80, 80}, {64, 64}, {48, 24}};
  for (size_t i = 0; i < 3; ++i) {
    const auto f = fields(sprites[i]);
    EXPECT_GT(number(f, "handle"), 0) << sprites[i];
    EXPECT_EQ(number(f, "width"), expected[i][0]) << sprites[i];
    EXPECT_EQ(number(f, "height"), expected[i][1]) << sprites[i];
  }

  const std::vector<std::string> fonts = starting(lines, "font ");
  ASSERT_EQ(fonts.size(), 8u);  // two faces at 13, 16, 18 and 24
  for (const std::string& line : fonts) EXPECT_GT(number(fields(line), "handle"), 0) << line;

  // Per font, three runs of growing text: growing width, one line height.
  const std::vector<std::string> texts = starting(lines, "text ");
  ASSERT_EQ(texts.size(), 24u);
  double last_height[2] = {0, 0};
  // Steps font by font through eight groups of three lines, which the probe must log next to each
  // other and, within a face, from small to large, since last_height has to grow.
  for (size_t i = 0; i < texts.size(); i += 3) {
    const auto a = fields(texts[i]), b = fields(texts[i + 1]), c = fields(texts[i + 2]);
    SCOPED_TRACE(texts[i]);
    // The search starts after "text ", finds the space behind the face's name and reads the number
    // there: "text black 13" gives 13.
    const int size = std::stoi(texts[i].substr(texts[i].find(' ', 5) + 1));
    EXPECT_GT(number(a, "handle"), 0);
    EXPECT_GT(number(a, "width"), 0);
    EXPECT_LT(number(a, "width"), number(b, "width"));
    EXPECT_LT(number(b, "width"), number(c, "width"));
    EXPECT_EQ(number(a, "height"), number(b, "height"));
    EXPECT_EQ(number(a, "height"), number(c, "height"));
    // A line is taller than the font's size but below 1.6 times it: between 13 and 20.8 for size
    // 13, between 24 and 38.4 for size 24.
    EXPECT_GT(number(a, "height"), size);
    EXPECT_LT(number(a, "height"), 1.6 * size);
    const int face = texts[i].rfind("text black", 0) == 0 ? 1 : 0;
    EXPECT_GT(number(a, "height"), last_height[face]);
    last_height[face] = number(a, "height");
  }
}

TEST(Headless, ClipboardWithoutADisplayAnswersNegative) {
  GameRun run;
  // An entry with nothing after '=' removes the variable, so a desktop's own display cannot
  // answer.
  run.env.push_back("DISPLAY=");
  run.env.push_back("WAYLAND_DISPLAY=");
  run.env.push_back("E2E_CLIPBOARD_SAVE=QV2-nothing");
  const e2e::RunResult r =
      e2e::run(run.args(module("e2e_probe_a"), {"--headless", "--frames", "15"}), run.env, 60.0);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = run.lines();
  EXPECT_EQ(starting(lines, "clip save ").at(0), "clip save 0");
  // Here -1 stands where a length would, and the text after the space is empty.
  EXPECT_EQ(starting(lines, "clip load ").at(0), "clip load -1 ");
}

TEST(Headless, ScriptedPointerReachesTheModule) {
  GameRun run;
  const std::string script = run.dir + "/input.txt";
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("3 press 50 60\n6 release\n", f);
    std::fclose(f);
  }
  const e2e::RunResult r = e2e::run(
      run.args(module("e2e_probe_a"), {"--headless", "--frames", "8", "--script", script}), run.env, 60.0);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> ticks = starting(run.lines(), "tick ");
  ASSERT_EQ(ticks.size(), 8u);
  // The press at frame 3 is clicked in that frame alone and down in 3, 4 and 5; the release at 6
  // is already up in frame 6.
  const int clicked[8] = {0, 0, 1, 0, 0, 0, 0, 0}, down[8] = {0, 0, 1, 1, 1, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    const auto f = fields(ticks[static_cast<size_t>(i)]);
    EXPECT_EQ(number(f, "clicked"), clicked[i]) << ticks[static_cast<size_t>(i)];
    EXPECT_EQ(number(f, "down"), down[i]) << ticks[static_cast<size_t>(i)];
    EXPECT_EQ(number(f, "w"), 360);
    EXPECT_EQ(number(f, "h"), 720);
  }
  EXPECT_EQ(number(fields(ticks[2]), "x"), 50);
  EXPECT_EQ(number(fields(ticks[2]), "y"), 60);
}

// Without --headless only a real display will do: no silent run without a window.
TEST(Display, WithoutOneAWindowedRunSaysSoAndExitsOne) {
  GameRun run;
  // SDL_VIDEODRIVER goes too, or an inherited dummy driver could open without a display and the
  // run would succeed.
  run.env.insert(run.env.end(), {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  const e2e::RunResult r = e2e::run(run.args(module("e2e_probe_a"), {}), run.env, 60.0);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("corvellamont: SDL could not open a display\n"), std::string::npos) << r.err;
  // No start line means the display is settled before the module's main runs.
  EXPECT_TRUE(starting(run.lines(), "start ").empty());
}

// ---- The fatal start-up ----

class FatalStartup : public ::testing::TestWithParam<bool> {};

// Runs headless when the parameter is false and in a window when it is true, and asks the same of
// both: exit status 86, the fatal line and a log that names the missing font.
TEST_P(FatalStartup, ExitsWith86AndTheLogNamesBothPaths) {
  const bool windowed = GetParam();
  std::unique_ptr<e2e::Xvfb> xvfb;
  GameRun run;
  std::vector<std::string> extra;
  if (windowed) {
    if (!e2e::have_program("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    xvfb = std::make_unique<e2e::Xvfb>();
    ASSERT_TRUE(xvfb->ok());
    run.env.push_back("DISPLAY=" + xvfb->display());
  } else {
    extra = {"--headless", "--frames", "10"};
  }
  const e2e::RunResult r = e2e::run(run.args(module("e2e_fatal"), extra), run.env, 60.0);
  EXPECT_EQ(r.status, 86) << r.err;
  EXPECT_EQ(r.out, kFatalLine);  // once, and nothing else on standard output
  const std::string log_path = run.data + "/loader.log";
  EXPECT_NE(r.err.find(log_path), std::string::npos) << r.err;

  const std::string logical = "../e2e_data/not-there/Missing-Face.ttf";
  // Joined without tidying the "..", because the log is searched for this exact text. The resolved
  // path contains the logical one, so a line is picked by the logical path and then checked for
  // the longer one.
  const std::string resolved = kBin + "/" + logical;
  bool named = false;
  for (const std::string& line : lines_of(log_path)) {
    // Lines about other assets are passed over; named makes sure at least one line was about this
    // one, or an empty log would pass.
    if (line.find(logical) == std::string::npos) continue;
    named = true;
    EXPECT_NE(line.find(resolved), std::string::npos) << line;
    EXPECT_NE(line.find("fail"), std::string::npos) << line;
  }
  EXPECT_TRUE(named) << e2e::read_text(log_path);
  EXPECT_TRUE(starting(run.lines(), "tick").empty());
}

INSTANTIATE_TEST_SUITE_P(HeadlessAndWindowed, FatalStartup, ::testing::Bool());

// The game itself with its match background cut short, as an interrupted
// copy leaves it: the sprite fails to load, and being required it stops
// start-up with the fatal line.
TEST(BrokenAssets, ACutRequiredPictureStopsTheGame) {
  namespace fs = std::filesystem;
  GameRun run;
  // Builds a second game tree out of links, with real directories for bin, assets and assets/svg
  // so that one picture in it can differ.
  const fs::path game = run.dir + "/game";
  const fs::path assets = fs::path(kBin) / ".." / "assets";
  fs::create_directories(game / "bin");
  fs::create_directories(game / "assets" / "svg");
  fs::create_symlink(fs::absolute(module("corvellamont")), game / "bin" / "corvellamont.so");
  for (const fs::directory_entry& entry : fs::directory_iterator(assets)) {
    if (entry.path().filename() != "svg")
      fs::create_symlink(entry.path(), game / "assets" / entry.path().filename());
  }
  const std::string cut = "bg_gameplay_hybrid.svg";
  for (const fs::directory_entry& entry : fs::directory_iterator(assets / "svg")) {
    // The cut picture is left out here: writing through a link would shorten the real asset.
    if (entry.path().filename() != cut)
      fs::create_symlink(entry.path(), game / "assets" / "svg" / entry.path().filename());
  }
  const std::string whole = e2e::read_text((assets / "svg" / cut).string());
  // The file must be longer than the 200 bytes kept, or the copy would be whole.
  ASSERT_GT(whole.size(), 200u);
  {
    std::FILE* file = std::fopen((game / "assets" / "svg" / cut).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(whole.data(), 1, 200, file);
    std::fclose(file);
  }

  // The module is named by its place in the new tree, so its relative asset paths lead to the
  // linked assets and the short picture.
  const e2e::RunResult r = e2e::run(
      run.args((game / "bin" / "corvellamont.so").string(), {"--headless", "--frames", "10"}), run.env, 60.0);
  EXPECT_EQ(r.status, 86) << r.err;
  EXPECT_EQ(r.out, kFatalLine);
  bool named = false;
  for (const std::string& line : lines_of(run.data + "/loader.log")) {
    if (line.find(cut) == std::string::npos) continue;
    named = true;
    EXPECT_NE(line.find("fail"), std::string::npos) << line;
  }
  EXPECT_TRUE(named) << e2e::read_text(run.data + "/loader.log");
}

// ---- Audio, through SDL's drivers ----

TEST(Audio, DiskDriverHearsTheScore) {
  GameRun run;
  const std::string raw = run.dir + "/audio.raw";
  run.env = {"E2E_LOG=" + run.log, "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw};
  const e2e::RunResult r =
      e2e::run(run.args(module("e2e_audio"), {"--headless", "--frames", "400"}), run.env, 60.0);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = run.lines();
  ASSERT_FALSE(starting(lines, "init ").empty());
  const auto init = fields(starting(lines, "init ")[0]);
  EXPECT_EQ(init.at("n"), "1");
  EXPECT_NE(starting(lines, "init 1 available 1 music ")[0].find("music 1 effect"), std::string::npos);
  EXPECT_EQ(starting(lines, "music ").at(0), "music 1");
  // When each part of the score began, in seconds after audio opened in main:
  // the frames may keep time loosely on a busy machine, the score follows them.
  std::map<int, double> at;
  for (const std::string& line : starting(lines, "at ")) {
    std::stringstream in(line.substr(3));
    int frame = 0;
    double seconds = 0;
    in >> frame >> seconds;
    at[frame] = seconds;
  }
  for (const int frame : {85, 121, 169, 181, 211, 262, 282, 300}) ASSERT_EQ(at.count(frame), 1u) << frame;
  // The voice plays from frame 211 for its half second, then its handle is stale.
  const std::vector<std::string> voice = starting(lines, "voice ");
  ASSERT_EQ(voice.size(), 2u);
  EXPECT_NE(voice[0].find("playing 1 at 211"), std::string::npos) << voice[0];
  const double voice_ended = std::stod(voice[1].substr(voice[1].rfind(' ') + 1));
  EXPECT_GE(voice_ended - at[211], 0.4) << voice[1];
  EXPECT_LE(voice_ended - at[211], 3.0) << voice[1];
  // The briefing: loaded and played in one frame, playing from that frame
  // until it is stopped.
  const std::string briefing = starting(lines, "briefing ").at(0);
  EXPECT_GT(std::stoi(briefing.substr(9)), 0) << briefing;
  EXPECT_NE(briefing.find(" playing 1"), std::string::npos) << briefing;
  EXPECT_EQ(starting(lines, "briefing stopped").at(0), "briefing stopped, was playing 1, now 0");
  EXPECT_EQ(starting(lines, "stop ").at(0), "stop 300 available 0");

  // The recording runs from audio opening in main to its shutdown at frame 300.
  const e2e::Recording rec = e2e::read_recording(raw, at[300]);
  ASSERT_GT(rec.frames(), 3u * e2e::kRate);
  EXPECT_GT(rec.presence(440, 0.2, at[85] - 0.1, 0.02), 0.85) << "music loops";
  const double full = rec.tone(440, 0.6, at[85] - 0.1, 0);
  EXPECT_LT(rec.loudness(at[85] + 0.15, at[121] - 0.1), 0.002) << "paused";
  EXPECT_GT(rec.presence(440, at[121] + 0.15, at[169] - 0.1, 0.005), 0.85) << "resumed";
  EXPECT_NEAR(rec.tone(440, at[121] + 0.15, at[169] - 0.1, 0) / full, 0.25, 0.08)
      << "at a quarter of the gain";
  EXPECT_LT(rec.loudness(at[169] + 0.1, at[181] - 0.05), 0.002) << "stopped";
  EXPECT_GT(rec.tone(1000, at[181] - 0.05, at[181] + 0.35, 0), 0.02) << "the effect";
  EXPECT_GT(rec.tone(660, at[211] + 0.05, at[211] + 0.45, 0), 0.05) << "the voice";
  EXPECT_LT(rec.loudness(at[211] + 0.6, at[262] - 0.03), 0.002) << "the voice ended";
  EXPECT_GT(rec.tone(660, at[262] + 0.25, at[282] - 0.02, 0), 0.05)
      << "the briefing, within a quarter second";
  EXPECT_LT(rec.loudness(at[282] + 0.08, at[300] - 0.08), 0.002) << "the briefing stopped";
}

TEST(Audio, WithoutADeviceTheModuleRunsSilent) {
  GameRun run;
  // SDL knows no driver of this name, so opening sound fails; the run must still exit with 0.
  run.env = {"E2E_LOG=" + run.log, "SDL_AUDIODRIVER=no-such-driver"};
  const e2e::RunResult r =
      e2e::run(run.args(module("e2e_audio"), {"--headless", "--frames", "100"}), run.env, 60.0);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = run.lines();
  EXPECT_EQ(starting(lines, "init ").at(0), "init 0 available 0 music 0 effect 0 voice 0");
  EXPECT_EQ(starting(lines, "stop ").at(0), "stop 30 available 0");
}

// Nobody listens to a headless run: unless a driver is named, it opens no
// sound device (every real one is put out of reach here, so only the silent
// driver can open) and prints nothing about one.
TEST(Audio, HeadlessPlaysIntoTheSilentDriverUnlessAsked) {
  GameRun run;
  const std::string empty_config = run.dir + "/empty.conf";
  std::fclose(std::fopen(empty_config.c_str(), "w"));
  const std::string runtime_dir = run.dir + "/runtime";
  std::filesystem::create_directory(runtime_dir);
  run.env = {"E2E_LOG=" + run.log,
             "SDL_AUDIODRIVER=",
             "ALSA_CONFIG_PATH=" + empty_config,
             "XDG_RUNTIME_DIR=" + runtime_dir,
             "PULSE_SERVER=unix:/nonexistent",
             "AUDIODEV=/nonexistent",
             "JACK_NO_START_SERVER=1"};
  const e2e::RunResult r =
      e2e::run(run.args(module("e2e_audio"), {"--headless", "--frames", "400"}), run.env, 60.0);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = run.lines();
  EXPECT_EQ(starting(lines, "init ").at(0).rfind("init 1 available 1 music ", 0), 0u) << lines.at(0);
  EXPECT_EQ(starting(lines, "stop ").at(0), "stop 300 available 0");
  EXPECT_EQ(r.err.find("ALSA"), std::string::npos) << r.err;
  // Case matters: a message from ALSA or one with the word audio would betray an attempt at a real
  // device.
  EXPECT_EQ(r.err.find("audio"), std::string::npos) << r.err;
}

// ---- Code swap ----

// A copy of probe A for a watched run, beside the game so the module's
// relative asset paths still resolve; removed when the test ends.
struct WatchedModule {
  std::string path;
  // The process id keeps tests running side by side from replacing each other's copy.
  explicit WatchedModule(const std::string& name)
      : path(kBin + "/e2e_" + name + "_" + std::to_string(getpid()) + ".so") {
    // A real copy, because the tests replace this file while the game runs.
    std::filesystem::copy_file(module("e2e_probe_a"), path,
                               std::filesystem::copy_options::overwrite_existing);
  }
  ~WatchedModule() { std::filesystem::remove(path); }
};

TEST(Watch, RebuiltModuleShowsItsColourAndTheCounterCarriesOn) {
  GameRun run;
  const WatchedModule copy("watch");
  const std::string& watched = copy.path;
  // As a build does: write the new file beside it, then move it into place.
  auto replace_with = [&](const std::string& source) {
    const std::string staged = watched + ".new";
    std::filesystem::copy_file(source, staged, std::filesystem::copy_options::overwrite_existing);
    // Within one directory a rename swaps the name in one step: the watcher meets the old file or
    // the new one, and the old one stays intact for the process that has it loaded.
    std::filesystem::rename(staged, watched);
  };
  // The space after the number keeps tick 4 from matching tick 40.
  auto seen_tick = [&](int n) { return !starting(run.lines(), "tick " + std::to_string(n) + " ").empty(); };

  e2e::Child game(run.args(watched, {"--headless", "--watch", "--frames", "360", "--screenshot-every", "30",
                                     "--out", run.shots}),
                  run.env, run.dir + "/stdout.txt");
  ASSERT_TRUE(e2e::wait_until(20.0, [&] { return seen_tick(40); }));
  // Not a module: refused, and the running one stays.
  replace_with(std::string(E2E_DATA_DIR) + "/quad.png");
  // Some 80 more ticks after the picture took the module's place show that the refusal did not
  // stop the game. They also put the true swap after tick 120, which is checked below.
  ASSERT_TRUE(e2e::wait_until(20.0, [&] { return seen_tick(120); }));
  replace_with(module("e2e_probe_b"));
  EXPECT_EQ(game.wait(30.0), 0) << e2e::read_text(run.dir + "/stdout.txt");

  const std::vector<std::string> lines = run.lines();
  const std::vector<std::string> swaps = starting(lines, "swap ");
  ASSERT_EQ(swaps.size(), 1u) << e2e::read_text(run.dir + "/stdout.txt");
  const int swapped_at = static_cast<int>(number(fields(swaps[0]), "frames"));
  EXPECT_GT(swapped_at, 120);
  EXPECT_EQ(number(fields(swaps[0]), "shade"), 1);
  // One unbroken count: 1, 2, ... 360, the old shade up to the swap, the new after.
  const std::vector<std::string> ticks = starting(lines, "tick ");
  ASSERT_EQ(ticks.size(), 360u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    const auto f = fields(ticks[i]);
    ASSERT_EQ(number(f, "n"), static_cast<double>(i + 1)) << ticks[i];
    // frames is the last tick of the old module: with 150, ticks 1 to 150 have shade 0 and 151
    // onward shade 1.
    EXPECT_EQ(number(f, "shade"), static_cast<int>(i + 1) <= swapped_at ? 0 : 1) << ticks[i];
  }
  EXPECT_EQ(starting(lines, "start ").size(), 1u);  // main ran once

  e2e::Image before, after;
  ASSERT_TRUE(before.load(run.shot(30)));
  ASSERT_TRUE(after.load(run.shot(360)));
  EXPECT_PIXEL(before, 70, 350, kShadeA, 2);
  expect_probe_scene(after, kShadeB);  // sprites and text runs survive the swap
}

// An interrupted build or copy leaves the start of a module in place. Each
// cut is refused in one line while the running module goes on; the next
// whole build swaps in.
TEST(Watch, ModulesCutShortAreRefusedAndTheNextWholeBuildSwapsIn) {
  GameRun run;
  const WatchedModule copy("cut");
  const std::string& watched = copy.path;
  // Each version is moved into place whole, so the watcher sees no other.
  auto place = [&](const std::string& bytes, size_t length) {
    const std::string staged = watched + ".new";
    std::FILE* f = std::fopen(staged.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, length, f), length);
    std::fclose(f);
    std::filesystem::rename(staged, watched);
  };
  const std::string output = run.dir + "/stdout.txt";
  // The output file keeps what the run has printed so far, so this count only grows and can be
  // waited on.
  auto refusals = [&] {
    const std::string text = e2e::read_text(output);
    size_t n = 0;
    for (size_t at = text.find("code swap refused"); at != std::string::npos;
         at = text.find("code swap refused", at + 1)) {
      ++n;
    }
    return n;
  };

  // No --frames here: the number of ticks needed is not known beforehand, and SIGTERM ends the
  // run.
  e2e::Child game(run.args(watched, {"--headless", "--watch"}), run.env, output);
  ASSERT_TRUE(e2e::wait_until(20.0, [&] { return !starting(run.lines(), "tick 10 ").empty(); }));
  const std::string probe = e2e::read_text(module("e2e_probe_b"));
  const std::string game_module = e2e::read_text(module("corvellamont"));
  // From 64 bytes to one byte short of whole, and two lengths of the game's own module, so the
  // loss falls in different places of the file.
  const struct {
    const std::string* bytes;
    size_t length;
  } cuts[] = {
      {&probe, 64},         {&probe, 4000},        {&probe, probe.size() / 2}, {&probe, probe.size() - 1},
      {&game_module, 4000}, {&game_module, 400000}};
  size_t expected = 0;
  for (const auto& cut : cuts) {
    SCOPED_TRACE(std::to_string(cut.length) + " of " + std::to_string(cut.bytes->size()) + " bytes");
    place(*cut.bytes, cut.length);
    ++expected;
    // Waiting for this refusal before the next file is placed gives each cut its own look by the
    // watcher; placed in a rush, one could replace another unseen.
    ASSERT_TRUE(e2e::wait_until(20.0, [&] { return refusals() >= expected; })) << e2e::read_text(output);
    ASSERT_TRUE(game.running()) << e2e::read_text(output);
  }
  place(probe, probe.size());
  ASSERT_TRUE(e2e::wait_until(20.0, [&] { return !starting(run.lines(), "swap ").empty(); }))
      << e2e::read_text(output);
  const int swapped_at = static_cast<int>(number(fields(starting(run.lines(), "swap ")[0]), "frames"));
  ASSERT_TRUE(e2e::wait_until(
      20.0, [&] { return !starting(run.lines(), "tick " + std::to_string(swapped_at + 5) + " ").empty(); }));
  ASSERT_TRUE(game.signal(SIGTERM));
  EXPECT_EQ(game.wait(20.0), 0) << e2e::read_text(output);

  const std::string err = e2e::read_text(output);
  // Exactly six: one line for each cut, and none for the whole module placed last.
  EXPECT_EQ(refusals(), std::size(cuts)) << err;
  EXPECT_NE(err.find("not a whole module"), std::string::npos) << err;
  const std::vector<std::string> lines = run.lines();
  EXPECT_EQ(starting(lines, "swap ").size(), 1u);
  EXPECT_EQ(starting(lines, "start ").size(), 1u);
  const std::vector<std::string> ticks = starting(lines, "tick ");
  for (size_t i = 0; i < ticks.size(); ++i) {
    const auto f = fields(ticks[i]);
    ASSERT_EQ(number(f, "n"), static_cast<double>(i + 1)) << ticks[i];
    EXPECT_EQ(number(f, "shade"), static_cast<int>(i + 1) <= swapped_at ? 0 : 1) << ticks[i];
  }
}

// ---- SIGINT and SIGTERM ----

enum class RunKind { HeadlessSilent, HeadlessWithSound, Windowed };

struct SignalCase {
  RunKind kind;
  int signal_number;
  const char* name;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class QuitSignal : public ::testing::TestWithParam<SignalCase> {};

// Either signal ends any run as a closed window does: the module sees the quit
// request, its last frame ends with its saves on disk, and the exit status is 0.
TEST_P(QuitSignal, EndsTheRunCleanlyWithTheLastSaveOnDisk) {
  const SignalCase c = GetParam();
  GameRun run;
  std::unique_ptr<e2e::Xvfb> xvfb;
  std::vector<std::string> extra;
  run.env.insert(run.env.end(), {"E2E_AUDIO=1", "E2E_SAVE_TICKS=1"});
  if (c.kind == RunKind::Windowed) {
    if (!e2e::have_program("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    xvfb = std::make_unique<e2e::Xvfb>();
    ASSERT_TRUE(xvfb->ok());
    run.env.push_back("DISPLAY=" + xvfb->display());
  } else {
    extra = {"--headless"};  // no frame budget: only the signal ends it
  }
  // A sound device open is what once made SDL swallow the signals.
  run.env.push_back(c.kind == RunKind::HeadlessSilent ? "SDL_AUDIODRIVER=no-such-driver"
                                                      : "SDL_AUDIODRIVER=dummy");
  const std::string output = run.dir + "/stdout.txt";
  e2e::Child game(run.args(module("e2e_probe_a"), extra), run.env, output);
  // Signalled only after tick 20, so the signal meets the running loop and not the start-up.
  ASSERT_TRUE(e2e::wait_until(30.0, [&] { return !starting(run.lines(), "tick 20 ").empty(); }))
      << e2e::read_text(output);
  ASSERT_TRUE(game.signal(c.signal_number));
  EXPECT_EQ(game.wait(20.0), 0) << e2e::read_text(output);

  const std::vector<std::string> lines = run.lines();
  // Confirms that the case had the sound, or the silence, it is named for.
  EXPECT_EQ(starting(lines, "audio ").at(0), c.kind == RunKind::HeadlessSilent ? "audio 0" : "audio 1");
  const std::vector<std::string> quit = starting(lines, "quit ");
  ASSERT_EQ(quit.size(), 1u) << e2e::read_text(output);
  // Drops "quit " and keeps the frame number. With 27, the log must hold 27 tick lines and the
  // store ticks=27, so no frame ran after the quit and the last one was saved.
  const std::string last = quit[0].substr(5);
  EXPECT_EQ(starting(lines, "tick ").size(), static_cast<size_t>(std::stoi(last)));
  // The quit frame's own save, too.
  EXPECT_NE(e2e::read_text(run.data + "/e2e.store").find("ticks=" + last + "\n"), std::string::npos)
      << e2e::read_text(run.data + "/e2e.store");
}

// The suffixes must be unique and made of letters and digits, as Google Test builds test names
// from them.
INSTANTIATE_TEST_SUITE_P(
    EveryRun, QuitSignal,
    ::testing::Values(SignalCase{RunKind::HeadlessSilent, SIGINT, "HeadlessSilentInterrupt"},
                      SignalCase{RunKind::HeadlessSilent, SIGTERM, "HeadlessSilentTerminate"},
                      SignalCase{RunKind::HeadlessWithSound, SIGINT, "HeadlessWithSoundInterrupt"},
                      SignalCase{RunKind::HeadlessWithSound, SIGTERM, "HeadlessWithSoundTerminate"},
                      SignalCase{RunKind::Windowed, SIGINT, "WindowedInterrupt"},
                      SignalCase{RunKind::Windowed, SIGTERM, "WindowedTerminate"}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

// ---- No thread to spare ----

// At the user's thread limit no platform thread can start: the pictures of
// start-up are made on the game's thread, the saves are written there, and a
// signal still ends the run as it should. The limit binds only an
// unprivileged user, so as root the game runs as nobody.
TEST(ThreadLimit, WithNoThreadToSpareTheGameRunsAndASignalStillEndsIt) {
  const bool root = ::geteuid() == 0;
  if (!e2e::have_program("prlimit") || (root && !e2e::have_program("setpriv"))) {
    GTEST_SKIP() << "prlimit or setpriv is not installed";
  }
  GameRun run;
  std::vector<std::string> argv;
  if (root) {
    ASSERT_EQ(::chmod(run.dir.c_str(), 0777), 0);
    argv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    std::vector<std::string> reach = argv;
    reach.insert(reach.end(), {"sh", "-c", "test -x \"$0\" && test -r \"$1\" && test -w \"$2\"", kExe,
                               module("e2e_probe_a"), run.dir});
    if (e2e::run(reach, {}, 30.0).status != 0) GTEST_SKIP() << "user nobody cannot reach the build";
  }
  argv.insert(argv.end(), {"prlimit", "--nproc=1"});
  const std::vector<std::string> game_argv =
      run.args(module("e2e_probe_a"), {"--headless", "--screenshot-every", "10", "--out", run.shots});
  argv.insert(argv.end(), game_argv.begin(), game_argv.end());
  run.env.push_back("E2E_SAVE_TICKS=1");
  // The leak checker of a sanitized build needs a thread of its own at exit.
  const char* asan = std::getenv("ASAN_OPTIONS");
  run.env.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":detect_leaks=0");
  const std::string output = run.dir + "/stdout.txt";
  e2e::Child game(argv, run.env, output);
  ASSERT_TRUE(e2e::wait_until(30.0, [&] { return !starting(run.lines(), "tick 20 ").empty(); }))
      << e2e::read_text(output);
  ASSERT_TRUE(game.signal(SIGTERM));
  EXPECT_EQ(game.wait(20.0), 0) << e2e::read_text(output);

  const std::vector<std::string> quit = starting(run.lines(), "quit ");
  ASSERT_EQ(quit.size(), 1u) << e2e::read_text(output);
  EXPECT_NE(e2e::read_text(run.data + "/e2e.store").find("ticks=" + quit[0].substr(5) + "\n"),
            std::string::npos)
      << e2e::read_text(run.data + "/e2e.store");
  e2e::Image img;
  ASSERT_TRUE(img.load(run.shot(10)));
  expect_probe_scene(img, kShadeA);
}

// ---- A real window under Xvfb ----

class Windowed : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT here keeps the test body from running, but TearDown still runs,
  // where reset() on an empty pointer does nothing.
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xclip", "xwd", "convert"}) {
      if (!e2e::have_program(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    xvfb_ = std::make_unique<e2e::Xvfb>();
    ASSERT_TRUE(xvfb_->ok()) << "Xvfb did not start";
    run_.env.push_back("DISPLAY=" + xvfb_->display());
    // Forces X11, or SDL could choose a Wayland session's display over the private server.
    run_.env.push_back("SDL_VIDEODRIVER=x11");
  }
  void TearDown() override {
    // The game goes first, while its display still exists.
    game_.reset();
    xvfb_.reset();
  }
  e2e::RunResult x(std::vector<std::string> argv, const std::string& input = "") {
    return e2e::run(argv, {"DISPLAY=" + xvfb_->display()}, 10.0, input);
  }
  // Starts the game with the probe and waits for its window and some frames.
  void start(const std::vector<std::string>& env = {}) {
    std::vector<std::string> all = run_.env;
    all.insert(all.end(), env.begin(), env.end());
    game_ = std::make_unique<e2e::Child>(run_.args(module("e2e_probe_a"), {}), all, run_.dir + "/stdout.txt");
    // --sync waits for the window to appear, and the ten seconds of x() bound that wait. The
    // anchored pattern admits this exact title.
    const e2e::RunResult found = x({"xdotool", "search", "--sync", "--name", "^E2E Probe$"});
    ASSERT_EQ(found.status, 0) << found.err << e2e::read_text(run_.dir + "/stdout.txt");
    // The first line if several windows matched; the id stays text for the tools and is parsed by
    // std::stoul for Xlib.
    window_ = found.out.substr(0, found.out.find('\n'));
    ASSERT_TRUE(wait_for_tick(20));
  }
  int last_tick() {
    const std::vector<std::string> ticks = starting(run_.lines(), "tick ");
    return ticks.empty() ? 0 : static_cast<int>(number(fields(ticks.back()), "n"));
  }
  bool wait_for_tick(int n) {
    return e2e::wait_until(20.0, [&] { return last_tick() >= n; });
  }
  void close_and_expect_exit() {
    // A close request instead of a signal, so the game leaves by its own path: status 0 and one
    // quit line.
    ASSERT_TRUE(e2e::send_close_request(xvfb_->display(), std::stoul(window_)));
    EXPECT_EQ(game_->wait(20.0), 0);
    EXPECT_EQ(starting(run_.lines(), "quit ").size(), 1u);
  }

  GameRun run_;
  std::unique_ptr<e2e::Xvfb> xvfb_;
  std::unique_ptr<e2e::Child> game_;
  std::string window_;
};

TEST_F(Windowed, WindowShowsTheSamePicture) {
  start();
  const std::string png = run_.dir + "/window.png";
  // The window id and file name go to sh as $0 and $1, so neither is parsed as shell text. The
  // pipeline's status is that of convert, its last command.
  const e2e::RunResult shot =
      e2e::run({"sh", "-c", "xwd -silent -id \"$0\" | convert xwd:- \"$1\"", window_, png},
               {"DISPLAY=" + xvfb_->display()}, 20.0);
  ASSERT_EQ(shot.status, 0) << shot.err;
  e2e::Image img;
  ASSERT_TRUE(img.load(png));
  EXPECT_EQ(img.width(), 360);
  EXPECT_EQ(img.height(), 720);
  expect_probe_scene(img, kShadeA);
  bool resizable = false;  // the probe turns the window mode on
  ASSERT_TRUE(e2e::window_is_resizable(xvfb_->display(), std::stoul(window_), resizable));
  EXPECT_TRUE(resizable);
  const auto f = fields(starting(run_.lines(), "tick ").back());
  EXPECT_EQ(number(f, "w"), 360);
  EXPECT_EQ(number(f, "h"), 720);
  close_and_expect_exit();
}

TEST_F(Windowed, ClickIsPointerZeroClickedOnceThenHeld) {
  start();
  ASSERT_EQ(x({"xdotool", "mousemove", "--window", window_, "123", "456"}).status, 0);
  // Ticks up to here came before the button went down, so the loop below requires them to be up.
  const int before = last_tick();
  ASSERT_EQ(x({"xdotool", "mousedown", "1"}).status, 0);
  auto clicks = [&] {
    int n = 0;
    for (const std::string& line : starting(run_.lines(), "tick ")) n += text(fields(line), "clicked") == "1";
    return n;
  };
  ASSERT_TRUE(e2e::wait_until(20.0, [&] { return clicks() > 0; }));
  // Holds the button ten more ticks, so a click repeated while held would show.
  ASSERT_TRUE(wait_for_tick(last_tick() + 10));
  const int held_until = last_tick();
  ASSERT_EQ(x({"xdotool", "mouseup", "1"}).status, 0);
  // The first frame that saw the release, however late the server delivers it.
  auto first_released = [&] {
    for (const std::string& line : starting(run_.lines(), "tick ")) {
      const auto f = fields(line);
      // Ticks up to held_until are passed over, since those before the press are up as well.
      if (number(f, "n") > held_until && text(f, "down") == "0") return static_cast<int>(number(f, "n"));
    }
    return 0;
  };
  ASSERT_TRUE(e2e::wait_until(20.0, [&] { return first_released() > 0; }));
  const int released = first_released();
  ASSERT_TRUE(wait_for_tick(released + 5));

  // Here -1 means no click yet. Ticks between before and the click, and between held_until and
  // released, are not checked for down, because the events may land on any of them.
  int clicked_at = -1;
  for (const std::string& line : starting(run_.lines(), "tick ")) {
    const auto f = fields(line);
    const int n = static_cast<int>(number(f, "n"));
    EXPECT_EQ(number(f, "count"), 1) << line;
    if (n <= before) {
      EXPECT_EQ(text(f, "down"), "0") << line;
      continue;
    }
    if (text(f, "clicked") == "1") {
      EXPECT_EQ(clicked_at, -1) << "a second click: " << line;
      clicked_at = n;
      EXPECT_EQ(text(f, "down"), "1") << line;
      EXPECT_EQ(number(f, "x"), 123) << line;
      EXPECT_EQ(number(f, "y"), 456) << line;
    } else if (clicked_at > 0 && n <= held_until) {
      EXPECT_EQ(text(f, "down"), "1") << "held until release: " << line;
    } else if (n >= released) {
      EXPECT_EQ(text(f, "down"), "0") << line;
    }
  }
  EXPECT_GT(clicked_at, before);
  EXPECT_EQ(clicks(), 1);
  close_and_expect_exit();
}

TEST_F(Windowed, ClipboardRoundTripsWithXclip) {
  start({"E2E_CLIPBOARD_SAVE=QV2-e2e_Clip"});
  EXPECT_EQ(starting(run_.lines(), "clip save ").at(0), "clip save 1");
  const e2e::RunResult out = x({"xclip", "-o", "-selection", "clipboard"});
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, "QV2-e2e_Clip");
  EXPECT_TRUE(
      e2e::wait_until(20.0, [&] { return !starting(run_.lines(), "clip load 12 QV2-e2e_Clip").empty(); }));

  // xclip stays behind to serve its selection, so it must not hold our pipes.
  const e2e::RunResult in = x({"sh", "-c",
                               "printf %s 'from xclip 42' | xclip -i -selection clipboard "
                               ">/dev/null 2>&1"});
  ASSERT_EQ(in.status, 0) << in.err;
  EXPECT_TRUE(e2e::wait_until(20.0, [&] {
    return !starting(run_.lines(), "clip load 13 from xclip 42").empty();
  })) << e2e::read_text(run_.log).substr(0, 2000);
  close_and_expect_exit();
}

// Pacing, with bounds a loaded machine keeps: a loop running free or at half
// rate fails, and so does one that rushes to make up for a stall. The precise
// rate is a figure of scripts/measure-pacing, not of this test.
TEST_F(Windowed, TicksSixtyASecondAndStartsAfreshAfterAStall) {
  start();
  ASSERT_TRUE(wait_for_tick(60));
  // A stall of half a second: the process is stopped, then goes on.
  ASSERT_TRUE(game_->signal(SIGSTOP));
  e2e::sleep_for(0.5);
  // waitpid without WUNTRACED does not report a stopped child, so running() stays true and
  // signal() can still deliver SIGCONT.
  ASSERT_TRUE(game_->signal(SIGCONT));
  // At 60 frames a second the pause is worth about 30 frames, and the next 120 ticks would show
  // any attempt to catch up.
  const int resumed = last_tick();
  ASSERT_TRUE(wait_for_tick(resumed + 120));
  close_and_expect_exit();

  std::vector<double> times;
  for (const std::string& line : starting(run_.lines(), "tick ")) times.push_back(number(fields(line), "t"));
  // The two waits add up to at least 180 ticks, and those run before the close takes effect come
  // on top.
  ASSERT_GT(times.size(), 180u);
  std::vector<double> gaps;
  int quick_in_a_row = 0, longest_rush = 0;
  for (size_t i = 1; i < times.size(); ++i) {
    const double gap = times[i] - times[i - 1];
    gaps.push_back(gap);
    // Right after a late frame one or two come early; a catch-up runs dozens.
    quick_in_a_row = gap < 0.004 ? quick_in_a_row + 1 : 0;
    // The longest run of gaps under 4 ms. Making up half a second would put some 30 of them in a
    // row, far past the limit of 6.
    longest_rush = std::max(longest_rush, quick_in_a_row);
  }
  EXPECT_LT(longest_rush, 6) << "frames rushed to make up for lost time";
  // The median is hardly moved by the one long gap of the stall. nth_element reorders gaps, so the
  // runs are counted before it.
  std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
  const double median = gaps[gaps.size() / 2];
  RecordProperty("median_frame_seconds", std::to_string(median));
  // One sixtieth is 0.0167 seconds; the bounds are 0.0125 and 0.0208, so a free loop falls below
  // them and half rate, 0.0333, above.
  EXPECT_GT(median, 1.0 / 80.0) << "frames come too fast";
  EXPECT_LT(median, 1.0 / 48.0) << "frames come too slow";
}

}  // namespace
