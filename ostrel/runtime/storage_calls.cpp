// ostrel_jit_storage_*: ids resolved to their registered texts, values kept
// as text (integers in decimal).
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ostrel/abi.h"
#include "ostrel/runtime/contract_trace.h"
#include "ostrel/runtime/literals.h"
#include "ostrel/runtime/runtime.h"
#include "ostrel/runtime/storage.h"
#include "ostrel/runtime/storage_calls.h"

namespace {

bool names(OstrelId ns, OstrelId key, std::string& ns_text, std::string& key_text) {
  const char* a = ostrel::literal_text(ns);
  const char* b = ostrel::literal_text(key);
  if (a == nullptr || b == nullptr) return false;
  ns_text = a;
  key_text = b;
  return true;
}

bool parse_i32(const std::string& text, int32_t& out) {
  if (text.empty() || text.size() > 11) return false;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

extern "C" {

int32_t ostrel_jit_storage_load_i32(OstrelId ns, OstrelId key, int32_t fallback) {
  ostrel::trace_call("ostrel_jit_storage_load_i32", {double(ns), double(key), double(fallback)});
  std::string ns_text, key_text, value;
  if (!names(ns, key, ns_text, key_text)) return fallback;
  if (!ostrel::storage().load(ns_text, key_text, value)) {
    ostrel::storage().loaded_fallback(ns_text, key_text, std::to_string(fallback));
    return fallback;
  }
  int32_t parsed = 0;
  return parse_i32(value, parsed) ? parsed : fallback;
}

int32_t ostrel_jit_storage_save_i32(OstrelId ns, OstrelId key, int32_t value) {
  ostrel::trace_call("ostrel_jit_storage_save_i32", {double(ns), double(key), double(value)});
  std::string ns_text, key_text;
  if (!names(ns, key, ns_text, key_text)) return 0;
  return ostrel::storage().save(ns_text, key_text, std::to_string(value)) ? 1 : 0;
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
  std::string ns_text, key_text, value;
  if (!names(ns, key, ns_text, key_text)) return -1;
  if (!ostrel::storage().load(ns_text, key_text, value)) return -1;
  if (value.size() > static_cast<size_t>(capacity - 1)) return -1;
  std::memcpy(out, value.data(), value.size());
  out[value.size()] = '\0';
  return static_cast<int32_t>(value.size());
}

int32_t storage_save_ascii(OstrelId ns, OstrelId key, const char* text, int32_t length) {
  if (text == nullptr || length < 0) return 0;
  std::string ns_text, key_text;
  if (!names(ns, key, ns_text, key_text)) return 0;
  return ostrel::storage().save(ns_text, key_text, std::string(text, static_cast<size_t>(length))) ? 1 : 0;
}

}  // namespace ostrel
