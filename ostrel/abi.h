/* The whole contract between the game module and the Ostrel host platform.
 *
 * Everything the module may call on the platform, and every entry point the
 * platform calls on the module, is declared here with C linkage. Nothing else
 * crosses. Paths, keys, texts and record paths travel as 32-bit FNV-1a ids of
 * their ASCII text; the module registers the text of every id it hands over.
 */
#ifndef OSTREL_ABI_H
#define OSTREL_ABI_H

#include <stdint.h>

/* Bumped whenever a declaration below changes meaning. The runtime refuses a
 * module built against another version, at start-up and at a code swap. */
#define OSTREL_ABI_VERSION 3

typedef uint32_t OstrelId;

/* Element types of registered globals (the registry reports them). */
enum { OSTREL_TYPE_I32 = 1, OSTREL_TYPE_F32 = 2, OSTREL_TYPE_U8 = 3 };

/* Modes of align_on_x_axis / align_on_y_axis; any other value acts as start. */
enum { OSTREL_ALIGN_START = 0, OSTREL_ALIGN_CENTER = 1, OSTREL_ALIGN_END = 2 };

/* Per-frame limits of the draw-command stream. */
enum {
  OSTREL_MAX_SHAPES_PER_FRAME = 10000, /* lines and rectangles together */
  OSTREL_MAX_SPRITES_PER_FRAME = 4096,
  OSTREL_MAX_TEXTS_PER_FRAME = 2048,
  OSTREL_MAX_COMMANDS_PER_FRAME = 16144
};

/* Text buffers: 4096 i32 elements, one ASCII character each, and a length. */
enum { OSTREL_TEXT_BUFFER_CAPACITY = 4096 };

/* Input frame layout (host_i32 / host_f32, exported by the module). */
enum {
  OSTREL_HOST_I32_COUNT = 768,
  OSTREL_HOST_F32_COUNT = 64,
  OSTREL_HOST_I32_POINTER_COUNT = 7,
  OSTREL_HOST_I32_QUIT = 9,
  OSTREL_HOST_I32_POINTER_DOWN = 545,    /* + 4 * pointer */
  OSTREL_HOST_I32_POINTER_CLICKED = 547, /* + 4 * pointer */
  OSTREL_HOST_F32_POINTER_X = 0,         /* + 6 * pointer */
  OSTREL_HOST_F32_POINTER_Y = 1,         /* + 6 * pointer */
  OSTREL_HOST_F32_WINDOW_W = 50,
  OSTREL_HOST_F32_WINDOW_H = 51
};

/* Window mailbox flags (host_req_flags). */
enum { OSTREL_REQ_SIZE = 1, OSTREL_REQ_MODE_ON = 4 };

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Module binding: called from the module's binding entry. ---- */
void ostrel_jit_register_global_i32_ptr(OstrelId id, int32_t* address);
void ostrel_jit_register_global_f32_ptr(OstrelId id, float* address);
void ostrel_jit_register_global_i32_array(OstrelId id, OstrelId field, int32_t* address, int32_t count);
void ostrel_jit_register_global_f32_array(OstrelId id, OstrelId field, float* address, int32_t count);
void ostrel_jit_register_global_u8_array(OstrelId id, OstrelId field, uint8_t* address, int32_t count);
void ostrel_jit_clear_string_literal_table(void);
void ostrel_jit_upsert_string_literal(OstrelId id, const char* text);

/* ---- Record access by id. A scalar is named by the id of its dotted path;
 * an array element by (id, field id or 0, index). Unknown ids read 0. ---- */
int32_t ostrel_jit_global_i32_load(OstrelId id);
float ostrel_jit_global_f32_load(OstrelId id);
int32_t ostrel_jit_global_i32_array_load(OstrelId id, OstrelId field, int32_t index);
float ostrel_jit_global_f32_array_load(OstrelId id, OstrelId field, int32_t index);
/* 1 when stored, 0 for an unknown id or an index outside the array. */
int32_t ostrel_jit_global_i32_array_store(OstrelId id, OstrelId field, int32_t index, int32_t value);
/* One element of a plain i32 array (a text buffer): (id, index). */
int32_t ostrel_jit_collection_i32_load(OstrelId id, int32_t index);
int32_t ostrel_jit_collection_i32_store(OstrelId id, int32_t index, int32_t value);

/* ---- Input frame (reads the module's host_i32 / host_f32). ---- */
int32_t get_pointer_count(void);
float get_pointer_x(int32_t pointer);
float get_pointer_y(int32_t pointer);
int32_t is_pointer_down(int32_t pointer);
int32_t is_pointer_clicked(int32_t pointer);
float get_window_width(void);
float get_window_height(void);
int32_t is_quit_requested(void);

/* ---- Window mailbox (writes the module's host_req_* globals). ---- */
int32_t set_window(int32_t width, int32_t height, OstrelId title);
int32_t set_window_mode(int32_t flag);

/* ---- Draw-command stream, window pixels, colours 0..1. ---- */
void begin_frame(void);
void clear_frame(float r, float g, float b, float a);
void end_frame(void);
/* Where the module's canvas lies in this frame, in window pixels, and the window pixels one canvas
 * unit covers. Called after begin_frame, which forgets it. Nothing of the frame is painted outside
 * the canvas, and lines are `scale` pixels wide. Until it is called, or when it is given a box or a
 * scale that is not above 0, a number beyond a million pixels or not a number, the canvas is the
 * whole window at scale 1; a scale above 16 is taken as 16. */
void set_canvas_px(float x, float y, float width, float height, float scale);
void fill_rect_px(float x, float y, float w, float h, float r, float g, float b, float a);
/* A line as wide as the canvas scale s: an s by s square whose top-left corner runs from end to
 * end, so a line at canvas y and one at y + 1 meet without a gap. Never under one pixel. */
void draw_line_px(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
/* rotation: whole degrees clockwise about the box centre; alpha 0..255. */
void emit_sprite_command(int32_t handle, float x, float y, float w, float h, int32_t rotation, int32_t alpha);
/* The text run named by the record (table id, index or -1, count), top-left at (x, y), shown at
 * `scale` window pixels per pixel of the run as it was made: the platform renders the run's text at
 * its font's size times scale (once, until the scale changes), so at any scale it stays crisp and
 * covers its record's width and height times scale. 1 paints the run as made; a scale that is not
 * above 0 paints nothing, one above 16 is taken as 16. */
void draw_text_run_record(OstrelId table, int32_t index, int32_t count, float x, float y, float r, float g,
                          float b, float a, float scale);
float align_on_x_axis(float start, float extent, float size, int32_t align);
float align_on_y_axis(float start, float extent, float size, int32_t align);

/* ---- Assets: paths resolve against the module file's folder. ---- */
int32_t ostrel_jit_load_font(OstrelId file, int32_t pixel_size);
/* Fills handle, width and height of the sprite record. */
void ostrel_jit_sprite_load_from(OstrelId table, int32_t index, int32_t count, OstrelId file,
                                 int32_t raster_width, int32_t raster_height);
/* Fills font, handle, width and height of the text record. */
void ostrel_jit_text_run_load_from(OstrelId table, int32_t index, int32_t count, int32_t font, OstrelId text);
void ostrel_jit_print_string(OstrelId text);

/* ---- Storage: one namespace per file in the user's data folder. A save answers
 * nonzero once the value is taken: loads see it at once, and the platform writes
 * every save of a frame to the disk together after that frame, trying again
 * until it lands. 0: refused (a name the store cannot hold, say); nothing changed. ---- */
int32_t ostrel_jit_storage_load_i32(OstrelId ns, OstrelId key, int32_t fallback);
int32_t ostrel_jit_storage_save_i32(OstrelId ns, OstrelId key, int32_t value);
/* Copies the stored text into out (NUL-terminated); its length, or negative when absent
 * or longer than capacity - 1. */
int32_t ostrel_jit_storage_load_ascii(OstrelId ns, OstrelId key, char* out, int32_t capacity);
int32_t ostrel_jit_storage_save_ascii(OstrelId ns, OstrelId key, const char* text, int32_t length);

/* ---- Clipboard: ASCII only. Load: the length; 0 when the clipboard holds no text, or
 * text that is not all ASCII; negative only when there is no clipboard or the text does
 * not fit. Save: nonzero on success. ---- */
int32_t ostrel_jit_clipboard_load_ascii(char* out, int32_t capacity);
int32_t ostrel_jit_clipboard_save_ascii(const char* text, int32_t length);

/* ---- Text buffers, named by the id of a registered i32 array whose length is the
 * registered scalar "<path>.length". ---- */
int32_t get_ascii_buffer_length(OstrelId buffer);
/* 1 when appended; 0 when refused (full buffer, byte outside 0..255, unknown buffer). */
int32_t push_ascii_buffer_byte(OstrelId buffer, int32_t byte);
void clear_ascii_buffer(OstrelId buffer);
int32_t load_ascii_buffer_from_clipboard(OstrelId buffer);
int32_t save_ascii_buffer_to_clipboard(OstrelId buffer);
int32_t load_ascii_buffer_from_storage(OstrelId buffer, OstrelId ns, OstrelId key);
int32_t save_ascii_buffer_to_storage(OstrelId buffer, OstrelId ns, OstrelId key);

/* ---- Audio: gains 0..1, pan -1..1. Handles above 0; 0 or less is failure. ---- */
int32_t ostrel_jit_audio_init(int32_t sample_rate, int32_t channels, int32_t buffer_frames);
int32_t ostrel_jit_audio_is_available(void);
int32_t ostrel_jit_audio_load_music(OstrelId file);
int32_t ostrel_jit_audio_load_effect(OstrelId file);
int32_t ostrel_jit_audio_play_music(int32_t music, int32_t loop, float gain);
void ostrel_jit_audio_set_music_volume(int32_t music, float gain);
void ostrel_jit_audio_pause_music(int32_t music, int32_t paused);
void ostrel_jit_audio_stop_music(int32_t music);
void ostrel_jit_audio_play_effect(int32_t effect, float gain);
/* Plays a loaded effect on a voice of its own; answers the voice handle. */
int32_t ostrel_jit_audio_play(int32_t effect, int32_t loop, float gain, float pan);
int32_t ostrel_jit_audio_voice_is_playing(int32_t voice);
void ostrel_jit_audio_voice_set_volume_pan(int32_t voice, float gain, float pan);
void ostrel_jit_audio_stop(int32_t voice);
void ostrel_jit_audio_release(int32_t effect);
void ostrel_jit_audio_shutdown(void);

/* ---- What crosses: a module is compiled hidden by default, and exports its
 * entry points (OSTREL_EXPORT) and the globals it registers (declared between
 * OSTREL_EXPORTS_BEGIN and OSTREL_EXPORTS_END), nothing else. ---- */
#define OSTREL_EXPORT __attribute__((visibility("default")))
#define OSTREL_EXPORTS_BEGIN _Pragma("GCC visibility push(default)")
#define OSTREL_EXPORTS_END _Pragma("GCC visibility pop")

/* ---- Entry points the module exports (none takes an argument). ---- */
void ostrel_aot_bind_runtime_globals(void);
int32_t ostrel_module_abi_version(void);
/* main, tick, render and on_code_swap are looked up by name. */

#ifdef __cplusplus
} /* extern "C" */

/* 32-bit FNV-1a over ASCII bytes; extending an id continues the same hash, so
 * ostrel_fnv1a_extend(id("a.b"), ".c") == id("a.b.c"). */
constexpr OstrelId ostrel_fnv1a_extend(OstrelId hash, const char* text) {
  for (; *text != '\0'; ++text) {
    hash ^= static_cast<uint8_t>(*text);
    hash *= 0x01000193u;
  }
  return hash;
}
constexpr OstrelId ostrel_fnv1a(const char* text) { return ostrel_fnv1a_extend(0x811C9DC5u, text); }
#endif

#endif /* OSTREL_ABI_H */
