// The SDL2 desktop backend: a real window, or SDL's software renderer writing
// PNG screenshots when there is no display.
#pragma once

#include <cstdint>
#include <memory>

#include "ostrel/runtime/backend.h"

namespace ostrel {

struct SdlOptions {
  bool headless = false;          // no window: paint with the software renderer
  int screenshot_every = 0;       // headless: write every K-th frame as PNG (0: none)
  const char* out_dir = nullptr;  // headless: where the PNG files go
};

// Null when SDL cannot start (no video driver for a window, for example).
//
// Headless: painted frames are counted from 1; frame n is written as
// out_dir/frame_NNNNNN.png (six digits) when n is a multiple of K. The window
// is never shown, no events are read (the pointer is absent unless the runtime
// scripts it) and the clipboard answers as if nothing were available.
//
// Text runs report the font's height (ascent plus descent) as their line
// height: the height of the painted mask, so centring by it centres the ink.
// (For the two Nunito faces it equals the font's line skip.) Their width is
// the line as SDL_ttf lays it out: the pen's advance, or the ink where a glyph
// overhangs the end, which is also the painted mask's width.
//
// A text command is painted at its scale: the run's text is rendered again at
// its font's size times the scale, once, and that rendition is kept until the
// run is shown at another size (a resized window), so a steady window renders
// nothing while it runs. The rendition is painted pixel for pixel from the
// whole pixel at or left of and above the command's point.
std::unique_ptr<Backend> make_sdl_backend(const SdlOptions& options);

// How many renditions an SDL backend has rendered since it started (-1 for
// another backend): how tests see that a steady frame renders no text.
int64_t sdl_text_renditions(const Backend& backend);

// Sound effects are decoded on a thread of their own: a load answers its
// handle at once, and a voice asked for before its sound is decoded starts
// when it is. For tests: while held, that thread starts no decode (nothing
// for another backend).
void sdl_hold_audio_decoder(Backend& backend, bool held);

// How many frames an SDL backend has painted and presented (-1 for another
// backend). A frame that would paint the picture already shown, on a window
// or target that has not changed since, is neither painted nor presented.
int64_t sdl_repaints(const Backend& backend);

// Makes at once, waiting for its workers, every picture start-up left for the
// frames after the first to make: the steady state, for a benchmark or a test
// to measure from. Does nothing to another backend.
void sdl_finish_pictures(Backend& backend);

}  // namespace ostrel
