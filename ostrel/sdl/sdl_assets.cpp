// Fonts and text runs with SDL_ttf; sprites with SDL_image, rasterised at the
// size the module asks for.
#include <SDL_image.h>
#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "ostrel/runtime/draw.h"
#include "ostrel/runtime/threads.h"
#include "ostrel/sdl/sdl_state.h"

namespace ostrel::sdl {

int32_t SdlBackend::load_font(const char* path, int32_t pixel_size) {
  if (path == nullptr || pixel_size <= 0) return 0;
  // The size given is the em size in pixels: at 72 dpi a point is a pixel.
  TTF_Font* face = TTF_OpenFontDPI(path, pixel_size, 72, 72);
  if (face == nullptr) return 0;
  Font font;
  font.face = face;
  font.path = path;
  font.pixel_size = pixel_size;
  fonts_.push_back(std::move(font));
  return static_cast<int32_t>(fonts_.size());
}

namespace {

// White, so the painter's colour modulation tints it to any colour.
SDL_Surface* render_white(TTF_Font* face, const char* text) {
  SDL_Surface* rendered = TTF_RenderText_Blended(face, text, SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  return argb;
}

}  // namespace

int32_t SdlBackend::make_text_run(int32_t font, const char* text, float& width, float& height) {
  width = 0.0f;
  height = 0.0f;
  if (font <= 0 || font > static_cast<int32_t>(fonts_.size()) || text == nullptr) return 0;
  TTF_Font* face = fonts_[static_cast<size_t>(font - 1)].face;
  int advance = 0, ink_height = 0;
  if (TTF_SizeText(face, text, &advance, &ink_height) != 0) return 0;
  // SDL_ttf renders no picture of a line without width (its size says so).
  if (text[0] != '\0' && advance <= 0) return 0;
  TextRun run;
  run.font = font;
  run.text = text;
  if (text[0] != '\0') {
    if (loads_on_workers_) {
      // Before the first frame only the size is needed: the first frame
      // renders the runs it shows, and the frames after it the rest.
      run.unmade = true;
      pictures_left_ = true;
    } else {
      run.made.surface = render_white(face, text);
      if (run.made.surface == nullptr) return 0;
    }
  }
  // A run made whole has its texture now, not at its first paint: no frame
  // after start-up allocates.
  if (!options_.headless) texture_of(run.made);
  text_runs_.push_back(std::move(run));
  width = static_cast<float>(advance);
  height = static_cast<float>(TTF_FontHeight(face));
  return static_cast<int32_t>(text_runs_.size());
}

namespace {

void drop_glyphs(Font& font) {
  for (SDL_Surface*& glyph : font.glyphs) {
    SDL_FreeSurface(glyph);
    glyph = nullptr;
  }
}

// The face that renders at dpi / 72 pixels to the em: one point at that many
// dots per inch, fine enough for any scale. It is `across` times as fine
// across, so a glyph can stand between two pixels: where a pixel is a good
// part of a glyph (a scale below 4), each stands to a quarter of a made pixel
// or finer, and a word keeps its shape; larger, whole pixels do.
bool size_shown_face(Font& font, int32_t dpi) {
  const double scale = dpi / (72.0 * font.pixel_size);
  const int32_t across = std::clamp(static_cast<int32_t>(std::ceil(4.0 / scale - 1.0e-6)), 1, 4);
  if (font.shown != nullptr && font.shown_dpi == dpi) return true;
  const auto down = static_cast<unsigned>(dpi), wide = static_cast<unsigned>(dpi * across);
  if (font.shown == nullptr) {
    font.shown = TTF_OpenFontDPI(font.path.c_str(), 1, wide, down);
    if (font.shown == nullptr) return false;
  } else if (TTF_SetFontSizeDPI(font.shown, 1, wide, down) != 0) {
    return false;
  }
  drop_glyphs(font);
  font.shown_dpi = dpi;
  font.shown_across = across;
  return true;
}

// How far SDL_ttf moves a glyph right so that ink left of its origin fits.
int left_overhang(TTF_Font* face, char c) {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(face, static_cast<unsigned char>(c), &minx, &maxx, &miny, &maxy, &advance) != 0)
    return 0;
  return minx < 0 ? -minx : 0;
}

// Puts a white glyph rendered `across` columns to a pixel over the white run,
// its first column at `start` (in those columns): each pixel takes the mean
// coverage of the columns it holds, and the glyph goes over what is there.
void put_glyph(SDL_Surface* out, SDL_Surface* glyph, int64_t start, int across) {
  const int64_t first = std::max<int64_t>(0, start >= 0 ? start / across : -((-start + across - 1) / across));
  const int64_t end = std::min<int64_t>(out->w, (start + glyph->w + across - 1) / across + 1);
  const int rows = std::min(out->h, glyph->h);
  if (SDL_MUSTLOCK(glyph)) SDL_LockSurface(glyph);
  for (int y = 0; y < rows; ++y) {
    const auto* in =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyph->pixels) + y * glyph->pitch);
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
    for (int64_t x = first; x < end; ++x) {
      const int64_t from = std::max<int64_t>(0, x * across - start);
      const int64_t to = std::min<int64_t>(glyph->w, (x + 1) * across - start);
      uint32_t sum = 0;
      for (int64_t j = from; j < to; ++j) sum += in[j] >> 24;
      const uint32_t a = (sum + static_cast<uint32_t>(across) / 2) / static_cast<uint32_t>(across);
      if (a == 0) continue;
      const uint32_t under = row[x] >> 24;
      row[x] = ((a + (under * (255 - a) + 127) / 255) << 24) | 0x00FFFFFFu;
    }
  }
  if (SDL_MUSTLOCK(glyph)) SDL_UnlockSurface(glyph);
}

// The run at the shown size: every glyph rendered by the shown face, and
// placed where the made run has it, times the scale, between pixels where
// that falls between them. The glyphs are as sharp as any text of that size,
// and the run keeps the made run's proportions exactly, where the shown
// face's own layout would drift by a few per cent (its hinting rounds other
// advances than the made size's); placed whole pixels apart, rounding would
// open and close the gaps inside a word by a pixel.
SDL_Surface* lay_out_shown(Font& font, const std::string& text, const SDL_Surface* made, float scale) {
  const int width = static_cast<int>(std::ceil(static_cast<float>(made->w) * scale)) + 2;
  const int height = TTF_FontHeight(font.shown);
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) return nullptr;
  // Transparent white: the glyphs go over it, so an edge keeps the white of
  // the made run and only its alpha falls off (over black it would darken).
  SDL_FillRect(out, nullptr, 0x00FFFFFF);
  const int across = font.shown_across;
  std::string prefix;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    prefix.push_back(c);
    if (c != ' ') {
      // Where the made picture has this glyph's origin: the line up to and
      // with it, less the glyph alone, so the kerning with the glyph before
      // counts and the glyph's reach right cancels out. The glyph alone also
      // measures the ink it has left of its origin, which inside the line
      // lies over the glyph before; that much is added back.
      const char one[2] = {c, '\0'};
      int through = 0, alone = 0, ignored = 0;
      TTF_SizeText(font.face, prefix.c_str(), &through, &ignored);
      TTF_SizeText(font.face, one, &alone, &ignored);
      const int origin = through - alone + left_overhang(font.face, c);
      SDL_Surface*& glyph = font.glyphs[code];
      if (glyph == nullptr) glyph = render_white(font.shown, one);
      if (glyph != nullptr) {
        const double at = static_cast<double>(origin) * scale * across;
        put_glyph(out, glyph, std::llround(at) - left_overhang(font.shown, c), across);
      }
    }
  }
  return out;
}

}  // namespace

Image& SdlBackend::shown_image(TextRun& run, float scale) {
  Font& font = fonts_[static_cast<size_t>(run.font - 1)];
  const float shown_scale = std::clamp(scale, 0.0f, kMaxTextScale);
  const double em = static_cast<double>(font.pixel_size) * shown_scale;
  const int32_t dpi = static_cast<int32_t>(std::lround(em * 72.0));
  if (!(scale > 0.0f) || dpi == font.pixel_size * 72 || run.made.surface == nullptr) return run.made;
  if (run.shown_dpi == dpi) return run.shown;

  if (run.shown.texture != nullptr) SDL_DestroyTexture(run.shown.texture);
  SDL_FreeSurface(run.shown.surface);
  run.shown = Image{};
  run.shown_dpi = 0;
  if (!size_shown_face(font, dpi)) return run.made;
  run.shown.surface = lay_out_shown(font, run.text, run.made.surface, shown_scale);
  if (run.shown.surface == nullptr) return run.made;
  run.shown_dpi = dpi;
  ++text_renditions_;
  return run.shown;
}

namespace {

bool is_svg(const char* path) {
  const size_t n = std::strlen(path);
  return n >= 4 && SDL_strcasecmp(path + n - 4, ".svg") == 0;
}

SDL_Surface* to_argb(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return converted;
}

// The top-left width by height of a surface (smaller sizes are clamped).
SDL_Surface* crop(SDL_Surface* surface, int width, int height) {
  if (surface == nullptr) return nullptr;
  width = std::clamp(width, 1, surface->w);
  height = std::clamp(height, 1, surface->h);
  if (width == surface->w && height == surface->h) return surface;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out != nullptr) {
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_Rect area{0, 0, width, height};
    SDL_BlitSurface(surface, &area, out, nullptr);
  }
  SDL_FreeSurface(surface);
  return out;
}

bool read_whole(const char* path, std::string& text) {
  SDL_RWops* rw = SDL_RWFromFile(path, "rb");
  if (rw == nullptr) return false;
  size_t size = 0;
  void* data = SDL_LoadFile_RW(rw, &size, 1);
  if (data == nullptr) return false;
  text.assign(static_cast<const char*>(data), size);
  SDL_free(data);
  return true;
}

SDL_Surface* rasterise(const std::string& text, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (rw == nullptr) return nullptr;
#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
#else
  (void)width, (void)height;
  SDL_Surface* surface = IMG_LoadSVG_RW(rw);
#endif
  SDL_RWclose(rw);
  return to_argb(surface);
}

// One attribute of the root element in pixels, when it is a plain number
// (bare or in px), as the loader reads it.
bool stated_pixels(const std::string& root, const char* name, double& pixels) {
  const std::string key = std::string(" ") + name + "=\"";
  size_t at = root.find(key);
  if (at == std::string::npos) {
    at = root.find(std::string("\n") + name + "=\"");
    if (at == std::string::npos) return false;
  }
  const size_t start = at + key.size();
  const size_t end = root.find('"', start);
  if (end == std::string::npos) return false;
  const std::string value = root.substr(start, end - start);
  char* rest = nullptr;
  const double number = std::strtod(value.c_str(), &rest);
  if (rest == value.c_str() || !(number > 0.0) || !(number < 1.0e5)) return false;
  if (*rest != '\0' && std::strcmp(rest, "px") != 0) return false;
  pixels = std::ceil(static_cast<float>(number));  // the loader's own rounding of its size
  return true;
}

// The picture's own size, read from the root element when it states it, so
// the picture is not rasterised at full size only to learn that.
bool natural_size(const std::string& text, double& width, double& height) {
  const size_t open = text.find("<svg");
  const size_t close = open == std::string::npos ? open : text.find('>', open);
  if (close != std::string::npos) {
    const std::string root = text.substr(open, close - open);
    if (stated_pixels(root, "width", width) && stated_pixels(root, "height", height)) return true;
  }
  SDL_Surface* natural = rasterise(text, 0, 0);
  if (natural == nullptr) return false;
  width = natural->w;
  height = natural->h;
  SDL_FreeSurface(natural);
  return true;
}

// The document of an SVG file and its own size; false for a file that cannot
// be read, was cut short (no end) or has no size.
bool read_svg(const char* path, std::string& text, double& nw, double& nh) {
  return read_whole(path, text) && text.find("</svg") != std::string::npos && natural_size(text, nw, nh);
}

// The sized loader keeps the picture's proportions and rounds its size up, so
// it may answer a pixel more than asked, or less in one direction. Rasterise
// so the picture covers the request in both directions, cut the rounding
// margin, and leave the rest to the resampler: a sprite is stretched to its box.
SDL_Surface* rasterise_svg(const std::string& text, double nw, double nh, int width, int height) {
#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
  const double sx = width / nw, sy = height / nh;
  if (std::abs(sx - sy) * std::max(nw, nh) < 0.5) {
    return crop(rasterise(text, width, height), width, height);
  }
  if (sx > sy) {
    return crop(rasterise(text, width, 0), width, static_cast<int>(std::lround(nh * sx)));
  }
  return crop(rasterise(text, 0, height), static_cast<int>(std::lround(nw * sy)), height);
#else
  // Without a sized loader the picture comes at its own size and is resampled.
  (void)nw, (void)nh, (void)width, (void)height;
  return rasterise(text, 0, 0);
#endif
}

// Whether any pixel shows at all.
bool has_picture(SDL_Surface* surface) {
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  bool seen = false;
  for (int y = 0; y < surface->h && !seen; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) != 0) {
        seen = true;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return seen;
}

// The sprite's picture from its raster (taken): sized to width by height, and
// premultiplied where our own code composes it (a headless target). No surface
// when it fails or nothing in it shows (a cut or empty document failed to load).
Image picture_of(SDL_Surface* surface, int width, int height, bool composed) {
  Image image;
  if (surface == nullptr) return image;
  if (surface->w != width || surface->h != height) {
    SDL_Surface* sized = resample_argb(surface, width, height);
    SDL_FreeSurface(surface);
    surface = sized;
    if (surface == nullptr) return image;
  }
  if (!has_picture(surface)) {
    SDL_FreeSurface(surface);
    return image;
  }
  image.surface = surface;
  if (composed) premultiply(image);
  return image;
}

// Whether a small rasterisation of the document shows anything: then so does
// the full one, and that can be made on a worker.
bool shows_when_small(const std::string& text, double nw, double nh) {
  const double scale = std::min(1.0, 48.0 / std::max(nw, nh));
  SDL_Surface* small = rasterise_svg(text, nw, nh, std::max(1, static_cast<int>(std::lround(nw * scale))),
                                     std::max(1, static_cast<int>(std::lround(nh * scale))));
  if (small == nullptr) return false;
  const bool shows = has_picture(small);
  SDL_FreeSurface(small);
  return shows;
}

}  // namespace

void LoadPool::add(std::function<void()> job) {
  std::unique_lock<std::mutex> lock(mutex_);
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const size_t most = std::min(4u, cores - 1);
  if (workers_.size() < most && !no_more_workers_) {
    pthread_t worker;
    if (start_thread_without_signals(worker, &LoadPool::work, this) == 0) {
      workers_.push_back(worker);
    } else {
      no_more_workers_ = true;  // at the thread limit: trying again each load would not help
    }
  }
  if (workers_.empty()) {
    lock.unlock();
    job();
    return;
  }
  jobs_.push_back(std::move(job));
  lock.unlock();
  wake_.notify_one();
}

void* LoadPool::work(void* pool) {
  LoadPool& self = *static_cast<LoadPool*>(pool);
  std::unique_lock<std::mutex> lock(self.mutex_);
  for (;;) {
    self.wake_.wait(lock, [&self] { return self.closing_ || !self.jobs_.empty(); });
    if (self.jobs_.empty()) return nullptr;  // closing and nothing left
    std::function<void()> job = std::move(self.jobs_.front());
    self.jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

void LoadPool::wait() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  for (const pthread_t worker : workers_) ::pthread_join(worker, nullptr);
  workers_.clear();
  closing_ = false;
  no_more_workers_ = false;
}

void PendingSprite::make() {
  image =
      picture_of(rasterise_svg(text, natural_width, natural_height, width, height), width, height, composed);
  text = std::string();
  state.store(2);
  state.notify_all();
}

void SdlBackend::install_sprite(PendingSprite& pending) {
  if (pending.claim()) {
    pending.make();
  } else {
    pending.wait_until_made();
  }
  Image& image = sprites_[static_cast<size_t>(pending.handle - 1)];
  image = std::move(pending.image);
  if (image.surface != nullptr && !options_.headless) texture_of(image);
  pending.installed = true;
  --sprites_to_install_;
}

void SdlBackend::make_run_picture(TextRun& run) {
  run.unmade = false;
  run.made.surface = render_white(fonts_[static_cast<size_t>(run.font - 1)].face, run.text.c_str());
  if (!options_.headless) texture_of(run.made);  // no surface: the run paints nothing
}

Image* SdlBackend::sprite_to_paint(int32_t handle) {
  if (handle <= 0 || handle > static_cast<int32_t>(sprites_.size())) return nullptr;
  for (size_t i = 0; i < pending_sprites_.size() && sprites_to_install_ > 0; ++i) {
    PendingSprite& pending = *pending_sprites_[i];
    if (pending.handle == handle) {
      if (!pending.installed) install_sprite(pending);
      break;
    }
  }
  return &sprites_[static_cast<size_t>(handle - 1)];
}

TextRun* SdlBackend::text_run_to_paint(int32_t handle) {
  if (handle <= 0 || handle > static_cast<int32_t>(text_runs_.size())) return nullptr;
  TextRun& run = text_runs_[static_cast<size_t>(handle - 1)];
  if (run.unmade) make_run_picture(run);
  return &run;
}

void SdlBackend::make_pictures_left(double deadline) {
  while (pictures_left_ && now_seconds() < deadline) {
    // A sprite its worker has made: only its texture is left to make.
    PendingSprite* made = nullptr;
    for (size_t i = 0; i < pending_sprites_.size() && sprites_to_install_ > 0 && made == nullptr; ++i) {
      PendingSprite& pending = *pending_sprites_[i];
      if (!pending.installed && pending.state.load() == 2) made = &pending;
    }
    if (made != nullptr) {
      install_sprite(*made);
      continue;
    }
    if (next_run_ < text_runs_.size()) {
      TextRun& run = text_runs_[next_run_++];
      if (run.unmade) make_run_picture(run);
      continue;
    }
    if (sprites_to_install_ > 0) return;  // the workers are still at them
    // Every job has run, or found its picture made: the workers end, and
    // only then may what they were given go.
    if (load_pool_ != nullptr) load_pool_->wait();
    load_pool_.reset();
    pending_sprites_.clear();
    pictures_left_ = false;
  }
}

void SdlBackend::finish_pictures() {
  for (std::unique_ptr<PendingSprite>& pending : pending_sprites_) {
    if (!pending->installed) install_sprite(*pending);
  }
  make_pictures_left(std::numeric_limits<double>::infinity());
}

void SdlBackend::drop_pictures_left() {
  if (load_pool_ != nullptr) load_pool_->wait();
  for (std::unique_ptr<PendingSprite>& pending : pending_sprites_) {
    if (!pending->installed) SDL_FreeSurface(pending->image.surface);
  }
  pending_sprites_.clear();
  sprites_to_install_ = 0;
  load_pool_.reset();
  pictures_left_ = false;
}

int32_t SdlBackend::load_sprite(const char* path, int32_t width, int32_t height) {
  if (path == nullptr || width <= 0 || height <= 0) return 0;
  Image image;
  if (is_svg(path)) {
    auto pending = std::make_unique<PendingSprite>();
    double nw = 0, nh = 0;
    if (!read_svg(path, pending->text, nw, nh)) return 0;
    // During start-up a document that shows something when small is made
    // full size on a worker; one that does not is made here, so that a
    // picture that shows nothing still fails now.
    if (loads_on_workers_ && shows_when_small(pending->text, nw, nh)) {
      if (load_pool_ == nullptr) load_pool_ = std::make_unique<LoadPool>();
      pending->handle = static_cast<int32_t>(sprites_.size()) + 1;
      pending->natural_width = nw, pending->natural_height = nh;
      pending->width = width, pending->height = height;
      pending->composed = options_.headless;
      PendingSprite* job = pending.get();
      pending_sprites_.push_back(std::move(pending));
      sprites_.emplace_back();
      ++sprites_to_install_;
      pictures_left_ = true;
      load_pool_->add([job] {
        if (job->claim()) job->make();
      });
      return static_cast<int32_t>(sprites_.size());
    }
    image = picture_of(rasterise_svg(pending->text, nw, nh, width, height), width, height, options_.headless);
  } else {
    image = picture_of(to_argb(IMG_Load(path)), width, height, options_.headless);
  }
  if (image.surface == nullptr) return 0;
  if (!options_.headless) texture_of(image);  // a headless target composes sprites without one
  sprites_.push_back(std::move(image));
  return static_cast<int32_t>(sprites_.size());
}

}  // namespace ostrel::sdl
