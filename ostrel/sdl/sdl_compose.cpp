// Sprites straight into a software paint target: SDL's software renderer makes
// a new surface for every rotated or scaled copy, so these are composed here,
// on the premultiplied picture kept beside each sprite, and allocate nothing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__) && defined(__x86_64__)
#define OSTREL_COMPOSE_SSE2 1
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#define OSTREL_COMPOSE_AVX2 1
#include <immintrin.h>
#endif

#include "ostrel/sdl/sdl_state.h"

namespace ostrel::sdl {

namespace {

constexpr uint32_t kRedBlue = 0x00FF00FF;

#ifndef OSTREL_COMPOSE_SSE2
// (a * (256 - t) + b * t) / 256 on each channel; t is 0 to 256.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t t) {
  const uint32_t s = 256 - t;
  const uint32_t rb = (((a & kRedBlue) * s + (b & kRedBlue) * t) >> 8) & kRedBlue;
  const uint32_t ag = (((a >> 8) & kRedBlue) * s + ((b >> 8) & kRedBlue) * t) & ~kRedBlue;
  return rb | ag;
}
#endif

// Every channel times m / 256, m from 0 to 256.
inline uint32_t fade(uint32_t p, uint32_t m) {
  const uint32_t rb = (((p & kRedBlue) * m) >> 8) & kRedBlue;
  const uint32_t ag = (((p >> 8) & kRedBlue) * m) & ~kRedBlue;
  return rb | ag;
}

// A premultiplied pixel over an opaque one: s + d * (1 - alpha of s). No
// channel can pass 255 while each of s's channels is at most its alpha.
inline uint32_t over(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0xFF) return s;
  const uint32_t k = 256 - (a + (a >> 7));
  const uint32_t rb = (((d & kRedBlue) * k) >> 8) & kRedBlue;
  const uint32_t g = (((d & 0x0000FF00) * k) >> 8) & 0x0000FF00;
  return s + rb + g;
}

#ifdef OSTREL_COMPOSE_SSE2
// The bilinear sample of four texels (t0[0], t0[1] above t1[0], t1[1]; weights
// fu, fv of 256), faded by m of 256 and put over the pixel d, four channels at once.
inline uint32_t sample_over(const uint32_t* t0, const uint32_t* t1, uint32_t fu, uint32_t fv, uint32_t m,
                            uint32_t d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i above = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t0));
  const __m128i below = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t1));
  if (_mm_cvtsi128_si64(_mm_or_si128(above, below)) == 0) return d;  // all four clear
  const __m128i pairs = _mm_unpacklo_epi8(above, below);             // each channel above, then below
  const __m128i down = _mm_set1_epi32(static_cast<int>((fv << 16) | (256 - fv)));
  const __m128i left = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), down), 8);
  const __m128i right = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi8(pairs, zero), down), 8);
  const __m128i both = _mm_packs_epi32(left, right);                         // left's 4, right's 4
  const __m128i across = _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8));  // left and right per channel
  const __m128i along = _mm_set1_epi32(static_cast<int>((fu << 16) | (256 - fu)));
  const __m128i mixed = _mm_srli_epi32(_mm_madd_epi16(across, along), 8);
  __m128i p = _mm_packs_epi32(mixed, mixed);  // 16 bits a channel
  if (m != 256) p = _mm_srli_epi16(_mm_mullo_epi16(p, _mm_set1_epi16(static_cast<short>(m))), 8);
  const int alpha = _mm_extract_epi16(p, 3);
  if (alpha == 0) return d;                                                                   // nothing shows
  if (alpha == 255) return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(p, p)));  // covers
  const __m128i a = _mm_shufflelo_epi16(p, 0xFF);
  const __m128i k = _mm_sub_epi16(_mm_set1_epi16(256), _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
  const __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
  const __m128i out = _mm_add_epi16(p, _mm_srli_epi16(_mm_mullo_epi16(under, k), 8));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out)));
}
#endif

bool wide_sampling = true;

#ifdef OSTREL_COMPOSE_AVX2
bool have_avx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}

// Compiled for AVX2 and called only when the processor has it. A function
// attribute, not a pragma: both compilers read it.
#define OSTREL_AVX2 __attribute__((target("avx2")))

// Bytes to 16-bit lanes: the low or the high half of each 128-bit lane.
template <bool kHigh>
OSTREL_AVX2 inline __m256i widen(__m256i x, __m256i zero) {
  if constexpr (kHigh) {
    return _mm256_unpackhi_epi8(x, zero);
  } else {
    return _mm256_unpacklo_epi8(x, zero);
  }
}

// Pixels 0, 1, 4 and 5 of eight (or 2, 3, 6 and 7 when high), 16 bits a
// channel: the bilinear sample of t00..t11 by the weights fu2 and fv2, faded
// by m and put over d.
template <bool kHigh>
OSTREL_AVX2 inline __m256i blend_half(__m256i t00, __m256i t01, __m256i t10, __m256i t11, __m256i fu2,
                                      __m256i fv2, __m256i d, uint32_t m) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi16(256);

  __m256i wu, wv;
  if constexpr (kHigh) {
    wu = _mm256_unpackhi_epi32(fu2, fu2), wv = _mm256_unpackhi_epi32(fv2, fv2);
  } else {
    wu = _mm256_unpacklo_epi32(fu2, fu2), wv = _mm256_unpacklo_epi32(fv2, fv2);
  }
  const __m256i su = _mm256_sub_epi16(full, wu), sv = _mm256_sub_epi16(full, wv);
  const __m256i a = widen<kHigh>(t00, zero), b = widen<kHigh>(t01, zero), c = widen<kHigh>(t10, zero),
                e = widen<kHigh>(t11, zero);
  const __m256i left =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, sv), _mm256_mullo_epi16(c, wv)), 8);
  const __m256i right =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(b, sv), _mm256_mullo_epi16(e, wv)), 8);
  __m256i p =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(left, su), _mm256_mullo_epi16(right, wu)), 8);
  if (m != 256) p = _mm256_srli_epi16(_mm256_mullo_epi16(p, _mm256_set1_epi16(static_cast<short>(m))), 8);
  const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, 0xFF), 0xFF);
  const __m256i k = _mm256_sub_epi16(full, _mm256_add_epi16(alpha, _mm256_srli_epi16(alpha, 7)));
  return _mm256_add_epi16(p, _mm256_srli_epi16(_mm256_mullo_epi16(widen<kHigh>(d, zero), k), 8));
}

// Eight pixels of a span at once, each exactly as sample_over gives it: the
// four texels gathered (none where the sample falls off the picture), the
// same truncating weights on 16-bit channels, the same fade and blend. Sums
// of two products whose weights add up to 256 stay under 2^16, so 16-bit
// lanes hold them exactly. Answers the first pixel it left for the caller.
OSTREL_AVX2 int sample_span_avx2(uint32_t* row, int px, int end, int32_t u, int32_t v, int32_t ux, int32_t vx,
                                 const Image& image, uint32_t m) {
  const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(steps, _mm256_set1_epi32(ux)));
  __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(steps, _mm256_set1_epi32(vx)));
  const __m256i u8 = _mm256_set1_epi32(ux * 8), v8 = _mm256_set1_epi32(vx * 8);
  const __m256i minus_one = _mm256_set1_epi32(-1);
  const __m256i width = _mm256_set1_epi32(image.width), height = _mm256_set1_epi32(image.height);
  const __m256i stride = _mm256_set1_epi32(image.stride);
  const __m256i byte = _mm256_set1_epi32(0xFF);
  const __m256i zero = _mm256_setzero_si256();
  const auto* base = reinterpret_cast<const int*>(image.premultiplied.data());
  for (; px + 8 <= end; px += 8, uu = _mm256_add_epi32(uu, u8), vv = _mm256_add_epi32(vv, v8)) {
    const __m256i iu = _mm256_srai_epi32(uu, 16), iv = _mm256_srai_epi32(vv, 16);
    // -1 <= iu < width and -1 <= iv < height
    const __m256i inside = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpgt_epi32(iu, _mm256_set1_epi32(-2)), _mm256_cmpgt_epi32(width, iu)),
        _mm256_and_si256(_mm256_cmpgt_epi32(iv, _mm256_set1_epi32(-2)), _mm256_cmpgt_epi32(height, iv)));
    if (_mm256_testz_si256(inside, minus_one)) continue;
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(iv, minus_one), stride),
                                        _mm256_sub_epi32(iu, minus_one));
    const __m256i t00 = _mm256_mask_i32gather_epi32(zero, base, at, inside, 4);
    const __m256i t01 = _mm256_mask_i32gather_epi32(zero, base + 1, at, inside, 4);
    const __m256i t10 = _mm256_mask_i32gather_epi32(zero, base + image.stride, at, inside, 4);
    const __m256i t11 = _mm256_mask_i32gather_epi32(zero, base + image.stride + 1, at, inside, 4);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(t00, t01), _mm256_or_si256(t10, t11));
    if (_mm256_testz_si256(any, any)) continue;  // all clear: nothing shows
    // Each weight in both halves of its pixel's 32 bits, for the 16-bit lanes.
    const __m256i fu = _mm256_and_si256(_mm256_srli_epi32(uu, 8), byte);
    const __m256i fv = _mm256_and_si256(_mm256_srli_epi32(vv, 8), byte);
    const __m256i fu2 = _mm256_or_si256(fu, _mm256_slli_epi32(fu, 16));
    const __m256i fv2 = _mm256_or_si256(fv, _mm256_slli_epi32(fv, 16));
    auto* out = reinterpret_cast<__m256i*>(row + px);
    const __m256i d = _mm256_loadu_si256(out);
    const __m256i lo = blend_half<false>(t00, t01, t10, t11, fu2, fv2, d, m);
    const __m256i hi = blend_half<true>(t00, t01, t10, t11, fu2, fv2, d, m);
    _mm256_storeu_si256(out, _mm256_packus_epi16(lo, hi));
  }
  return px;
}
#endif

// Narrows [from, to) to the steps i at which lo <= at + i * step < hi.
void narrow(double at, double step, double lo, double hi, double& from, double& to) {
  if (step == 0.0) {
    if (!(at >= lo && at < hi)) to = from;
    return;
  }
  double a = (lo - at) / step, b = (hi - at) / step;
  if (step < 0.0) std::swap(a, b);
  from = std::max(from, a);
  to = std::min(to, b);
}

uint32_t fade_of(int32_t alpha) {
  const auto a = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
  return a + (a >> 7);  // 255 becomes 256: no change at all
}

// cos and sin of a clockwise turn in whole degrees, exact at quarter turns.
void turn_of(int32_t degrees, double& c, double& s) {
  const int32_t d = ((degrees % 360) + 360) % 360;
  switch (d) {
    case 0:
      c = 1, s = 0;
      return;
    case 90:
      c = 0, s = 1;
      return;
    case 180:
      c = -1, s = 0;
      return;
    case 270:
      c = 0, s = -1;
      return;
    default: {
      const double r = d * (3.14159265358979323846 / 180.0);
      c = std::cos(r);
      s = std::sin(r);
    }
  }
}

}  // namespace

void set_wide_sampling(bool on) { wide_sampling = on; }

bool wide_sampling_available() {
#ifdef OSTREL_COMPOSE_AVX2
  return have_avx2();
#else
  return false;
#endif
}

void premultiply(Image& image) {
  SDL_Surface* surface = image.surface;
  image.width = surface->w;
  image.height = surface->h;
  image.stride = surface->w + 2;
  image.premultiplied.assign(static_cast<size_t>(image.stride) * (surface->h + 2), 0u);
  image.opaque = true;
  image.first_x = surface->w, image.first_y = surface->h, image.last_x = -1, image.last_y = -1;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    uint32_t* out = image.texel(0, y);
    for (int x = 0; x < surface->w; ++x) {
      const uint32_t v = row[x];
      const uint32_t a = v >> 24;
      auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
      out[x] =
          (a << 24) | (channel((v >> 16) & 0xFF) << 16) | (channel((v >> 8) & 0xFF) << 8) | channel(v & 0xFF);
      if (a != 0xFF) image.opaque = false;
      if (out[x] != 0) {
        image.first_x = std::min(image.first_x, x), image.last_x = std::max(image.last_x, x);
        image.first_y = std::min(image.first_y, y), image.last_y = std::max(image.last_y, y);
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

namespace {

// The target's pixels inside clip: columns left..right - 1, rows top..bottom - 1.
struct Bounds {
  int left, top, right, bottom;
};
Bounds bounds_of(const SDL_Surface* target, const SDL_Rect& clip) {
  return Bounds{std::max(0, clip.x), std::max(0, clip.y), std::min(target->w, clip.x + clip.w),
                std::min(target->h, clip.y + clip.h)};
}

}  // namespace

void compose_sprite(SDL_Surface* target, const SDL_Rect& clip, const Image& image, float x, float y, float w,
                    float h, int32_t rotation, int32_t alpha) {
  if (target == nullptr || image.premultiplied.empty() || !(w > 0.0f) || !(h > 0.0f)) return;
  if (!(std::abs(x) < 1.0e6f) || !(std::abs(y) < 1.0e6f) || !(w < 1.0e6f) || !(h < 1.0e6f)) return;
  const uint32_t m = fade_of(alpha);
  if (m == 0) return;
  const Bounds in = bounds_of(target, clip);
  auto* const pixels = static_cast<uint8_t*>(target->pixels);
  const int pitch = target->pitch;
  const int sw = image.width, sh = image.height;

  // The plain copy: upright, one texel to a pixel, the corner truncated to
  // whole pixels as SDL's own copy places it.
  if (rotation % 360 == 0 && w == static_cast<float>(sw) && h == static_cast<float>(sh)) {
    const int left = static_cast<int>(x), top = static_cast<int>(y);
    const int x0 = std::max(in.left, left), x1 = std::min(in.right, left + sw);
    const int y0 = std::max(in.top, top), y1 = std::min(in.bottom, top + sh);
    if (x0 >= x1 || y0 >= y1) return;  // wholly outside: no texel or pixel of it is touched
    for (int py = y0; py < y1; ++py) {
      auto* row = reinterpret_cast<uint32_t*>(pixels + py * pitch) + x0;
      const uint32_t* src = image.texel(x0 - left, py - top);
      const int n = x1 - x0;
      if (image.opaque && m == 256) {
        std::memcpy(row, src, sizeof(uint32_t) * static_cast<size_t>(n));
      } else if (m == 256) {
        for (int i = 0; i < n; ++i) {
          if (src[i] != 0) row[i] = over(src[i], row[i]);
        }
      } else {
        for (int i = 0; i < n; ++i) {
          if (src[i] != 0) row[i] = over(fade(src[i], m), row[i]);
        }
      }
    }
    return;
  }

  // Otherwise each pixel centre is taken back into the picture (turned back
  // about the box centre, scaled to texels) and sampled bilinearly; the
  // transparent border around the picture softens its edges.
  double c = 1, s = 0;
  turn_of(rotation, c, s);
  const double cx = x + w * 0.5, cy = y + h * 0.5;
  const double kx = sw / static_cast<double>(w), ky = sh / static_cast<double>(h);
  const double ex = std::abs(c) * w * 0.5 + std::abs(s) * h * 0.5;
  const double ey = std::abs(s) * w * 0.5 + std::abs(c) * h * 0.5;
  const int x0 = std::max(in.left, static_cast<int>(std::floor(cx - ex)));
  const int x1 = std::min(in.right, static_cast<int>(std::ceil(cx + ex)) + 1);
  const int y0 = std::max(in.top, static_cast<int>(std::floor(cy - ey)));
  const int y1 = std::min(in.bottom, static_cast<int>(std::ceil(cy + ey)) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  constexpr double kOne = 65536.0;
  // Texel coordinates (16.16) at the first pixel, per step right and per step down.
  const double dx = x0 + 0.5 - cx, dy = y0 + 0.5 - cy;
  const double u0 = ((dx * c + dy * s) * kx + sw * 0.5 - 0.5) * kOne;
  const double v0 = ((-dx * s + dy * c) * ky + sh * 0.5 - 0.5) * kOne;
  const double ux0 = c * kx * kOne, vx0 = -s * ky * kOne, uy0 = s * kx * kOne, vy0 = c * ky * kOne;
  // A box a hair's breadth wide or high steps so far through its texels from
  // one pixel to the next that the fixed-point walk below would overflow: it
  // shows nothing.
  constexpr double kReach = 4611686018427387904.0;  // 2^62
  const double cols = x1 - x0, rows = y1 - y0;
  if (!(std::abs(u0) + std::abs(ux0) * cols + std::abs(uy0) * rows < kReach) ||
      !(std::abs(v0) + std::abs(vx0) * cols + std::abs(vy0) * rows < kReach)) {
    return;
  }
  const auto ux = static_cast<int64_t>(std::llround(ux0)), vx = static_cast<int64_t>(std::llround(vx0));
  const auto uy = static_cast<int64_t>(std::llround(uy0)), vy = static_cast<int64_t>(std::llround(vy0));
  int64_t u_row = std::llround(u0), v_row = std::llround(v0);
  // Only pixels whose four texels may show: a sample at texel (iu, iv) reads
  // columns iu, iu + 1 and rows iv, iv + 1.
  const double lo_u = (image.first_x - 1) * kOne, hi_u = (image.last_x + 1) * kOne;
  const double lo_v = (image.first_y - 1) * kOne, hi_v = (image.last_y + 1) * kOne;
  for (int py = y0; py < y1; ++py, u_row += uy, v_row += vy) {
    double from = 0, to = x1 - x0;
    narrow(static_cast<double>(u_row), static_cast<double>(ux), lo_u, hi_u, from, to);
    narrow(static_cast<double>(v_row), static_cast<double>(vx), lo_v, hi_v, from, to);
    if (!(from < to)) continue;
    const int start = x0 + std::max(0, static_cast<int>(std::floor(from)) - 1);
    const int end = x0 + std::min(x1 - x0, static_cast<int>(std::ceil(to)) + 1);
    auto* row = reinterpret_cast<uint32_t*>(pixels + py * pitch);
    int64_t u = u_row + (start - x0) * ux, v = v_row + (start - x0) * vx;
    int px = start;
#ifdef OSTREL_COMPOSE_AVX2
    // Eight at a time where the span's texel coordinates fit in 32 bits.
    const auto fits = [](int64_t a, int64_t b) {
      constexpr int64_t kBound = int64_t{1} << 30;
      return a > -kBound && a < kBound && b > -kBound && b < kBound;
    };
    const int64_t n = end - start;
    if (n >= 8 && wide_sampling && have_avx2() && fits(u, u + n * ux) && fits(v, v + n * vx) &&
        fits(ux * 8, vx * 8)) {
      px = sample_span_avx2(row, px, end, static_cast<int32_t>(u), static_cast<int32_t>(v),
                            static_cast<int32_t>(ux), static_cast<int32_t>(vx), image, m);
      u += (px - start) * ux, v += (px - start) * vx;
    }
#endif
    for (; px < end; ++px, u += ux, v += vx) {
      const int64_t iu = u >> 16, iv = v >> 16;
      if (iu < -1 || iu >= sw || iv < -1 || iv >= sh) continue;
      const uint32_t* t0 = image.texel(static_cast<int>(iu), static_cast<int>(iv));
      const uint32_t* t1 = t0 + image.stride;
      const auto fu = static_cast<uint32_t>((u >> 8) & 0xFF), fv = static_cast<uint32_t>((v >> 8) & 0xFF);
#ifdef OSTREL_COMPOSE_SSE2
      row[px] = sample_over(t0, t1, fu, fv, m, row[px]);
#else
      if ((t0[0] | t0[1] | t1[0] | t1[1]) == 0) continue;
      uint32_t p = mix(mix(t0[0], t0[1], fu), mix(t1[0], t1[1], fu), fv);
      if (m != 256) p = fade(p, m);
      if (p != 0) row[px] = over(p, row[px]);
#endif
    }
  }
}

void compose_text(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* run, float x, float y, uint8_t r,
                  uint8_t g, uint8_t b, uint8_t a) {
  if (target == nullptr || run == nullptr || a == 0) return;
  if (!(std::abs(x) < 1.0e6f) || !(std::abs(y) < 1.0e6f)) return;
  // Placed and blended as SDL's own copy does: the corner truncated to whole
  // pixels, colour and alpha modulation, then the source over.
  const int left = static_cast<int>(x), top = static_cast<int>(y);
  const Bounds in = bounds_of(target, clip);
  const int x0 = std::max(in.left, left), x1 = std::min(in.right, left + run->w);
  const int y0 = std::max(in.top, top), y1 = std::min(in.bottom, top + run->h);
  if (SDL_MUSTLOCK(run)) SDL_LockSurface(run);
  for (int py = y0; py < y1; ++py) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + py * target->pitch);
    const auto* src =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(run->pixels) + (py - top) * run->pitch);
    for (int px = x0; px < x1; ++px) {
      const uint32_t v = src[px - left];
      const uint32_t sa = ((v >> 24) * a) / 255;
      if (sa == 0) continue;
      const uint32_t sr = ((((v >> 16) & 0xFF) * r) / 255) * sa / 255;
      const uint32_t sg = ((((v >> 8) & 0xFF) * g) / 255) * sa / 255;
      const uint32_t sb = (((v & 0xFF) * b) / 255) * sa / 255;
      const uint32_t d = row[px];
      const uint32_t k = 255 - sa;
      row[px] = ((sr + ((d >> 16) & 0xFF) * k / 255) << 16) | ((sg + ((d >> 8) & 0xFF) * k / 255) << 8) |
                (sb + (d & 0xFF) * k / 255);
    }
  }
  if (SDL_MUSTLOCK(run)) SDL_UnlockSurface(run);
}

void compose_rect(SDL_Surface* target, const SDL_Rect& clip, float x, float y, float w, float h, uint8_t r,
                  uint8_t g, uint8_t b, uint8_t a) {
  if (target == nullptr || a == 0 || !(w > 0.0f) || !(h > 0.0f)) return;
  // Placed as SDL's software renderer places a filled rectangle: corner and
  // size truncated toward zero, at least one pixel each way. (Clamped first:
  // a float past the range of int has no integer to truncate to.)
  if (!(x == x) || !(y == y)) return;
  const auto whole = [](float v) { return static_cast<int64_t>(std::clamp(v, -4.0e9f, 4.0e9f)); };
  const int64_t left = whole(x), top = whole(y);
  const Bounds in = bounds_of(target, clip);
  const int64_t x0 = std::max<int64_t>(in.left, left), y0 = std::max<int64_t>(in.top, top);
  const int64_t x1 = std::min<int64_t>(in.right, left + std::max<int64_t>(whole(w), 1));
  const int64_t y1 = std::min<int64_t>(in.bottom, top + std::max<int64_t>(whole(h), 1));
  if (x0 >= x1 || y0 >= y1) return;

  // SDL's blend: each channel d * (255 - a) / 255 + c * a / 255, both
  // quotients truncated. (v + 1 + (v >> 8)) >> 8 is v / 255 for v below 2^16.
  const uint32_t keep = 255u - a;
  const uint32_t add = ((r * a / 255u) << 16) | ((g * a / 255u) << 8) | (b * a / 255u);
  const auto by_255 = [](uint32_t v) { return (v + 1 + (v >> 8)) >> 8; };
  const int n = static_cast<int>(x1 - x0);
  for (int64_t py = y0; py < y1; ++py) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + py * target->pitch) + x0;
    if (keep == 0) {
      std::fill(row, row + n, add);
      continue;
    }
    int i = 0;
#ifdef OSTREL_COMPOSE_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep16 = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i add8 = _mm_set1_epi32(static_cast<int>(add));
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4) {
      auto* at = reinterpret_cast<__m128i*>(row + i);
      const __m128i d = _mm_loadu_si128(at);
      __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep16);
      __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep16);
      lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8);
      hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8);
      const __m128i kept = _mm_and_si128(_mm_packus_epi16(lo, hi), rgb);
      _mm_storeu_si128(at, _mm_add_epi32(kept, add8));  // no channel passes 255: keep + a is 255
    }
#endif
    for (; i < n; ++i) {
      const uint32_t d = row[i];
      row[i] = (by_255(((d >> 16) & 0xFF) * keep) << 16 | by_255(((d >> 8) & 0xFF) * keep) << 8 |
                by_255((d & 0xFF) * keep)) +
               add;
    }
  }
}

}  // namespace ostrel::sdl
