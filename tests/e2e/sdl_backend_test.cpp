// The SDL backend on its own, driven through the Backend interface: the
// headless painter, fonts and text runs, sprite rasters, the clipboard and the
// pointer under a private X server.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e_support.h"
#include "ostrel/runtime/draw.h"
#include "ostrel/sdl/sdl_backend.h"
#include "ostrel/sdl/sdl_state.h"

namespace {

using e2e::Rgb;

const std::string kData = E2E_DATA_DIR;
const std::string kFonts = CORVELLAMONT_SOURCE_DIR "/assets/fonts/";

struct Frame {
  std::unique_ptr<ostrel::DrawList> list = std::make_unique<ostrel::DrawList>();

  Frame& clear(float r, float g, float b) {
    list->clear_r = r;
    list->clear_g = g;
    list->clear_b = b;
    list->clear_a = 1.0f;
    return *this;
  }
  ostrel::DrawCommand& add(ostrel::DrawKind kind) {
    ostrel::DrawCommand& c = list->commands[list->count++];
    c = ostrel::DrawCommand{};
    c.kind = kind;
    return c;
  }
  Frame& rect(float x, float y, float w, float h, float r, float g, float b, float a) {
    ostrel::DrawCommand& c = add(ostrel::DrawKind::Rect);
    c.x = x, c.y = y, c.w = w, c.h = h, c.r = r, c.g = g, c.b = b, c.a = a;
    return *this;
  }
  Frame& line(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    ostrel::DrawCommand& c = add(ostrel::DrawKind::Line);
    c.x = x1, c.y = y1, c.w = x2, c.h = y2, c.r = r, c.g = g, c.b = b, c.a = a;
    return *this;
  }
  Frame& sprite(int32_t handle, float x, float y, float w, float h, int32_t rotation, int32_t alpha) {
    ostrel::DrawCommand& c = add(ostrel::DrawKind::Sprite);
    c.handle = handle, c.x = x, c.y = y, c.w = w, c.h = h, c.rotation = rotation, c.alpha = alpha;
    return *this;
  }
  Frame& text(int32_t font, int32_t run, float x, float y, float r, float g, float b, float a) {
    ostrel::DrawCommand& c = add(ostrel::DrawKind::Text);
    c.font = font, c.handle = run, c.x = x, c.y = y, c.r = r, c.g = g, c.b = b, c.a = a;
    return *this;
  }
};

// A headless backend that keeps every frame, and reads the last one back.
struct Headless {
  std::string dir = e2e::make_temp_dir("sdl-headless");
  std::unique_ptr<ostrel::Backend> backend;
  int frames = 0;
  ~Headless() {
    backend.reset();
    e2e::remove_temp_dir(dir, ::testing::Test::HasFailure());
  }

  explicit Headless(int every = 1, int width = 200, int height = 240) {
    ostrel::SdlOptions options;
    options.headless = true;
    options.screenshot_every = every;
    options.out_dir = dir.c_str();
    backend = ostrel::make_sdl_backend(options);
    if (backend) backend->open_window(width, height, "headless");
  }
  e2e::Image paint(const Frame& frame) {
    backend->paint(*frame.list);
    ++frames;
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", frames);
    e2e::Image image;
    EXPECT_TRUE(image.load(dir + name)) << dir + name;
    return image;
  }
};

#define EXPECT_PIXEL(image, x, y, expected, tolerance)                                           \
  EXPECT_TRUE(e2e::near((image).at(x, y), (expected), (tolerance)))                              \
      << "at (" << (x) << "," << (y) << "): " << e2e::describe((image).at(x, y)) << " expected " \
      << e2e::describe(expected)

TEST(SdlPainter, PaintsEveryKindInOrderOverTheClearColour) {
  Headless h;
  ASSERT_TRUE(h.backend);
  const int32_t arrow = h.backend->load_sprite((kData + "/arrow.svg").c_str(), 40, 40);
  const int32_t quad = h.backend->load_sprite((kData + "/quad.png").c_str(), 32, 32);
  const int32_t font = h.backend->load_font((kFonts + "Nunito-Black.ttf").c_str(), 24);
  float run_w = 0, run_h = 0;
  const int32_t run = h.backend->make_text_run(font, "HHHH", run_w, run_h);
  ASSERT_GT(arrow, 0);
  ASSERT_GT(quad, 0);
  ASSERT_GT(run, 0);

  Frame f;
  f.clear(0.1f, 0.2f, 0.3f)
      .rect(10, 10, 40, 40, 1, 0, 0, 1)
      .rect(30, 10, 40, 40, 0, 0, 1, 0.5f)  // over the red one and over the clear colour
      .line(10, 60.5f, 90, 60.5f, 1, 1, 1, 1)
      .sprite(arrow, 100, 10, 40, 40, 90, 255)  // yellow top half turns to the right
      .sprite(quad, 100, 60, 32, 32, 0, 128)    // half transparent over the clear colour
      .sprite(quad, 150, 60, 32, 32, 180, 255)  // upside down: red lands bottom right
      .text(font, run, 10, 120, 0, 1, 0, 1);
  const e2e::Image img = h.paint(f);
  ASSERT_EQ(img.width(), 200);
  ASSERT_EQ(img.height(), 240);

  const Rgb clear{26, 51, 77};
  EXPECT_PIXEL(img, 5, 5, clear, 1);
  EXPECT_PIXEL(img, 20, 30, (Rgb{255, 0, 0}), 1);
  EXPECT_PIXEL(img, 40, 30, (Rgb{128, 0, 128}), 2);  // blue at half over red
  EXPECT_PIXEL(img, 60, 30, (Rgb{13, 26, 166}), 2);  // blue at half over the clear colour
  // The line is one pixel wide.
  EXPECT_PIXEL(img, 50, 60, (Rgb{255, 255, 255}), 1);
  EXPECT_PIXEL(img, 50, 58, clear, 1);
  EXPECT_PIXEL(img, 50, 62, clear, 1);
  // Rotated a quarter turn clockwise: the top half is now on the right.
  EXPECT_PIXEL(img, 132, 30, (Rgb{255, 255, 0}), 8);
  EXPECT_PIXEL(img, 108, 30, (Rgb{255, 0, 255}), 8);
  // Sprite alpha multiplies the picture's alpha: half red, and nothing where
  // the picture is transparent.
  EXPECT_PIXEL(img, 105, 65, (Rgb{141, 26, 39}), 3);
  EXPECT_PIXEL(img, 127, 87, clear, 1);
  // Half a turn: top-left red lands bottom-right, the clear corner top-left.
  EXPECT_PIXEL(img, 176, 86, (Rgb{255, 0, 0}), 8);
  EXPECT_PIXEL(img, 155, 65, clear, 1);

  // The text run: green ink inside its box and nowhere else; white would be untinted.
  int green = 0, other = 0;
  for (int y = 100; y < img.height(); ++y) {  // below the sprites
    for (int x = 0; x < img.width(); ++x) {
      const Rgb p = img.at(x, y);
      const bool inside = x >= 10 && x < 10 + run_w + 2 && y >= 120 && y < 120 + run_h;
      if (p.g > 200 && p.r < 40 && p.b < 90) (inside ? green : other) += 1;
      if (inside && p.r > 100) ++other;
    }
  }
  EXPECT_GT(green, 100);
  EXPECT_EQ(other, 0);
}

// The headless painter's eight-at-a-time sampler gives the very pixels the
// one-pixel sampler does, for turned, scaled, faded and clipped sprites over
// a busy background; boxes too thin to show and pictures wholly off the
// target paint nothing and touch nothing outside their buffers.
TEST(SdlPainter, WideSamplingMatchesThePixelByPixelSampler) {
  // Without AVX2 both settings run the one-pixel sampler: comparing them would
  // compare it with itself.
  const bool wide_available = ostrel::sdl::wide_sampling_available();
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 37, 29, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(picture, nullptr);
  for (int y = 0; y < picture->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture->pixels) + y * picture->pitch);
    for (int x = 0; x < picture->w; ++x) {
      // A soft ramp out to three edges, a clear margin on the right, an opaque
      // block and some scattered clear texels.
      uint32_t a = 0;
      if (x < 33) a = static_cast<uint32_t>((x * 9 + y * 5 + 40) & 0xFF);
      if (x >= 10 && x < 20 && y >= 8 && y < 18) a = 0xFF;
      if ((x * 7 + y * 3) % 11 == 0) a = 0;
      row[x] = (a << 24) | (static_cast<uint32_t>(x * 7) << 16) | (static_cast<uint32_t>(y * 8) << 8) |
               static_cast<uint32_t>((x ^ y) * 5 & 0xFF);
    }
  }
  ostrel::sdl::Image image;
  image.surface = picture;
  ostrel::sdl::premultiply(image);

  auto paint = [&](bool wide, float x, float y, float w, float h, int32_t rotation, int32_t alpha,
                   SDL_Rect clip = SDL_Rect{0, 0, 160, 120}) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_RGB888);
    for (int py = 0; py < target->h; ++py) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + py * target->pitch);
      for (int px = 0; px < target->w; ++px)
        row[px] = 0xFF000000u | static_cast<uint32_t>(px * 40503 + py * 977);
    }
    ostrel::sdl::set_wide_sampling(wide);
    ostrel::sdl::compose_sprite(target, clip, image, x, y, w, h, rotation, alpha);
    ostrel::sdl::set_wide_sampling(true);
    std::vector<uint32_t> pixels(static_cast<size_t>(target->w) * target->h);
    for (int py = 0; py < target->h; ++py) {
      std::memcpy(&pixels[static_cast<size_t>(py) * target->w],
                  static_cast<uint8_t*>(target->pixels) + py * target->pitch, sizeof(uint32_t) * target->w);
    }
    SDL_FreeSurface(target);
    return pixels;
  };

  struct Case {
    float x, y, w, h;
    int32_t rotation, alpha;
    bool shows = true;
    SDL_Rect clip = SDL_Rect{0, 0, 160, 120};
  };
  const Case cases[] = {
      {20, 20, 74, 58, 0, 255},   // scaled up, upright
      {30, 25, 30, 20, 0, 128},   // scaled down, faded
      {40, 30, 60, 45, 17, 255},  // turned a little
      {40, 30, 61.5f, 44.25f, 45, 200},
      {10, 10, 37, 29, 90, 255},      // a quarter turn at its own size
      {50, 20, 80, 80, 133, 7},       // nearly faded out
      {-30, -20, 120, 90, 200, 255},  // over the top-left corner
      {110, 70, 90, 70, 271, 255},    // over the bottom-right corner
      {5.3f, 7.7f, 150, 110, -30, 255},
      {5.3f, 7.7f, 150, 110, -30, 255, true, SDL_Rect{37, 21, 61, 50}},  // cut by a canvas inside the target
      // Too thin to show: so many texels to a pixel that they cannot be counted.
      {40, 30, 1e-14f, 45, 17, 255, false},
      {40, 30, 60, 1e-14f, 0, 255, false},
      {40.5f, 30.5f, 1e-14f, 1e-14f, 0, 255, false},
      {40, 30, 1e-13f, 9e5f, 60, 255, false},
      // Upright at the picture's own size (the plain copy), wholly off each side.
      {-200, 30, 37, 29, 0, 255, false},
      {200, 30, 37, 29, 0, 255, false},
      {40, -200, 37, 29, 0, 128, false},
      {40, 200, 37, 29, 0, 128, false},
  };
  const std::vector<uint32_t> untouched = paint(false, 0, 0, 0, 0, 0, 255);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << c.x << "," << c.y << " " << c.w << "x" << c.h << " turned "
                                    << c.rotation << " alpha " << c.alpha);
    const std::vector<uint32_t> narrow = paint(false, c.x, c.y, c.w, c.h, c.rotation, c.alpha, c.clip);
    if (c.shows) {
      EXPECT_NE(narrow, untouched) << "the sprite painted nothing";
    } else {
      EXPECT_EQ(narrow, untouched) << "the sprite painted something";
    }
    size_t outside = 0;
    for (size_t i = 0; i < narrow.size(); ++i) {
      const int px = static_cast<int>(i % 160), py = static_cast<int>(i / 160);
      const bool in_clip =
          px >= c.clip.x && px < c.clip.x + c.clip.w && py >= c.clip.y && py < c.clip.y + c.clip.h;
      if (!in_clip && narrow[i] != untouched[i]) ++outside;
    }
    EXPECT_EQ(outside, 0u) << "pixels painted outside the clip";
    if (!wide_available) continue;
    const std::vector<uint32_t> wide = paint(true, c.x, c.y, c.w, c.h, c.rotation, c.alpha, c.clip);
    size_t differ = 0, first = narrow.size();
    for (size_t i = 0; i < narrow.size(); ++i) {
      if (wide[i] != narrow[i]) {
        ++differ;
        first = std::min(first, i);
      }
    }
    EXPECT_EQ(differ, 0u) << "first at pixel " << first % 160 << "," << first / 160;
  }
  SDL_FreeSurface(picture);
  if (!wide_available) GTEST_SKIP() << "no AVX2 on this processor: only the one-pixel sampler was checked";
}

// Headless rectangles are blended by our own compositor: the very pixels
// SDL's software renderer gives, placed as it places them.
TEST(SdlPainter, ComposedFillsMatchSdlsSoftwareRenderer) {
  auto busy = [] {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 67, 41, 32, SDL_PIXELFORMAT_RGB888);
    for (int py = 0; py < target->h; ++py) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + py * target->pitch);
      for (int px = 0; px < target->w; ++px)
        row[px] = static_cast<uint32_t>(px * 40503 + py * 977) & 0xFFFFFF;
    }
    return target;
  };
  auto pixels_of = [](SDL_Surface* target) {
    std::vector<uint32_t> pixels;
    for (int py = 0; py < target->h; ++py) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) + py * target->pitch);
      for (int px = 0; px < target->w; ++px) pixels.push_back(row[px] & 0xFFFFFF);  // no alpha channel
    }
    SDL_FreeSurface(target);
    return pixels;
  };
  const SDL_Rect whole{0, 0, 67, 41}, inner{10, 5, 40, 30};
  struct Case {
    float x, y, w, h;
    uint8_t r, g, b, a;
    SDL_Rect clip;
  };
  const Case cases[] = {
      {3, 4, 20, 10, 255, 0, 0, 255, whole},                // opaque
      {3.7f, 4.2f, 20.9f, 10.5f, 10, 200, 90, 128, whole},  // fractional corner and size
      {-5.5f, -2.5f, 30, 20, 0, 0, 255, 1, whole},          // over the top-left corner, nearly clear
      {50, 30, 40, 40, 255, 255, 255, 254, whole},          // over the bottom-right corner
      {10, 10, 0.25f, 0.5f, 77, 66, 55, 200, whole},        // smaller than a pixel: one pixel
      {0, 0, 67, 41, 5, 6, 7, 127, whole},                  // the whole target
      {-20.5f, -3, 200, 9, 1, 2, 3, 100, whole},            // past both side edges
      {70, 2, 5, 5, 9, 9, 9, 255, whole},                   // wholly outside
      {0, 0, 67, 41, 200, 100, 50, 90, inner},              // clipped to the canvas
      {45.5f, 2.5f, 10, 10, 10, 20, 30, 255, inner},        // across the canvas's corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << c.x << "," << c.y << " " << c.w << "x" << c.h << " alpha "
                                    << int(c.a) << " clip " << c.clip.w << "x" << c.clip.h);
    SDL_Surface* by_sdl = busy();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(by_sdl);
    ASSERT_NE(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, &c.clip);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect box{c.x, c.y, c.w, c.h};
    SDL_RenderFillRectF(renderer, &box);
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_Surface* ours = busy();
    ostrel::sdl::compose_rect(ours, c.clip, c.x, c.y, c.w, c.h, c.r, c.g, c.b, c.a);
    const std::vector<uint32_t> expected = pixels_of(by_sdl), got = pixels_of(ours);
    size_t differ = 0, first = got.size();
    for (size_t i = 0; i < got.size(); ++i) {
      if (got[i] != expected[i]) {
        ++differ;
        first = std::min(first, i);
      }
    }
    EXPECT_EQ(differ, 0u) << "first at pixel " << first % 67 << "," << first / 67;
  }
}

TEST(SdlPainter, WritesEveryKthFrameNumberedFromOne) {
  Headless h(3);
  ASSERT_TRUE(h.backend);
  Frame f;
  f.clear(1, 1, 1);
  for (int i = 0; i < 7; ++i) h.backend->paint(*f.list);
  for (int n = 1; n <= 7; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", n);
    EXPECT_EQ(e2e::file_exists(h.dir + name), n % 3 == 0) << name;
  }
}

// A frame that would paint the picture already painted is neither painted
// nor presented again, yet its screenshot is written, of that same picture.
// Any change to what the frame paints, or a new target size, paints anew.
TEST(SdlPainter, TheSamePictureIsPaintedOnce) {
  Headless h(1, 120, 80);
  ASSERT_TRUE(h.backend);
  const int32_t quad = h.backend->load_sprite((kData + "/quad.png").c_str(), 16, 16);
  ASSERT_GT(quad, 0);
  auto base = [&] {
    Frame f;
    f.clear(0.1f, 0.2f, 0.3f).rect(10, 10, 50, 30, 1, 0, 0, 0.5f).sprite(quad, 70, 20, 16, 16, 0, 255);
    return f;
  };
  auto differs = [](const e2e::Image& a, const e2e::Image& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        const Rgb p = a.at(x, y), q = b.at(x, y);
        n += p.r != q.r || p.g != q.g || p.b != q.b;
      }
    }
    return n;
  };
  const int64_t before = ostrel::sdl_repaints(*h.backend);
  const e2e::Image first = h.paint(base());
  EXPECT_EQ(ostrel::sdl_repaints(*h.backend), before + 1);
  const e2e::Image again = h.paint(base());  // another list with the same commands
  EXPECT_EQ(ostrel::sdl_repaints(*h.backend), before + 1) << "the same picture was painted again";
  ASSERT_EQ(again.width(), first.width());
  EXPECT_EQ(differs(first, again), 0);
  EXPECT_PIXEL(again, 20, 20, (Rgb{141, 26, 39}), 2);

  const struct {
    const char* what;
    void (*change)(Frame&);
  } changes[] = {
      {"the clear colour", [](Frame& f) { f.list->clear_b = 0.31f; }},
      {"a colour", [](Frame& f) { f.list->commands[0].a = 0.75f; }},
      {"a sprite's turn", [](Frame& f) { f.list->commands[1].rotation = 90; }},
      {"one more command", [](Frame& f) { f.rect(0, 0, 4, 4, 1, 1, 1, 1); }},
      {"one command fewer", [](Frame& f) { f.list->count = 1; }},
      {"a canvas",
       [](Frame& f) {
         f.list->has_canvas = true;
         f.list->canvas_x = 15, f.list->canvas_y = 0, f.list->canvas_w = 90, f.list->canvas_h = 80;
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    h.paint(base());
    const int64_t painted = ostrel::sdl_repaints(*h.backend);
    Frame changed = base();
    c.change(changed);
    const e2e::Image shown = h.paint(changed);
    EXPECT_EQ(ostrel::sdl_repaints(*h.backend), painted + 1);
    EXPECT_GT(differs(first, shown), 0);
  }

  h.paint(base());
  const int64_t painted = ostrel::sdl_repaints(*h.backend);
  h.backend->set_window_size(150, 90);
  const e2e::Image resized = h.paint(base());
  EXPECT_EQ(ostrel::sdl_repaints(*h.backend), painted + 1);
  ASSERT_EQ(resized.width(), 150);
  EXPECT_PIXEL(resized, 20, 20, (Rgb{141, 26, 39}), 2);
  EXPECT_PIXEL(resized, 140, 80, (Rgb{26, 51, 77}), 1);
}

TEST(SdlPainter, ResizedTargetKeepsSprites) {
  Headless h(1, 100, 100);
  ASSERT_TRUE(h.backend);
  const int32_t quad = h.backend->load_sprite((kData + "/quad.png").c_str(), 16, 16);
  Frame f;
  f.clear(0, 0, 0).sprite(quad, 200, 100, 16, 16, 0, 255);
  h.backend->set_window_size(300, 150);  // textures made for the old target are gone
  ostrel::InputState input;
  h.backend->poll_input(input);
  EXPECT_EQ(input.window_width, 300.0f);
  EXPECT_EQ(input.window_height, 150.0f);
  const e2e::Image img = h.paint(f);
  ASSERT_EQ(img.width(), 300);
  EXPECT_PIXEL(img, 203, 103, (Rgb{255, 0, 0}), 1);
}

// ---- Fonts and text runs ----

TEST(SdlFonts, BothFacesAtEverySizeGiveRunsThatGrowWithTheirText) {
  Headless h(1, 400, 100);
  ASSERT_TRUE(h.backend);
  for (const char* face : {"Nunito-Bold.ttf", "Nunito-Black.ttf"}) {
    float last_height = 0.0f;
    for (int size : {13, 16, 18, 24}) {
      SCOPED_TRACE(std::string(face) + " at " + std::to_string(size));
      const int32_t font = h.backend->load_font((kFonts + face).c_str(), size);
      ASSERT_GT(font, 0) << "fonts come from scripts/setup";
      float w1, h1, w2, h2, w3, h3;
      ASSERT_GT(h.backend->make_text_run(font, "W", w1, h1), 0);
      ASSERT_GT(h.backend->make_text_run(font, "WW", w2, h2), 0);
      ASSERT_GT(h.backend->make_text_run(font, "WW gap", w3, h3), 0);
      EXPECT_GT(w1, 0.0f);
      EXPECT_LT(w1, w2);
      EXPECT_LT(w2, w3);
      // One line height per font, whatever the text.
      EXPECT_EQ(h1, h2);
      EXPECT_EQ(h1, h3);
      // The em size is the pixel size: the line is a little taller than it.
      EXPECT_GT(h1, size);
      EXPECT_LT(h1, 1.6f * size);
      EXPECT_GT(h1, last_height);
      last_height = h1;
    }
  }
}

TEST(SdlFonts, InkStaysInsideTheReportedBox) {
  Headless h(1, 300, 100);
  ASSERT_TRUE(h.backend);
  const int32_t font = h.backend->load_font((kFonts + "Nunito-Bold.ttf").c_str(), 24);
  float w = 0, ht = 0;
  const int32_t run = h.backend->make_text_run(font, "Hg|jy", w, ht);
  ASSERT_GT(run, 0);
  Frame f;
  f.clear(0, 0, 0).text(font, run, 20, 30, 1, 1, 1, 1);
  const e2e::Image img = h.paint(f);
  int top = 1000, bottom = -1, left = 1000, right = -1;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (img.at(x, y).r < 40) continue;
      top = std::min(top, y), bottom = std::max(bottom, y);
      left = std::min(left, x), right = std::max(right, x);
    }
  }
  ASSERT_GE(bottom, 0) << "no ink";
  EXPECT_GE(top, 30);
  EXPECT_LT(bottom, 30 + ht);
  EXPECT_GT(bottom - top, ht / 2);  // descenders and ascenders span most of the line
  EXPECT_GE(left, 20);
  EXPECT_LE(right, 20 + w + 1);
}

TEST(SdlFonts, FailuresAnswerZero) {
  Headless h;
  ASSERT_TRUE(h.backend);
  EXPECT_LE(h.backend->load_font((kData + "/missing.ttf").c_str(), 16), 0);
  EXPECT_LE(h.backend->load_font((kData + "/quad.png").c_str(), 16), 0);
  EXPECT_LE(h.backend->load_font((kFonts + "Nunito-Bold.ttf").c_str(), 0), 0);
  float w = -1, ht = -1;
  EXPECT_LE(h.backend->make_text_run(0, "A", w, ht), 0);
  EXPECT_LE(h.backend->make_text_run(99, "A", w, ht), 0);
  // An empty run exists, has no width, and paints nothing.
  const int32_t font = h.backend->load_font((kFonts + "Nunito-Bold.ttf").c_str(), 16);
  const int32_t empty = h.backend->make_text_run(font, "", w, ht);
  EXPECT_GT(empty, 0);
  EXPECT_EQ(w, 0.0f);
  EXPECT_GT(ht, 16.0f);
  Frame f;
  f.clear(0, 0, 0).text(font, empty, 10, 10, 1, 1, 1, 1);
  const e2e::Image img = h.paint(f);
  EXPECT_PIXEL(img, 10, 15, (Rgb{0, 0, 0}), 0);
}

// Runs made before the first frame are rendered when a frame first shows
// them, or in the spare time of the frames after it; runs made later are
// rendered as they load. Each way, a text has the same size and picture.
TEST(SdlFonts, RunsRenderedAfterStartUpLookAsRunsRenderedAtOnce) {
  Headless h(1, 320, 260);
  ASSERT_TRUE(h.backend);
  const int32_t fonts[] = {h.backend->load_font((kFonts + "Nunito-Bold.ttf").c_str(), 16),
                           h.backend->load_font((kFonts + "Nunito-Black.ttf").c_str(), 24)};
  ASSERT_GT(fonts[0], 0);
  ASSERT_GT(fonts[1], 0);
  const char* const texts[] = {"BEGIN TIER 1", "Hg|jy", "W", "CONFIRM MOVE", "30 SEC RECOVERY", "%"};
  struct Run {
    int32_t font, handle;
    float width, height;
  };
  auto make_all = [&] {
    std::vector<Run> runs;
    for (const int32_t font : fonts) {
      for (const char* text : texts) {
        Run run{font, 0, 0, 0};
        run.handle = h.backend->make_text_run(font, text, run.width, run.height);
        EXPECT_GT(run.handle, 0) << text;
        runs.push_back(run);
      }
    }
    return runs;
  };
  auto frame_of = [](const std::vector<Run>& runs) {
    Frame f;
    f.clear(0.1f, 0.2f, 0.3f);
    for (size_t i = 0; i < runs.size(); ++i) {
      f.text(runs[i].font, runs[i].handle, 10.0f + 160.0f * static_cast<float>(i % 2),
             5.0f + 40.0f * static_cast<float>(i / 2), 1, 0.9f, 0.2f, 1);
    }
    return f;
  };
  const std::vector<Run> early = make_all();
  // The first frame shows two of them; spare time before a deadline makes the rest.
  h.paint(frame_of({early[0], early[7]}));
  h.backend->sleep_until(h.backend->now_seconds() + 0.2);
  const std::vector<Run> late = make_all();
  ASSERT_EQ(late.size(), early.size());
  for (size_t i = 0; i < early.size(); ++i) {
    EXPECT_EQ(late[i].width, early[i].width) << i;
    EXPECT_EQ(late[i].height, early[i].height) << i;
  }
  const e2e::Image before = h.paint(frame_of(early));
  const e2e::Image after = h.paint(frame_of(late));
  int differ = 0, ink = 0;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      const Rgb a = before.at(x, y), b = after.at(x, y);
      differ += a.r != b.r || a.g != b.g || a.b != b.b;
      ink += a.r > 128;
    }
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(ink, 500) << "the runs painted nothing";
}

// ---- Sprites ----

// A sprite painted 1:1 at its raster size shows its picture stretched to
// exactly that size, whatever the file's own size and proportions.
TEST(SdlSprites, RasterIsExactlyTheRequestedSize) {
  struct Case {
    const char* file;
    int w, h;
    Rgb left_top, right_bottom;  // colours near two opposite corners
  };
  const Case cases[] = {
      {"quad.png", 40, 20, {255, 0, 0}, {0, 0, 0}},        // stretched wider
      {"quad.png", 6, 6, {255, 0, 0}, {0, 0, 0}},          // shrunk
      {"quad.png", 64, 64, {255, 0, 0}, {0, 0, 0}},        // enlarged
      {"wide.svg", 30, 30, {0, 255, 255}, {255, 128, 0}},  // squeezed, not letterboxed
      {"wide.svg", 120, 60, {0, 255, 255}, {255, 128, 0}},
      {"arrow.svg", 16, 48, {255, 255, 0}, {255, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
    Headless h(1, 140, 140);
    ASSERT_TRUE(h.backend);
    const int32_t sprite = h.backend->load_sprite((kData + "/" + c.file).c_str(), c.w, c.h);
    ASSERT_GT(sprite, 0);
    Frame f;
    f.clear(0, 0, 0).sprite(sprite, 10, 10, static_cast<float>(c.w), static_cast<float>(c.h), 0, 255);
    const e2e::Image img = h.paint(f);
    EXPECT_PIXEL(img, 10, 10, c.left_top, 24);
    EXPECT_PIXEL(img, 10 + c.w - 1, 10 + c.h - 1, c.right_bottom, 24);
    // Nothing outside the box.
    EXPECT_PIXEL(img, 10 + c.w, 10 + c.h / 2, (Rgb{0, 0, 0}), 0);
    EXPECT_PIXEL(img, 10 + c.w / 2, 10 + c.h, (Rgb{0, 0, 0}), 0);
    EXPECT_PIXEL(img, 9, 10 + c.h / 2, (Rgb{0, 0, 0}), 0);
  }
}

TEST(SdlSprites, FailuresAnswerZero) {
  Headless h;
  ASSERT_TRUE(h.backend);
  EXPECT_LE(h.backend->load_sprite((kData + "/missing.png").c_str(), 16, 16), 0);
  EXPECT_LE(h.backend->load_sprite((kData + "/quad.png").c_str(), 0, 16), 0);
  EXPECT_LE(h.backend->load_sprite((kData + "/quad.png").c_str(), 16, -1), 0);
  // An unknown handle paints nothing.
  Frame f;
  f.clear(0, 0, 0).sprite(42, 0, 0, 50, 50, 0, 255);
  const e2e::Image img = h.paint(f);
  EXPECT_PIXEL(img, 10, 10, (Rgb{0, 0, 0}), 0);
}

// Pictures loaded before the first frame are made on worker threads, later
// ones on the caller: each handle shows its own picture either way, whatever
// mix of documents and rasters came in between, and whenever it is put in place.
TEST(SdlSprites, PicturesMadeOnWorkersMatchThoseMadeLater) {
  const std::string files[] = {kData + "/arrow.svg", kData + "/quad.png", kData + "/wide.svg",
                               CORVELLAMONT_SOURCE_DIR "/assets/svg/bg_gameplay_hybrid.svg",
                               kData + "/arrow.svg"};
  const int sizes[][2] = {{40, 40}, {32, 32}, {60, 30}, {100, 200}, {16, 48}};
  auto frame_of = [&](const std::vector<int32_t>& handles) {
    Frame f;
    f.clear(0.1f, 0.2f, 0.3f);
    for (size_t i = 0; i < handles.size(); ++i) {
      const float x = 100.0f * static_cast<float>(i % 2), y = 60.0f * static_cast<float>(i / 2);
      f.sprite(handles[i], x, y, static_cast<float>(sizes[i][0]), static_cast<float>(sizes[i][1]),
               i == 2 ? 30 : 0, 255);
    }
    return f;
  };
  Headless h(1, 200, 300);
  ASSERT_TRUE(h.backend);
  std::vector<int32_t> early, late;
  for (size_t i = 0; i < std::size(files); ++i) {
    early.push_back(h.backend->load_sprite(files[i].c_str(), sizes[i][0], sizes[i][1]));
    ASSERT_GT(early.back(), 0) << files[i];
  }
  // The first frame paints two of them; the others are put in place by the
  // spare time before a deadline, or by the frame that paints them.
  h.paint(frame_of({early[0], early[1]}));
  h.backend->sleep_until(h.backend->now_seconds() + 0.2);
  const e2e::Image first = h.paint(frame_of(early));
  for (size_t i = 0; i < std::size(files); ++i) {
    late.push_back(h.backend->load_sprite(files[i].c_str(), sizes[i][0], sizes[i][1]));
    ASSERT_GT(late.back(), 0) << files[i];
  }
  const e2e::Image again = h.paint(frame_of(late));
  ASSERT_EQ(first.width(), again.width());
  ASSERT_EQ(first.height(), again.height());
  int differ = 0;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      const Rgb a = first.at(x, y), b = again.at(x, y);
      differ += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  }
  EXPECT_EQ(differ, 0);
  EXPECT_FALSE(e2e::near(first.at(150, 80), (Rgb{26, 51, 77}), 1)) << "the turned picture is missing";
}

// The first frame paints a picture still queued behind others for the
// workers: it is made on the spot, and its queued job, run later, finds it made.
TEST(SdlSprites, AQueuedPictureTheFirstFrameNeedsIsMadeOnTheSpot) {
  const std::string big = CORVELLAMONT_SOURCE_DIR "/assets/svg/bg_gameplay_hybrid.svg";
  Headless h(1, 360, 720);
  ASSERT_TRUE(h.backend);
  std::vector<int32_t> queued;
  for (int i = 0; i < 12; ++i) {  // more than the workers take at once
    queued.push_back(h.backend->load_sprite(big.c_str(), 360, 720));
    ASSERT_GT(queued.back(), 0);
  }
  Frame last;
  last.clear(0, 0, 0).sprite(queued.back(), 0, 0, 360, 720, 0, 255);
  const e2e::Image first = h.paint(last);
  h.backend->sleep_until(h.backend->now_seconds() + 0.2);  // the other jobs run meanwhile
  const int32_t later = h.backend->load_sprite(big.c_str(), 360, 720);
  ASSERT_GT(later, 0);
  Frame again;
  again.clear(0, 0, 0).sprite(later, 0, 0, 360, 720, 0, 255);
  const e2e::Image made_later = h.paint(again);
  int differ = 0, shown = 0;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      const Rgb a = first.at(x, y), b = made_later.at(x, y);
      differ += a.r != b.r || a.g != b.g || a.b != b.b;
      shown += a.r + a.g + a.b > 0;
    }
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(shown, 1000) << "the picture is missing";
}

// A file that yields no picture is a failed load, not an empty sprite: cut
// short, a document with nothing in it, a picture all transparent.
TEST(SdlSprites, AFileThatYieldsNoPictureFailsToLoad) {
  const std::string dir = e2e::make_temp_dir("sdl-sprites");
  const std::string arrow = e2e::read_text(kData + "/arrow.svg");
  const std::string bg = e2e::read_text(CORVELLAMONT_SOURCE_DIR "/assets/svg/bg_gameplay_hybrid.svg");
  auto write = [&](const std::string& name, const std::string& text) {
    std::FILE* file = std::fopen((dir + "/" + name).c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return dir + "/" + name;
  };
  {
    SDL_Surface* clear = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(clear, nullptr, 0);
    ASSERT_EQ(IMG_SavePNG(clear, (dir + "/clear.png").c_str()), 0);
    SDL_FreeSurface(clear);
  }
  struct Case {
    std::string path;
    bool loads;
  };
  const Case cases[] = {
      {write("whole.svg", arrow), true},
      {write("background.svg", bg), true},
      {write("background-200.svg", bg.substr(0, 200)), false},
      {write("background-half.svg", bg.substr(0, bg.size() / 2)), false},
      {write("arrow-cut.svg", arrow.substr(0, arrow.size() - 8)), false},
      {write("nothing.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"></svg>\n"),
       false},
      {write("empty.svg", ""), false},
      {dir + "/clear.png", false},
  };
  Headless h;
  ASSERT_TRUE(h.backend);
  for (const Case& c : cases) {
    const int32_t handle = h.backend->load_sprite(c.path.c_str(), 40, 40);
    EXPECT_EQ(handle > 0, c.loads) << c.path << " answered " << handle;
  }
  e2e::remove_temp_dir(dir, ::testing::Test::HasFailure());
}

// ---- Clipboard ----

TEST(SdlClipboard, HeadlessHasNoClipboard) {
  Headless h;
  ASSERT_TRUE(h.backend);
  char out[16] = "unchanged";
  EXPECT_LT(h.backend->clipboard_load(out, sizeof out), 0);
  EXPECT_EQ(h.backend->clipboard_save("ABC", 3), 0);
}

// Chosen by SDL or asked for, a driver that shows nothing is no display.
TEST(SdlClipboard, WindowWithoutADisplayCannotStart) {
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const char* value = getenv(name)) saved.emplace_back(name, value);
    unsetenv(name);
  }
  for (const char* driver : {"x11", "", "offscreen", "dummy"}) {
    if (driver[0] != '\0') {
      setenv("SDL_VIDEODRIVER", driver, 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_EQ(ostrel::make_sdl_backend(ostrel::SdlOptions{}), nullptr) << "driver '" << driver << "'";
  }
  unsetenv("SDL_VIDEODRIVER");
  for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}

class SdlUnderX : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xclip"}) {
      if (!e2e::have_program(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    xvfb_ = std::make_unique<e2e::Xvfb>();
    ASSERT_TRUE(xvfb_->ok()) << "Xvfb did not start";
    setenv("DISPLAY", xvfb_->display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    backend_ = ostrel::make_sdl_backend(ostrel::SdlOptions{});
    ASSERT_TRUE(backend_);
    ASSERT_TRUE(backend_->open_window(360, 720, title_.c_str()));
    Frame f;
    f.clear(0, 0, 0);
    backend_->paint(*f.list);
    pump(0.2);
  }
  void TearDown() override {
    backend_.reset();
    xvfb_.reset();
  }
  // Keeps the window answering X requests for a while.
  ostrel::InputState pump(double seconds) {
    ostrel::InputState input;
    const double end = e2e::now() + seconds;
    do {
      backend_->poll_input(input);
      e2e::sleep_for(0.005);
    } while (e2e::now() < end);
    return input;
  }
  // Runs a tool while the window keeps answering the X server (the clipboard
  // is served by the window); input seen meanwhile is lost.
  e2e::RunResult serve(const std::vector<std::string>& argv, const std::string& input = "") {
    e2e::RunResult result;
    std::atomic<bool> done{false};
    std::thread worker([&] {
      result = e2e::run(argv, {}, 10.0, input);
      done.store(true);
    });
    ostrel::InputState ignored;
    while (!done.load()) {
      backend_->poll_input(ignored);
      e2e::sleep_for(0.005);
    }
    worker.join();
    return result;
  }
  // xclip stays behind to serve the selection, so it must not hold our pipes.
  static std::vector<std::string> set_clipboard(const std::string& text) {
    return {"sh", "-c", "printf %s \"$0\" | xclip -i -selection clipboard >/dev/null 2>&1", text};
  }
  // xclip returns before it owns the selection: waits, the window answering
  // meanwhile, until the clipboard reads as `expected` (empty: no usable text).
  bool wait_for_clipboard(const std::string& expected) {
    return e2e::wait_until(20.0, [&] {
      ostrel::InputState ignored;
      backend_->poll_input(ignored);
      char text[256] = {};
      const int32_t n = backend_->clipboard_load(text, sizeof text);
      return n >= 0 && std::string(text, static_cast<size_t>(n)) == expected;
    });
  }
  // Waits until the server has delivered an event of `type` to SDL's queue,
  // where the next poll reads it; the queue is only looked at.
  bool wait_for_queued(Uint32 type) {
    return e2e::wait_until(20.0, [&] {
      SDL_PumpEvents();
      return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) > 0;
    });
  }
  e2e::RunResult tool(const std::vector<std::string>& argv) { return e2e::run(argv, {}, 10.0); }
  std::string window_id() {
    const e2e::RunResult r = tool({"xdotool", "search", "--sync", "--name", title_});
    return r.out.substr(0, r.out.find('\n'));
  }

  std::string title_ = "sdl-backend-under-x";
  std::unique_ptr<e2e::Xvfb> xvfb_;
  std::unique_ptr<ostrel::Backend> backend_;
};

TEST_F(SdlUnderX, ClipboardRoundTripsWithTheSystem) {
  ASSERT_EQ(backend_->clipboard_save("QV2-abc_DEF", 11), 1);
  e2e::RunResult r = serve({"xclip", "-o", "-selection", "clipboard"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "QV2-abc_DEF");

  r = serve(set_clipboard("from xclip 123"));
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(wait_for_clipboard("from xclip 123"));
  char out[64] = {};
  EXPECT_EQ(backend_->clipboard_load(out, sizeof out), 14);
  EXPECT_STREQ(out, "from xclip 123");

  // Longer than the buffer: negative, never cut short.
  char small[8] = {};
  EXPECT_LT(backend_->clipboard_load(small, sizeof small), 0);
  char exact[15] = {};
  EXPECT_EQ(backend_->clipboard_load(exact, sizeof exact), 14);

  // Only ASCII crosses, both ways: other text reads as empty text.
  r = serve(set_clipboard("caf\xc3\xa9"));
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(wait_for_clipboard(""));
  EXPECT_EQ(backend_->clipboard_load(out, sizeof out), 0);
  EXPECT_EQ(backend_->clipboard_save("caf\xc3\xa9", 5), 0);
  EXPECT_EQ(backend_->clipboard_save("a\0b", 3), 0);
}

// A clipboard that works but holds nothing usable is empty text; only a text
// too long for the buffer is refused.
TEST_F(SdlUnderX, AClipboardWithoutUsableTextReadsAsEmptyText) {
  const struct {
    const char* what;
    const char* text;  // nullptr: nothing ever copied
    int32_t capacity;
    int32_t answer;
  } cases[] = {
      {"nothing ever copied", nullptr, 64, 0},  {"empty text", "", 64, 0},
      {"not all ASCII", "QV2-\xc3\xa9", 64, 0}, {"not all ASCII and too long", "QV2-\xc3\xa9", 4, -1},
      {"ASCII and too long", "QV2-abc", 4, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.text != nullptr) {
      ASSERT_EQ(serve(set_clipboard(c.text)).status, 0);
      // xclip takes the selection in the background; wait until it serves it.
      ASSERT_TRUE(e2e::wait_until(20.0, [&] {
        const e2e::RunResult now = tool({"xclip", "-o", "-selection", "clipboard"});
        return now.status == 0 && now.out == c.text;
      }));
    }
    char out[64] = "unchanged";
    const int32_t answer = backend_->clipboard_load(out, c.capacity);
    if (c.answer < 0) {
      EXPECT_LT(answer, 0);
    } else {
      EXPECT_EQ(answer, c.answer);
      EXPECT_STREQ(out, "");
    }
  }
}

TEST_F(SdlUnderX, PointerClickIsOneEdgeThenHeldUntilRelease) {
  const std::string id = window_id();
  ASSERT_FALSE(id.empty());
  ostrel::InputState input = pump(0.1);
  EXPECT_EQ(input.pointer_count, 1);
  EXPECT_EQ(input.window_width, 360.0f);
  EXPECT_EQ(input.window_height, 720.0f);

  ASSERT_EQ(tool({"xdotool", "mousemove", "--window", id, "123", "456"}).status, 0);
  ASSERT_EQ(tool({"xdotool", "mousedown", "1"}).status, 0);
  ASSERT_TRUE(wait_for_queued(SDL_MOUSEBUTTONDOWN));
  backend_->poll_input(input);
  EXPECT_TRUE(input.pointer_clicked);
  EXPECT_TRUE(input.pointer_down);
  EXPECT_EQ(input.pointer_x, 123.0f);
  EXPECT_EQ(input.pointer_y, 456.0f);
  for (int i = 0; i < 3; ++i) {
    backend_->poll_input(input);
    EXPECT_FALSE(input.pointer_clicked);
    EXPECT_TRUE(input.pointer_down);
  }
  ASSERT_EQ(tool({"xdotool", "mouseup", "1"}).status, 0);
  ASSERT_TRUE(wait_for_queued(SDL_MOUSEBUTTONUP));
  backend_->poll_input(input);
  EXPECT_FALSE(input.pointer_clicked);
  EXPECT_FALSE(input.pointer_down);

  // A press and release between two polls still counts as one click.
  ASSERT_EQ(tool({"xdotool", "click", "1"}).status, 0);
  ASSERT_TRUE(wait_for_queued(SDL_MOUSEBUTTONUP));  // the press is queued before it
  backend_->poll_input(input);
  EXPECT_TRUE(input.pointer_clicked);
  EXPECT_FALSE(input.pointer_down);
  EXPECT_FALSE(input.quit_requested);
}

// Touches as the window system delivers them: the first finger is pointer 0,
// a second finger and the mouse wait until it lifts.
TEST_F(SdlUnderX, FirstTouchIsPointerZero) {
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  };
  auto mouse = [](Uint32 type, int x, int y) {
    SDL_Event event{};
    if (type == SDL_MOUSEMOTION) {
      event.motion.type = type;
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  };
  ostrel::InputState input;
  finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
  finger(SDL_FINGERDOWN, 8, 0.75f, 0.75f);  // a second finger
  mouse(SDL_MOUSEMOTION, 10, 10);
  backend_->poll_input(input);
  EXPECT_TRUE(input.pointer_clicked);
  EXPECT_TRUE(input.pointer_down);
  EXPECT_EQ(input.pointer_x, 90.0f);
  EXPECT_EQ(input.pointer_y, 360.0f);

  finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f);
  finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
  backend_->poll_input(input);
  EXPECT_FALSE(input.pointer_clicked);
  EXPECT_TRUE(input.pointer_down);
  EXPECT_EQ(input.pointer_x, 180.0f);
  EXPECT_EQ(input.pointer_y, 180.0f);

  finger(SDL_FINGERUP, 8, 0.9f, 0.9f);  // not the pointer's finger
  backend_->poll_input(input);
  EXPECT_TRUE(input.pointer_down);
  finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  backend_->poll_input(input);
  EXPECT_FALSE(input.pointer_down);

  // The mouse is pointer 0 again once no finger is down.
  mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
  backend_->poll_input(input);
  EXPECT_TRUE(input.pointer_clicked);
  EXPECT_TRUE(input.pointer_down);
  EXPECT_EQ(input.pointer_x, 30.0f);
  EXPECT_EQ(input.pointer_y, 40.0f);
  mouse(SDL_MOUSEBUTTONUP, 30, 40);
  backend_->poll_input(input);
  EXPECT_FALSE(input.pointer_down);
}

// A window whose picture may be spoilt (uncovered, resized) is painted anew
// although the frame is the same; otherwise the same frame is not painted
// again and the window keeps showing it.
TEST_F(SdlUnderX, TheSamePictureIsPaintedAgainOnlyWhenTheWindowChanged) {
  const std::string id = window_id();
  ASSERT_FALSE(id.empty());
  const unsigned long window = std::stoul(id);
  Frame red;
  red.clear(0, 0, 0).rect(0, 0, 360, 720, 1, 0, 0, 1);
  auto shows_red = [&] {
    Rgb pixel;
    return e2e::window_pixel(xvfb_->display(), window, 100, 200, pixel) &&
           e2e::near(pixel, Rgb{255, 0, 0}, 1);
  };
  backend_->paint(*red.list);
  const int64_t painted = ostrel::sdl_repaints(*backend_);
  pump(0.1);
  backend_->paint(*red.list);
  EXPECT_EQ(ostrel::sdl_repaints(*backend_), painted) << "the same picture was painted again";
  EXPECT_TRUE(e2e::wait_until(3.0, shows_red));

  // Unmapped and mapped again: the server lost the window's picture.
  ASSERT_EQ(tool({"xdotool", "windowunmap", "--sync", id}).status, 0);
  ASSERT_EQ(tool({"xdotool", "windowmap", "--sync", id}).status, 0);
  ASSERT_TRUE(e2e::wait_until(10.0, [&] {
    backend_->paint(*red.list);  // the frame loop's order: poll, then paint
    pump(0.02);
    return ostrel::sdl_repaints(*backend_) > painted;
  })) << "the exposed window was not painted";
  EXPECT_TRUE(e2e::wait_until(3.0, shows_red));

  backend_->paint(*red.list);
  const int64_t exposed = ostrel::sdl_repaints(*backend_);
  backend_->set_window_size(300, 500);
  ASSERT_TRUE(e2e::wait_until(3.0, [&] {
    ostrel::InputState input;
    backend_->poll_input(input);
    return input.window_width == 300.0f && input.window_height == 500.0f;
  }));
  backend_->paint(*red.list);
  EXPECT_EQ(ostrel::sdl_repaints(*backend_), exposed + 1) << "the resized window was not painted";
}

TEST_F(SdlUnderX, ClosingTheWindowRequestsQuit) {
  const std::string id = window_id();
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(e2e::send_close_request(xvfb_->display(), std::stoul(id)));
  EXPECT_TRUE(e2e::wait_until(3.0, [&] {
    ostrel::InputState input;
    backend_->poll_input(input);
    return input.quit_requested;
  }));
}

TEST_F(SdlUnderX, ResizableFollowsTheModeAndTheSizeIsTracked) {
  const std::string id = window_id();
  ASSERT_FALSE(id.empty());
  bool resizable = true;
  ASSERT_TRUE(e2e::window_is_resizable(xvfb_->display(), std::stoul(id), resizable));
  EXPECT_FALSE(resizable);  // off until the module turns the mode on
  backend_->set_window_resizable(true);
  pump(0.1);
  ASSERT_TRUE(e2e::window_is_resizable(xvfb_->display(), std::stoul(id), resizable));
  EXPECT_TRUE(resizable);

  // Resized from outside, as a user would: the drawable size follows.
  ASSERT_EQ(tool({"xdotool", "windowsize", id, "400", "640"}).status, 0);
  EXPECT_TRUE(e2e::wait_until(3.0, [&] {
    ostrel::InputState input;
    backend_->poll_input(input);
    return input.window_width == 400.0f && input.window_height == 640.0f;
  }));
  backend_->set_window_resizable(false);
  pump(0.1);
  ASSERT_TRUE(e2e::window_is_resizable(xvfb_->display(), std::stoul(id), resizable));
  EXPECT_FALSE(resizable);
}

TEST_F(SdlUnderX, TitleAndSizeFollowRequests) {
  backend_->set_window_title("renamed-window");
  backend_->set_window_size(300, 500);
  title_ = "renamed-window";
  ASSERT_FALSE(window_id().empty());
  EXPECT_TRUE(e2e::wait_until(3.0, [&] {
    ostrel::InputState input;
    backend_->poll_input(input);
    return input.window_width == 300.0f && input.window_height == 500.0f;
  }));
}

}  // namespace
