// Fonts, sprites and text runs: each load resolved, forwarded to the backend,
// written to the loader log, and its results written into the module's record.
#include "ostrel/runtime/assets.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "ostrel/abi.h"
#include "ostrel/runtime/contract_trace.h"
#include "ostrel/runtime/literals.h"
#include "ostrel/runtime/loader_log.h"
#include "ostrel/runtime/registry.h"
#include "ostrel/runtime/runtime.h"

namespace ostrel {

// With a root of "/g", "ui/a.png" becomes "/g/ui/a.png"; an empty name stays empty instead of
// turning into the root and a slash. The logical name must not view room's own text, because room
// is overwritten before the name is appended.
const std::string& resolve_asset_path(std::string_view logical, std::string& room) {
  if (logical.empty() || logical[0] == '/' || asset_root().empty()) return room.assign(logical);
  return room.assign(asset_root()).append(1, '/').append(logical);
}

namespace {

// A log line's short text, made in place.
struct LineText {
  // Zero-filled, so an unused line reads as empty. view() points into this object: the view of a
  // temporary holds only until the end of the full expression that made it.
  char text[64] = {};
  std::string_view view() const { return text; }
};

LineText unregistered(OstrelId id) {
  LineText line;
  std::snprintf(line.text, sizeof line.text, "<unregistered id 0x%08X>", id);
  return line;
}

LineText outcome(int32_t handle) {
  LineText line;
  // Either format takes the one integer: 7 gives "ok handle=7", while 0 and -2 give "failed
  // (result 0)" and "failed (result -2)".
  std::snprintf(line.text, sizeof line.text, handle > 0 ? "ok handle=%d" : "failed (result %d)", handle);
  return line;
}

// One field of a record: a single record's field is the scalar named by the
// record's path extended by ".field"; a family element is (family, field, index).
void store_i32(OstrelId table, int32_t index, const char* field, int32_t value) {
  if (index < 0) {
    const std::string suffix = std::string(".") + field;
    // FNV-1a works byte by byte from the left, so extending the hash of "hud" by ".width" gives
    // the hash of "hud.width". Without a slot for that id the value is dropped silently.
    if (int32_t* slot = i32_element(ostrel_fnv1a_extend(table, suffix.c_str()), 0, 0)) *slot = value;
  } else if (int32_t* slot = i32_element(table, ostrel_fnv1a(field), index)) {
    *slot = value;
  }
}

void store_f32(OstrelId table, int32_t index, const char* field, float value) {
  if (index < 0) {
    const std::string suffix = std::string(".") + field;
    if (float* slot = f32_element(ostrel_fnv1a_extend(table, suffix.c_str()), 0, 0)) *slot = value;
  } else if (float* slot = f32_element(table, ostrel_fnv1a(field), index)) {
    *slot = value;
  }
}

}  // namespace

// Shared with the audio loads: resolves, calls load, logs. Answers the handle.
template <typename Load>
int32_t load_file(const char* kind, OstrelId file, Load load) {
  const char* logical = literal_text(file);
  Backend* platform = backend();
  if (logical == nullptr || platform == nullptr) {
    // The text of unregistered() lives in a temporary that lasts until this call returns. When
    // both the path and the backend are lacking, the log blames the backend.
    write_loader_log({kind, logical != nullptr ? std::string_view(logical) : unregistered(file).view(), "",
                      platform == nullptr ? "failed: no backend" : "failed: unregistered path"});
    return 0;
  }
  // One path's memory for every load: a load during play (a briefing's voice) makes none.
  static std::string room;
  // The result refers to room, so its text holds until the next load through the same
  // instantiation. Each caller's lambda type makes its own instantiation, with its own room.
  const std::string& resolved = resolve_asset_path(logical, room);
  const int32_t handle = load(*platform, resolved.c_str());
  write_loader_log({kind, logical, resolved, outcome(handle).view()});
  return handle;
}

// kind only labels the log line; music alone decides which backend call is made.
int32_t load_audio_file(const char* kind, OstrelId file, bool music) {
  return load_file(kind, file, [music](Backend& platform, const char* path) {
    return music ? platform.audio_load_music(path) : platform.audio_load_effect(path);
  });
}

}  // namespace ostrel

extern "C" {

int32_t ostrel_jit_load_font(OstrelId file, int32_t pixel_size) {
  ostrel::trace_call("ostrel_jit_load_font", {double(file), double(pixel_size)});
  // Refused before the backend is reached, yet after the trace, so a refused call is traced too.
  // The id is looked up here just to name the file in the log.
  if (pixel_size <= 0) {
    const char* logical = ostrel::literal_text(file);
    ostrel::write_loader_log(
        {"font", logical != nullptr ? std::string_view(logical) : ostrel::unregistered(file).view(), "",
         "failed: pixel size " + std::to_string(pixel_size)});
    return 0;
  }
  return ostrel::load_file("font", file, [pixel_size](ostrel::Backend& platform, const char* path) {
    return platform.load_font(path, pixel_size);
  });
}

void ostrel_jit_sprite_load_from(OstrelId table, int32_t index, int32_t count, OstrelId file,
                                 int32_t raster_width, int32_t raster_height) {
  ostrel::trace_call("ostrel_jit_sprite_load_from",
                     {double(table), double(index), double(count), double(file), double(raster_width),
                      double(raster_height)});
  (void)count;
  int32_t handle = 0;
  if (raster_width > 0 && raster_height > 0) {
    handle = ostrel::load_file("sprite", file, [=](ostrel::Backend& platform, const char* path) {
      return platform.load_sprite(path, raster_width, raster_height);
    });
  } else {
    const char* logical = ostrel::literal_text(file);
    ostrel::write_loader_log(
        {"sprite", logical != nullptr ? std::string_view(logical) : ostrel::unregistered(file).view(), "",
         "failed: raster size " + std::to_string(raster_width) + "x" + std::to_string(raster_height)});
  }
  // The backend may answer a negative result: -1 is logged as "failed (result -1)", but the record
  // gets 0 for all three fields. They are written on every call, so a failed reload also clears
  // what an earlier load left there.
  const bool loaded = handle > 0;
  // The record reports the size it was rasterised at, nothing for a failure.
  ostrel::store_i32(table, index, "handle", loaded ? handle : 0);
  ostrel::store_i32(table, index, "width", loaded ? raster_width : 0);
  ostrel::store_i32(table, index, "height", loaded ? raster_height : 0);
}

void ostrel_jit_text_run_load_from(OstrelId table, int32_t index, int32_t count, int32_t font,
                                   OstrelId text) {
  ostrel::trace_call("ostrel_jit_text_run_load_from",
                     {double(table), double(index), double(count), double(font), double(text)});
  (void)count;
  const char* logical = ostrel::literal_text(text);
  ostrel::Backend* platform = ostrel::backend();
  int32_t handle = 0;
  float width = 0, height = 0;
  // Declared outside the branches because result may view its text until the log line is written.
  ostrel::LineText told;
  std::string_view result;
  // The first failing test names the reason, and make_text_run is reached only with a text, a
  // positive font handle and a backend.
  if (logical == nullptr) {
    result = "failed: unregistered text";
  } else if (font <= 0) {
    result = "failed: no font";
  } else if (platform == nullptr) {
    result = "failed: no backend";
  } else {
    handle = platform->make_text_run(font, logical, width, height);
    told = ostrel::outcome(handle);
    result = told.view();
  }
  ostrel::LineText face;
  std::snprintf(face.text, sizeof face.text, "font %d", font);
  ostrel::write_loader_log(
      {"text", logical != nullptr ? std::string_view(logical) : ostrel::unregistered(text).view(),
       face.view(), result});
  const bool made = handle > 0;
  // The font is recorded even when no run was made. draw_text_run_record needs both handles above
  // 0, so the zero run handle is enough to keep a failed run off the screen.
  ostrel::store_i32(table, index, "font", font);
  ostrel::store_i32(table, index, "handle", made ? handle : 0);
  // The backend gets width and height by reference and could set them before failing, so the
  // handle decides whether they count.
  ostrel::store_f32(table, index, "width", made ? width : 0.0f);
  ostrel::store_f32(table, index, "height", made ? height : 0.0f);
}

void ostrel_jit_print_string(OstrelId text) {
  ostrel::trace_call("ostrel_jit_print_string", {double(text)});
  const char* line = ostrel::literal_text(text);
  if (line == nullptr) return;
  // fputs adds no newline, so the text must bring its own; the flush makes it appear at once even
  // when stdout is buffered.
  std::fputs(line, stdout);
  std::fflush(stdout);
}

}  // extern "C"
