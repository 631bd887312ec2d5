// The game itself in a real window under a private Xvfb: what the custom
// assault screen says when the player pastes whatever the system clipboard
// holds. Every step waits for what it needs on screen or on the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

using e2e::Rgb;

const std::string kBin = CORVELLAMONT_BIN_DIR;

// The ink of the two statuses a failed paste can show.
const Rgb kInvalidInk{255, 122, 97};       // "INVALID LEVEL CODE"
const Rgb kUnavailableInk{255, 179, 107};  // "CLIPBOARD UNAVAILABLE"

enum class Status { None, Invalid, Unavailable };

const char* name_of(Status s) {
  switch (s) {
    case Status::Invalid:
      return "INVALID LEVEL CODE";
    case Status::Unavailable:
      return "CLIPBOARD UNAVAILABLE";
    default:
      return "no status";
  }
}

class PasteInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xclip", "xwd", "convert"}) {
      if (!e2e::have_program(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    dir_ = e2e::make_temp_dir("corvellamont-paste");
    xvfb_ = std::make_unique<e2e::Xvfb>();
    ASSERT_TRUE(xvfb_->ok()) << "Xvfb did not start";
    game_ = std::make_unique<e2e::Child>(
        std::vector<std::string>{kBin + "/corvellamont", "--module", kBin + "/corvellamont.so", "--data-dir",
                                 dir_ + "/data"},
        std::vector<std::string>{"DISPLAY=" + xvfb_->display(), "SDL_VIDEODRIVER=x11",
                                 "SDL_AUDIODRIVER=dummy"},
        dir_ + "/stdout.txt");
    const e2e::RunResult found = x({"xdotool", "search", "--sync", "--name", "^Corvellamont$"});
    ASSERT_EQ(found.status, 0) << found.err;
    window_ = found.out.substr(0, found.out.find('\n'));
    // The first frame painted is the whole title screen.
    ASSERT_TRUE(e2e::wait_until(60.0, [&] { return capture() && !blank(shown_); }));
  }
  void TearDown() override {
    game_.reset();
    xvfb_.reset();
    if (!dir_.empty()) e2e::remove_temp_dir(dir_, HasFailure());
  }

  e2e::RunResult x(const std::vector<std::string>& argv) {
    return e2e::run(argv, {"DISPLAY=" + xvfb_->display()}, 20.0);
  }

  // The window's picture now, into shown_.
  bool capture() {
    const std::string png = dir_ + "/window.png";
    const e2e::RunResult shot =
        e2e::run({"sh", "-c", "xwd -silent -id \"$0\" | convert xwd:- \"$1\"", window_, png},
                 {"DISPLAY=" + xvfb_->display()}, 20.0);
    return shot.status == 0 && shown_.load(png);
  }

  static bool blank(const e2e::Image& img) {
    const Rgb corner = img.at(0, 0);
    for (int y = 0; y < img.height(); y += 7) {
      for (int x = 0; x < img.width(); x += 7) {
        if (!e2e::near(img.at(x, y), corner, 0)) return false;
      }
    }
    return true;
  }

  static bool same(const e2e::Image& a, const e2e::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        if (!e2e::near(a.at(x, y), b.at(x, y), 0)) return false;
      }
    }
    return true;
  }

  // A canvas point (360 by 720, fitted into the window) in window pixels.
  void window_point(float cx, float cy, int& wx, int& wy) const {
    const float scale = std::min(shown_.width() / 360.0f, shown_.height() / 720.0f);
    wx = static_cast<int>((shown_.width() - 360.0f * scale) * 0.5f + cx * scale);
    wy = static_cast<int>((shown_.height() - 720.0f * scale) * 0.5f + cy * scale);
  }

  // Clicks a canvas point and waits until the picture changes.
  void tap(float cx, float cy) {
    ASSERT_TRUE(capture());
    const e2e::Image before = shown_;
    int wx = 0, wy = 0;
    window_point(cx, cy, wx, wy);
    ASSERT_EQ(
        x({"xdotool", "mousemove", "--window", window_, std::to_string(wx), std::to_string(wy), "click", "1"})
            .status,
        0);
    ASSERT_TRUE(e2e::wait_until(30.0, [&] { return capture() && !same(shown_, before); }))
        << "nothing changed after a tap at (" << cx << ", " << cy << ")";
  }

  // The status line of the paste prompt, by the ink it is written in.
  Status status_shown() {
    int32_t invalid = 0, unavailable = 0;
    int top = 0, left = 0, bottom = 0, right = 0;
    window_point(20, 360, left, top);
    window_point(340, 396, right, bottom);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        invalid += e2e::near(shown_.at(x, y), kInvalidInk, 8) ? 1 : 0;
        unavailable += e2e::near(shown_.at(x, y), kUnavailableInk, 8) ? 1 : 0;
      }
    }
    constexpr int32_t kInkOfALine = 60;
    if (invalid >= kInkOfALine && invalid > unavailable) return Status::Invalid;
    if (unavailable >= kInkOfALine) return Status::Unavailable;
    return Status::None;
  }

  // Copies text with xclip and waits until the clipboard serves exactly it.
  void copy(const std::string& text) {
    // xclip stays behind to serve its selection, so it must not hold our pipes.
    ASSERT_EQ(
        x({"sh", "-c", "printf %s \"$0\" | xclip -i -selection clipboard >/dev/null 2>&1", text}).status, 0);
    ASSERT_TRUE(e2e::wait_until(30.0, [&] {
      const e2e::RunResult now = x({"xclip", "-o", "-selection", "clipboard"});
      return now.status == 0 && now.out == text;
    })) << "the clipboard never held the text";
  }

  std::string dir_;
  std::unique_ptr<e2e::Xvfb> xvfb_;
  std::unique_ptr<e2e::Child> game_;
  std::string window_;
  e2e::Image shown_;
};

// Only a clipboard the game cannot read, or a text too long for a level code,
// is "CLIPBOARD UNAVAILABLE"; a working clipboard without a usable code is an
// invalid code, whatever it holds.
TEST_F(PasteInAWindow, OnlyATextTooLongIsUnavailableAndEverythingElseIsAnInvalidCode) {
  const struct {
    const char* what;
    const char* text;  // nullptr: nothing ever copied, so it comes first
    Status status;
  } cases[] = {
      {"nothing ever copied", nullptr, Status::Invalid},
      {"hello", "hello", Status::Invalid},
      {"empty text", "", Status::Invalid},
      {"a code with a letter outside ASCII", "QV2-\xc3\xa9", Status::Invalid},
      {"5000 characters", nullptr, Status::Unavailable},
  };
  const std::string long_text(5000, 'Q');
  tap(180, 449);  // title: PLAY
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool too_long = c.status == Status::Unavailable;
    if (c.text != nullptr || too_long) copy(too_long ? long_text : c.text);
    tap(180, 379);  // mode select: CUSTOM ASSAULT, which opens the paste prompt
    ASSERT_EQ(status_shown(), Status::None);
    tap(180, 423);  // PASTE CODE
    ASSERT_TRUE(e2e::wait_until(30.0, [&] { return capture() && status_shown() != Status::None; }));
    EXPECT_EQ(status_shown(), c.status)
        << "shows " << name_of(status_shown()) << ", not " << name_of(c.status);
    tap(180, 497);  // CANCEL, back to the mode select
  }
}

}  // namespace
