// Temporary: every contract function, minimal, so everything links.
#include "ostrel/abi.h"

extern "C" {
// The bodies here do no more than discard their arguments: the (void) casts keep unused-parameter
// warnings quiet, and a function with a result returns zero. The names have C linkage, so a
// program can link only one definition of each. When a real begin_frame, such as the one in
// draw_stream.cpp, joins the link, the body here has to go.
void ostrel_jit_register_global_i32_ptr(OstrelId id, int32_t* address) { (void)id; (void)address; }
void ostrel_jit_register_global_f32_ptr(OstrelId id, float* address) { (void)id; (void)address;  }
// The address is not kept, so the module's array is left untouched and the load and store
// functions below cannot reach it.
void ostrel_jit_register_global_i32_array(OstrelId id, OstrelId field, int32_t* address, int32_t count) { (void)id; (void)field; (void)address; (void)count;  }
void ostrel_jit_register_global_f32_array(OstrelId id, OstrelId field, float* address, int32_t count) { (void)id; (void)field; (void)address; (void)count;  }
void ostrel_jit_register_global_u8_array(OstrelId id, OstrelId field, uint8_t* address, int32_t count) { (void)id; (void)field; (void)address; (void)count;  }
void ostrel_jit_clear_string_literal_table(void) {   }
void ostrel_jit_upsert_string_literal(OstrelId id, const char* text) { (void)id; (void)text;  }
// Answers 0 for any id, registered or not, so a caller cannot tell an unknown global from one that
// holds zero.
int32_t ostrel_jit_global_i32_load(OstrelId id) { (void)id; return 0; }
float ostrel_jit_global_f32_load(OstrelId id) { (void)id; return 0.0f; }
int32_t ostrel_jit_global_i32_array_load(OstrelId id, OstrelId field, int32_t index) { (void)id; (void)field; (void)index; return 0; }
float ostrel_jit_global_f32_array_load(OstrelId id, OstrelId field, int32_t index) { (void)id; (void)field; (void)index; return 0.0f; }
// The value is discarded: after storing 7 at index 2, loading index 2 still gives 0. No index is
// checked against a range either.
int32_t ostrel_jit_global_i32_array_store(OstrelId id, OstrelId field, int32_t index, int32_t value) { (void)id; (void)field; (void)index; (void)value; return 0; }
int32_t ostrel_jit_collection_i32_load(OstrelId id, int32_t index) { (void)id; (void)index; return 0; }
int32_t ostrel_jit_collection_i32_store(OstrelId id, int32_t index, int32_t value) { (void)id; (void)index; (void)value; return 0; }
// Reports no pointer at all; the position, held and clicked queries that follow answer zero for
// whatever pointer number they get.
int32_t get_pointer_count(void) {  return 0; }
float get_pointer_x(int32_t pointer) { (void)pointer; return 0.0f; }
float get_pointer_y(int32_t pointer) { (void)pointer; return 0.0f; }
int32_t is_pointer_down(int32_t pointer) { (void)pointer; return 0; }
int32_t is_pointer_clicked(int32_t pointer) { (void)pointer; return 0; }
// The window measures 0 by 0 here, so layout code that divides by its width or height has to cope
// with zero.
float get_window_width(void) {  return 0.0f; }
float get_window_height(void) {  return 0.0f; }
// Never reports a quit, so a loop that ends only on this answer does not end while this body is
// linked.
int32_t is_quit_requested(void) {  return 0; }
int32_t set_window(int32_t width, int32_t height, OstrelId title) { (void)width; (void)height; (void)title; return 0; }
int32_t set_window_mode(int32_t flag) { (void)flag; return 0; }
// No list is opened, so the drawing calls below have no effect inside or outside a frame, and none
// of them counts as dropped.
void begin_frame(void) {   }
void clear_frame(float r, float g, float b, float a) { (void)r; (void)g; (void)b; (void)a;  }
void end_frame(void) {   }
void fill_rect_px(float x, float y, float w, float h, float r, float g, float b, float a) { (void)x; (void)y; (void)w; (void)h; (void)r; (void)g; (void)b; (void)a;  }
void draw_line_px(float x1, float y1, float x2, float y2, float r, float g, float b, float a) { (void)x1; (void)y1; (void)x2; (void)y2; (void)r; (void)g; (void)b; (void)a;  }
void emit_sprite_command(int32_t handle, float x, float y, float w, float h, int32_t rotation, int32_t alpha) { (void)handle; (void)x; (void)y; (void)w; (void)h; (void)rotation; (void)alpha;  }
void draw_text_run_record(OstrelId table, int32_t index, int32_t count, float x, float y, float r, float g, float b, float a) { (void)table; (void)index; (void)count; (void)x; (void)y; (void)r; (void)g; (void)b; (void)a;  }
float align_on_x_axis(float start, float extent, float size, int32_t align) { (void)start; (void)extent; (void)size; (void)align; return 0.0f; }
float align_on_y_axis(float start, float extent, float size, int32_t align) { (void)start; (void)extent; (void)size; (void)align; return 0.0f; }
// Backend handles are valid only above 0, so by that rule this result reads as a font that failed
// to load.
int32_t ostrel_jit_load_font(OstrelId file, int32_t pixel_size) { (void)file; (void)pixel_size; return 0; }
// Writes no handle into the record, which keeps whatever the module had there.
void ostrel_jit_sprite_load_from(OstrelId table, int32_t index, int32_t count, OstrelId file, int32_t raster_width, int32_t raster_height) { (void)table; (void)index; (void)count; (void)file; (void)raster_width; (void)raster_height;  }
void ostrel_jit_text_run_load_from(OstrelId table, int32_t index, int32_t count, int32_t font, OstrelId text) { (void)table; (void)index; (void)count; (void)font; (void)text;  }
void ostrel_jit_print_string(OstrelId text) { (void)text;  }
int32_t ostrel_jit_storage_load_i32(OstrelId ns, OstrelId key, int32_t fallback) { (void)ns; (void)key; (void)fallback; return 0; }
int32_t ostrel_jit_storage_save_i32(OstrelId ns, OstrelId key, int32_t value) { (void)ns; (void)key; (void)value; return 0; }
// Leaves out untouched, without even a terminator, so a caller that reads the buffer sees its
// earlier contents.
int32_t ostrel_jit_storage_load_ascii(OstrelId ns, OstrelId key, char* out, int32_t capacity) { (void)ns; (void)key; (void)out; (void)capacity; return 0; }
int32_t ostrel_jit_storage_save_ascii(OstrelId ns, OstrelId key, const char* text, int32_t length) { (void)ns; (void)key; (void)text; (void)length; return 0; }
int32_t ostrel_jit_clipboard_load_ascii(char* out, int32_t capacity) { (void)out; (void)capacity; return 0; }
// Where nonzero means success, as in the Backend clipboard rule, this 0 tells the caller that the
// text was not saved.
int32_t ostrel_jit_clipboard_save_ascii(const char* text, int32_t length) { (void)text; (void)length; return 0; }
int32_t get_ascii_buffer_length(OstrelId buffer) { (void)buffer; return 0; }
// The byte is dropped, so the length reported above stays 0 however many are pushed.
int32_t push_ascii_buffer_byte(OstrelId buffer, int32_t byte) { (void)buffer; (void)byte; return 0; }
void clear_ascii_buffer(OstrelId buffer) { (void)buffer;  }
int32_t load_ascii_buffer_from_clipboard(OstrelId buffer) { (void)buffer; return 0; }
int32_t save_ascii_buffer_to_clipboard(OstrelId buffer) { (void)buffer; return 0; }
int32_t load_ascii_buffer_from_storage(OstrelId buffer, OstrelId ns, OstrelId key) { (void)buffer; (void)ns; (void)key; return 0; }
int32_t save_ascii_buffer_to_storage(OstrelId buffer, OstrelId ns, OstrelId key) { (void)buffer; (void)ns; (void)key; return 0; }
int32_t ostrel_jit_audio_init(int32_t sample_rate, int32_t channels, int32_t buffer_frames) { (void)sample_rate; (void)channels; (void)buffer_frames; return 0; }
// Stays 0 even after ostrel_jit_audio_init, so callers that ask first will skip sound.
int32_t ostrel_jit_audio_is_available(void) {  return 0; }
int32_t ostrel_jit_audio_load_music(OstrelId file) { (void)file; return 0; }
int32_t ostrel_jit_audio_load_effect(OstrelId file) { (void)file; return 0; }
int32_t ostrel_jit_audio_play_music(int32_t music, int32_t loop, float gain) { (void)music; (void)loop; (void)gain; return 0; }
void ostrel_jit_audio_set_music_volume(int32_t music, float gain) { (void)music; (void)gain;  }
void ostrel_jit_audio_pause_music(int32_t music, int32_t paused) { (void)music; (void)paused;  }
void ostrel_jit_audio_stop_music(int32_t music) { (void)music;  }
void ostrel_jit_audio_play_effect(int32_t effect, float gain) { (void)effect; (void)gain;  }
// Voice 0 is returned and ostrel_jit_audio_voice_is_playing answers 0 for it, so code waiting for
// a sound to end carries on at once.
int32_t ostrel_jit_audio_play(int32_t effect, int32_t loop, float gain, float pan) { (void)effect; (void)loop; (void)gain; (void)pan; return 0; }
int32_t ostrel_jit_audio_voice_is_playing(int32_t voice) { (void)voice; return 0; }
void ostrel_jit_audio_voice_set_volume_pan(int32_t voice, float gain, float pan) { (void)voice; (void)gain; (void)pan;  }
void ostrel_jit_audio_stop(int32_t voice) { (void)voice;  }
void ostrel_jit_audio_release(int32_t effect) { (void)effect;  }
void ostrel_jit_audio_shutdown(void) {   }
}
