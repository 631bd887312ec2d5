// Text at any window size, with the real fonts and the SDL painter: every text
// run of the game, shown at the scales of a few window sizes, covers its
// 360 by 720 box times the scale, stays sharp, and is rendered once per size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
  // one's ink. Runs that do not fit go to the next frame.
  std::vector<Ink> paint_at(float scale) {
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
      // few pixels however long the run: the anti-aliased fringe either
      // picture may have there (the made one's grown by the scale) and the
      // hinting of the one glyph at that end. Glyph positions never drift.
      const double slack = 3.0 + scale;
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

}  // namespace
