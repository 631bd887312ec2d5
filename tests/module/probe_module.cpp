// A stand-in game module for the frame loop and code swap tests: the contract's
// entry points, the host globals and a few counters. Behaviour comes from the
// environment: PROBE_MAIN_RESULT (main's answer), PROBE_STOP_AFTER (tick
// answers 1 at that tick), PROBE_RECTS (rectangles per render), PROBE_SAVES
// (each tick first saves its number under that many keys of the namespace
// "probe" and reads the first one back).
#include <cstdio>
#include <cstdlib>

#include "ostrel/abi.h"

#ifndef PROBE_ABI_VERSION
// Can be set by the build to make a module that reports another contract version, which a swap has
// to refuse.
#define PROBE_ABI_VERSION OSTREL_ABI_VERSION
#endif
#ifndef PROBE_WIDE_COUNT
// Can be set by the build to change the length of probe__wide, and with it the shape the module
// registers.
#define PROBE_WIDE_COUNT 4
#endif

// Keeps a symbol visible to the loader even when the module is built with hidden visibility as the
// default.
#define EXPORT __attribute__((visibility("default")))

extern "C" {
EXPORT int32_t host_i32[OSTREL_HOST_I32_COUNT];
EXPORT float host_f32[OSTREL_HOST_F32_COUNT];
EXPORT int32_t host_req_seq;
EXPORT int32_t host_req_flags;
EXPORT int32_t host_req_window_w_px;
EXPORT int32_t host_req_window_h_px;
// The C names use "__" where the registered paths use a dot. All of these start at zero in a fresh
// instance, so a nonzero value after a swap was carried over or set since.
EXPORT int32_t probe__ticks;
EXPORT int32_t probe__clicks;
EXPORT int32_t probe__renders;
EXPORT int32_t probe__swaps;
EXPORT float probe__last_x;
EXPORT float probe__last_y;
EXPORT int32_t probe__wide[PROBE_WIDE_COUNT];
EXPORT int32_t probe__stop_after;
EXPORT int32_t probe__rects;
EXPORT int32_t probe__saves;
EXPORT int32_t probe__saves_seen;  // ticks whose own save read back at once
}

namespace {

int32_t instance_ticks = 0;  // not exported: starts again in every instance
// Static storage, so the text handed to literal() stays valid after report() returns.
char report_line[160];

// The fallback applies only when the variable is unset; text that is not a number gives 0 through
// atoi.
int32_t env(const char* name, int32_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::atoi(text) : fallback;
}

// The id is the hash of the text itself, so callers can name a literal by hashing the same text
// again.
void literal(const char* text) { ostrel_jit_upsert_string_literal(ostrel_fnv1a(text), text); }

const char* const kSaveKeys[] = {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7"};

void save_tick_number() {
  // Clamped to the eight names in kSaveKeys: 12 saves under k0 to k7, 3 under k0 to k2. Zero or
  // less saves nothing and skips the read-back.
  const int32_t keys = probe__saves < 8 ? probe__saves : 8;
  for (int32_t k = 0; k < keys; ++k) {
    ostrel_jit_storage_save_i32(ostrel_fnv1a("probe"), ostrel_fnv1a(kSaveKeys[k]), probe__ticks);
  }
  // tick() increments the counter first, so it is at least 1 on the first tick and the default of
  // -1 for an absent key is not taken for a match.
  if (keys > 0 &&
      ostrel_jit_storage_load_i32(ostrel_fnv1a("probe"), ostrel_fnv1a(kSaveKeys[0]), -1) == probe__ticks) {
    ++probe__saves_seen;
  }
}

void report() {
  std::snprintf(report_line, sizeof report_line,
                "probe ticks=%d instance_ticks=%d clicks=%d last=%g,%g renders=%d swaps=%d saves_seen=%d\n",
                probe__ticks, instance_ticks, probe__clicks, double(probe__last_x), double(probe__last_y),
                probe__renders, probe__swaps, probe__saves_seen);
  // The line is registered before printing, because the print call takes only an id. Text beyond
  // 159 characters is cut by snprintf.
  literal(report_line);
  ostrel_jit_print_string(ostrel_fnv1a(report_line));
}

}  // namespace

extern "C" {

// Binds this instance: the literal table is emptied first, then filled with texts, then the
// globals are registered under hashes of their paths. Clearing later would drop the texts just
// added.
EXPORT void ostrel_aot_bind_runtime_globals(void) {
  ostrel_jit_clear_string_literal_table();
  literal("Probe");
  literal("FATAL_ASSET_ERROR|Probe\n");
  literal("probe");
  for (const char* key : kSaveKeys) literal(key);
  // Each path registered below needs its text here, or its id could not be turned back into a
  // name. A new global therefore needs an entry in both places.
  const char* paths[] = {"host_i32",
                         "host_f32",
                         "host_req_seq",
                         "host_req_flags",
                         "host_req_window_w_px",
                         "host_req_window_h_px",
                         "probe.ticks",
                         "probe.clicks",
                         "probe.renders",
                         "probe.swaps",
                         "probe.last_x",
                         "probe.last_y",
                         "probe.wide",
                         "probe.stop_after",
                         "probe.rects",
                         "probe.saves",
                         "probe.saves_seen"};
  for (const char* path : paths) literal(path);
  ostrel_jit_register_global_i32_array(ostrel_fnv1a("host_i32"), 0, host_i32, OSTREL_HOST_I32_COUNT);
  ostrel_jit_register_global_f32_array(ostrel_fnv1a("host_f32"), 0, host_f32, OSTREL_HOST_F32_COUNT);
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("host_req_seq"), &host_req_seq);
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("host_req_flags"), &host_req_flags);
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("host_req_window_w_px"), &host_req_window_w_px);
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("host_req_window_h_px"), &host_req_window_h_px);
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("probe.ticks"), &probe__ticks);
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("probe.clicks"), &probe__clicks);
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("probe.renders"), &probe__renders);
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("probe.swaps"), &probe__swaps);
  ostrel_jit_register_global_f32_ptr(ostrel_fnv1a("probe.last_x"), &probe__last_x);
  ostrel_jit_register_global_f32_ptr(ostrel_fnv1a("probe.last_y"), &probe__last_y);
  // The count follows the build setting, so two builds register the same id with different
  // lengths.
  ostrel_jit_register_global_i32_array(ostrel_fnv1a("probe.wide"), 0, probe__wide, PROBE_WIDE_COUNT);
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("probe.stop_after"), &probe__stop_after);
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("probe.rects"), &probe__rects);
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("probe.saves"), &probe__saves);
  ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("probe.saves_seen"), &probe__saves_seen);
}

EXPORT int32_t ostrel_module_abi_version(void) { return PROBE_ABI_VERSION; }

// Reads the settings once into exported globals, which a swap carries over without calling main
// again. If main is never called they stay 0: no stop, no rectangles, no saves.
EXPORT int main() {
  probe__stop_after = env("PROBE_STOP_AFTER", 0);
  probe__rects = env("PROBE_RECTS", 1);
  probe__saves = env("PROBE_SAVES", 0);
  set_window(200, 100, ostrel_fnv1a("Probe"));
  set_window_mode(0);
  const int32_t result = env("PROBE_MAIN_RESULT", 0);
  // The text was registered during binding, so its hash is enough to print it. The line goes out
  // before the answer is returned.
  if (result == 86) ostrel_jit_print_string(ostrel_fnv1a("FATAL_ASSET_ERROR|Probe\n"));
  return result;
}

// Counts and saves come first, so a tick that ends the run is included in the report. A quit
// request returns before the pointer is read, so a click in that tick is not counted.
EXPORT int32_t tick() {
  ++probe__ticks;
  ++instance_ticks;
  save_tick_number();
  if (is_quit_requested() != 0) {
    report();
    return 1;
  }
  if (get_pointer_count() > 0 && is_pointer_clicked(0) != 0) {
    ++probe__clicks;
    probe__last_x = get_pointer_x(0);
    probe__last_y = get_pointer_y(0);
  }
  // With a limit of 3, ticks 1 and 2 answer 0 and tick 3 reports and answers 1; any further tick
  // does so again. A limit of 0 never stops.
  if (probe__stop_after > 0 && probe__ticks >= probe__stop_after) {
    report();
    return 1;
  }
  return 0;
}

EXPORT int32_t render() {
  ++probe__renders;
  begin_frame();
  clear_frame(0, 0, 0, 1);
  // Each rectangle gets its index as first coordinate, so a setting of 3 makes calls at 0, 1 and
  // 2; zero draws an empty frame.
  for (int32_t i = 0; i < probe__rects; ++i) fill_rect_px(float(i), 0, 1, 1, 1, 1, 1, 1);
  end_frame();
  return 0;
}

// The counter is itself a carried global, so it reads 1 after the first swap only if the old
// values are copied before this hook runs.
EXPORT void on_code_swap(void) { ++probe__swaps; }

}  // extern "C"
