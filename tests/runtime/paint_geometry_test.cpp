// Which pixels a frame paints: the canvas in whole pixels, and the pixels of
// a wide line against the sweep of its square, boxes that never overlap.
#include "ostrel/runtime/paint_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using ostrel::PixelBox;
using Pixel = std::pair<int32_t, int32_t>;  // x, y

// Every pixel the boxes of a line cover, with how many boxes cover it.
std::map<Pixel, int> covered(float x1, float y1, float x2, float y2, float width,
                             PixelBox clip = PixelBox{-1000, -1000, 3000, 3000}) {
  std::map<Pixel, int> pixels;
  ostrel::cover_line(
      x1, y1, x2, y2, width, clip,
      [](void* context, const PixelBox& box) {
        auto& out = *static_cast<std::map<Pixel, int>*>(context);
        for (int32_t y = box.y; y < box.y + box.h; ++y) {
          for (int32_t x = box.x; x < box.x + box.w; ++x) ++out[{x, y}];
        }
      },
      &pixels);
  return pixels;
}

// The rule stated the slow way: the square's corner at many points of the
// line, each covering the columns floor(x) to floor(x + t) - 1 and the rows
// likewise. (A prime count of steps: no point but the ends falls on a whole
// pixel, where a corner would touch one pixel more at that point alone.)
std::set<Pixel> swept(double x1, double y1, double x2, double y2, double t) {
  std::set<Pixel> pixels;
  const int steps = 20011;
  for (int i = 0; i <= steps; ++i) {
    const double x = x1 + (x2 - x1) * i / steps, y = y1 + (y2 - y1) * i / steps;
    for (auto px = static_cast<int32_t>(std::floor(x)); px < static_cast<int32_t>(std::floor(x + t)); ++px) {
      for (auto py = static_cast<int32_t>(std::floor(y)); py < static_cast<int32_t>(std::floor(y + t));
           ++py) {
        pixels.insert({px, py});
      }
    }
  }
  return pixels;
}

TEST(CoverLine, AWideLineIsTheSweepOfItsSquareInBoxesThatNeverOverlap) {
  struct Case {
    float x1, y1, x2, y2, width;
  };
  const Case cases[] = {
      {10, 20, 30, 20, 2},
      {10.5f, 20.5f, 30.25f, 20.5f, 1.5f},  // along a row
      {40, 10, 40, 35, 2},
      {40.7f, 35.2f, 40.7f, 10.1f, 3.7f},  // down a column, either way
      {0, 0, 16, 16, 2},
      {32.37f, 8.61f, 16.43f, 24.58f, 2.5f},  // the knock-out cross's diagonals
      {5, 5, 45, 17, 2},
      {45.3f, 17.9f, 5.1f, 5.2f, 1.389f},  // shallow
      {3.31f, 2.07f, 9.93f, 40.46f, 2.75f},
      {9, 40, 3, 2, 16},            // steep, and the widest
      {7.5f, 7.5f, 7.5f, 7.5f, 3},  // a point: one square
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x1 << "," << c.y1 << ") to (" << c.x2 << "," << c.y2
                                    << ") width " << c.width);
    const std::map<Pixel, int> got = covered(c.x1, c.y1, c.x2, c.y2, c.width);
    std::set<Pixel> pixels;
    int twice = 0;
    for (const auto& [pixel, boxes] : got) {
      pixels.insert(pixel);
      if (boxes > 1) ++twice;
    }
    EXPECT_EQ(twice, 0) << "a translucent line would blend twice there";
    const std::set<Pixel> expected = swept(c.x1, c.y1, c.x2, c.y2, c.width);
    std::vector<Pixel> extra, missing;
    std::set_difference(pixels.begin(), pixels.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    std::set_difference(expected.begin(), expected.end(), pixels.begin(), pixels.end(),
                        std::back_inserter(missing));
    EXPECT_TRUE(extra.empty()) << extra.size() << " more, the first at " << extra[0].first << ","
                               << extra[0].second;
    EXPECT_TRUE(missing.empty()) << missing.size() << " fewer, the first at " << missing[0].first << ","
                                 << missing[0].second;
  }
}

TEST(CoverLine, LinesACanvasUnitApartMeetWithoutAGapAtAnyScale) {
  // A panel's double frame: a line at canvas y and one at y + 1.
  for (const float scale : {1.0f, 1.389f, 1.5f, 2.0f, 2.5f, 3.0f}) {
    for (const float y : {96.0f, 97.0f, 658.0f}) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << " at canvas y " << y);
      const float outer = y * scale, inner = (y + 1) * scale, below = (y + 2) * scale;
      std::set<int32_t> outer_rows, inner_rows;
      for (const auto& [pixel, boxes] : covered(10, outer, 50, outer, scale)) outer_rows.insert(pixel.second);
      for (const auto& [pixel, boxes] : covered(10, inner, 50, inner, scale)) inner_rows.insert(pixel.second);
      ASSERT_FALSE(outer_rows.empty());
      ASSERT_FALSE(inner_rows.empty());
      EXPECT_EQ(*outer_rows.rbegin() + 1, *inner_rows.begin()) << "the two meet, neither overlapping";
      EXPECT_EQ(*outer_rows.begin(), static_cast<int32_t>(std::floor(outer)));
      EXPECT_EQ(*inner_rows.rbegin() + 1, static_cast<int32_t>(std::floor(below)));
    }
  }
}

TEST(CoverLine, ThinLinesStayAPixelAndNothingFallsOutsideTheClip) {
  EXPECT_EQ(covered(10, 20, 30, 20, 0.5f).size(), 21u) << "a thin line is a pixel wide, both ends in";
  EXPECT_EQ(covered(10, 20, 30, 20, std::nanf("")).size(), 21u);
  EXPECT_TRUE(covered(std::nanf(""), 20, 30, 20, 2).empty());

  const PixelBox clip{460, 0, 360, 720};
  // Across the whole clip and far beyond it both ways, in a handful of boxes.
  int boxes = 0;
  ostrel::cover_line(
      -1.0e9f, 300, 1.0e9f, 300, 2, clip, [](void* count, const PixelBox&) { ++*static_cast<int*>(count); },
      &boxes);
  EXPECT_EQ(boxes, 1);
  for (const auto& line :
       {std::make_pair(Pixel{400, 100}, Pixel{500, 200}), std::make_pair(Pixel{800, 700}, Pixel{900, 760})}) {
    for (const auto& [pixel, count] : covered(float(line.first.first), float(line.first.second),
                                              float(line.second.first), float(line.second.second), 3, clip)) {
      EXPECT_TRUE(pixel.first >= 460 && pixel.first < 820 && pixel.second >= 0 && pixel.second < 720)
          << pixel.first << "," << pixel.second;
    }
  }
  EXPECT_FALSE(covered(400, 100, 500, 200, 3, clip).empty());
  EXPECT_TRUE(covered(10, 10, 300, 300, 3, PixelBox{0, 0, 0, 720}).empty());
}

TEST(CanvasPixels, ThePixelsWhoseCentresLieInTheCanvas) {
  struct Case {
    bool has_canvas;
    float x, y, w, h;
    PixelBox expected;
  };
  const Case cases[] = {
      {false, 0, 0, 0, 0, {0, 0, 1280, 720}},               // none: the whole target
      {true, 460, 0, 360, 720, {460, 0, 360, 720}},         // bars at the sides
      {true, 0, 360, 1280, 720, {0, 360, 1280, 360}},       // cut by the target's bottom
      {true, 20.5f, 0.4f, 500, 719.2f, {20, 0, 500, 720}},  // edges on or past the centres
      {true, 20.6f, 0.6f, 500.2f, 700, {21, 1, 500, 700}},  // edges short of them
      {true, -50, -50, 10, 10, {0, 0, 0, 0}},               // off the target
      {true, 2000, 0, 360, 720, {1280, 0, 0, 720}},
  };
  for (const Case& c : cases) {
    auto list = std::make_unique<ostrel::DrawList>();
    list->has_canvas = c.has_canvas;
    list->canvas_x = c.x, list->canvas_y = c.y, list->canvas_w = c.w, list->canvas_h = c.h;
    const PixelBox box = ostrel::canvas_pixels(*list, 1280, 720);
    EXPECT_EQ(box.x, c.expected.x) << c.x << "," << c.y;
    EXPECT_EQ(box.y, c.expected.y) << c.x << "," << c.y;
    EXPECT_EQ(box.w, c.expected.w) << c.x << "," << c.y;
    EXPECT_EQ(box.h, c.expected.h) << c.x << "," << c.y;
  }
}

}  // namespace
