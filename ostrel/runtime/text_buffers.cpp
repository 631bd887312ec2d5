// Text buffers: a registered i32 array, one character per element, with its
// length in the registered scalar "<path>.length". The element after the last
// character is kept 0, so a buffer holds at most capacity - 1 characters.
#include <string>

#include "ostrel/abi.h"
#include "ostrel/runtime/contract_trace.h"
#include "ostrel/runtime/registry.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/storage_calls.h"

namespace {

// A view of the module's own arrays, looked up again in each call; it owns nothing. The default
// values mean that no buffer was found.
struct Buffer {
  int32_t* chars = nullptr;
  int32_t capacity = 0;
  int32_t* length = nullptr;
  bool valid() const { return chars != nullptr && length != nullptr && capacity > 0; }
  // The module can write the length itself, so it is clamped to leave room for the final 0: with
  // capacity 8, -3 counts as 0 and 20 as 7. Call it only on a valid buffer, since it dereferences
  // length.
  int32_t used() const {
    const int32_t n = *length;
    return n < 0 ? 0 : (n > capacity - 1 ? capacity - 1 : n);
  }
};

Buffer find_buffer(OstrelId id) {
  Buffer buffer;
  const ostrel::GlobalEntry* entry = ostrel::registry().find(id, 0);
  if (entry == nullptr || entry->type != OSTREL_TYPE_I32) return buffer;
  buffer.chars = static_cast<int32_t*>(entry->address);
  buffer.capacity = entry->count;
  // FNV-1a can continue from a finished hash, so the id of "<path>.length" follows from the
  // array's id without knowing the path. If that scalar is not registered, length stays null and
  // valid() is false.
  buffer.length = ostrel::i32_element(ostrel_fnv1a_extend(id, ".length"), 0, 0);
  return buffer;
}

// The length must lie between 0 and capacity - 1, which the callers ensure. The whole tail is
// zeroed, so no characters of a longer old text remain.
void fill(const Buffer& buffer, const char* text, int32_t length) {
  // Going through unsigned char stores byte 0xE9 as 233; a negative number would be refused by
  // read_text.
  for (int32_t i = 0; i < length; ++i) buffer.chars[i] = static_cast<unsigned char>(text[i]);
  for (int32_t i = length; i < buffer.capacity; ++i) buffer.chars[i] = 0;
  *buffer.length = length;
}

// The bytes on their way between a buffer and the store or the clipboard, one
// string for every call (all on the game's thread): it grows to the longest
// buffer once, so a later save or paste needs no memory.
std::string& scratch() {
  static std::string text;
  return text;
}

// The buffer's characters as bytes; false when an element is not a byte.
bool read_text(const Buffer& buffer, std::string& text) {
  const int32_t n = buffer.used();
  text.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    if (buffer.chars[i] < 0 || buffer.chars[i] > 255) return false;
    text[static_cast<size_t>(i)] = static_cast<char>(buffer.chars[i]);
  }
  return true;
}

}  // namespace

extern "C" {

int32_t get_ascii_buffer_length(OstrelId id) {
  ostrel::trace_call("get_ascii_buffer_length", {double(id)});
  const Buffer buffer = find_buffer(id);
  if (!buffer.valid()) return 0;
  const int32_t n = *buffer.length;
  return n < 0 ? 0 : (n > buffer.capacity ? buffer.capacity : n);
}

int32_t push_ascii_buffer_byte(OstrelId id, int32_t byte) {
  ostrel::trace_call("push_ascii_buffer_byte", {double(id), double(byte)});
  const Buffer buffer = find_buffer(id);
  if (!buffer.valid() || byte < 0 || byte > 255) return 0;
  const int32_t n = *buffer.length < 0 ? 0 : *buffer.length;
  if (n >= buffer.capacity - 1) return 0;  // full: the terminating 0 needs the last element
  // With capacity 8 the last accepted push has n = 6: the byte goes to element 6, the 0 to element
  // 7, and the length becomes 7.
  buffer.chars[n] = byte;
  buffer.chars[n + 1] = 0;
  *buffer.length = n + 1;
  return 1;
}

void clear_ascii_buffer(OstrelId id) {
  ostrel::trace_call("clear_ascii_buffer", {double(id)});
  const Buffer buffer = find_buffer(id);
  if (!buffer.valid()) return;
  fill(buffer, "", 0);
}

int32_t load_ascii_buffer_from_clipboard(OstrelId id) {
  ostrel::trace_call("load_ascii_buffer_from_clipboard", {double(id)});
  const Buffer buffer = find_buffer(id);
  ostrel::Backend* backend = ostrel::backend();
  if (!buffer.valid() || backend == nullptr) return -1;
  std::string& text = scratch();
  text.assign(static_cast<size_t>(buffer.capacity) + 1, '\0');
  const int32_t n = backend->clipboard_load(text.data(), buffer.capacity);
  if (n < 0 || n > buffer.capacity - 1) return -1;
  fill(buffer, text.data(), n);
  return n;
}

int32_t save_ascii_buffer_to_clipboard(OstrelId id) {
  ostrel::trace_call("save_ascii_buffer_to_clipboard", {double(id)});
  const Buffer buffer = find_buffer(id);
  ostrel::Backend* backend = ostrel::backend();
  std::string& text = scratch();
  if (!buffer.valid() || backend == nullptr || !read_text(buffer, text)) return 0;
  return backend->clipboard_save(text.c_str(), static_cast<int32_t>(text.size())) != 0 ? 1 : 0;
}

int32_t load_ascii_buffer_from_storage(OstrelId id, OstrelId ns, OstrelId key) {
  ostrel::trace_call("load_ascii_buffer_from_storage", {double(id), double(ns), double(key)});
  const Buffer buffer = find_buffer(id);
  if (!buffer.valid()) return -1;
  std::string& text = scratch();
  text.assign(static_cast<size_t>(buffer.capacity), '\0');
  const int32_t n = ostrel::storage_load_ascii(ns, key, text.data(), buffer.capacity);
  if (n < 0) return n;
  fill(buffer, text.data(), n);
  return n;
}

int32_t save_ascii_buffer_to_storage(OstrelId id, OstrelId ns, OstrelId key) {
  ostrel::trace_call("save_ascii_buffer_to_storage", {double(id), double(ns), double(key)});
  const Buffer buffer = find_buffer(id);
  std::string& text = scratch();
  if (!buffer.valid() || !read_text(buffer, text)) return 0;
  return ostrel::storage_save_ascii(ns, key, text.data(), static_cast<int32_t>(text.size()));
}

}  // extern "C"
