#include "ostrel/runtime/paint_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ostrel {

namespace {

// Far beyond any target; also keeps a NaN out of the integer arithmetic.
constexpr double kFar = 1.0e6;

double bounded(float v) { return std::clamp(static_cast<double>(v), -kFar, kFar); }

// Columns first to end - 1 of rows low to high - 1, where columns run along
// the line's longer axis.
PixelBox oriented(bool steep, int64_t first, int64_t end, int64_t low, int64_t high) {
  const auto along = static_cast<int32_t>(first), across = static_cast<int32_t>(low);
  const auto length = static_cast<int32_t>(end - first), thickness = static_cast<int32_t>(high - low);
  return steep ? PixelBox{across, along, thickness, length} : PixelBox{along, across, length, thickness};
}

// One box a column, neighbours that span the same rows joined.
struct Spans {
  bool steep;
  PixelBoxSink take;
  void* context;
  int64_t first = 0, end = 0, low = 0, high = 0;
  bool open = false;

  void add(int64_t column, int64_t from, int64_t to) {
    if (open && column == end && from == low && to == high) {
      ++end;
      return;
    }
    flush();
    first = column, end = column + 1, low = from, high = to;
    open = true;
  }
  void flush() {
    if (open) take(context, oriented(steep, first, end, low, high));
    open = false;
  }
};

}  // namespace

PixelBox canvas_pixels(const DrawList& list, int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (!list.has_canvas) return PixelBox{0, 0, width, height};
  // The first pixel whose centre lies at or past v.
  const auto edge = [](double v, int32_t size) {
    return static_cast<int32_t>(std::clamp(std::ceil(std::clamp(v, -kFar, kFar) - 0.5), 0.0, double(size)));
  };
  const int32_t x0 = edge(list.canvas_x, width), x1 = edge(double(list.canvas_x) + list.canvas_w, width);
  const int32_t y0 = edge(list.canvas_y, height), y1 = edge(double(list.canvas_y) + list.canvas_h, height);
  return PixelBox{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void cover_line(float x1, float y1, float x2, float y2, float width, const PixelBox& clip, PixelBoxSink take,
                void* context) {
  if (clip.w <= 0 || clip.h <= 0) return;
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  // Never under a pixel (nor NaN), never past the widest.
  const double t =
      width > 1.0f ? std::min(static_cast<double>(width), static_cast<double>(kMaxTextScale)) : 1.0;
  // u runs along the line's longer axis, v across it; u1 <= u2.
  const bool steep = std::fabs(bounded(y2) - bounded(y1)) > std::fabs(bounded(x2) - bounded(x1));
  double u1 = bounded(steep ? y1 : x1), v1 = bounded(steep ? x1 : y1);
  double u2 = bounded(steep ? y2 : x2), v2 = bounded(steep ? x2 : y2);
  if (u2 < u1) std::swap(u1, u2), std::swap(v1, v2);
  const double k = u2 > u1 ? (v2 - v1) / (u2 - u1) : 0.0;  // |k| <= 1
  const int64_t u_low = steep ? clip.y : clip.x, u_high = u_low + (steep ? clip.h : clip.w);
  const int64_t v_low = steep ? clip.x : clip.y, v_high = v_low + (steep ? clip.w : clip.h);

  const int64_t first = std::max(static_cast<int64_t>(std::floor(u1)), u_low);
  const int64_t end = std::min(static_cast<int64_t>(std::floor(u2 + t)), u_high);
  if (k == 0.0) {  // straight along an axis: one box
    const int64_t low = std::max(static_cast<int64_t>(std::floor(v1)), v_low);
    const int64_t high = std::min(static_cast<int64_t>(std::floor(v1 + t)), v_high);
    if (first < end && low < high) take(context, oriented(steep, first, end, low, high));
    return;
  }
  Spans spans{steep, take, context};
  for (int64_t c = first; c < end; ++c) {
    // The square's corner covers column c while it stands in [c + 1 - t, c + 1),
    // so along the line from `from` to `to`.
    const double from = std::max(u1, static_cast<double>(c) + 1.0 - t);
    const double to = std::min(u2, static_cast<double>(c) + 1.0);
    const double v_from = v1 + (from - u1) * k, v_to = v1 + (to - u1) * k;
    // Rows by the same rule across: from the lower corner's row to the higher
    // corner's plus t. Where the higher corner stands at an end inside the
    // line, it only nears that end, so a row its edge would just reach there
    // stays out: a lone pixel touched at one point of the line.
    const bool rising = k > 0.0;
    const double lowest = rising ? v_from : v_to, highest = rising ? v_to : v_from;
    const bool neared = rising ? to == static_cast<double>(c) + 1.0 : from > u1;
    int64_t low = static_cast<int64_t>(std::floor(lowest));
    int64_t high = neared ? static_cast<int64_t>(std::ceil(highest + t)) - 1
                          : static_cast<int64_t>(std::floor(highest + t));
    high = std::max(high, low + 1);
    low = std::max(low, v_low);
    high = std::min(high, v_high);
    if (low < high) {
      spans.add(c, low, high);
    } else {
      spans.flush();
    }
  }
  spans.flush();
}

}  // namespace ostrel
