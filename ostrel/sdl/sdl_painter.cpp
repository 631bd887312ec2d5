// Paints one frame's draw list, in order, over its clear colour; headless,
// writes the screenshots.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "ostrel/runtime/draw.h"
#include "ostrel/runtime/paint_geometry.h"
#include "ostrel/sdl/sdl_state.h"

namespace ostrel::sdl {

SDL_Texture* SdlBackend::texture_of(Image& image) {
  if (image.texture != nullptr || image.surface == nullptr || renderer_ == nullptr) {
    return image.texture;
  }
  image.texture = SDL_CreateTextureFromSurface(renderer_, image.surface);
  if (image.texture != nullptr) {
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
  }
  return image.texture;
}

void SdlBackend::drop_textures() {
  auto drop = [](Image& image) {
    if (image.texture != nullptr) SDL_DestroyTexture(image.texture);
    image.texture = nullptr;
  };
  for (Image& image : sprites_) drop(image);
  for (TextRun& run : text_runs_) {
    drop(run.made);
    drop(run.shown);
  }
}

namespace {

int pixel_of(float coordinate) {
  const float clamped = std::clamp(coordinate, -1.0e6f, 1.0e6f);  // also keeps NaN out of int
  return static_cast<int>(std::floor(clamped == clamped ? clamped : 0.0f));
}

// The boxes of a wide line, filled a batch at a time.
struct LineBoxes {
  explicit LineBoxes(SDL_Renderer* to) : renderer(to) {}
  SDL_Renderer* renderer;
  SDL_Rect boxes[64];
  int count = 0;
  static void take(void* context, const PixelBox& box) {
    auto* self = static_cast<LineBoxes*>(context);
    if (self->count == 64) self->fill();
    self->boxes[self->count++] = SDL_Rect{box.x, box.y, box.w, box.h};
  }
  void fill() {
    if (count > 0) SDL_RenderFillRects(renderer, boxes, count);
    count = 0;
  }
};

}  // namespace

void SdlBackend::paint(const DrawList& list) {
  loads_on_workers_ = false;  // start-up is over: later loads are made whole at once
  ++frames_painted_;
  if (renderer_ == nullptr && options_.headless) make_headless_target(wanted_width_, wanted_height_);
  if (renderer_ == nullptr) return;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // The same picture on an unchanged window or target is already shown (and a
  // headless target still holds it for the screenshot).
  if (!shown_valid_ || width != shown_width_ || height != shown_height_ || !same_picture(list, *shown_)) {
    // A picture that could not be drawn whole (no texture) is tried again.
    shown_valid_ = draw(list);
    keep_picture(*shown_, list);
    shown_width_ = width, shown_height_ = height;
    ++repaints_;
  }
  if (options_.headless) write_screenshot();
  // Frames without spare time before their deadline (unpaced, or late) still
  // make a little of what start-up left.
  if (pictures_left_ && !spare_time_) make_pictures_left(now_seconds() + 0.001);
  spare_time_ = false;
}

bool SdlBackend::draw(const DrawList& list) {
  bool whole = true;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, to_byte(list.clear_r), to_byte(list.clear_g), to_byte(list.clear_b),
                         to_byte(list.clear_a));
  SDL_RenderClear(renderer_);  // the whole target, bars included
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  int output_w = 0, output_h = 0;
  if (target_ != nullptr) {
    output_w = target_->w, output_h = target_->h;
  } else {
    SDL_GetRendererOutputSize(renderer_, &output_w, &output_h);
  }
  const PixelBox canvas = canvas_pixels(list, output_w, output_h);
  const SDL_Rect clip{canvas.x, canvas.y, canvas.w, canvas.h};
  SDL_RenderSetClipRect(renderer_, &clip);
  bool queued = true;  // SDL has drawing of this frame still to do

  const int32_t count = std::min<int32_t>(list.count, OSTREL_MAX_COMMANDS_PER_FRAME);
  for (int32_t i = 0; i < count; ++i) {
    const DrawCommand& c = list.commands[i];
    switch (c.kind) {
      case DrawKind::Rect: {
        if (!(c.w > 0.0f) || !(c.h > 0.0f)) break;
        if (target_ != nullptr) {  // headless: blended here, SDL's blended fill is slow
          if (queued) SDL_RenderFlush(renderer_);
          queued = false;
          compose_rect(target_, clip, c.x, c.y, c.w, c.h, to_byte(c.r), to_byte(c.g), to_byte(c.b),
                       to_byte(c.a));
          break;
        }
        SDL_SetRenderDrawColor(renderer_, to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a));
        const SDL_FRect rect{c.x, c.y, c.w, c.h};
        SDL_RenderFillRectF(renderer_, &rect);
        queued = true;
        break;
      }
      case DrawKind::Line: {
        // Each end in the pixel that contains it. Renderers disagree on where
        // a fractional end falls (the software one truncates, OpenGL aims at
        // pixel centres); whole pixels look the same in a window and headless.
        SDL_SetRenderDrawColor(renderer_, to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a));
        if (list.line_width > 1.0f) {
          // Wider than a pixel: whole-pixel boxes, which every renderer fills alike.
          LineBoxes boxes(renderer_);
          cover_line(c.x, c.y, c.w, c.h, list.line_width, canvas, &LineBoxes::take, &boxes);
          boxes.fill();
        } else {
          SDL_RenderDrawLine(renderer_, pixel_of(c.x), pixel_of(c.y), pixel_of(c.w), pixel_of(c.h));
        }
        queued = true;
        break;
      }
      case DrawKind::Sprite: {
        Image* image = sprite_to_paint(c.handle);
        if (image == nullptr || !(c.w > 0.0f) || !(c.h > 0.0f)) break;
        if (target_ != nullptr) {
          // Headless: composed straight into the target, once what SDL has
          // queued so far is drawn.
          if (queued) SDL_RenderFlush(renderer_);
          queued = false;
          compose_sprite(target_, clip, *image, c.x, c.y, c.w, c.h, c.rotation, c.alpha);
          break;
        }
        SDL_Texture* texture = texture_of(*image);
        if (texture == nullptr) {
          whole = false;
          break;
        }
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::clamp(c.alpha, 0, 255)));
        const SDL_FRect box{c.x, c.y, c.w, c.h};
        if (c.rotation % 360 == 0) {
          SDL_RenderCopyF(renderer_, texture, nullptr, &box);
        } else {
          // SDL turns clockwise on screen for a positive angle, about the box centre.
          SDL_RenderCopyExF(renderer_, texture, nullptr, &box, static_cast<double>(c.rotation % 360), nullptr,
                            SDL_FLIP_NONE);
        }
        break;
      }
      case DrawKind::Text: {
        TextRun* run = text_run_to_paint(c.handle);
        if (run == nullptr) break;
        const float scale = c.scale > 0.0f ? c.scale : 1.0f;
        Image& image = shown_image(*run, scale);
        // Pixel for pixel from a whole pixel, so the glyphs stay sharp. Only
        // when no rendition could be made does the made picture stand in,
        // stretched to the size it is shown at.
        const float stretch = &image == &run->made ? scale : 1.0f;
        if (target_ != nullptr && stretch == 1.0f) {  // headless, composed as sprites are
          if (queued) SDL_RenderFlush(renderer_);
          queued = false;
          compose_text(target_, clip, image.surface, static_cast<float>(pixel_of(c.x)),
                       static_cast<float>(pixel_of(c.y)), to_byte(c.r), to_byte(c.g), to_byte(c.b),
                       to_byte(c.a));
          break;
        }
        SDL_Texture* texture = texture_of(image);
        if (texture == nullptr) {
          whole = whole && image.surface == nullptr;  // an empty run paints nothing
          break;
        }
        SDL_SetTextureColorMod(texture, to_byte(c.r), to_byte(c.g), to_byte(c.b));
        SDL_SetTextureAlphaMod(texture, to_byte(c.a));
        const SDL_FRect box{static_cast<float>(pixel_of(c.x)), static_cast<float>(pixel_of(c.y)),
                            static_cast<float>(image.surface->w) * stretch,
                            static_cast<float>(image.surface->h) * stretch};
        SDL_RenderCopyF(renderer_, texture, nullptr, &box);
        queued = true;
        break;
      }
    }
  }
  SDL_RenderPresent(renderer_);
  return whole;
}

void SdlBackend::write_screenshot() {
  const int every = options_.screenshot_every;
  if (every <= 0 || out_dir_.empty() || target_ == nullptr) return;
  if (frames_painted_ % every != 0) return;
  std::error_code error;
  std::filesystem::create_directories(out_dir_, error);
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frames_painted_));
  const std::string path = (std::filesystem::path(out_dir_) / name).string();
  if (IMG_SavePNG(target_, path.c_str()) != 0) {
    std::fprintf(stderr, "ostrel: cannot write %s: %s\n", path.c_str(), IMG_GetError());
  }
}

}  // namespace ostrel::sdl
