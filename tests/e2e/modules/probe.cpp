// The probe: a test module that draws one command of each kind, reports its
// pointer, records and clipboard to the test's log, counts its frames in a
// global that a code swap must carry over, and stops itself when asked.
//
// Built twice, with E2E_PROBE_SHADE 0 and 1: the two differ only in the colour
// of one square, so a swap between them shows on screen.
//
// Environment: E2E_LOG (the log file), E2E_STOP_AFTER (tick answers 1 once
// that many frames have run), E2E_CLIPBOARD_SAVE (text saved at frame 1),
// E2E_AUDIO (opens the audio output in main), E2E_SAVE_TICKS (saves the frame
// count in every tick, the last one included, as e2e.store "ticks").
#define E2E_DEFINE_HOST_GLOBALS
#include <chrono>
#include <cstring>

#include "module_kit.h"

#ifndef E2E_PROBE_SHADE
#error "E2E_PROBE_SHADE selects the build"
#endif

using e2e_module::lit;
using e2e_module::log;

namespace {

constexpr const char* kFaces[] = {"../assets/fonts/Nunito-Bold.ttf", "../assets/fonts/Nunito-Black.ttf"};
constexpr const char* kFaceNames[] = {"bold", "black"};
constexpr int32_t kSizes[] = {13, 16, 18, 24};
constexpr const char* kLabels[] = {"W", "WW", "WW gap"};
constexpr int32_t kTexts = 2 * 4 * 3 + 1;  // the last one is the painted run
constexpr int32_t kPainted = kTexts - 1;
constexpr int32_t kSprites = 3;  // arrow, quad, wide

// Records, as families: (table, field, index).
int32_t sprite_handle[kSprites], sprite_width[kSprites], sprite_height[kSprites];
int32_t text_font[kTexts], text_handle[kTexts];
float text_width[kTexts], text_height[kTexts];
int32_t clip_chars[OSTREL_TEXT_BUFFER_CAPACITY];
int32_t clip_length;
int32_t frames;  // carried over by a swap
int32_t painted_font;

const char* const kSpriteFiles[kSprites] = {"../e2e_data/arrow.svg", "../e2e_data/quad.png",
                                            "../e2e_data/wide.svg"};
const int32_t kRaster[kSprites][2] = {{80, 80}, {64, 64}, {48, 24}};

OstrelId sprites_id() { return ostrel_fnv1a("e2e.sprites"); }
OstrelId texts_id() { return ostrel_fnv1a("e2e.texts"); }
OstrelId clip_id() { return ostrel_fnv1a("e2e.clip"); }

std::chrono::steady_clock::time_point first_tick;
int32_t last_clicked_frame = -1;
char last_clip[OSTREL_TEXT_BUFFER_CAPACITY] = "\x01";  // nothing logged yet

void report_clipboard() {
  const int32_t result = load_ascii_buffer_from_clipboard(clip_id());
  char text[OSTREL_TEXT_BUFFER_CAPACITY] = {};
  const int32_t n = get_ascii_buffer_length(clip_id());
  for (int32_t i = 0; result > 0 && i < n && i < OSTREL_TEXT_BUFFER_CAPACITY - 1; ++i) {
    text[i] = static_cast<char>(ostrel_jit_collection_i32_load(clip_id(), i));
  }
  char line[OSTREL_TEXT_BUFFER_CAPACITY + 32];
  std::snprintf(line, sizeof line, "%d %s", result > 0 ? n : -1, text);
  if (std::strcmp(line, last_clip) == 0) return;
  std::strcpy(last_clip, line);
  log("clip load %s", line);
}

}  // namespace

E2E_EXPORT void ostrel_aot_bind_runtime_globals(void) {
  ostrel_jit_clear_string_literal_table();
  e2e_module::export_host_globals();
  const OstrelId sprites = lit("e2e.sprites"), texts = lit("e2e.texts");
  ostrel_jit_register_global_i32_array(sprites, lit("handle"), sprite_handle, kSprites);
  ostrel_jit_register_global_i32_array(sprites, lit("width"), sprite_width, kSprites);
  ostrel_jit_register_global_i32_array(sprites, lit("height"), sprite_height, kSprites);
  ostrel_jit_register_global_i32_array(texts, lit("font"), text_font, kTexts);
  ostrel_jit_register_global_i32_array(texts, lit("handle"), text_handle, kTexts);
  ostrel_jit_register_global_f32_array(texts, lit("width"), text_width, kTexts);
  ostrel_jit_register_global_f32_array(texts, lit("height"), text_height, kTexts);
  ostrel_jit_register_global_i32_array(lit("e2e.clip"), 0, clip_chars, OSTREL_TEXT_BUFFER_CAPACITY);
  ostrel_jit_register_global_i32_ptr(lit("e2e.clip.length"), &clip_length);
  ostrel_jit_register_global_i32_ptr(lit("e2e.frames"), &frames);
  ostrel_jit_register_global_i32_ptr(lit("e2e.painted_font"), &painted_font);
  for (const char* file : kSpriteFiles) lit(file);
  for (const char* face : kFaces) lit(face);
  for (const char* label : kLabels) lit(label);
  lit("HHHH");
  lit("e2e");
  lit("ticks");
  lit("E2E Probe");
}

E2E_EXPORT int32_t ostrel_module_abi_version(void) { return OSTREL_ABI_VERSION; }

E2E_EXPORT int main() {
  set_window(360, 720, ostrel_fnv1a("E2E Probe"));
  set_window_mode(1);
  log("start shade=%d", E2E_PROBE_SHADE);
  for (int32_t i = 0; i < kSprites; ++i) {
    ostrel_jit_sprite_load_from(sprites_id(), i, kSprites, ostrel_fnv1a(kSpriteFiles[i]), kRaster[i][0],
                                kRaster[i][1]);
    log("sprite %s handle=%d width=%d height=%d", kSpriteFiles[i], sprite_handle[i], sprite_width[i],
        sprite_height[i]);
  }
  int32_t t = 0;
  for (int face = 0; face < 2; ++face) {
    for (int32_t size : kSizes) {
      const int32_t font = ostrel_jit_load_font(ostrel_fnv1a(kFaces[face]), size);
      log("font %s %d handle=%d", kFaceNames[face], size, font);
      if (face == 1 && size == 24) painted_font = font;
      for (const char* label : kLabels) {
        ostrel_jit_text_run_load_from(texts_id(), t, kTexts, font, ostrel_fnv1a(label));
        log("text %s %d \"%s\" handle=%d width=%.1f height=%.1f", kFaceNames[face], size, label,
            text_handle[t], text_width[t], text_height[t]);
        ++t;
      }
    }
  }
  ostrel_jit_text_run_load_from(texts_id(), kPainted, kTexts, painted_font, ostrel_fnv1a("HHHH"));
  if (e2e_module::env_int("E2E_AUDIO", 0) != 0) {
    log("audio %d", ostrel_jit_audio_init(48000, 2, 1024) != 0 ? ostrel_jit_audio_is_available() : 0);
  }
  if (const char* text = std::getenv("E2E_CLIPBOARD_SAVE")) {
    clear_ascii_buffer(clip_id());
    for (const char* p = text; *p != '\0'; ++p) push_ascii_buffer_byte(clip_id(), *p);
    log("clip save %d", save_ascii_buffer_to_clipboard(clip_id()));
  }
  return 0;
}

E2E_EXPORT int32_t tick() {
  ++frames;
  const auto now = std::chrono::steady_clock::now();
  if (frames == 1) first_tick = now;
  const int32_t clicked = is_pointer_clicked(0), down = is_pointer_down(0);
  log("tick %d shade=%d count=%d clicked=%d down=%d x=%.1f y=%.1f w=%.0f h=%.0f t=%.6f", frames,
      E2E_PROBE_SHADE, get_pointer_count(), clicked, down, get_pointer_x(0), get_pointer_y(0),
      get_window_width(), get_window_height(), std::chrono::duration<double>(now - first_tick).count());
  if (clicked != 0) last_clicked_frame = frames;
  if (frames % 15 == 0) report_clipboard();
  if (e2e_module::env_int("E2E_SAVE_TICKS", 0) != 0) {
    ostrel_jit_storage_save_i32(ostrel_fnv1a("e2e"), ostrel_fnv1a("ticks"), frames);
  }
  if (is_quit_requested() != 0) {
    if (e2e_module::env_int("E2E_AUDIO", 0) != 0) ostrel_jit_audio_shutdown();
    log("quit %d", frames);
    return 1;
  }
  const int stop_after = e2e_module::env_int("E2E_STOP_AFTER", 0);
  if (stop_after > 0 && frames > stop_after) {
    // Ticks 1 and stop_after + 1 are stop_after frame periods apart.
    log("pace %d %.6f", stop_after, std::chrono::duration<double>(now - first_tick).count());
    return 1;
  }
  return 0;
}

E2E_EXPORT int32_t render() {
  begin_frame();
  clear_frame(0.1f, 0.2f, 0.3f, 1.0f);
  // A canvas 10 pixels inside the window on three sides at scale 2: lines two
  // pixels wide, and what reaches past its edge cut there.
  set_canvas_px(10, 10, 330, 700, 2);
  fill_rect_px(20, 20, 100, 100, 1, 0, 0, 1);
  fill_rect_px(70, 20, 100, 100, 0, 0, 1, 0.5f);  // half over the red one
  draw_line_px(20, 140.5f, 200, 140.5f, 1, 1, 1, 1);
  emit_sprite_command(sprite_handle[0], 200, 20, 80, 80, 90, 255);
  emit_sprite_command(sprite_handle[1], 200, 160, 64, 64, 0, 128);
  draw_text_run_record(texts_id(), kPainted, kTexts, 20, 200, 0, 1, 0, 1, 1);
  draw_line_px(150, 250, 190, 290, 1, 1, 1, 1);
  fill_rect_px(300, 420, 100, 30, 1, 1, 0, 1);                       // past the right edge
  emit_sprite_command(sprite_handle[0], -30, 500, 80, 80, 90, 255);  // the left edge
  emit_sprite_command(sprite_handle[1], 100, 690, 64, 64, 0, 255);   // the bottom
  draw_text_run_record(texts_id(), kPainted, kTexts, 200, 690, 0, 1, 0, 1, 1);
#if E2E_PROBE_SHADE == 0
  fill_rect_px(20, 300, 100, 100, 1.0f, 0.5f, 0.0f, 1);
#else
  fill_rect_px(20, 300, 100, 100, 0.0f, 0.75f, 1.0f, 1);
#endif
  end_frame();
  return 0;
}

E2E_EXPORT void on_code_swap(void) { log("swap frames=%d shade=%d", frames, E2E_PROBE_SHADE); }
