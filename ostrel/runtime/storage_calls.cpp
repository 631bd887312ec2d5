// ostrel_jit_storage_*: ids resolved to their registered texts, values kept
// as text (integers in decimal). Nothing here copies a name or a value into
// memory of its own: the store gets views of the literal table's texts.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "ostrel/abi.h"
#include "ostrel/runtime/contract_trace.h"
#include "ostrel/runtime/literals.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/storage.h"
#include "ostrel/runtime/storage_calls.h"

namespace {

bool names(OstrelId ns, OstrelId key, std::string_view& ns_text, std::string_view& key_text) {
  const char* a = ostrel::literal_text(ns);
  const char* b = ostrel::literal_text(key);
  if (a == nullptr || b == nullptr) return false;
  ns_text = a;
  key_text = b;
  return true;
}

bool parse_i32(std::string_view text, int32_t& out) {
  if (text.empty() || text.size() > 11) return false;
  char digits[12];
  std::memcpy(digits, text.data(), text.size());
  digits[text.size()] = '\0';
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(digits, &end, 10);
  if (errno != 0 || end != digits + text.size()) return false;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int32_t>(value);
  return true;
}

// An i32 in decimal, on the caller's stack.
struct Decimal {
  explicit Decimal(int32_t value) : end(std::to_chars(digits, digits + sizeof digits, value).ptr) {}
  std::string_view text() const { return {digits, static_cast<size_t>(end - digits)}; }
  char digits[12];
  char* end;
};

}  // namespace

extern "C" {

int32_t ostrel_jit_storage_load_i32(OstrelId ns, OstrelId key, int32_t fallback) {
  ostrel::trace_call("ostrel_jit_storage_load_i32", {double(ns), double(key), double(fallback)});
  std::string_view ns_text, key_text;
  if (!names(ns, key, ns_text, key_text)) return fallback;
  const std::string* value = ostrel::storage().find(ns_text, key_text);
  if (value == nullptr) {
    ostrel::storage().loaded_fallback(ns_text, key_text, Decimal(fallback).text());
    return fallback;
  }
  int32_t parsed = 0;
  return parse_i32(*value, parsed) ? parsed : fallback;
}

int32_t ostrel_jit_storage_save_i32(OstrelId ns, OstrelId key, int32_t value) {
  ostrel::trace_call("ostrel_jit_storage_save_i32", {double(ns), double(key), double(value)});
  std::string_view ns_text, key_text;
  if (!names(ns, key, ns_text, key_text)) return 0;
  return ostrel::storage().save(ns_text, key_text, Decimal(value).text()) ? 1 : 0;
}

int32_t ostrel_jit_storage_load_ascii(OstrelId ns, OstrelId key, char* out, int32_t capacity) {
  ostrel::trace_call("ostrel_jit_storage_load_ascii", {double(ns), double(key), double(capacity)});
  return ostrel::storage_load_ascii(ns, key, out, capacity);
}

int32_t ostrel_jit_storage_save_ascii(OstrelId ns, OstrelId key, const char* text, int32_t length) {
  ostrel::trace_call("ostrel_jit_storage_save_ascii", {double(ns), double(key), double(length)});
  return ostrel::storage_save_ascii(ns, key, text, length);
}

}  // extern "C"

namespace ostrel {

int32_t storage_load_ascii(OstrelId ns, OstrelId key, char* out, int32_t capacity) {
  if (out == nullptr || capacity <= 0) return -1;
  out[0] = '\0';
  std::string_view ns_text, key_text;
  if (!names(ns, key, ns_text, key_text)) return -1;
  // What the caller can take back is what the key will hold: its room is made now, at
  // the load, so that a later save of a value as long needs no memory.
  ostrel::storage().reserve(ns_text, key_text, static_cast<size_t>(capacity - 1));
  const std::string* value = ostrel::storage().find(ns_text, key_text);
  if (value == nullptr || value->size() > static_cast<size_t>(capacity - 1)) return -1;
  std::memcpy(out, value->data(), value->size());
  out[value->size()] = '\0';
  return static_cast<int32_t>(value->size());
}

int32_t storage_save_ascii(OstrelId ns, OstrelId key, const char* text, int32_t length) {
  if (text == nullptr || length < 0) return 0;
  std::string_view ns_text, key_text;
  if (!names(ns, key, ns_text, key_text)) return 0;
  return ostrel::storage().save(ns_text, key_text, std::string_view(text, static_cast<size_t>(length))) ? 1
                                                                                                        : 0;
}

}  // namespace ostrel
