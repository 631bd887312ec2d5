// What every e2e test module shares: the input frame and window mailbox
// globals the platform fills, literal registration, and a log file the test
// reads (named by $E2E_LOG; nothing is written without it).
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "ostrel/abi.h"

#define E2E_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" {
extern int32_t host_i32[OSTREL_HOST_I32_COUNT];
extern float host_f32[OSTREL_HOST_F32_COUNT];
extern int32_t host_req_seq;
extern int32_t host_req_flags;
extern int32_t host_req_window_w_px;
extern int32_t host_req_window_h_px;
}

namespace e2e_module {

// The id of a text, registered with the platform on the way.
inline OstrelId lit(const char* text) {
  const OstrelId id = ostrel_fnv1a(text);
  ostrel_jit_upsert_string_literal(id, text);
  return id;
}

inline void export_host_globals() {
  ostrel_jit_register_global_i32_array(lit("host_i32"), 0, host_i32, OSTREL_HOST_I32_COUNT);
  ostrel_jit_register_global_f32_array(lit("host_f32"), 0, host_f32, OSTREL_HOST_F32_COUNT);
  ostrel_jit_register_global_i32_ptr(lit("host_req_seq"), &host_req_seq);
  ostrel_jit_register_global_i32_ptr(lit("host_req_flags"), &host_req_flags);
  ostrel_jit_register_global_i32_ptr(lit("host_req_window_w_px"), &host_req_window_w_px);
  ostrel_jit_register_global_i32_ptr(lit("host_req_window_h_px"), &host_req_window_h_px);
}

// Appends one line to the test's log and flushes it, so a test watching the
// file sees it at once.
__attribute__((format(printf, 1, 2))) inline void log(const char* format, ...) {
  static FILE* file = [] {
    const char* path = std::getenv("E2E_LOG");
    return path != nullptr ? std::fopen(path, "a") : nullptr;
  }();
  if (file == nullptr) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(file, format, args);
  va_end(args);
  std::fputc('\n', file);
  std::fflush(file);
}

inline int env_int(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : fallback;
}

}  // namespace e2e_module

// The globals themselves, defined once per module by the file that includes
// this header with E2E_DEFINE_HOST_GLOBALS.
#ifdef E2E_DEFINE_HOST_GLOBALS
extern "C" {
__attribute__((visibility("default"))) int32_t host_i32[OSTREL_HOST_I32_COUNT];
__attribute__((visibility("default"))) float host_f32[OSTREL_HOST_F32_COUNT];
__attribute__((visibility("default"))) int32_t host_req_seq;
__attribute__((visibility("default"))) int32_t host_req_flags;
__attribute__((visibility("default"))) int32_t host_req_window_w_px;
__attribute__((visibility("default"))) int32_t host_req_window_h_px;
}
#endif
