// The level code against an encoder and decoder written here from the byte
// layout alone, so the game's codec is never checked against itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/binding.h"
#include "game/levels.generated.h"
#include "game/levels/codec.h"
#include "game/levels/io.h"
#include "game/levels/level.h"
#include "ostrel/runtime/registry.h"

namespace {

using Bytes = std::vector<uint8_t>;

// ---- The independent codec ----

struct Spawn {
  // The field order is a contract with the positional initialisers below, such as kScamp and the
  // push_back in level_of. All nine are int32_t, so a swapped pair would still compile. File comes
  // before rank.
  int32_t tick, kind, hp, speed, damage, cadence, goal, file, rank;
};

struct Level {
  std::string title;
  std::vector<Spawn> spawns;
};

struct Writer {
  Bytes bytes;
  Writer& byte(uint32_t b) {
    bytes.push_back(static_cast<uint8_t>(b));
    return *this;
  }
  // Seven bits go out at a time, lowest first, and 128 is set on every byte but the last. For 600
  // the first byte is (600 & 127) | 128 = 216 and the second is 600 >> 7 = 4.
  Writer& varint(uint32_t v) {
    while (v >= 128) {
      byte((v & 127) | 128);
      v >>= 7;
    }
    return byte(v);
  }
  Writer& text(const std::string& s) {
    for (char c : s) byte(static_cast<uint8_t>(c));
    return *this;
  }
};

// Adler-32: a is 1 plus the sum of the bytes, b the sum of the successive values of a, both modulo
// 65521. Besides ending each code, the result is what the tests expect as a level's fingerprint.
uint32_t adler(const Bytes& bytes) {
  uint32_t a = 1, b = 0;
  for (uint8_t x : bytes) {
    a = (a + x) % 65521;
    b = (b + a) % 65521;
  }
  return b * 65536 + a;
}

// The sum is taken before anything is appended, then added high byte first. The parameter is a
// copy, so the caller keeps its bare body.
Bytes with_checksum(Bytes bytes) {
  const uint32_t sum = adler(bytes);
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(sum >> shift));
  return bytes;
}

const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Three bytes make four characters; a short final group of n bytes makes n + 1, without padding. A
// last byte of 138 becomes 34 and 32, the "ig" that ends the two-spawn code. Bits left over in the
// last character are 0, because group holds zeros where bytes are missing.
std::string base64url(const Bytes& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = uint32_t{bytes[i]} << 16;
    if (n > 1) group |= uint32_t{bytes[i + 1]} << 8;
    if (n > 2) group |= bytes[i + 2];
    for (size_t c = 0; c < n + 1; ++c) out.push_back(kAlphabet[(group >> (18 - 6 * c)) & 63]);
  }
  return out;
}

// The version character and the version byte that starts the body are given separately, which lets
// a test make them disagree. The checksum covers the body only, not the prefix.
std::string code_text(char version, const Bytes& body) {
  return std::string("QV") + version + "-" + base64url(with_checksum(body));
}

// File takes the low three bits, rank sits above them and goal 1 adds 64: kBrute gives 64 + 2 * 8
// + 7 = 87. Nothing is range-checked, so file and rank must already be below 8.
uint32_t position_byte(const Spawn& s) {
  return (s.goal == 1 ? 64u : 0u) + uint32_t(s.rank) * 8 + uint32_t(s.file);
}
uint32_t kind_byte(int32_t kind) { return kind >= 1 && kind <= 5 ? uint32_t(kind) : 0u; }

// Ticks are stored as the difference from the spawn before: 600 after 0 takes two bytes. They must
// not fall, or the difference wraps to a huge unsigned value.
Bytes v2_body(const Level& level) {
  Writer w;
  w.byte(2).byte(uint32_t(level.title.size())).text(level.title).varint(uint32_t(level.spawns.size()));
  int32_t previous = 0;
  for (const Spawn& s : level.spawns) {
    w.varint(uint32_t(s.tick - previous)).byte(kind_byte(s.kind)).varint(s.hp).varint(s.speed);
    w.varint(s.damage).varint(s.cadence).byte(position_byte(s));
    previous = s.tick;
  }
  return w.bytes;
}

std::string v2_code(const Level& level) { return code_text('2', v2_body(level)); }

// Decodes a "QV2-" text written by the game; fails the test on anything odd.
Level parse_v2(const std::string& text) {
  Level level;
  EXPECT_EQ(text.substr(0, 4), "QV2-");
  Bytes bytes;
  uint32_t bits = 0;
  int nbits = 0;
  for (size_t i = 4; i < text.size(); ++i) {
    const char c = text[i];
    int v = c >= 'A' && c <= 'Z'   ? c - 'A'
            : c >= 'a' && c <= 'z' ? c - 'a' + 26
            : c >= '0' && c <= '9' ? c - '0' + 52
            : c == '-'             ? 62
            : c == '_'             ? 63
                                   : -1;
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void. A bad character is
    // recorded and decoding goes on.
    EXPECT_GE(v, 0) << "character " << i;
    bits = (bits << 6) | uint32_t(v & 63);
    nbits += 6;
    // Six bits come in per character and a byte leaves once eight are there. The mask keeps just
    // the unused bits, so four remain after a final pair and two after a triple, to be checked for
    // zero below.
    if (nbits >= 8) {
      nbits -= 8;
      bytes.push_back(static_cast<uint8_t>(bits >> nbits));
      bits &= (1u << nbits) - 1;
    }
  }
  EXPECT_EQ(bits, 0u) << "unused bits";
  EXPECT_GE(bytes.size(), 8u);
  // Eight is four header bytes (version, title length, one title character, spawn count) plus the
  // checksum. Returning here also keeps end() - 4 valid.
  if (bytes.size() < 8) return level;
  const Bytes body(bytes.begin(), bytes.end() - 4);
  EXPECT_EQ(with_checksum(body), bytes) << "checksum";
  size_t at = 0;
  auto byte = [&]() -> uint32_t { return at < body.size() ? body[at++] : (ADD_FAILURE() << "short", 0u); };
  auto varint = [&]() -> uint32_t {
    uint32_t v = 0;
    for (int k = 0; k < 5; ++k) {
      const uint32_t b = byte();
      v |= (b & 127) << (7 * k);
      if (b < 128) break;
    }
    return v;
  };
  EXPECT_EQ(byte(), 2u);
  const uint32_t n = byte();
  for (uint32_t j = 0; j < n; ++j) level.title.push_back(static_cast<char>(byte()));
  const uint32_t count = varint();
  int32_t tick = 0;
  for (uint32_t i = 0; i < count; ++i) {
    Spawn s{};
    tick += int32_t(varint());
    s.tick = tick;
    s.kind = int32_t(byte());
    s.hp = int32_t(varint());
    s.speed = int32_t(varint());
    s.damage = int32_t(varint());
    s.cadence = int32_t(varint());
    const uint32_t p = byte();
    // Dividing rather than masking means a stray bit 128 shows up as goal 2 or 3 instead of being
    // lost.
    s.goal = int32_t(p / 64);
    s.rank = int32_t((p % 64) / 8);
    s.file = int32_t(p % 8);
    level.spawns.push_back(s);
  }
  EXPECT_EQ(at, body.size()) << "bytes left over";
  return level;
}

// ---- Moving levels and text in and out of the game ----

void put_text(int32_t* buffer, int32_t& length, const std::vector<int32_t>& elements) {
  // This function must stay void for the ASSERT. Elements are int32_t, not characters, so a test
  // can store values that no byte holds.
  ASSERT_LT(elements.size(), 4096u);
  for (int32_t i = 0; i < 4096; ++i) buffer[i] = 0;
  for (size_t i = 0; i < elements.size(); ++i) buffer[i] = elements[i];
  length = static_cast<int32_t>(elements.size());
}

std::vector<int32_t> elements_of(const std::string& text) {
  return std::vector<int32_t>(text.begin(), text.end());
}

void set_import_text(const std::string& text) {
  put_text(level_import_buffer, level_import_buffer__length, elements_of(text));
}

std::string code_buffer_text() {
  std::string out;
  for (int32_t i = 0; i < level_code_buffer__length; ++i)
    out.push_back(static_cast<char>(level_code_buffer[i]));
  return out;
}

// Fills active_level directly, without the game's builders. The copies are capped at 32 title
// bytes and 128 spawns, while title_length and spawn_count take the full sizes. The fingerprint
// and entries beyond the new counts keep their old values.
void set_active(const Level& level) {
  active_level.schema_version = 2;
  active_level.title_length = static_cast<int32_t>(level.title.size());
  std::memcpy(active_level.title, level.title.data(), std::min<size_t>(32, level.title.size()));
  active_level.spawn_count = static_cast<int32_t>(level.spawns.size());
  for (size_t i = 0; i < level.spawns.size() && i < 128; ++i) {
    const Spawn& s = level.spawns[i];
    active_level.spawns.tick[i] = s.tick;
    active_level.spawns.enemy.kind[i] = s.kind;
    active_level.spawns.enemy.hp[i] = s.hp;
    active_level.spawns.enemy.speed_milli_cells_per_second[i] = s.speed;
    active_level.spawns.enemy.strike_damage[i] = s.damage;
    active_level.spawns.enemy.strike_cadence_ticks[i] = s.cadence;
    active_level.spawns.goal[i] = s.goal;
    active_level.spawns.file[i] = s.file;
    active_level.spawns.rank[i] = s.rank;
  }
}

// Reads as many entries as the record's own counts say, so it is for records that a build, a
// decode or set_active has just filled.
Level level_of(const game::LevelDefinition& record) {
  Level level;
  for (int32_t j = 0; j < record.title_length; ++j) level.title.push_back(static_cast<char>(record.title[j]));
  for (int32_t i = 0; i < record.spawn_count; ++i) {
    const auto& sp = record.spawns;
    level.spawns.push_back({sp.tick[i], sp.enemy.kind[i], sp.enemy.hp[i],
                            sp.enemy.speed_milli_cells_per_second[i], sp.enemy.strike_damage[i],
                            sp.enemy.strike_cadence_ticks[i], sp.goal[i], sp.file[i], sp.rank[i]});
  }
  return level;
}

void expect_same_level(const Level& actual, const Level& expected) {
  EXPECT_EQ(actual.title, expected.title);
  // ASSERT leaves the function when the sizes differ, since the loop indexes both lists by the
  // expected size.
  ASSERT_EQ(actual.spawns.size(), expected.spawns.size());
  for (size_t i = 0; i < expected.spawns.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "spawn " << i);
    const Spawn& a = actual.spawns[i];
    const Spawn& e = expected.spawns[i];
    EXPECT_EQ(a.tick, e.tick);
    EXPECT_EQ(a.kind, e.kind);
    EXPECT_EQ(a.hp, e.hp);
    EXPECT_EQ(a.speed, e.speed);
    EXPECT_EQ(a.damage, e.damage);
    EXPECT_EQ(a.cadence, e.cadence);
    EXPECT_EQ(a.goal, e.goal);
    EXPECT_EQ(a.file, e.file);
    EXPECT_EQ(a.rank, e.rank);
  }
}

// The scamp's seven fields take one byte each; the brute's tick difference, hp and speed take two.
// With header and checksum kOneSpawn comes to 15 bytes, which is whole groups, and kTwoSpawns to
// 25, which leaves a final group of one byte.
const Spawn kScamp{0, 0, 30, 75, 4, 90, 0, 3, 0};
const Spawn kBrute{600, 2, 200, 240, 18, 120, 1, 7, 2};
const Level kOneSpawn{"A", {kScamp}};
const Level kTwoSpawns{"A", {kScamp, kBrute}};
const Level kThreeLetterTitle{"ABC", {kScamp}};  // 17 bytes: a final group of 3 characters

// The 1 + is added after the remainder, so hp stays within 1 to 1000000 and cadence within 1 to
// 3600. The 32 title characters and 128 spawns are the largest sizes the tests expect to be
// accepted.
Level varied_level() {
  Level level{"The Thirty-Two Character Title!~", {}};
  for (int32_t i = 0; i < 128; ++i) {
    level.spawns.push_back({i * 253, i % 6, 1 + i * 7919 % 1000000, i * 79 % 10001, i * 104729 % 1000001,
                            1 + i * 29 % 3600, i % 2, i % 8, i % 6});
  }
  // The last spawn carries the largest tick, kind, hp, cadence, file and rank that are accepted;
  // the refusal tests go one step further on each.
  level.spawns[127] = {32399, 5, 1000000, 10000, 1000000, 3600, 1, 7, 5};
  level.spawns[126].tick = 32399;  // equal ticks are allowed
  return level;
}

// The tests share the game's global buffers, levels and codec state, so a test has to set up the
// state it depends on. Buffers are named by an ostrel_fnv1a hash rather than a pointer, and the
// globals are bound once, before the first test.
class CodecTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { game::bind_runtime_globals(); }
};

// ---- Encoding and decoding sound codes ----

TEST_F(CodecTest, WorkedExamplesMatchTheDocumentedCodes) {
  EXPECT_EQ(v2_code(kOneSpawn), "QV2-AgFBAQAAHksEWgMFAQEQ");
  EXPECT_EQ(v2_code(kTwoSpawns), "QV2-AgFBAgAAHksEWgPYBALIAfABEnhXJAYEig");
  // The eleven body bytes add up to 271, so a ends at 272. Its running values, 3, 4, 69 and so on
  // up to 272, add up to 1281.
  EXPECT_EQ(adler(v2_body(kOneSpawn)), 1281u * 65536 + 272);

  set_import_text("QV2-AgFBAgAAHksEWgPYBALIAfABEnhXJAYEig");
  ASSERT_EQ(game::decode_level_code(ostrel_fnv1a("level_import_buffer")), 1);
  EXPECT_EQ(pending_level.schema_version, 2);
  EXPECT_EQ(level_code_version, 2);
  EXPECT_EQ(static_cast<uint32_t>(pending_level.fingerprint), adler(v2_body(kTwoSpawns)));
  expect_same_level(level_of(pending_level), kTwoSpawns);
}

TEST_F(CodecTest, EncoderWritesTheLayout) {
  Level goal_two = kOneSpawn;
  goal_two.spawns[0].goal = 2;  // only goal 1 sets the goal bit
  // goal_two has to stay last, because the check after the loop parses the code that the final
  // pass left in the buffer.
  const Level levels[] = {kOneSpawn, kTwoSpawns, varied_level(), goal_two};
  for (const Level& level : levels) {
    SCOPED_TRACE(level.title);
    set_active(level);
    ASSERT_EQ(game::encode_active_level_code(), 1);
    EXPECT_EQ(code_buffer_text(), v2_code(level));
    EXPECT_EQ(static_cast<uint32_t>(active_level.fingerprint), adler(v2_body(level)));
  }
  Level decoded = parse_v2(code_buffer_text());
  EXPECT_EQ(decoded.spawns[0].goal, 0);
}

TEST_F(CodecTest, LargestHpTakesThreeVarintBytes) {
  Level level = kOneSpawn;
  // 1000000 splits into the seven-bit groups 64, 4 and 61, lowest first. The first two get 128
  // added, which gives 0xC0, 0x84 and 0x3D.
  level.spawns[0].hp = 1000000;
  set_active(level);
  ASSERT_EQ(game::encode_active_level_code(), 1);
  // version, title length, "A", count, delta, kind, then hp.
  EXPECT_EQ(level_binary[6], 0xC0);
  EXPECT_EQ(level_binary[7], 0x84);
  EXPECT_EQ(level_binary[8], 0x3D);
}

TEST_F(CodecTest, EveryTierEncodesAndDecodesBack) {
  const size_t expected_length[9] = {754, 1246, 1246, 1246, 1246, 1246, 1247, 1247, 1247};
  for (int32_t tier = 1; tier <= 9; ++tier) {
    SCOPED_TRACE(testing::Message() << "tier " << tier);
    ASSERT_EQ(game::build_tier_level(tier), 1);
    // The level just built is pending, and the encoder reads active_level, so the commit has to
    // come between them.
    game::commit_pending_level();
    const Level level = level_of(active_level);
    ASSERT_EQ(game::encode_active_level_code(), 1);
    const std::string code = code_buffer_text();
    EXPECT_EQ(code, v2_code(level));
    EXPECT_EQ(code.size(), expected_length[tier - 1]);
    // The four prefix characters carry no bytes and every four others carry three, rounded down:
    // (754 - 4) * 3 / 4 = 562, checksum included. Unpacking a code sets the same variable, so this
    // check stands before the decode.
    EXPECT_EQ(level_codec_length, static_cast<int32_t>((expected_length[tier - 1] - 4) * 3 / 4));
    expect_same_level(parse_v2(code), level);

    set_import_text(code);
    ASSERT_EQ(game::decode_level_code(ostrel_fnv1a("level_import_buffer")), 1);
    expect_same_level(level_of(pending_level), level);
    EXPECT_EQ(pending_level.fingerprint, active_level.fingerprint);
  }
}

TEST_F(CodecTest, CanonicalCodeSurvivesDecodeAndReencode) {
  std::vector<std::string> codes = {v2_code(kOneSpawn), v2_code(kTwoSpawns), v2_code(kThreeLetterTitle),
                                    v2_code(varied_level())};
  for (int32_t tier = 1; tier <= 9; ++tier) {
    game::build_tier_level(tier);
    game::commit_pending_level();
    game::encode_active_level_code();
    codes.push_back(code_buffer_text());
  }
  for (const std::string& code : codes) {
    set_import_text(code);
    ASSERT_EQ(game::decode_level_code(ostrel_fnv1a("level_import_buffer")), 1) << code;
    game::commit_pending_level();
    ASSERT_EQ(game::encode_active_level_code(), 1);
    EXPECT_EQ(code_buffer_text(), code);
  }
}

// Version 1 keeps enemy values in a profile table after the title, and a spawn holds only a tick
// difference, a profile index and a position byte. Profile 0 serves two spawns here, so its values
// must end up in both.
Bytes v1_two_profiles_three_spawns() {
  Writer w;
  w.byte(1).byte(3).text("Old").byte(2);
  w.byte(0).varint(30).varint(75).varint(4).varint(90);      // profile 0: scamp
  w.byte(2).varint(200).varint(240).varint(18).varint(120);  // profile 1: brute
  w.varint(3);
  w.varint(0).byte(0).byte(3);          // tick 0, profile 0, file 3
  w.varint(600).byte(1).byte(64 + 23);  // tick 600, profile 1, power edge, rank 2, file 7
  w.varint(60).byte(0).byte(8 + 1);     // tick 660, profile 0, rank 1, file 1
  return w.bytes;
}

TEST_F(CodecTest, VersionOneCodeBecomesAnOrdinaryLevel) {
  const Bytes body = v1_two_profiles_three_spawns();
  set_import_text(code_text('1', body));
  ASSERT_EQ(game::decode_level_code(ostrel_fnv1a("level_import_buffer")), 1);
  EXPECT_EQ(level_code_version, 1);
  EXPECT_EQ(legacy_level_profile_count, 2);
  EXPECT_EQ(pending_level.schema_version, 2);
  // The fingerprint is the checksum of the version 1 bytes as received, even though the level is
  // now schema 2.
  EXPECT_EQ(static_cast<uint32_t>(pending_level.fingerprint), adler(body));
  const Level expected{"Old",
                       {{0, 0, 30, 75, 4, 90, 0, 3, 0},
                        {600, 2, 200, 240, 18, 120, 1, 7, 2},
                        {660, 0, 30, 75, 4, 90, 0, 1, 1}}};
  expect_same_level(level_of(pending_level), expected);

  // Encoding the converted level writes version 2 text, so the profile table is gone and the
  // scamp's values appear twice.
  game::commit_pending_level();
  ASSERT_EQ(game::encode_active_level_code(), 1);
  EXPECT_EQ(code_buffer_text(), v2_code(expected));
}

// ---- Codes that must be refused ----

std::string replace_char(std::string code, size_t at, char c) {
  code[at] = c;
  return code;
}

// Works on elements because some values do not fit a character. Element 10 of the one-spawn code
// is 'A', so 'A' + 256 cut down to a byte would be a valid code again; the full value has to be
// checked.
std::vector<int32_t> with_element(const std::string& code, size_t at, int32_t value) {
  std::vector<int32_t> elements = elements_of(code);
  elements[at] = value;
  return elements;
}

// count is written as given, whatever number of spawns the callback adds, so the header can claim
// more spawns than follow.
Bytes one_spawn_body(std::function<void(Writer&)> spawn, uint32_t count = 1) {
  Writer w;
  w.byte(2).byte(1).text("A").varint(count);
  spawn(w);
  return w.bytes;
}

// The defaults write the same bytes as kScamp in first place, so a case differs only in the
// argument it passes.
void scamp(Writer& w, uint32_t delta = 0, uint32_t position = 3) {
  w.varint(delta).byte(0).varint(30).varint(75).varint(4).varint(90).byte(position);
}

// The code with `bit` set in its last character: a bit no byte uses when the
// code ends in a short group, so the bytes it decodes to stay the same.
std::string with_spare_bit(std::string code, size_t bit) {
  code.back() = kAlphabet[kAlphabet.find(code.back()) | bit];
  return code;
}

struct InvalidCase {
  const char* name;
  std::vector<int32_t> text;
};

// Cases built through code_text carry a matching checksum, so they have to be refused for the
// named reason and not for a wrong sum.
std::vector<InvalidCase> invalid_cases() {
  const std::string good = v2_code(kTwoSpawns);  // 38 characters: a final group of 2
  const std::string one = v2_code(kOneSpawn);    // 24 characters: whole groups
  const std::string triple = v2_code(kThreeLetterTitle);
  Bytes corrupt_sum = with_checksum(v2_body(kOneSpawn));
  corrupt_sum.back() ^= 1;
  Bytes extra = v2_body(kOneSpawn);
  // Added before the checksum is computed, so the unread byte after the spawn is the only thing
  // wrong.
  extra.push_back(0);
  auto title = [](const std::string& t) {
    Writer w;
    w.byte(2).byte(uint32_t(t.size())).text(t).varint(1);
    scamp(w);
    return code_text('2', w.bytes);
  };
  auto v2 = [](const Bytes& body) { return elements_of(code_text('2', body)); };
  auto v1 = [](const Bytes& body) { return elements_of(code_text('1', body)); };
  // index may equal p, one past the last profile. A p of 33 is one more than the table's 32 valid
  // indexes.
  auto v1_with_profile_count = [](uint32_t p, uint32_t index) {
    Writer w;
    w.byte(1).byte(1).text("A").byte(p);
    for (uint32_t j = 0; j < p; ++j) w.byte(0).varint(30).varint(75).varint(4).varint(90);
    w.varint(1).varint(0).byte(index).byte(3);
    return w.bytes;
  };
  Writer bad_legacy;
  bad_legacy.byte(1).byte(1).text("A").byte(1).byte(0).varint(30).varint(75).varint(4).varint(0);
  bad_legacy.varint(1).varint(0).byte(0).byte(3);
  // Spawn 1 at tick 1000, then a delta whose fifth byte wraps it to -500.
  Writer wrapped;
  wrapped.byte(2).byte(1).text("A").varint(2);
  scamp(wrapped, 1000);
  // The groups 12, 124, 127, 127 and 15 combine to 2^32 - 500, which reads as -500 in 32 bits. The
  // tick would go from 1000 to 500, still inside the accepted range, so only a check on the order
  // of ticks catches it.
  wrapped.byte(0x8C).byte(0xFC).byte(0xFF).byte(0xFF).byte(0x0F);
  wrapped.byte(0).varint(30).varint(75).varint(4).varint(90).byte(3);
  Writer six_byte;
  six_byte.byte(2).byte(1).text("A").varint(1);
  // The value would be 0, so the length alone makes this varint invalid.
  six_byte.byte(0x80).byte(0x80).byte(0x80).byte(0x80).byte(0x80).byte(0);
  six_byte.byte(0).varint(30).varint(75).varint(4).varint(90).byte(3);

  return {
      {"lower-case prefix", elements_of("qv2-" + one.substr(4))},
      {"lower-case q", elements_of(replace_char(one, 0, 'q'))},
      {"other letter", elements_of(replace_char(one, 1, 'W'))},
      {"no dash", elements_of(replace_char(one, 3, '_'))},
      {"version 0", elements_of(replace_char(one, 2, '0'))},
      {"padding", elements_of(good + "=")},
      {"padding inside", elements_of(replace_char(good, 10, '='))},
      {"trailing blank", elements_of(one + " ")},
      {"leading blank", elements_of(" " + one)},
      {"line break", elements_of(one + "\n")},
      {"blank inside", elements_of(replace_char(one, 8, ' '))},
      {"five characters", elements_of("QV2-A")},
      {"prefix only", elements_of("QV2-")},
      {"final single character", elements_of(one + "A")},
      {"final pair with spare bits", elements_of(replace_char(good, good.size() - 1, 'h'))},
      // Each bit the short final groups leave over: the low four of a pair's
      // second character, the low two of a triple's third.
      {"final pair with spare bit 2", elements_of(with_spare_bit(good, 2))},
      {"final pair with spare bit 4", elements_of(with_spare_bit(good, 4))},
      {"final pair with spare bit 8", elements_of(with_spare_bit(good, 8))},
      {"final triple with spare bit 1", elements_of(with_spare_bit(triple, 1))},
      {"final triple with spare bit 2", elements_of(with_spare_bit(triple, 2))},
      {"changed checksum", elements_of("QV2-" + base64url(corrupt_sum))},
      {"changed body", elements_of(replace_char(one, 9, 'B'))},
      {"title byte 31", elements_of(title("A\x1f"))},
      {"title byte 127", elements_of(title("\x7f"))},
      {"title byte 200", elements_of(title("A\xc8"))},
      {"title length 0", elements_of(title(""))},
      {"title length 33", elements_of(title(std::string(33, 'a')))},
      {"spawn count 0", v2(one_spawn_body([](Writer&) {}, 0))},
      {"spawn count 129", v2(one_spawn_body([](Writer& w) { scamp(w); }, 129))},
      {"fewer spawns than counted", v2(one_spawn_body([](Writer& w) { scamp(w); }, 2))},
      {"rank 6", v2(one_spawn_body([](Writer& w) { scamp(w, 0, 6 * 8 + 3); }))},
      {"rank 7 on the power edge", v2(one_spawn_body([](Writer& w) { scamp(w, 0, 64 + 7 * 8); }))},
      {"position 128", v2(one_spawn_body([](Writer& w) { scamp(w, 0, 128); }))},
      {"tick 32400", v2(one_spawn_body([](Writer& w) { scamp(w, 32400); }))},
      {"cadence 0", v2(one_spawn_body([](Writer& w) {
         // Written out field by field, since scamp fixes the cadence. varied_level uses a cadence
         // of 1, so 0 is the first value below the range.
         w.varint(0).byte(0).varint(30).varint(75).varint(4).varint(0).byte(3);
       }))},
      {"cadence 3601", v2(one_spawn_body([](Writer& w) {
         w.varint(0).byte(0).varint(30).varint(75).varint(4).varint(3601).byte(3);
       }))},
      {"hp 0", v2(one_spawn_body([](Writer& w) {
         w.varint(0).byte(0).varint(0).varint(75).varint(4).varint(90).byte(3);
       }))},
      {"kind 6", v2(one_spawn_body([](Writer& w) {
         // The 6 is written raw because kind_byte would turn it into 0, a valid kind.
         w.varint(0).byte(6).varint(30).varint(75).varint(4).varint(90).byte(3);
       }))},
      {"a byte left over", v2(extra)},
      {"ticks going down through a wrapped delta", v2(wrapped.bytes)},
      {"varint of six bytes", v2(six_byte.bytes)},
      {"version-1 body under QV2", elements_of(code_text('2', v1_two_profiles_three_spawns()))},
      {"version-2 body under QV1", v1(v2_body(kOneSpawn))},
      {"legacy profile count 0", v1(v1_with_profile_count(0, 0))},
      {"legacy profile count 33", v1(v1_with_profile_count(33, 0))},
      {"legacy profile index past the table", v1(v1_with_profile_count(2, 2))},
      {"legacy profile out of bounds", v1(bad_legacy.bytes)},
      {"element 200", with_element(one, 10, 200)},
      {"element above a byte", with_element(one, 10, 'A' + 256)},
      {"prefix element above a byte", with_element(one, 0, 'Q' + 256)},
      {"negative element", with_element(one, 6, -1)},
  };
}

TEST_F(CodecTest, InvalidCodesLeaveThePendingLevelUnchanged) {
  game::build_tier_level(4);
  game::commit_pending_level();
  const game::LevelDefinition active_before = active_level;
  for (const InvalidCase& c : invalid_cases()) {
    SCOPED_TRACE(c.name);
    // The fill pattern makes a stray write visible, even one of zeros. It is renewed for each
    // case, so one failure does not carry over into the next.
    std::memset(static_cast<void*>(&pending_level), 0x5A, sizeof pending_level);
    const game::LevelDefinition before = pending_level;
    put_text(level_import_buffer, level_import_buffer__length, c.text);
    EXPECT_EQ(game::decode_level_code(ostrel_fnv1a("level_import_buffer")), 0);
    EXPECT_EQ(std::memcmp(&pending_level, &before, sizeof before), 0) << "pending level changed";
  }
  EXPECT_EQ(std::memcmp(&active_level, &active_before, sizeof active_before), 0);
}

TEST_F(CodecTest, InvalidVersionDigitIsKept) {
  // The digit sits outside the checksummed body, so replacing it leaves the sum correct. Although
  // the code is refused, level_code_version still holds the 3 afterwards.
  set_import_text(replace_char(v2_code(kOneSpawn), 2, '3'));
  EXPECT_EQ(game::decode_level_code(ostrel_fnv1a("level_import_buffer")), 0);
  EXPECT_EQ(level_code_version, 3);
}

TEST_F(CodecTest, ShortFinalGroupsMustEndInZeroBits) {
  const OstrelId buffer = ostrel_fnv1a("level_import_buffer");
  struct Case {
    const char* tail;
    int32_t ok;
  };
  // Nine whole bytes, then a final pair (one byte) or triple (two bytes).
  const Case cases[] = {{"AQ", 1}, {"AB", 0}, {"AP", 0}, {"AAE", 1}, {"AAB", 0}, {"AAD", 0}};
  // Q is 16 and E is 4, whose low four and low two bits are 0; B, P and D set some of those spare
  // bits. The accepted tails carry no matching checksum, so this step judges the text and not the
  // sum.
  for (const Case& c : cases) {
    set_import_text(std::string("QV2-AAAAAAAAAAAA") + c.tail);
    EXPECT_EQ(game::unpack_level_code_text(buffer), c.ok) << c.tail;
  }
  EXPECT_EQ(level_codec_length, 11);
  set_import_text("QV2-AAAAAAAA");  // six bytes: too short for a level
  EXPECT_EQ(game::unpack_level_code_text(buffer), 0);
}

// ---- Levels the encoder must refuse ----

TEST_F(CodecTest, EncoderRefusesLevelsItsDecoderWouldReject) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"no level", [] { active_level.schema_version = 0; }},
      {"schema 1", [] { active_level.schema_version = 1; }},
      {"empty title", [] { active_level.title_length = 0; }},
      {"title of 33", [] { active_level.title_length = 33; }},
      {"no spawns", [] { active_level.spawn_count = 0; }},
      {"129 spawns", [] { active_level.spawn_count = 129; }},
      {"ticks going down", [] { active_level.spawns.tick[1] = 500, active_level.spawns.tick[0] = 600; }},
      {"tick 32400", [] { active_level.spawns.tick[1] = 32400; }},
      {"rank 6", [] { active_level.spawns.rank[1] = 6; }},
      {"rank -1", [] { active_level.spawns.rank[0] = -1; }},
      {"file 8", [] { active_level.spawns.file[1] = 8; }},
      {"cadence 0", [] { active_level.spawns.enemy.strike_cadence_ticks[1] = 0; }},
      {"hp 1000001", [] { active_level.spawns.enemy.hp[0] = 1000001; }},
      {"title byte 31", [] { active_level.title[0] = 31; }},
      {"title byte 127", [] { active_level.title[0] = 127; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put_text(level_code_buffer, level_code_buffer__length, elements_of("KEEP"));
    // Repairs what the previous case spoiled: schema, counts, title and both spawns are rewritten
    // before the next change.
    set_active(kTwoSpawns);
    c.spoil();
    EXPECT_EQ(game::encode_active_level_code(), 0);
    EXPECT_EQ(code_buffer_text(), "KEEP");
  }
}

TEST_F(CodecTest, RefusedPushIsNotReportedAsWritten) {
  set_active(kTwoSpawns);
  ostrel::Registry empty;  // the code buffer is unknown: every push is refused
  ostrel::set_active_registry(&empty);
  const int32_t result = game::encode_active_level_code();
  // The registry is unset before the result is checked, because `empty` lives only as long as this
  // test.
  ostrel::set_active_registry(nullptr);
  EXPECT_EQ(result, 0);
}

// ---- Primitives ----

TEST_F(CodecTest, VarintReadWrapsAtAFifthByteAndStopsAtASixth) {
  const uint8_t wrapped[5] = {0x8C, 0xFC, 0xFF, 0xFF, 0x0F};
  std::memcpy(level_binary, wrapped, 5);
  level_codec_cursor = 0;
  level_codec_limit = 5;
  level_codec_ok = 1;
  EXPECT_EQ(game::read_codec_varint(), -500);
  EXPECT_EQ(level_codec_ok, 1);

  const uint8_t endless[5] = {0x80, 0x80, 0x80, 0x80, 0x80};
  std::memcpy(level_binary, endless, 5);
  // The limit of 5 and the ok flag of 1 still stand from the first read, so only the cursor goes
  // back. The fifth byte asks for a sixth, which makes the read fail.
  level_codec_cursor = 0;
  EXPECT_EQ(game::read_codec_varint(), 0);
  EXPECT_EQ(level_codec_ok, 0);
  EXPECT_EQ(game::read_codec_byte(), 0);  // once failed, every read fails
}

TEST_F(CodecTest, WritesStopAtTheCapacityAndAfterAFailure) {
  level_codec_ok = 1;
  // One below the capacity of 3072, so the first write fits and the second is refused without
  // moving the length.
  level_codec_length = 3071;
  EXPECT_EQ(game::write_codec_byte(7), 1);
  EXPECT_EQ(game::write_codec_byte(7), 0);
  EXPECT_EQ(level_codec_length, 3072);
  level_codec_ok = 1;
  level_codec_length = 0;
  // A value over 255 is refused rather than cut down, and the failure sticks: writing 1 is refused
  // too until level_codec_ok is set again.
  EXPECT_EQ(game::write_codec_byte(256), 0);
  EXPECT_EQ(game::write_codec_byte(1), 0);
  level_codec_ok = 1;
  // The reader can return a negative value, but the writer takes none and leaves no partial bytes
  // behind.
  EXPECT_EQ(game::write_codec_varint(-1), 0);
  EXPECT_EQ(level_codec_length, 0);
  level_codec_ok = 1;
  // INT32_MAX has 31 bits, which needs five groups of seven.
  EXPECT_EQ(game::write_codec_varint(INT32_MAX), 1);
  EXPECT_EQ(level_codec_length, 5);
}

TEST_F(CodecTest, SmallConversions) {
  EXPECT_EQ(game::base64url_digit_char(0), 'A');
  EXPECT_EQ(game::base64url_digit_char(51), 'z');
  EXPECT_EQ(game::base64url_digit_char(52), '0');
  EXPECT_EQ(game::base64url_digit_char(62), '-');
  EXPECT_EQ(game::base64url_digit_char(63), '_');
  // 64 is past the last digit and still yields the final character of the alphabet.
  EXPECT_EQ(game::base64url_digit_char(64), '_');
  EXPECT_EQ(game::base64url_digit_value('='), -1);
  EXPECT_EQ(game::base64url_digit_value('+'), -1);
  EXPECT_EQ(game::base64url_digit_value('/'), -1);
  EXPECT_EQ(game::base64url_digit_value('_'), 63);
  EXPECT_EQ(game::base64url_digit_value('z'), 51);
  EXPECT_EQ(game::enemy_kind_code(5), 5);
  EXPECT_EQ(game::enemy_kind_code(6), 0);
  EXPECT_EQ(game::enemy_kind_code(-1), 0);
  EXPECT_EQ(game::spawn_goal_bit(1), 1);
  EXPECT_EQ(game::spawn_goal_bit(2), 0);
  EXPECT_EQ(game::wrap_to_byte(-1), 255);
  EXPECT_EQ(game::wrap_to_byte(256), 0);
  EXPECT_EQ(game::widen_byte(0x1FF), 255);
}

TEST_F(CodecTest, LegacyProfileBounds) {
  legacy_level_profiles.kind[0] = 5;
  legacy_level_profiles.hp[0] = 1000000;
  // Speed and damage may be 0, while hp and cadence sit at their upper limits here.
  legacy_level_profiles.speed_milli_cells_per_second[0] = 0;
  legacy_level_profiles.strike_damage[0] = 0;
  legacy_level_profiles.strike_cadence_ticks[0] = 3600;
  EXPECT_EQ(game::is_legacy_profile_valid(0), 1);
  legacy_level_profiles.strike_cadence_ticks[0] = 3601;
  EXPECT_EQ(game::is_legacy_profile_valid(0), 0);
  EXPECT_EQ(game::is_legacy_profile_valid(-1), 0);
  EXPECT_EQ(game::is_legacy_profile_valid(32), 0);
}

TEST_F(CodecTest, ChecksumNeedsFourBytes) {
  // Three bytes cannot hold a four-byte checksum, so the answer is 0 whatever level_binary
  // contains.
  level_codec_length = 3;
  EXPECT_EQ(game::verify_level_binary_checksum(), 0);
  const Bytes framed = with_checksum({2, 1, 65});
  std::memcpy(level_binary, framed.data(), framed.size());
  // The length counts body and checksum together, here 3 + 4 = 7.
  level_codec_length = static_cast<int32_t>(framed.size());
  EXPECT_EQ(game::verify_level_binary_checksum(), 1);
  // Changes the body but not the stored sum, so the two no longer agree.
  level_binary[0] = 3;
  EXPECT_EQ(game::verify_level_binary_checksum(), 0);
}

}  // namespace
