// Text at any window size, with the real fonts and the SDL painter: every text
// run of the game, shown at the scales of a few window sizes, covers its
// 360 by 720 box times the scale, stays sharp, and is rendered once per size;
// and the real game, headless at those sizes, looks like its 360 by 720 frames
// scaled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "game/binding.h"
#include "game/view/assets.h"
#include "ostrel/runtime/draw.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/sdl/sdl_backend.h"

namespace {

struct GameRun {
  std::string name;
  int32_t font, handle;
  float width, height;
};

// Every run the game made, single and family elements alike.
std::vector<GameRun> game_runs() {
  std::vector<GameRun> runs;
#define SINGLE_RUN(name, font, text)                                                 \
  runs.push_back({#name, game__texts__##name##__font, game__texts__##name##__handle, \
                  game__texts__##name##__width, game__texts__##name##__height});
#define FAMILY_RUNS(name, font, capacity, elements)                                      \
  for (int i = 0; i < (capacity); ++i) {                                                 \
    runs.push_back({#name "[" + std::to_string(i) + "]", game__texts__##name##__font[i], \
                    game__texts__##name##__handle[i], game__texts__##name##__width[i],   \
                    game__texts__##name##__height[i]});                                  \
  }
  CORVELLAMONT_TEXT_TABLE(SINGLE_RUN)
  CORVELLAMONT_TEXT_FAMILY_TABLE(FAMILY_RUNS)
  FAMILY_RUNS(digits, medium, 10, none)
#undef FAMILY_RUNS
#undef SINGLE_RUN
  return runs;
}

// The ink of a painted run, relative to the point it was drawn at.
struct Ink {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left when empty
  int full = 0;                                    // pixels at nearly full coverage
  int partial = 0;                                 // pixels of edge coverage
  bool empty() const { return right < left; }
};

Ink ink_in(const e2e::Image& image, int x0, int y0, int x1, int y1, int origin_x, int origin_y) {
  Ink ink;
  ink.left = ink.top = 1 << 30;
  ink.right = ink.bottom = -(1 << 30);
  for (int y = std::max(y0, 0); y < std::min(y1, image.height()); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x) {
      const int v = image.at(x, y).g;  // white on black: every channel alike
      if (v < 24) continue;
      if (v >= 232) {
        ++ink.full;
      } else {
        ++ink.partial;
      }
      ink.left = std::min(ink.left, x - origin_x);
      ink.right = std::max(ink.right, x - origin_x);
      ink.top = std::min(ink.top, y - origin_y);
      ink.bottom = std::max(ink.bottom, y - origin_y);
    }
  }
  return ink;
}

// The ink of each column from x on, over rows y0 to y1 - 1 (white on black).
std::vector<double> column_ink(const e2e::Image& image, int x, int y0, int y1) {
  std::vector<double> columns;
  for (int px = x; px < image.width(); ++px) {
    double sum = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height()); ++y) sum += image.at(px, y).g / 255.0;
    columns.push_back(sum);
  }
  while (!columns.empty() && columns.back() == 0.0) columns.pop_back();
  return columns;
}

// Where along a run its ink reaches each fortieth of the whole (from a
// tenth to nine tenths), in pixels from its point; NaN where that falls
// between glyphs (a column of little ink), since there a hair more or less
// ink before it moves it across the whole gap.
std::vector<double> ink_quantiles(const std::vector<double>& columns) {
  double total = 0, most = 0;
  for (const double c : columns) total += c, most = std::max(most, c);
  std::vector<double> at;
  double before = 0;
  size_t x = 0;
  for (int q = 4; q <= 36; ++q) {
    const double wanted = total * q / 40.0;
    while (x < columns.size() && before + columns[x] < wanted) before += columns[x++];
    if (x >= columns.size() || columns[x] < 0.25 * most) {
      at.push_back(std::nan(""));
    } else {
      at.push_back(static_cast<double>(x) + (wanted - before) / columns[x]);
    }
  }
  return at;
}

// How unevenly a run shown at a scale keeps the made run's shape: along the
// run, how far the shown ink stands from the made ink times the scale, the
// largest such offset less the smallest (a run moved whole is not uneven).
// A glyph a pixel out of place moves the quantiles over it by about that.
double shape_spread(const std::vector<double>& made, const std::vector<double>& shown, double scale) {
  if (made.empty() || shown.empty()) return 0.0;
  const std::vector<double> a = ink_quantiles(made), b = ink_quantiles(shown);
  double low = 1e9, high = -1e9;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::isnan(a[i]) || std::isnan(b[i])) continue;
    const double offset = b[i] - a[i] * scale;
    low = std::min(low, offset);
    high = std::max(high, offset);
  }
  return high > low ? high - low : 0.0;
}

class GameTextRuns : public testing::Test {
 protected:
  static constexpr int kWidth = 1100, kHeight = 1400;

  void SetUp() override {
    ostrel::SdlOptions options;
    options.headless = true;
    options.screenshot_every = 1;
    options.out_dir = dir_.c_str();
    backend_ = ostrel::make_sdl_backend(options);
    ASSERT_TRUE(backend_);
    ASSERT_TRUE(backend_->open_window(kWidth, kHeight, "runs"));
    ostrel::set_backend(backend_.get());
    ostrel::set_asset_root(CORVELLAMONT_BIN_DIR);  // the game's "../assets" from bin/
    game::bind_runtime_globals();
    ASSERT_EQ(game::load_assets(), 1) << "the fonts are fetched by scripts/setup";
    runs_ = game_runs();
  }
  void TearDown() override {
    ostrel::set_backend(nullptr);
    backend_.reset();
    e2e::remove_temp_dir(dir_, HasFailure());
  }

  // Paints the runs at one scale, stacked down the target, and answers each
  // one's ink, and when asked the ink of each column from the run's point on.
  // Runs that do not fit go to the next frame.
  std::vector<Ink> paint_at(float scale, std::vector<std::vector<double>>* columns = nullptr) {
    std::vector<Ink> inks;
    size_t next = 0;
    while (next < runs_.size()) {
      auto list = std::make_unique<ostrel::DrawList>();
      list->clear_a = 1.0f;
      struct Slot {
        int x, y, bottom;
      };
      std::vector<Slot> slots;
      int y = 6;
      for (; next < runs_.size(); ++next) {
        const int slot_height = static_cast<int>(std::ceil(runs_[next].height * scale)) + 12;
        if (y + slot_height > kHeight) break;
        ostrel::DrawCommand& c = list->commands[list->count++];
        c = ostrel::DrawCommand{};
        c.kind = ostrel::DrawKind::Text;
        c.font = runs_[next].font;
        c.handle = runs_[next].handle;
        c.x = 8.0f;
        c.y = static_cast<float>(y);
        c.w = runs_[next].width * scale;
        c.h = runs_[next].height * scale;
        c.scale = scale;
        c.r = c.g = c.b = c.a = 1.0f;
        slots.push_back({8, y, y + slot_height - 6});
        y += slot_height;
      }
      backend_->paint(*list);
      ++frames_;
      char name[32];
      std::snprintf(name, sizeof name, "/frame_%06d.png", frames_);
      e2e::Image image;
      EXPECT_TRUE(image.load(dir_ + name));
      for (const Slot& slot : slots) {
        inks.push_back(ink_in(image, 0, slot.y - 5, kWidth, slot.bottom, slot.x, slot.y));
        if (columns != nullptr) columns->push_back(column_ink(image, slot.x, slot.y - 5, slot.bottom));
      }
    }
    return inks;
  }

  std::string dir_ = e2e::make_temp_dir("text-runs");
  std::unique_ptr<ostrel::Backend> backend_;
  std::vector<GameRun> runs_;
  int frames_ = 0;
};

TEST_F(GameTextRuns, EveryRunShownAtAWindowsScaleCoversItsBoxTimesTheScale) {
  const std::vector<Ink> made = paint_at(1.0f);
  ASSERT_EQ(made.size(), runs_.size());
  struct Window {
    int width, height;
  };
  // Twice the canvas, a window that letterboxes at the sides, and one smaller than the canvas.
  for (const Window window : {Window{720, 1440}, Window{540, 1000}, Window{300, 600}}) {
    const float scale = std::min(window.width / 360.0f, window.height / 720.0f);
    const std::vector<Ink> shown = paint_at(scale);
    ASSERT_EQ(shown.size(), runs_.size());
    int mismatched = 0;
    for (size_t i = 0; i < runs_.size(); ++i) {
      const Ink& a = made[i];
      const Ink& b = shown[i];
      if (a.empty()) {
        EXPECT_TRUE(b.empty()) << runs_[i].name;
        continue;
      }
      // Each edge where the made one's would be, times the scale, within a
      // pixel or so however long the run: the anti-aliased fringe either
      // picture may have there (the made one's grown by the scale) and the
      // hinting of the one glyph at that end. Glyph positions never drift.
      const double slack = 1.5 + scale;
      const bool fits = std::fabs(b.left - a.left * scale) <= slack &&
                        std::fabs(b.right + 1 - (a.right + 1) * scale) <= slack &&
                        std::fabs(b.top - a.top * scale) <= slack &&
                        std::fabs(b.bottom + 1 - (a.bottom + 1) * scale) <= slack;
      if (!fits && ++mismatched <= 10) {
        ADD_FAILURE() << window.width << "x" << window.height << " " << runs_[i].name << ": ink [" << b.left
                      << ", " << b.right << "] x [" << b.top << ", " << b.bottom << "], made [" << a.left
                      << ", " << a.right << "] x [" << a.top << ", " << a.bottom << "] times " << scale;
      }
    }
    EXPECT_EQ(mismatched, 0) << window.width << "x" << window.height;
  }
}

TEST_F(GameTextRuns, ARunShownAtAnotherSizeKeepsTheSpacingOfItsGlyphs) {
  // Each glyph stands where the made run has it, times the scale, between
  // pixels where that falls between them. Glyphs placed at whole pixels, or
  // one made pixel off (an ink overhang counted twice), open and close the
  // gaps inside a word ("HOW T O"): the typical run then strays by about a
  // pixel along its length, against under half a pixel of shape the glyphs
  // of another size have on their own.
  std::vector<std::vector<double>> made;
  paint_at(1.0f, &made);
  for (const float scale : {300.0f / 360.0f, 1000.0f / 720.0f, 1.5f}) {
    std::vector<std::vector<double>> shown;
    paint_at(scale, &shown);
    ASSERT_EQ(shown.size(), made.size());
    std::vector<double> spreads;
    for (size_t i = 0; i < made.size(); ++i) spreads.push_back(shape_spread(made[i], shown[i], scale));
    std::sort(spreads.begin(), spreads.end());
    const double median = spreads[spreads.size() / 2];
    EXPECT_LT(median, 0.7) << "at scale " << scale << " the typical run strays by " << median
                           << " pixels, one in ten by " << spreads[spreads.size() * 9 / 10];
  }
}

TEST_F(GameTextRuns, ARunShownLargerIsRenderedAtThatSizeNotStretched) {
  // Rendered afresh, a glyph's edge stays about a pixel wide while its body
  // grows with the scale; a stretched picture widens its edges as much as
  // its body. Over all runs the share of edge pixels must fall.
  const std::vector<Ink> made = paint_at(1.0f);
  const std::vector<Ink> doubled = paint_at(2.0f);
  long made_partial = 0, made_full = 0, doubled_partial = 0, doubled_full = 0;
  for (size_t i = 0; i < runs_.size(); ++i) {
    made_partial += made[i].partial, made_full += made[i].full;
    doubled_partial += doubled[i].partial, doubled_full += doubled[i].full;
  }
  ASSERT_GT(made_full, 0);
  const double made_share = double(made_partial) / double(made_partial + made_full);
  const double doubled_share = double(doubled_partial) / double(doubled_partial + doubled_full);
  EXPECT_LT(doubled_share, 0.75 * made_share)
      << "edge share " << doubled_share << " at twice, " << made_share << " as made";
}

TEST_F(GameTextRuns, EachRunIsRenderedOncePerSizeItIsShownAt) {
  const int64_t before = ostrel::sdl_text_renditions(*backend_);
  ASSERT_GE(before, 0);
  paint_at(1.0f);
  EXPECT_EQ(ostrel::sdl_text_renditions(*backend_), before) << "as made: nothing to render";
  const std::vector<Ink> first = paint_at(1.5f);
  const int64_t per_size = ostrel::sdl_text_renditions(*backend_) - before;
  EXPECT_GT(per_size, 0);
  paint_at(1.5f);
  paint_at(1.5f);
  EXPECT_EQ(ostrel::sdl_text_renditions(*backend_), before + per_size) << "a steady window renders no text";
  paint_at(2.0f);
  const std::vector<Ink> again = paint_at(1.5f);
  EXPECT_EQ(ostrel::sdl_text_renditions(*backend_), before + 3 * per_size) << "each new size renders again";
  for (size_t i = 0; i < runs_.size(); ++i) {
    EXPECT_EQ(again[i].right, first[i].right) << runs_[i].name;
    EXPECT_EQ(again[i].bottom, first[i].bottom) << runs_[i].name;
  }
}

// ---- The whole game at four window sizes ----

struct WindowSize {
  int width, height;
  float scale() const { return std::min(width / 360.0f, height / 720.0f); }
  float left() const { return (width - 360.0f * scale()) * 0.5f; }
  float top() const { return (height - 720.0f * scale()) * 0.5f; }
};

// The frames a run of the game writes: the title, a campaign match, and the
// settings over it. The taps are canvas points placed on the window.
constexpr int kTitleFrame = 60, kMatchFrame = 130, kSettingsFrame = 150;

std::string script_for(const WindowSize& window) {
  struct Tap {
    int frame;
    float x, y;
  };
  // Once the assets are in: PLAY, CAMPAIGN, the first mission, START, past
  // the briefing, then the settings button.
  const Tap taps[] = {{61, 180, 449}, {71, 180, 276},  {81, 180, 251},
                      {91, 238, 621}, {111, 180, 570}, {141, 320, 44}};
  std::string script =
      "1 resize " + std::to_string(window.width) + " " + std::to_string(window.height) + "\n";
  for (const Tap& tap : taps) {
    script += std::to_string(tap.frame) + " press " + std::to_string(window.left() + tap.x * window.scale()) +
              " " + std::to_string(window.top() + tap.y * window.scale()) + "\n";
    script += std::to_string(tap.frame + 1) + " release\n";
  }
  return script;
}

// A frame's canvas area brought to 360 by 720: each canvas pixel the
// average of the window pixels it covers, weighted by how much of each.
std::vector<e2e::Rgb> canvas_of(const e2e::Image& frame, const WindowSize& window) {
  const double s = window.scale();
  std::vector<e2e::Rgb> out(360 * 720);
  for (int cy = 0; cy < 720; ++cy) {
    const double y0 = window.top() + cy * s, y1 = y0 + s;
    for (int cx = 0; cx < 360; ++cx) {
      const double x0 = window.left() + cx * s, x1 = x0 + s;
      double r = 0, g = 0, b = 0, total = 0;
      for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y) {
        const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
        for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
          const double w = wy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
          if (w <= 0 || x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) continue;
          const e2e::Rgb c = frame.at(x, y);
          r += w * c.r, g += w * c.g, b += w * c.b, total += w;
        }
      }
      if (total > 0) {
        out[cy * 360 + cx] = {static_cast<int>(std::lround(r / total)),
                              static_cast<int>(std::lround(g / total)),
                              static_cast<int>(std::lround(b / total))};
      }
    }
  }
  return out;
}

int channel_gap(e2e::Rgb a, e2e::Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The pixels of the 360 by 720 frame that lie on or beside an edge of its
// picture (a glyph's outline, even a faint one under a veil, a sprite's rim):
// a neighbour within two pixels differs clearly. There a picture rendered or
// resampled at another size may rightly differ. So does the canvas's outer
// ring, where a window's canvas may end inside a pixel.
std::vector<bool> edges_of(const e2e::Image& frame) {
  std::vector<bool> edge(360 * 720, false);
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 360; ++x) {
      if (x == 0 || y == 0 || x == 359 || y == 719) {
        edge[y * 360 + x] = true;
        continue;
      }
      for (int dy = -2; dy <= 2 && !edge[y * 360 + x]; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          const int nx = std::clamp(x + dx, 0, 359), ny = std::clamp(y + dy, 0, 719);
          if (channel_gap(frame.at(x, y), frame.at(nx, ny)) > 24) {
            edge[y * 360 + x] = true;
            break;
          }
        }
      }
    }
  }
  return edge;
}

TEST(WindowSizes, TheTitleAMatchAndTheSettingsLookLikeTheCanvasScaled) {
  const WindowSize sizes[] = {{360, 720}, {720, 1440}, {540, 1000}, {300, 600}};
  const std::string dir = e2e::make_temp_dir("window-sizes");
  std::vector<std::unique_ptr<e2e::Child>> games;
  std::vector<std::string> outs;
  for (const WindowSize& size : sizes) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    const std::string script = dir + "/" + name + ".txt";
    std::ofstream(script) << script_for(size);
    outs.push_back(dir + "/" + name);
    games.push_back(std::make_unique<e2e::Child>(
        std::vector<std::string>{CORVELLAMONT_BIN_DIR "/corvellamont", "--data-dir", dir + "/data-" + name,
                                 "--headless", "--frames", std::to_string(kSettingsFrame), "--script", script,
                                 "--screenshot-every", "10", "--out", outs.back()},
        std::vector<std::string>{"SDL_AUDIODRIVER=dummy"}, dir + "/" + name + ".log"));
  }
  for (auto& game : games) ASSERT_EQ(game->wait(90.0), 0);

  for (const int frame : {kTitleFrame, kMatchFrame, kSettingsFrame}) {
    char file[32];
    std::snprintf(file, sizeof file, "/frame_%06d.png", frame);
    e2e::Image canvas;
    ASSERT_TRUE(canvas.load(outs[0] + file)) << outs[0] + file;
    ASSERT_EQ(canvas.width(), 360);
    const std::vector<bool> edge = edges_of(canvas);
    for (size_t i = 1; i < std::size(sizes); ++i) {
      e2e::Image shot;
      ASSERT_TRUE(shot.load(outs[i] + file)) << outs[i] + file;
      ASSERT_EQ(shot.width(), sizes[i].width);
      ASSERT_EQ(shot.height(), sizes[i].height);
      const std::vector<e2e::Rgb> scaled = canvas_of(shot, sizes[i]);
      int compared = 0, off = 0, worst = 0, worst_x = 0, worst_y = 0;
      for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 360; ++x) {
          if (edge[y * 360 + x]) continue;
          ++compared;
          const int gap = channel_gap(scaled[y * 360 + x], canvas.at(x, y));
          if (gap > 32) ++off;
          if (gap > worst) worst = gap, worst_x = x, worst_y = y;
        }
      }
      EXPECT_GT(compared, 360 * 720 / 3) << "most of a frame lies away from edges";
      EXPECT_EQ(off, 0) << sizes[i].width << "x" << sizes[i].height << " frame " << frame << ": " << off
                        << " pixels away from edges differ; the worst by " << worst << " at (" << worst_x
                        << ", " << worst_y << ")";
    }
  }
  e2e::remove_temp_dir(dir, ::testing::Test::HasFailure());
}

}  // namespace
