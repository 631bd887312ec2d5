// Feeds arbitrary text to the level-code decoder. Whatever it accepts must be
// a sound level whose canonical code encodes and decodes back to itself.
//
// The first input byte picks the mode: even, the rest is the text as it came
// from the clipboard; odd, the rest is a byte form that this harness frames
// with a correct checksum and prefix, so the body decoders see deep input
// without the fuzzer having to solve the checksum.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/binding.h"
#include "game/levels/codec.h"
#include "game/levels/io.h"
#include "game/levels/level.h"

namespace {

constexpr int32_t kMaxText = 4095;

void check(bool condition) {
  if (!condition) __builtin_trap();
}

void set_text(const uint8_t* text, size_t length) {
  const int32_t n = length < static_cast<size_t>(kMaxText) ? static_cast<int32_t>(length) : kMaxText;
  for (int32_t i = 0; i < 4096; ++i) level_import_buffer[i] = i < n ? text[i] : 0;
  level_import_buffer__length = n;
}

uint32_t adler(const uint8_t* bytes, size_t length) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < length; ++i) {
    a = (a + bytes[i]) % 65521;
    b = (b + a) % 65521;
  }
  return b * 65536 + a;
}

// "QV<digit>-" and the framed byte form in base64url.
size_t frame_body(const uint8_t* body, size_t length, char digit, uint8_t* out, size_t capacity) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  static uint8_t bytes[3072];
  if (length > sizeof bytes - 4) length = sizeof bytes - 4;
  std::memcpy(bytes, body, length);
  const uint32_t sum = adler(bytes, length);
  for (int shift = 24; shift >= 0; shift -= 8) bytes[length++] = static_cast<uint8_t>(sum >> shift);
  size_t n = 0;
  const char prefix[4] = {'Q', 'V', digit, '-'};
  for (char c : prefix) out[n++] = static_cast<uint8_t>(c);
  for (size_t i = 0; i < length && n + 4 <= capacity; i += 3) {
    const size_t k = length - i < 3 ? length - i : 3;
    uint32_t group = uint32_t{bytes[i]} << 16;
    if (k > 1) group |= uint32_t{bytes[i + 1]} << 8;
    if (k > 2) group |= bytes[i + 2];
    for (size_t c = 0; c < k + 1; ++c)
      out[n++] = static_cast<uint8_t>(kAlphabet[(group >> (18 - 6 * c)) & 63]);
  }
  return n;
}

void check_sound(const game::LevelDefinition& level) {
  check(level.schema_version == 2);
  check(level.title_length >= 1 && level.title_length <= 32);
  for (int32_t j = 0; j < level.title_length; ++j) check(level.title[j] >= 32 && level.title[j] <= 126);
  check(level.spawn_count >= 1 && level.spawn_count <= 128);
  int32_t previous = 0;
  for (int32_t i = 0; i < level.spawn_count; ++i) {
    check(level.spawns.tick[i] >= previous && level.spawns.tick[i] < 32400);
    previous = level.spawns.tick[i];
    check(game::is_pending_spawn_profile_valid(i) == 1);
    check(level.spawns.goal[i] == 0 || level.spawns.goal[i] == 1);
    check(level.spawns.file[i] >= 0 && level.spawns.file[i] <= 7);
    check(level.spawns.rank[i] >= 0 && level.spawns.rank[i] <= 5);
  }
}

bool same_level(const game::LevelDefinition& a, const game::LevelDefinition& b) {
  if (a.title_length != b.title_length || a.spawn_count != b.spawn_count) return false;
  if (std::memcmp(a.title, b.title, static_cast<size_t>(a.title_length)) != 0) return false;
  for (int32_t i = 0; i < a.spawn_count; ++i) {
    const auto& x = a.spawns;
    const auto& y = b.spawns;
    if (x.tick[i] != y.tick[i] || x.enemy.kind[i] != y.enemy.kind[i] || x.enemy.hp[i] != y.enemy.hp[i] ||
        x.enemy.speed_milli_cells_per_second[i] != y.enemy.speed_milli_cells_per_second[i] ||
        x.enemy.strike_damage[i] != y.enemy.strike_damage[i] ||
        x.enemy.strike_cadence_ticks[i] != y.enemy.strike_cadence_ticks[i] || x.goal[i] != y.goal[i] ||
        x.file[i] != y.file[i] || x.rank[i] != y.rank[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  game::bind_runtime_globals();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static uint8_t framed[4096];
  if ((data[0] & 1) == 0) {
    set_text(data + 1, size - 1);
  } else {
    const char digit = (data[0] & 2) != 0 ? '1' : '2';
    set_text(framed, frame_body(data + 1, size - 1, digit, framed, sizeof framed - 1));
  }
  const OstrelId import_buffer = ostrel_fnv1a("level_import_buffer");
  if (game::decode_level_code(import_buffer) != 1) return 0;
  check_sound(pending_level);

  // Accepted: the level must encode, and its canonical code must decode to
  // the same level and encode to the same text again.
  game::commit_pending_level();
  check(game::encode_active_level_code() == 1);
  const int32_t length = level_code_buffer__length;
  for (int32_t i = 0; i < 4096; ++i) level_import_buffer[i] = level_code_buffer[i];
  level_import_buffer__length = length;
  check(game::decode_level_code(import_buffer) == 1);
  check(same_level(pending_level, active_level));
  check(pending_level.fingerprint == active_level.fingerprint);
  game::commit_pending_level();
  check(game::encode_active_level_code() == 1);
  check(level_code_buffer__length == length);
  for (int32_t i = 0; i < length; ++i) check(level_code_buffer[i] == level_import_buffer[i]);
  return 0;
}
