/*
 * Turns active_level into a shareable text code and turns such a code back into pending_level.
 * Encoding checks the level, writes it as bytes and variable-length integers into level_binary,
 * appends an Adler-32 checksum and spells the result in URL-style base64 after a short prefix.
 * Decoding runs the other way, accepts two body versions and restores pending_level if the body is
 * refused. Both directions share level_binary, its length and one success flag, so they cannot be
 * interleaved.
 */
#include "game/levels/codec.h"

#include <zlib.h>

#include "game/exports.h"
#include "game/kinds.h"
#include "game/levels/level.h"
#include "game/state_expand.h"

extern "C" {
CORVELLAMONT_CODEC_STATE(CORVELLAMONT_DEFINE)
}

namespace game {

namespace {

// The same bound as the encoder's final check, which demands a length below the capacity.
constexpr int32_t kMaxCodeChars = OSTREL_TEXT_BUFFER_CAPACITY - 1;

CORVELLAMONT_CODEC_STATE(CORVELLAMONT_DEFINE_PRIVATE_ROW)

// Adler-32 of the first `length` bytes of level_binary: B * 65536 + A.
uint32_t level_binary_checksum(int32_t length) {
  // With a null buffer zlib returns the checksum's initial value, 1, from which the real run must
  // start.
  const uLong start = adler32(0L, Z_NULL, 0);
  return static_cast<uint32_t>(adler32(start, level_binary, static_cast<uInt>(length)));
}

// One element of a text buffer as a character of a code, or -1 when the
// element is no ASCII character at all.
int32_t code_char(OstrelId buffer, int32_t index) {
  const int32_t element = ostrel_jit_collection_i32_load(buffer, index);
  // base64url_digit_value keeps only the low 8 bits of its argument, so without this range check
  // an element of 321 would pass as 65, the letter A.
  return element >= 0 && element <= 127 ? element : -1;
}

int32_t code_digit(OstrelId buffer, int32_t index) {
  const int32_t c = code_char(buffer, index);
  return c < 0 ? -1 : base64url_digit_value(c);
}

int32_t fail() {
  // The flag stays cleared until a new encode or decode sets it, and byte reads and writes fail
  // while it is 0. Callers can therefore run several operations and test once.
  level_codec_ok = 0;
  return 0;
}

// tick + delta in wrapping 32-bit arithmetic; a sum past the range comes out
// negative and the position check rejects it.
int32_t add_ticks(int32_t tick, int32_t delta) {
  // Adding as unsigned avoids signed overflow, which is undefined. Both inputs are at least 0, so
  // an overflowing sum cannot wrap round to a small valid tick.
  return static_cast<int32_t>(static_cast<uint32_t>(tick) + static_cast<uint32_t>(delta));
}

// Pushes the 2, 3 or 4 characters of one group of up to three bytes.
bool push_base64_group(OstrelId buffer, int32_t start, int32_t count) {
  const int32_t b0 = level_binary[start];
  const int32_t b1 = count > 1 ? level_binary[start + 1] : 0;
  const int32_t b2 = count > 2 ? level_binary[start + 2] : 0;
  // Splits 24 bits into four 6-bit digits, with absent bytes counted as 0. The single byte 2 gives
  // the digits 0 and 32, written "Ag".
  const int32_t digits[4] = {b0 >> 2, ((b0 & 3) << 4) | (b1 >> 4), ((b1 & 15) << 2) | (b2 >> 6), b2 & 63};
  // Characters needed are one more than the bytes; a short group gets no padding.
  for (int32_t d = 0; d < count + 1; ++d) {
    if (push_ascii_buffer_byte(buffer, base64url_digit_char(digits[d])) == 0) return false;
  }
  return true;
}

bool encode_spawns() {
  const LevelDefinition& level = active_level;
  int32_t previous = 0;
  for (int32_t i = 0; i < level.spawn_count; ++i) {
    const int32_t tick = level.spawns.tick[i];
    const int32_t file = level.spawns.file[i];
    const int32_t rank = level.spawns.rank[i];
    if (is_active_spawn_profile_valid(i) == 0) return false;
    // Only the difference to the previous tick is stored, so ticks must not go down; equal ticks
    // are fine and store 0.
    if (tick < previous || tick >= kLevelCodeTickLimit) return false;
    if (file < 0 || file > 7 || rank < 0 || rank > 5) return false;
    write_codec_varint(tick - previous);
    write_codec_byte(enemy_kind_code(level.spawns.enemy.kind[i]));
    write_codec_varint(level.spawns.enemy.hp[i]);
    write_codec_varint(level.spawns.enemy.speed_milli_cells_per_second[i]);
    write_codec_varint(level.spawns.enemy.strike_damage[i]);
    write_codec_varint(level.spawns.enemy.strike_cadence_ticks[i]);
    // Packs three values into 7 bits: goal 1, rank 2 and file 5 give 64 + 16 + 5 = 85.
    // store_pending_spawn_position takes it apart again.
    write_codec_byte(spawn_goal_bit(level.spawns.goal[i]) * 64 + rank * 8 + file);
    previous = tick;
  }
  return true;
}

}  // namespace

// ---- Encoding ----

int32_t encode_active_level_code() {
  const LevelDefinition& level = active_level;
  if (level.schema_version != 2) return 0;
  if (level.title_length < 1 || level.title_length > kLevelTitleBytes) return 0;
  if (level.spawn_count < 1 || level.spawn_count > kLevelSpawns) return 0;
  // A title its own decoder would refuse is never written.
  for (int32_t j = 0; j < level.title_length; ++j) {
    const int32_t byte = widen_byte(level.title[j]);
    if (byte < 32 || byte > 126) return 0;
  }

  // The length and flag are left over from the last encode or decode, so both must be reset before
  // the first write.
  level_codec_length = 0;
  level_codec_ok = 1;
  write_codec_byte(2);
  write_codec_byte(level.title_length);
  for (int32_t j = 0; j < level.title_length; ++j) write_codec_byte(widen_byte(level.title[j]));
  write_codec_varint(level.spawn_count);
  // Single writes are not checked; a failed one shows up here through the flag.
  if (!encode_spawns() || level_codec_ok == 0) return 0;

  // Computed before its own four bytes are appended, so it covers the body alone. They go out
  // highest byte first, the order verify_level_binary_checksum expects.
  const uint32_t checksum = level_binary_checksum(level_codec_length);
  write_codec_byte(static_cast<int32_t>((checksum >> 24) & 255u));
  write_codec_byte(static_cast<int32_t>((checksum >> 16) & 255u));
  write_codec_byte(static_cast<int32_t>((checksum >> 8) & 255u));
  write_codec_byte(static_cast<int32_t>(checksum & 255u));
  active_level.fingerprint = static_cast<int32_t>(checksum);

  const OstrelId buffer = LIT("level_code_buffer");
  clear_ascii_buffer(buffer);
  static constexpr int32_t kPrefix[4] = {'Q', 'V', '2', '-'};
  for (int32_t c : kPrefix) {
    if (push_ascii_buffer_byte(buffer, c) == 0) return 0;
  }
  // A refused push would leave a cut code behind: never report it as written.
  for (int32_t start = 0; start < level_codec_length; start += 3) {
    const int32_t remaining = level_codec_length - start;
    if (!push_base64_group(buffer, start, remaining < 3 ? remaining : 3)) return 0;
  }
  return level_codec_ok == 1 && get_ascii_buffer_length(buffer) < OSTREL_TEXT_BUFFER_CAPACITY ? 1 : 0;
}

// ---- Decoding ----

int32_t unpack_level_code_text(OstrelId buffer) {
  const int32_t length = get_ascii_buffer_length(buffer);
  // Four prefix characters and at least two more, the fewest that can carry a byte.
  if (length < 6 || length > kMaxCodeChars) return 0;
  if (code_char(buffer, 0) != 'Q' || code_char(buffer, 1) != 'V' || code_char(buffer, 3) != '-') return 0;
  const int32_t digit = code_char(buffer, 2);
  if (digit < 0) return 0;
  // 48 is the character '0'. Version 1 is still read, although the encoder writes version 2 alone.
  level_code_version = digit - 48;
  if (level_code_version != 1 && level_code_version != 2) return 0;
  if ((length - 4) % 4 == 1) return 0;  // a final single character carries no byte

  int32_t written = 0;
  for (int32_t start = 4; start < length; start += 4) {
    // A group of k characters yields k - 1 bytes, and the next line makes sure they fit before any
    // is stored.
    const int32_t k = length - start < 4 ? length - start : 4;
    if (written + k - 1 > kLevelBinaryCapacity) return 0;
    int32_t v[4] = {0, 0, 0, 0};
    for (int32_t j = 0; j < k; ++j) {
      v[j] = code_digit(buffer, start + j);
      if (v[j] < 0) return 0;
    }
    // The bits beyond the last byte of a short final group must be 0.
    if (k == 2 && v[1] % 16 != 0) return 0;
    // Without these two checks several texts would stand for the same bytes: a final "AB" would
    // give the byte 0 just as "AA" does.
    if (k == 3 && v[2] % 4 != 0) return 0;
    const int32_t bytes[3] = {(v[0] << 2) | (v[1] >> 4), ((v[1] & 15) << 4) | (v[2] >> 2),
                              ((v[2] & 3) << 6) | v[3]};
    for (int32_t b = 0; b < k - 1; ++b) level_binary[written++] = static_cast<uint8_t>(bytes[b]);
  }
  level_codec_length = written;
  // Four checksum bytes and at least four of body.
  return written >= 8 ? 1 : 0;
}

int32_t verify_level_binary_checksum() {
  // A length below 4 would make body negative and the reads below start before the array.
  if (level_codec_length < 4 || level_codec_length > kLevelBinaryCapacity) return 0;
  const int32_t body = level_codec_length - 4;
  const uint32_t stored = (static_cast<uint32_t>(level_binary[body]) << 24) |
                          (static_cast<uint32_t>(level_binary[body + 1]) << 16) |
                          (static_cast<uint32_t>(level_binary[body + 2]) << 8) |
                          static_cast<uint32_t>(level_binary[body + 3]);
  return stored == level_binary_checksum(body) ? 1 : 0;
}

int32_t decode_level_code(OstrelId buffer) {
  if (unpack_level_code_text(buffer) == 0) return 0;
  if (verify_level_binary_checksum() == 0) return 0;
  level_codec_cursor = 0;
  // Stops reads short of the checksum, so a damaged body cannot consume it as data.
  level_codec_limit = level_codec_length - 4;
  level_codec_ok = 1;

  // The body decoders write into pending_level as they go, so a copy is needed to undo a half-read
  // level.
  pending_before_decode = pending_level;
  const int32_t body = level_code_version == 1 ? decode_level_v1_body() : decode_level_v2_body();
  // The cursor must land exactly on the limit, which refuses a body with bytes left over.
  if (body != 1 || level_codec_ok != 1 || level_codec_cursor != level_codec_limit) {
    pending_level = pending_before_decode;
    return 0;
  }
  const int32_t t = level_codec_limit;
  pending_level.fingerprint = static_cast<int32_t>(
      (static_cast<uint32_t>(level_binary[t]) << 24) | (static_cast<uint32_t>(level_binary[t + 1]) << 16) |
      (static_cast<uint32_t>(level_binary[t + 2]) << 8) | static_cast<uint32_t>(level_binary[t + 3]));
  return 1;
}

int32_t read_level_header(int32_t version) {
  // The version digit in the text prefix lies outside the checksum, so the body's own version byte
  // has to agree with it.
  if (read_codec_byte() != version || level_codec_ok == 0) return fail();
  const int32_t title_length = read_codec_byte();
  pending_level.title_length = title_length;
  if (level_codec_ok == 0 || title_length < 1 || title_length > kLevelTitleBytes) return fail();
  for (int32_t j = 0; j < title_length; ++j) {
    const int32_t byte = read_codec_byte();
    // Stored before it is checked; on a refusal decode_level_code puts the old level back.
    pending_level.title[j] = static_cast<uint8_t>(wrap_to_byte(byte));
    if (level_codec_ok == 0 || byte < 32 || byte > 126) return fail();
  }
  return level_codec_ok;
}

int32_t decode_level_v2_body() {
  if (read_level_header(2) == 0) return 0;
  const int32_t count = read_codec_varint();
  pending_level.spawn_count = count;
  if (level_codec_ok == 0 || count < 1 || count > kLevelSpawns) return fail();
  EnemyProfileTable& enemy = pending_level.spawns.enemy;
  int32_t previous = 0;
  for (int32_t i = 0; i < count; ++i) {
    // The reads must keep the order of the writes in encode_spawns, as the bytes carry no field
    // names.
    const int32_t delta = read_codec_varint();
    enemy.kind[i] = read_codec_byte();
    enemy.hp[i] = read_codec_varint();
    enemy.speed_milli_cells_per_second[i] = read_codec_varint();
    enemy.strike_damage[i] = read_codec_varint();
    enemy.strike_cadence_ticks[i] = read_codec_varint();
    const int32_t position = read_codec_byte();
    if (level_codec_ok == 0 || is_pending_spawn_profile_valid(i) == 0) return fail();
    // A fifth varint byte can wrap a delta below 0; ticks never go down.
    if (delta < 0) return fail();
    const int32_t tick = add_ticks(previous, delta);
    if (store_pending_spawn_position(i, tick, position) == 0) return fail();
    previous = tick;
  }
  pending_level.schema_version = 2;
  return 1;
}

int32_t decode_level_v1_body() {
  if (read_level_header(1) == 0) return 0;
  // Version 1 lists its creep profiles first, and each spawn then names one by index instead of
  // repeating its numbers.
  const int32_t profiles = read_codec_byte();
  legacy_level_profile_count = profiles;
  if (level_codec_ok == 0 || profiles < 1 || profiles > kLegacyProfiles) return fail();
  for (int32_t p = 0; p < profiles; ++p) {
    legacy_level_profiles.kind[p] = read_codec_byte();
    legacy_level_profiles.hp[p] = read_codec_varint();
    legacy_level_profiles.speed_milli_cells_per_second[p] = read_codec_varint();
    legacy_level_profiles.strike_damage[p] = read_codec_varint();
    legacy_level_profiles.strike_cadence_ticks[p] = read_codec_varint();
    if (level_codec_ok == 0 || is_legacy_profile_valid(p) == 0) return fail();
  }
  const int32_t count = read_codec_varint();
  pending_level.spawn_count = count;
  if (level_codec_ok == 0 || count < 1 || count > kLevelSpawns) return fail();
  EnemyProfileTable& enemy = pending_level.spawns.enemy;
  int32_t previous = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t delta = read_codec_varint();
    const int32_t profile = read_codec_byte();
    const int32_t position = read_codec_byte();
    // A byte read is never negative, so the profile index needs only the upper bound. It must be
    // below the count read, not the table size, or stale rows from an earlier decode could be
    // used.
    if (level_codec_ok == 0 || profile >= profiles || delta < 0) return fail();
    const int32_t tick = add_ticks(previous, delta);
    if (store_pending_spawn_position(i, tick, position) == 0) return fail();
    enemy.kind[i] = legacy_level_profiles.kind[profile];
    enemy.hp[i] = legacy_level_profiles.hp[profile];
    enemy.speed_milli_cells_per_second[i] = legacy_level_profiles.speed_milli_cells_per_second[profile];
    enemy.strike_damage[i] = legacy_level_profiles.strike_damage[profile];
    enemy.strike_cadence_ticks[i] = legacy_level_profiles.strike_cadence_ticks[profile];
    previous = tick;
  }
  // The profiles have been copied into every spawn, so the level now has the version 2 layout and
  // can be encoded as such.
  pending_level.schema_version = 2;
  return 1;
}

int32_t store_pending_spawn_position(int32_t index, int32_t tick, int32_t position) {
  if (level_codec_ok == 0 || index < 0 || index >= kLevelSpawns) return 0;
  // Goal, rank and file take 7 bits, so a position of 128 or more is malformed.
  if (tick < 0 || tick >= kLevelCodeTickLimit || position < 0 || position >= 128) return 0;
  // Position 85 gives 21 / 8 = 2 here, with goal 85 / 64 = 1 and file 85 % 8 = 5.
  const int32_t rank = (position % 64) / 8;
  pending_level.spawns.tick[index] = tick;
  pending_level.spawns.goal[index] = position / 64;
  pending_level.spawns.file[index] = position % 8;
  pending_level.spawns.rank[index] = rank;
  return rank < 6 ? 1 : 0;  // ranks 6 and 7 are the player's rows
}

int32_t is_legacy_profile_valid(int32_t index) {
  if (index < 0 || index >= kLegacyProfiles) return 0;  // an all-zero profile fails on hp
  return is_enemy_profile_valid(legacy_level_profiles.kind[index], legacy_level_profiles.hp[index],
                                legacy_level_profiles.speed_milli_cells_per_second[index],
                                legacy_level_profiles.strike_damage[index],
                                legacy_level_profiles.strike_cadence_ticks[index]);
}

// ---- Byte primitives ----

int32_t read_codec_byte() {
  if (level_codec_ok == 0 || level_codec_cursor < 0 || level_codec_cursor >= level_codec_limit ||
      level_codec_cursor >= kLevelBinaryCapacity) {
    // Returns 0, which is also a valid byte, so callers have to look at level_codec_ok to tell the
    // two apart.
    return fail();
  }
  return level_binary[level_codec_cursor++];
}

int32_t read_codec_varint() {
  uint32_t value = 0;
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t byte = read_codec_byte();
    if (level_codec_ok == 0) return 0;
    // Each byte carries 7 bits, lowest first, and 128 or more means another follows: 172 and 2
    // give 44 + 256 = 300. The fifth byte is shifted by 28, so its upper bits are lost and the
    // result can turn negative.
    value += static_cast<uint32_t>(byte & 127) << (7 * k);
    if (byte < 128) return static_cast<int32_t>(value);
  }
  return fail();  // a fifth byte that still says "more"
}

int32_t write_codec_byte(int32_t value) {
  // A full buffer fails the whole encode through the flag instead of cutting the data short.
  if (level_codec_ok == 0 || value < 0 || value > 255 || level_codec_length < 0 ||
      level_codec_length >= kLevelBinaryCapacity) {
    return fail();
  }
  level_binary[level_codec_length++] = static_cast<uint8_t>(value);
  return 1;
}

int32_t write_codec_varint(int32_t value) {
  if (value < 0) return fail();
  // The body runs at least once, so 0 is written as a single zero byte.
  do {
    const int32_t rest = value / 128;
    write_codec_byte(value % 128 + (rest > 0 ? 128 : 0));
    value = rest;
  } while (value > 0);
  return level_codec_ok;
}

int32_t base64url_digit_char(int32_t value) {
  // Values outside 0 to 63 are not reported: negative ones become 'A' and those above 63 become
  // '_'.
  if (value < 0) return 'A';
  if (value < 26) return 'A' + value;
  if (value < 52) return 'a' + (value - 26);
  if (value < 62) return '0' + (value - 52);
  return value == 62 ? '-' : '_';
}

int32_t base64url_digit_value(int32_t character) {
  const int32_t c = widen_byte(character);
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// An unknown kind is written as ENEMY_SCAMP, so the byte always names an existing kind.
int32_t enemy_kind_code(int32_t kind) { return kind >= 0 && kind < kEnemyKinds ? kind : ENEMY_SCAMP; }

// Any goal other than 1 counts as 0, which keeps the packed position below 128.
int32_t spawn_goal_bit(int32_t goal) { return goal == 1 ? 1 : 0; }

// The unsigned cast gives negative values a defined result: -1 becomes 255.
int32_t wrap_to_byte(int32_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value) & 255u); }

int32_t widen_byte(int32_t byte) { return byte & 255; }

}  // namespace game
