// stream_digest_driver MODULE OUT_DIR: runs the game module under the null
// backend through long seeded sequences of taps and drags, at several window
// sizes, and writes for each run one line a frame: the frame number, a digest of
// the painted draw stream and one of the contract and backend calls the module
// made in that frame. It also writes the registered globals and literals, and
// the store's contents after each run.
//
// The digests say nothing by themselves: two builds that must behave the same
// are compared run by run (scripts/stream-digest), so a rework that changes one
// float of one command, one call or one saved value shows at its first frame.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/frame_loop.h"
#include "ostrel/runtime/literals.h"
#include "ostrel/runtime/registry.h"
#include "ostrel/runtime/runtime.h"

namespace {

struct Digest {
  uint64_t value = 1469598103934665603ull;
  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  template <typename T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
  void text(const std::string& s) {
    add(s.size());
    bytes(s.data(), s.size());
  }
};

uint64_t digest_frame(const ostrel::NullFrame& frame) {
  Digest d;
  d.add(frame.commands.size());
  for (const ostrel::DrawCommand& c : frame.commands) {
    d.add(static_cast<uint8_t>(c.kind));
    for (float f : {c.x, c.y, c.w, c.h, c.r, c.g, c.b, c.a, c.scale}) d.add(f);
    for (int32_t i : {c.handle, c.font, c.rotation, c.alpha}) d.add(i);
  }
  for (float f : frame.clear) d.add(f);
  for (int32_t i : {frame.dropped_shapes, frame.dropped_sprites, frame.dropped_texts, frame.dropped_commands})
    d.add(i);
  d.add(frame.complete);
  return d.value;
}

// Paths are taken from the build's bin/ on, so two checkouts compare.
uint64_t digest_calls(const std::vector<ostrel::NullCall>& calls, const std::string& root) {
  Digest d;
  for (const ostrel::NullCall& call : calls) {
    d.text(call.name);
    for (double a : call.args) d.add(a);
    const size_t at = call.text.find(root);
    d.text(at == std::string::npos ? call.text : call.text.substr(at + root.size()));
  }
  return d.value;
}

// A small deterministic generator (the same sequence on every machine).
struct Rng {
  uint64_t state;
  uint32_t next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33);
  }
  int32_t below(int32_t n) { return static_cast<int32_t>(next() % static_cast<uint32_t>(n)); }
};

int32_t global_i32(const char* path) { return ostrel_jit_global_i32_load(ostrel_fnv1a(path)); }

int32_t piece_field(const char* field, int32_t slot) {
  return ostrel_jit_global_i32_array_load(ostrel_fnv1a("game.pieces"), ostrel_fnv1a(field), slot);
}

struct RunSpec {
  const char* name;
  uint64_t seed;
  int64_t frames;
  int32_t width, height;
  int32_t tap_one_in;  // a new tap starts on one frame in this many
  bool clipboard;
  bool focused;  // in a match, only play the board (so whole matches get played)
};

constexpr RunSpec kRuns[] = {
    {"seed1_360x720", 1, 9000, 360, 720, 10, true, false},
    {"seed2_360x720", 2, 9000, 360, 720, 6, true, false},
    {"seed3_360x720", 3, 9000, 360, 720, 14, false, false},
    {"seed4_360x720", 4, 9000, 360, 720, 8, true, false},
    {"slow5_360x720", 5, 40000, 360, 720, 90, true, false},
    {"seed6_720x1440", 6, 6000, 720, 1440, 9, true, false},
    {"seed7_1280x720", 7, 6000, 1280, 720, 9, true, false},
    {"seed8_300x600", 8, 6000, 300, 600, 9, false, false},
    {"slow9_540x1000", 9, 30000, 540, 1000, 60, true, false},
    {"match10_360x720", 10, 80000, 360, 720, 12, true, true},
    {"match11_360x720", 11, 80000, 360, 720, 20, true, true},
    {"match12_720x1440", 12, 60000, 720, 1440, 12, false, true},
};

// A level code that decodes, so PASTE NEW takes it.
constexpr const char* kLevelCode = "QV2-AgFBAQAAHksEWgMFAQEQ";

class Monkey {
 public:
  Monkey(const RunSpec& spec) : spec_(spec), rng_{spec.seed * 0x9E3779B97F4A7C15ull + 7} {}

  void operator()(ostrel::InputState& input) {
    const float w = static_cast<float>(spec_.width), h = static_cast<float>(spec_.height);
    const float scale = std::min(w / 360.0f, h / 720.0f);
    const float ox = (w - 360.0f * scale) * 0.5f, oy = (h - 720.0f * scale) * 0.5f;
    input.window_width = w;
    input.window_height = h;
    input.pointer_clicked = false;
    if (drag_left_ > 0) {
      --drag_left_;
      drag_x_ += drag_step_;
      input.pointer_count = 1;
      input.pointer_down = drag_left_ > 0;
      input.pointer_x = ox + drag_x_ * scale;
      input.pointer_y = oy + drag_y_ * scale;
      return;
    }
    input.pointer_down = false;
    if (rng_.below(spec_.tap_one_in) != 0) return;
    float cx, cy;
    const bool in_match = global_i32("game.frontend_screen") == 0 && global_i32("game.tier_select_open") == 0;
    const int32_t roll = rng_.below(100);
    const bool overlay = global_i32("game.settings_open") != 0 || global_i32("game.gambit_pending") != 0 ||
                         global_i32("game.briefing_open") != 0 ||
                         global_i32("game.campaign_narration_open") != 0;
    if (in_match && !overlay && roll < 75) {
      // Play: select a living piece, choose a cell, confirm it.
      int32_t file = rng_.below(8), rank = rng_.below(8);
      if (global_i32("game.pending_file") >= 0 && rng_.below(5) != 0) {
        file = global_i32("game.pending_file");
        rank = global_i32("game.pending_rank");
      } else if (global_i32("game.selected_piece") < 0) {
        const int32_t slot = rng_.below(16);
        if (piece_field("alive", slot) != 0) {
          file = piece_field("file", slot);
          rank = piece_field("rank", slot);
        }
      }
      cx = 33.0f + 42.0f * static_cast<float>(file);
      cy = 133.0f + 42.0f * static_cast<float>(rank);
    } else if (in_match && !overlay && spec_.focused) {
      return;
    } else if (in_match && roll < 65) {
      cx = 33.0f + 42.0f * static_cast<float>(rng_.below(8));
      cy = 133.0f + 42.0f * static_cast<float>(rng_.below(8));
    } else {
      cx = static_cast<float>(rng_.below(3600)) * 0.1f;
      cy = static_cast<float>(rng_.below(7200)) * 0.1f;
    }
    // Never the title's EXIT: the run would end there.
    if (global_i32("game.frontend_screen") == 1 && cx >= 110 && cx <= 250 && cy >= 494 && cy <= 548) return;
    if (roll >= 97) {  // a drag across the canvas at this height (the sliders)
      drag_left_ = 20 + rng_.below(20);
      drag_x_ = cx;
      drag_y_ = cy;
      drag_step_ = static_cast<float>(rng_.below(21) - 10);
    }
    input.pointer_count = 1;
    input.pointer_down = true;
    input.pointer_clicked = true;
    input.pointer_x = ox + cx * scale;
    input.pointer_y = oy + cy * scale;
  }

 private:
  RunSpec spec_;
  Rng rng_;
  int32_t drag_left_ = 0;
  float drag_x_ = 0, drag_y_ = 0, drag_step_ = 0;
};

// What the run reached, printed on stderr so a reader can see the runs cover
// the screens; not part of the digests.
struct Coverage {
  static constexpr const char* kFlags[] = {"game.tier_select_open",
                                           "game.level_code_panel_open",
                                           "game.briefing_open",
                                           "game.glossary_open",
                                           "game.settings_open",
                                           "game.exit_level_confirm_open",
                                           "game.campaign_narration_open",
                                           "game.gambit_pending",
                                           "game.campaign_run",
                                           "game.custom_level"};
  int64_t screens[6] = {};
  int64_t flags[std::size(kFlags)] = {};
  int64_t states[3] = {};
  int32_t most_commands = 0, most_ticks = 0;
  int64_t paused = 0;
  void see() {
    const int32_t screen = global_i32("game.frontend_screen");
    if (screen >= 0 && screen < 6) ++screens[screen];
    for (size_t i = 0; i < std::size(kFlags); ++i) flags[i] += global_i32(kFlags[i]) != 0 ? 1 : 0;
    const int32_t state = global_i32("game.match_state");
    if (state >= 0 && state < 3) ++states[state];
    most_commands = std::max(most_commands, global_i32("game.commands_committed"));
    most_ticks = std::max(most_ticks, global_i32("game.simulation_ticks"));
    paused += global_i32("game.paused") != 0 ? 1 : 0;
  }
  void print(const char* name) const {
    std::fprintf(stderr, "%s: screens", name);
    for (int64_t n : screens) std::fprintf(stderr, " %" PRId64, n);
    std::fprintf(stderr, "; flags");
    for (size_t i = 0; i < std::size(kFlags); ++i)
      std::fprintf(stderr, " %s=%" PRId64, kFlags[i] + 5, flags[i]);
    std::fprintf(stderr,
                 "; playing %" PRId64 " won %" PRId64 " lost %" PRId64
                 "; most commands %d, ticks %d, paused %" PRId64 "\n",
                 states[0], states[1], states[2], most_commands, most_ticks, paused);
  }
};

void write_registry(const std::string& path) {
  std::vector<std::string> lines;
  for (const ostrel::GlobalEntry& e : ostrel::registry().entries()) {
    char line[128];
    std::snprintf(line, sizeof line, "%08X %08X type=%d count=%d bytes=%d scalar=%d", e.id, e.field, e.type,
                  e.count, e.byte_size, e.scalar ? 1 : 0);
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> literals = ostrel::literal_texts();
  std::sort(literals.begin(), literals.end());
  std::ofstream out(path);
  for (const std::string& line : lines) out << line << "\n";
  for (const std::string& text : literals) out << "literal " << text << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: stream_digest_driver MODULE OUT_DIR [RUN]\n");
    return 2;
  }
  const std::string module = argv[1], out_dir = argv[2];
  const char* only = argc == 4 ? argv[3] : nullptr;
  const std::string root = "/bin/";
  bool registry_written = false;
  for (const RunSpec& spec : kRuns) {
    if (only != nullptr && std::strcmp(only, spec.name) != 0) continue;
    ostrel::NullBackend& backend = ostrel::install_null_backend();
    backend.keep_frames = 1;
    if (spec.clipboard) backend.clipboard = kLevelCode;

    std::FILE* out = std::fopen((out_dir + "/" + spec.name + ".txt").c_str(), "w");
    if (out == nullptr) {
      std::fprintf(stderr, "stream_digest_driver: cannot write into %s\n", out_dir.c_str());
      return 2;
    }
    Monkey monkey(spec);
    int64_t last_painted = 0;
    auto record_frame = [&](int64_t frame) {
      const uint64_t draw =
          backend.painted > last_painted && !backend.frames.empty() ? digest_frame(backend.frames.back()) : 0;
      last_painted = backend.painted;
      std::fprintf(out, "%" PRId64 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64 "\n", frame, draw,
                   digest_calls(backend.contract_calls, root), digest_calls(backend.calls, root));
      backend.contract_calls.clear();
      backend.calls.clear();
    };
    ostrel::RunOptions run;
    run.module_path = module;
    run.paced = false;
    run.frames = spec.frames;
    run.window_width = spec.width;
    run.window_height = spec.height;
    Coverage coverage;
    run.script = [&](int64_t frame, ostrel::InputState& input) {
      if (frame > 1) record_frame(frame - 1);
      coverage.see();
      monkey(input);
    };
    const int status = ostrel::run_module(backend, run);
    record_frame(-1);
    std::fprintf(out, "status %d\n", status);
    for (const auto& [ns, keys] : backend.storage.values) {
      for (const auto& [key, value] : keys)
        std::fprintf(out, "store %s %s=%s\n", ns.c_str(), key.c_str(), value.c_str());
    }
    std::fclose(out);
    coverage.print(spec.name);
    if (!registry_written) {
      write_registry(out_dir + "/registry.txt");
      registry_written = true;
    }
  }
  return 0;
}
