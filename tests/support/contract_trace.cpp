// Records every contract call the game makes, in order, by interposing each
// function of ostrel/abi.h in the test program and forwarding it to the runtime.
// Linked only into programs that use contract_trace().
#include "support/contract_trace.h"

#include <dlfcn.h>

#include "ostrel/abi.h"

namespace test_support {

// Hands out the one process-wide list that the wrappers below append to and that a test reads. It
// comes back as a mutable reference, so a test can clear it between phases and look at the calls
// of the next phase alone. There is no lock around it, so traced functions must be called from one
// thread at a time.
std::vector<TracedCall>& contract_trace() {
  // The list is a function-local static, built on the first call. A contract call made while
  // another file's globals are still being initialised therefore finds a constructed vector; a
  // list at namespace scope could be appended to before its own constructor had run.
  static std::vector<TracedCall> calls;
  // Returning a copy would cut the test off from the wrappers: its clear() would empty the copy
  // while they went on filling the original. A pointer or reference to a single entry holds only
  // until the next traced call, because push_back may move the entries to new storage.
  return calls;
}

}  // namespace test_support

namespace {

// Fn is the exact pointer type of the function looked up. The macros build it from the same
// parameter list they use for the wrapper, so the wrapper and the function it forwards to are
// called with one signature.
template <typename Fn>
Fn real_function(const char* name) {
  // RTLD_NEXT starts the search after the object that holds this code, so it finds the runtime's
  // definition. A default search could return the wrapper itself, which would then call itself
  // without end. For this to work the runtime has to be a shared library behind the test program
  // in the search order, and it has to export the function under its plain C name.
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Defines a function with the contract's own name, so the program's calls bind to it. params is
// pasted twice, for the definition and for the pointer type, and #name gives both the recorded
// name and the symbol looked up. The entry is pushed before forwarding, so a traced call made from
// inside the runtime would follow its caller in the list. The static runs the lookup once per
// function. For example, get_pointer_x(2) records {"get_pointer_x", {2.0}} and returns the
// runtime's float.
#define TRACED(ret, name, params, args, ...)                      \
  extern "C" ret name params {                                       \
    test_support::contract_trace().push_back({#name, {__VA_ARGS__}});       \
    static const auto real = real_function<ret(*) params>(#name);   \
    return real args;                                                \
  }
// The form for functions without a result; the entry is again made before the forward. The inner
// braces fill args from an initializer list, so a single value such as 3.0 becomes one element
// holding 3.0 and not a length. A row with nothing after its argument list records an empty args
// vector, as begin_frame does.
#define TRACED_VOID(name, params, args, ...)                      \
  extern "C" void name params {                                      \
    test_support::contract_trace().push_back({#name, {__VA_ARGS__}});       \
    static const auto real = real_function<void(*) params>(#name);  \
    real args;                                                       \
  }

TRACED_VOID(ostrel_jit_register_global_i32_ptr, (OstrelId id, int32_t* address), (id, address), static_cast<double>(id), 0.0)
TRACED_VOID(ostrel_jit_register_global_f32_ptr, (OstrelId id, float* address), (id, address), static_cast<double>(id), 0.0)
TRACED_VOID(ostrel_jit_register_global_i32_array, (OstrelId id, OstrelId field, int32_t* address, int32_t count), (id, field, address, count), static_cast<double>(id), static_cast<double>(field), 0.0, static_cast<double>(count))
TRACED_VOID(ostrel_jit_register_global_f32_array, (OstrelId id, OstrelId field, float* address, int32_t count), (id, field, address, count), static_cast<double>(id), static_cast<double>(field), 0.0, static_cast<double>(count))
TRACED_VOID(ostrel_jit_register_global_u8_array, (OstrelId id, OstrelId field, uint8_t* address, int32_t count), (id, field, address, count), static_cast<double>(id), static_cast<double>(field), 0.0, static_cast<double>(count))
TRACED_VOID(ostrel_jit_clear_string_literal_table, (void), ())
TRACED_VOID(ostrel_jit_upsert_string_literal, (OstrelId id, const char* text), (id, text), static_cast<double>(id), 0.0)
TRACED(int32_t, ostrel_jit_global_i32_load, (OstrelId id), (id), static_cast<double>(id))
TRACED(float, ostrel_jit_global_f32_load, (OstrelId id), (id), static_cast<double>(id))
TRACED(int32_t, ostrel_jit_global_i32_array_load, (OstrelId id, OstrelId field, int32_t index), (id, field, index), static_cast<double>(id), static_cast<double>(field), static_cast<double>(index))
TRACED(float, ostrel_jit_global_f32_array_load, (OstrelId id, OstrelId field, int32_t index), (id, field, index), static_cast<double>(id), static_cast<double>(field), static_cast<double>(index))
TRACED(int32_t, ostrel_jit_global_i32_array_store, (OstrelId id, OstrelId field, int32_t index, int32_t value), (id, field, index, value), static_cast<double>(id), static_cast<double>(field), static_cast<double>(index), static_cast<double>(value))
TRACED(int32_t, ostrel_jit_collection_i32_load, (OstrelId id, int32_t index), (id, index), static_cast<double>(id), static_cast<double>(index))
TRACED(int32_t, ostrel_jit_collection_i32_store, (OstrelId id, int32_t index, int32_t value), (id, index, value), static_cast<double>(id), static_cast<double>(index), static_cast<double>(value))
TRACED(int32_t, get_pointer_count, (void), ())
TRACED(float, get_pointer_x, (int32_t pointer), (pointer), static_cast<double>(pointer))
TRACED(float, get_pointer_y, (int32_t pointer), (pointer), static_cast<double>(pointer))
TRACED(int32_t, is_pointer_down, (int32_t pointer), (pointer), static_cast<double>(pointer))
TRACED(int32_t, is_pointer_clicked, (int32_t pointer), (pointer), static_cast<double>(pointer))
TRACED(float, get_window_width, (void), ())
TRACED(float, get_window_height, (void), ())
TRACED(int32_t, is_quit_requested, (void), ())
TRACED(int32_t, set_window, (int32_t width, int32_t height, OstrelId title), (width, height, title), static_cast<double>(width), static_cast<double>(height), static_cast<double>(title))
TRACED(int32_t, set_window_mode, (int32_t flag), (flag), static_cast<double>(flag))
TRACED_VOID(begin_frame, (void), ())
TRACED_VOID(clear_frame, (float r, float g, float b, float a), (r, g, b, a), static_cast<double>(r), static_cast<double>(g), static_cast<double>(b), static_cast<double>(a))
TRACED_VOID(end_frame, (void), ())
TRACED_VOID(fill_rect_px, (float x, float y, float w, float h, float r, float g, float b, float a), (x, y, w, h, r, g, b, a), static_cast<double>(x), static_cast<double>(y), static_cast<double>(w), static_cast<double>(h), static_cast<double>(r), static_cast<double>(g), static_cast<double>(b), static_cast<double>(a))
TRACED_VOID(draw_line_px, (float x1, float y1, float x2, float y2, float r, float g, float b, float a), (x1, y1, x2, y2, r, g, b, a), static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2), static_cast<double>(r), static_cast<double>(g), static_cast<double>(b), static_cast<double>(a))
TRACED_VOID(emit_sprite_command, (int32_t handle, float x, float y, float w, float h, int32_t rotation, int32_t alpha), (handle, x, y, w, h, rotation, alpha), static_cast<double>(handle), static_cast<double>(x), static_cast<double>(y), static_cast<double>(w), static_cast<double>(h), static_cast<double>(rotation), static_cast<double>(alpha))
TRACED_VOID(draw_text_run_record, (OstrelId table, int32_t index, int32_t count, float x, float y, float r, float g, float b, float a), (table, index, count, x, y, r, g, b, a), static_cast<double>(table), static_cast<double>(index), static_cast<double>(count), static_cast<double>(x), static_cast<double>(y), static_cast<double>(r), static_cast<double>(g), static_cast<double>(b), static_cast<double>(a))
TRACED(float, align_on_x_axis, (float start, float extent, float size, int32_t align), (start, extent, size, align), static_cast<double>(start), static_cast<double>(extent), static_cast<double>(size), static_cast<double>(align))
TRACED(float, align_on_y_axis, (float start, float extent, float size, int32_t align), (start, extent, size, align), static_cast<double>(start), static_cast<double>(extent), static_cast<double>(size), static_cast<double>(align))
TRACED(int32_t, ostrel_jit_load_font, (OstrelId file, int32_t pixel_size), (file, pixel_size), static_cast<double>(file), static_cast<double>(pixel_size))
TRACED_VOID(ostrel_jit_sprite_load_from, (OstrelId table, int32_t index, int32_t count, OstrelId file, int32_t raster_width, int32_t raster_height), (table, index, count, file, raster_width, raster_height), static_cast<double>(table), static_cast<double>(index), static_cast<double>(count), static_cast<double>(file), static_cast<double>(raster_width), static_cast<double>(raster_height))
TRACED_VOID(ostrel_jit_text_run_load_from, (OstrelId table, int32_t index, int32_t count, int32_t font, OstrelId text), (table, index, count, font, text), static_cast<double>(table), static_cast<double>(index), static_cast<double>(count), static_cast<double>(font), static_cast<double>(text))
TRACED_VOID(ostrel_jit_print_string, (OstrelId text), (text), static_cast<double>(text))
TRACED(int32_t, ostrel_jit_storage_load_i32, (OstrelId ns, OstrelId key, int32_t fallback), (ns, key, fallback), static_cast<double>(ns), static_cast<double>(key), static_cast<double>(fallback))
TRACED(int32_t, ostrel_jit_storage_save_i32, (OstrelId ns, OstrelId key, int32_t value), (ns, key, value), static_cast<double>(ns), static_cast<double>(key), static_cast<double>(value))
TRACED(int32_t, ostrel_jit_storage_load_ascii, (OstrelId ns, OstrelId key, char* out, int32_t capacity), (ns, key, out, capacity), static_cast<double>(ns), static_cast<double>(key), 0.0, static_cast<double>(capacity))
TRACED(int32_t, ostrel_jit_storage_save_ascii, (OstrelId ns, OstrelId key, const char* text, int32_t length), (ns, key, text, length), static_cast<double>(ns), static_cast<double>(key), 0.0, static_cast<double>(length))
TRACED(int32_t, ostrel_jit_clipboard_load_ascii, (char* out, int32_t capacity), (out, capacity), 0.0, static_cast<double>(capacity))
TRACED(int32_t, ostrel_jit_clipboard_save_ascii, (const char* text, int32_t length), (text, length), 0.0, static_cast<double>(length))
TRACED(int32_t, get_ascii_buffer_length, (OstrelId buffer), (buffer), static_cast<double>(buffer))
TRACED(int32_t, push_ascii_buffer_byte, (OstrelId buffer, int32_t byte), (buffer, byte), static_cast<double>(buffer), static_cast<double>(byte))
TRACED_VOID(clear_ascii_buffer, (OstrelId buffer), (buffer), static_cast<double>(buffer))
TRACED(int32_t, load_ascii_buffer_from_clipboard, (OstrelId buffer), (buffer), static_cast<double>(buffer))
TRACED(int32_t, save_ascii_buffer_to_clipboard, (OstrelId buffer), (buffer), static_cast<double>(buffer))
TRACED(int32_t, load_ascii_buffer_from_storage, (OstrelId buffer, OstrelId ns, OstrelId key), (buffer, ns, key), static_cast<double>(buffer), static_cast<double>(ns), static_cast<double>(key))
TRACED(int32_t, save_ascii_buffer_to_storage, (OstrelId buffer, OstrelId ns, OstrelId key), (buffer, ns, key), static_cast<double>(buffer), static_cast<double>(ns), static_cast<double>(key))
TRACED(int32_t, ostrel_jit_audio_init, (int32_t sample_rate, int32_t channels, int32_t buffer_frames), (sample_rate, channels, buffer_frames), static_cast<double>(sample_rate), static_cast<double>(channels), static_cast<double>(buffer_frames))
TRACED(int32_t, ostrel_jit_audio_is_available, (void), ())
TRACED(int32_t, ostrel_jit_audio_load_music, (OstrelId file), (file), static_cast<double>(file))
TRACED(int32_t, ostrel_jit_audio_load_effect, (OstrelId file), (file), static_cast<double>(file))
TRACED(int32_t, ostrel_jit_audio_play_music, (int32_t music, int32_t loop, float gain), (music, loop, gain), static_cast<double>(music), static_cast<double>(loop), static_cast<double>(gain))
TRACED_VOID(ostrel_jit_audio_set_music_volume, (int32_t music, float gain), (music, gain), static_cast<double>(music), static_cast<double>(gain))
TRACED_VOID(ostrel_jit_audio_pause_music, (int32_t music, int32_t paused), (music, paused), static_cast<double>(music), static_cast<double>(paused))
TRACED_VOID(ostrel_jit_audio_stop_music, (int32_t music), (music), static_cast<double>(music))
TRACED_VOID(ostrel_jit_audio_play_effect, (int32_t effect, float gain), (effect, gain), static_cast<double>(effect), static_cast<double>(gain))
TRACED(int32_t, ostrel_jit_audio_play, (int32_t effect, int32_t loop, float gain, float pan), (effect, loop, gain, pan), static_cast<double>(effect), static_cast<double>(loop), static_cast<double>(gain), static_cast<double>(pan))
TRACED(int32_t, ostrel_jit_audio_voice_is_playing, (int32_t voice), (voice), static_cast<double>(voice))
TRACED_VOID(ostrel_jit_audio_voice_set_volume_pan, (int32_t voice, float gain, float pan), (voice, gain, pan), static_cast<double>(voice), static_cast<double>(gain), static_cast<double>(pan))
TRACED_VOID(ostrel_jit_audio_stop, (int32_t voice), (voice), static_cast<double>(voice))
TRACED_VOID(ostrel_jit_audio_release, (int32_t effect), (effect), static_cast<double>(effect))
TRACED_VOID(ostrel_jit_audio_shutdown, (void), ())
