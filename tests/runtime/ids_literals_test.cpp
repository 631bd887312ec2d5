/*
 * Pins down the 32-bit FNV-1a ids and the table that maps them back to text. Ids are computed in
 * several places, at compile time and at run time, so the hash is compared with fixed values. The
 * literal tests store texts under such ids and check copying, clearing and the reports on stderr.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/literals.h"

namespace {

TEST(Fnv1a, KnownValues) {
  struct Case {
    const char* text;
    OstrelId id;
  };
  const Case cases[] = {
      {"", 0x811C9DC5u}, {"a", 0xE40C292Cu}, {"foobar", 0xBF9CF968u}, {"game.enemies", 0xCD6363ADu}};
  for (const Case& c : cases) EXPECT_EQ(ostrel_fnv1a(c.text), c.id) << '"' << c.text << '"';
  static_assert(ostrel_fnv1a("a") == 0xE40C292Cu, "ids are computed at compile time");
}

// FNV-1a works byte by byte and its result is its whole state. Hashing a suffix onto an existing
// id therefore equals hashing the joined text, which is how record field ids are built.
TEST(Fnv1a, ExtendingContinuesTheSameHash) {
  EXPECT_EQ(ostrel_fnv1a_extend(ostrel_fnv1a("game.sprites.logo"), ".handle"),
            ostrel_fnv1a("game.sprites.logo.handle"));
  EXPECT_EQ(ostrel_fnv1a_extend(ostrel_fnv1a(""), "foobar"), ostrel_fnv1a("foobar"));
}

TEST(Fnv1a, HighBytesHashAsUnsigned) {
  // A signed char would sign-extend 0xE9 before the xor and give another id.
  uint32_t expected = 0x811C9DC5u;
  // One FNV-1a step written out: xor the byte, then multiply by the prime, with the product
  // wrapping at 32 bits.
  expected ^= 0xE9u;
  expected *= 0x01000193u;
  EXPECT_EQ(ostrel_fnv1a("\xE9"), expected);
}

class Literals : public ::testing::Test {
 protected:
  void SetUp() override { ostrel::install_null_backend(); }
};

TEST_F(Literals, UpsertKeepsItsOwnCopyOfTheText) {
  char text[] = "brevanth";
  ostrel_jit_upsert_string_literal(ostrel_fnv1a("brevanth"), text);
  // The replacement also has 8 characters, so it fits the array exactly with its terminator.
  std::strcpy(text, "changed!");
  ASSERT_NE(ostrel::literal_text(ostrel_fnv1a("brevanth")), nullptr);
  EXPECT_STREQ(ostrel::literal_text(ostrel_fnv1a("brevanth")), "brevanth");
}

TEST_F(Literals, ClearEmptiesTheTable) {
  ostrel_jit_upsert_string_literal(ostrel_fnv1a("one"), "one");
  ostrel_jit_upsert_string_literal(ostrel_fnv1a("two"), "two");
  EXPECT_EQ(ostrel::literal_count(), 2u);
  ostrel_jit_clear_string_literal_table();
  EXPECT_EQ(ostrel::literal_count(), 0u);
  EXPECT_EQ(ostrel::find_literal(ostrel_fnv1a("one")), nullptr);
}

TEST_F(Literals, AnUnregisteredIdIsReportedOnce) {
  const OstrelId id = ostrel_fnv1a("never registered");
  testing::internal::CaptureStderr();
  EXPECT_EQ(ostrel::literal_text(id), nullptr);
  EXPECT_EQ(ostrel::literal_text(id), nullptr);
  const std::string report = testing::internal::GetCapturedStderr();
  const std::string hex = "0x" + [&] {
    char buffer[9];
    // The report prints ids as eight uppercase hex digits. The buffer of 9 leaves room for the
    // terminator.
    std::snprintf(buffer, sizeof buffer, "%08X", id);
    return std::string(buffer);
  }();
  ASSERT_NE(report.find(hex), std::string::npos) << report;
  // The first and the last occurrence are at the same position only if the id appears once.
  EXPECT_EQ(report.find(hex), report.rfind(hex)) << "reported twice: " << report;
}

TEST_F(Literals, ATextUnderAnotherIdIsReported) {
  testing::internal::CaptureStderr();
  ostrel_jit_upsert_string_literal(ostrel_fnv1a("right"), "right");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  // The upsert hashes the text itself and compares the result with the given id, so a mismatch is
  // noticed when the literal is registered.
  ostrel_jit_upsert_string_literal(ostrel_fnv1a("left"), "right");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("right"), std::string::npos);
}

}  // namespace
