// The window, or the headless paint target, and the input it delivers.
#include "ostrel/sdl/sdl_state.h"

namespace ostrel::sdl {

// Sets up what frames are painted on, an SDL window with its renderer or, in headless mode, a
// memory surface with a software renderer, and turns SDL events into one input snapshot per poll.
// Size, title and resizability are kept in members even while no window exists, so values set
// early are used when open_window creates one. read_event gathers pointer and quit state, which
// poll_input scales to drawable pixels and reports. Events that may spoil the display, and
// destroy_target, clear shown_valid_ so that the next frame is painted.
bool SdlBackend::open_window(int32_t width, int32_t height, const char* title) {
  if (width > 0) wanted_width_ = width;
  if (height > 0) wanted_height_ = height;
  if (title != nullptr) title_ = title;
  if (options_.headless) return make_headless_target(wanted_width_, wanted_height_);
  // Reopening keeps the window and its renderer, so textures already made stay usable.
  if (window_ != nullptr) {
    set_window_title(title_.c_str());
    set_window_size(wanted_width_, wanted_height_);
    return true;
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (resizable_) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, wanted_width_,
                             wanted_height_, flags);
  if (window_ == nullptr) return false;
  // Without PRESENTVSYNC: the frame loop keeps time, not the display.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  // Window and renderer exist together or not at all: a window left behind here would make the
  // next open_window return true with nothing to paint with.
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  return true;
}

bool SdlBackend::make_headless_target(int32_t width, int32_t height) {
  // An unchanged size keeps the target, its textures and the record of the last frame shown.
  if (target_ != nullptr && target_->w == width && target_->h == height) return true;
  destroy_target();
  // No alpha channel: a screenshot is as opaque as a window.
  target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (target_ == nullptr) return false;
  renderer_ = SDL_CreateSoftwareRenderer(target_);
  if (renderer_ == nullptr) {
    SDL_FreeSurface(target_);
    target_ = nullptr;
    return false;
  }
  return true;
}

void SdlBackend::destroy_target() {
  shown_valid_ = false;
  // The order matters: destroying a renderer also frees its textures, so they go first, and the
  // software renderer draws into target_, so the surface goes last.
  drop_textures();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (target_ != nullptr) SDL_FreeSurface(target_);
  target_ = nullptr;
}

void SdlBackend::set_window_size(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  wanted_width_ = width;
  wanted_height_ = height;
  if (options_.headless) {
    // Before the target exists the size is only remembered, for open_window to use.
    if (target_ != nullptr) make_headless_target(width, height);
    return;
  }
  // In points, like every desktop window: on a high-density display the
  // window keeps its look and reports more drawable pixels, and the module's
  // layout scales to them.
  if (window_ != nullptr) SDL_SetWindowSize(window_, width, height);
}

void SdlBackend::set_window_title(const char* title) {
  if (title == nullptr) return;
  title_ = title;
  if (window_ != nullptr) SDL_SetWindowTitle(window_, title);
}

void SdlBackend::set_window_resizable(bool resizable) {
  resizable_ = resizable;
  if (window_ != nullptr) SDL_SetWindowResizable(window_, resizable ? SDL_TRUE : SDL_FALSE);
}

// Drawable pixels per window point (1 unless the display is high-density).
void SdlBackend::drawable_scale(float& sx, float& sy) const {
  sx = sy = 1.0f;
  if (window_ == nullptr || renderer_ == nullptr) return;
  int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
  SDL_GetWindowSize(window_, &points_w, &points_h);
  if (SDL_GetRendererOutputSize(renderer_, &pixels_w, &pixels_h) != 0) return;
  // A window 360 points wide with 720 pixels of output gives 2. A zero size leaves the scale at 1
  // and avoids dividing by zero.
  if (points_w > 0 && pixels_w > 0) sx = static_cast<float>(pixels_w) / points_w;
  if (points_h > 0 && pixels_h > 0) sy = static_cast<float>(pixels_h) / points_h;
}

void SdlBackend::read_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      // Exposed, resized, shown, restored, moved...: what the window shows may
      // be spoilt, so the next frame is painted whatever it holds.
      shown_valid_ = false;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      shown_valid_ = false;
      break;
    case SDL_MOUSEMOTION:
      // SDL also reports touches as mouse events under this id; skipping them keeps a tap from
      // counting twice. The real mouse is ignored too while a finger is down.
      if (event.motion.which == SDL_TOUCH_MOUSEID || finger_active_) break;
      pointer_x_ = static_cast<float>(event.motion.x);
      pointer_y_ = static_cast<float>(event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || finger_active_) break;
      if (event.button.button != SDL_BUTTON_LEFT) break;
      pointer_x_ = static_cast<float>(event.button.x);
      pointer_y_ = static_cast<float>(event.button.y);
      mouse_down_ = event.type == SDL_MOUSEBUTTONDOWN;
      // Kept apart from mouse_down_, so a press and release that both fall between two polls still
      // count as a click.
      if (mouse_down_) pressed_since_poll_ = true;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool ours = finger_active_ && event.tfinger.fingerId == finger_;
      // The first finger down becomes the pointer until it lifts; events from other fingers are
      // dropped.
      if (event.type == SDL_FINGERDOWN && !finger_active_) {
        finger_active_ = true;
        finger_ = event.tfinger.fingerId;
        pressed_since_poll_ = true;
      } else if (!ours) {
        break;
      }
      int w = 0, h = 0;
      if (window_ != nullptr) SDL_GetWindowSize(window_, &w, &h);
      // Finger positions run from 0 to 1 across the window: 0.5 of 360 points is 180.
      pointer_x_ = event.tfinger.x * static_cast<float>(w);
      pointer_y_ = event.tfinger.y * static_cast<float>(h);
      if (event.type == SDL_FINGERUP) finger_active_ = false;
      break;
    }
    default:
      break;
  }
}

void SdlBackend::poll_input(InputState& input) {
  if (options_.headless) {
    // Headless input is blank apart from the size.
    input = InputState{};
    input.window_width = static_cast<float>(target_ != nullptr ? target_->w : wanted_width_);
    input.window_height = static_cast<float>(target_ != nullptr ? target_->h : wanted_height_);
    return;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) read_event(event);

  float sx = 1.0f, sy = 1.0f;
  drawable_scale(sx, sy);
  int pixels_w = wanted_width_, pixels_h = wanted_height_;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &pixels_w, &pixels_h);

  input.pointer_count = 1;  // a desktop always has its mouse
  input.pointer_x = pointer_x_ * sx;
  input.pointer_y = pointer_y_ * sy;
  input.pointer_down = mouse_down_ || finger_active_;
  input.pointer_clicked = pressed_since_poll_;
  input.window_width = static_cast<float>(pixels_w);
  input.window_height = static_cast<float>(pixels_h);
  input.quit_requested = quit_;
  // Cleared once reported, so a press gives a click in one poll only; several presses between
  // polls merge into one.
  pressed_since_poll_ = false;
}

}  // namespace ostrel::sdl
