/*
 * Moves each frame's input through two arrays the module registered, host_i32 and host_f32.
 * fill_input_frame writes them before the tick, and the C getters read the same memory back
 * through the registry. Nothing is cached in between, so a getter answers with whatever the arrays
 * hold at the moment of the call.
 */
#include "ostrel/runtime/frame_input.h"

#include "ostrel/abi.h"
#include "ostrel/runtime/contract_trace.h"
#include "ostrel/runtime/registry.h"

namespace ostrel {

namespace {

constexpr OstrelId kHostI32 = ostrel_fnv1a("host_i32");
constexpr OstrelId kHostF32 = ostrel_fnv1a("host_f32");

int32_t host_i32(int32_t index) {
  // A null element reads as 0, so the getters need no error path of their own.
  const int32_t* element = i32_element(kHostI32, 0, index);
  return element != nullptr ? *element : 0;
}

float host_f32(int32_t index) {
  const float* element = f32_element(kHostF32, 0, index);
  return element != nullptr ? *element : 0.0f;
}

// A pointer beyond the reported count reads as absent.
bool pointer_present(int32_t pointer) {
  return pointer >= 0 && pointer < host_i32(OSTREL_HOST_I32_POINTER_COUNT);
}

}  // namespace

bool fill_input_frame(const InputState& input) {
  const GlobalEntry* ints = registry().find(kHostI32, 0);
  const GlobalEntry* floats = registry().find(kHostF32, 0);
  // Both arrays are checked before the first write, so a false return leaves them both untouched.
  // Longer arrays than the contract's pass; shorter ones do not.
  if (ints == nullptr || ints->type != OSTREL_TYPE_I32 || ints->count < OSTREL_HOST_I32_COUNT ||
      floats == nullptr || floats->type != OSTREL_TYPE_F32 || floats->count < OSTREL_HOST_F32_COUNT) {
    return false;
  }
  int32_t* i = static_cast<int32_t*>(ints->address);
  float* f = static_cast<float*>(floats->address);
  i[OSTREL_HOST_I32_POINTER_COUNT] = input.pointer_count;
  i[OSTREL_HOST_I32_QUIT] = input.quit_requested ? 1 : 0;
  i[OSTREL_HOST_I32_POINTER_DOWN] = input.pointer_down ? 1 : 0;
  i[OSTREL_HOST_I32_POINTER_CLICKED] = input.pointer_clicked ? 1 : 0;
  f[OSTREL_HOST_F32_POINTER_X] = input.pointer_x;
  f[OSTREL_HOST_F32_POINTER_Y] = input.pointer_y;
  f[OSTREL_HOST_F32_WINDOW_W] = input.window_width;
  f[OSTREL_HOST_F32_WINDOW_H] = input.window_height;
  return true;
}

}  // namespace ostrel

extern "C" {

int32_t get_pointer_count(void) {
  ostrel::trace_call("get_pointer_count");
  const int32_t count = ostrel::host_i32(OSTREL_HOST_I32_POINTER_COUNT);
  // A negative count in the array is reported as 0, which agrees with pointer_present: with a
  // count of -1 even pointer 0 is absent.
  return count > 0 ? count : 0;
}

float get_pointer_x(int32_t pointer) {
  ostrel::trace_call("get_pointer_x", {double(pointer)});
  // Each pointer takes 6 floats, so pointer 2 reads its x 12 places after pointer 0's. The index
  // is computed only once the pointer is known to be present.
  return ostrel::pointer_present(pointer) ? ostrel::host_f32(OSTREL_HOST_F32_POINTER_X + 6 * pointer) : 0.0f;
}

float get_pointer_y(int32_t pointer) {
  ostrel::trace_call("get_pointer_y", {double(pointer)});
  return ostrel::pointer_present(pointer) ? ostrel::host_f32(OSTREL_HOST_F32_POINTER_Y + 6 * pointer) : 0.0f;
}

int32_t is_pointer_down(int32_t pointer) {
  ostrel::trace_call("is_pointer_down", {double(pointer)});
  // The integer array has a stride of 4, not 6: pointer 2 reads 8 places after pointer 0.
  return ostrel::pointer_present(pointer) && ostrel::host_i32(OSTREL_HOST_I32_POINTER_DOWN + 4 * pointer) != 0
             ? 1
             : 0;
}

int32_t is_pointer_clicked(int32_t pointer) {
  ostrel::trace_call("is_pointer_clicked", {double(pointer)});
  return ostrel::pointer_present(pointer) &&
                 ostrel::host_i32(OSTREL_HOST_I32_POINTER_CLICKED + 4 * pointer) != 0
             ? 1
             : 0;
}

float get_window_width(void) {
  ostrel::trace_call("get_window_width");
  return ostrel::host_f32(OSTREL_HOST_F32_WINDOW_W);
}

float get_window_height(void) {
  ostrel::trace_call("get_window_height");
  return ostrel::host_f32(OSTREL_HOST_F32_WINDOW_H);
}

int32_t is_quit_requested(void) {
  ostrel::trace_call("is_quit_requested");
  return ostrel::host_i32(OSTREL_HOST_I32_QUIT) != 0 ? 1 : 0;
}

}  // extern "C"
