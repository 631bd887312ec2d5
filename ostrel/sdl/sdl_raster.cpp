// Resampling of sprite pictures to their exact raster size.
//
// Works on premultiplied colour, so transparent pixels lend no colour to the
// edges: halves with a 2x2 box while the picture is at least twice the target,
// then meets the target with a bilinear step.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ostrel/sdl/sdl_state.h"

namespace ostrel::sdl {

namespace {

// Working image between the ARGB8888 surface read in and the one written out: read fills it, halve
// and bilinear each return a new one, and resample_argb divides the alpha back out at the end.
// Rows are packed with no padding, and at() checks no bounds, so callers keep x and y inside w and
// h.
struct Picture {
  int w = 0, h = 0;
  std::vector<float> px;  // premultiplied r, g, b, a per pixel, 0..1
  float* at(int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

// Takes each pixel as a 32-bit word with alpha in the top byte, without checking the format; the
// surface must already be locked if it needs it.
Picture read(SDL_Surface* s) {
  Picture p{s->w, s->h, std::vector<float>(static_cast<size_t>(s->w) * s->h * 4)};
  for (int y = 0; y < s->h; ++y) {
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // the cast.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 v = row[x];
      const float a = ((v >> 24) & 0xFF) / 255.0f;
      float* o = p.at(x, y);
      o[0] = ((v >> 16) & 0xFF) / 255.0f * a;
      o[1] = ((v >> 8) & 0xFF) / 255.0f * a;
      o[2] = (v & 0xFF) / 255.0f * a;
      o[3] = a;
    }
  }
  return p;
}

// Each chosen axis must be at least 2 long. An odd last column or row is dropped: width 5 gives 2,
// averaged from columns 0 to 3.
Picture halve(Picture& src, bool in_x, bool in_y) {
  Picture p;
  p.w = in_x ? src.w / 2 : src.w;
  p.h = in_y ? src.h / 2 : src.h;
  p.px.assign(static_cast<size_t>(p.w) * p.h * 4, 0.0f);
  const int fx = in_x ? 2 : 1, fy = in_y ? 2 : 1;
  const float weight = 1.0f / static_cast<float>(fx * fy);
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      float* o = p.at(x, y);
      for (int dy = 0; dy < fy; ++dy) {
        for (int dx = 0; dx < fx; ++dx) {
          const float* i = src.at(x * fx + dx, y * fy + dy);
          for (int c = 0; c < 4; ++c) o[c] += i[c] * weight;
        }
      }
    }
  }
  return p;
}

Picture bilinear(Picture& src, int w, int h) {
  Picture p{w, h, std::vector<float>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y) {
    // Maps pixel centres to pixel centres: from 3 rows to 2, rows 0 and 1 sample at 0.25 and 1.75.
    // The clamp repeats the edge row when enlarging.
    const float sy = std::clamp((y + 0.5f) * src.h / h - 0.5f, 0.0f, static_cast<float>(src.h - 1));
    const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, src.h - 1);
    const float ty = sy - y0;
    for (int x = 0; x < w; ++x) {
      const float sx = std::clamp((x + 0.5f) * src.w / w - 0.5f, 0.0f, static_cast<float>(src.w - 1));
      const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, src.w - 1);
      const float tx = sx - x0;
      const float *a = src.at(x0, y0), *b = src.at(x1, y0), *c = src.at(x0, y1), *d = src.at(x1, y1);
      float* o = p.at(x, y);
      for (int k = 0; k < 4; ++k) {
        o[k] = (a[k] * (1 - tx) + b[k] * tx) * (1 - ty) + (c[k] * (1 - tx) + d[k] * tx) * ty;
      }
    }
  }
  return p;
}

// Back to straight colour: 0.25 at alpha 0.5 gives 0.5, stored as 128. Zero alpha returns 0 to
// avoid the division.
Uint8 channel(float premultiplied, float alpha) {
  if (!(alpha > 0.0f)) return 0;
  return static_cast<Uint8>(std::lround(std::clamp(premultiplied / alpha, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The caller owns the returned surface and still owns source; null means a missing or empty input,
// or a failed allocation.
SDL_Surface* resample_argb(SDL_Surface* source, int width, int height) {
  if (source == nullptr || width <= 0 || height <= 0 || source->w <= 0 || source->h <= 0) {
    return nullptr;
  }
  if (SDL_MUSTLOCK(source)) SDL_LockSurface(source);
  Picture p = read(source);
  if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
  while (p.w >= 2 * width || p.h >= 2 * height) p = halve(p, p.w >= 2 * width, p.h >= 2 * height);
  // Each axis is now under twice its target, so four neighbours suffice: 100 to 30 halves once to
  // 50, then lands here.
  if (p.w != width || p.h != height) p = bilinear(p, width, height);

  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) return nullptr;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < width; ++x) {
      const float* i = p.at(x, y);
      const float a = std::clamp(i[3], 0.0f, 1.0f);
      row[x] = (static_cast<Uint32>(std::lround(a * 255.0f)) << 24) |
               (static_cast<Uint32>(channel(i[0], a)) << 16) | (static_cast<Uint32>(channel(i[1], a)) << 8) |
               channel(i[2], a);
    }
  }
  return out;
}

}  // namespace ostrel::sdl
