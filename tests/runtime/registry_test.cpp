/*
 * Checks the table that connects hashed ids to the address, type and size of a global, and the
 * access functions that go through it. The fixture registers five globals of different types after
 * installing the null backend, which empties the table. The tests then look at the entries, try
 * registrations that must be refused, and read or write the globals by id. Failed access is
 * reported by a result of 0, so most tests also check that memory did not change.
 */
#include <gtest/gtest.h>

#include <string>

#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/registry.h"

namespace {

int32_t score;
float speed;
int32_t hp[4];
float fx[3];
uint8_t cells[5];
// Same type and size as hp but at another address, for the duplicate and invalid registrations.
int32_t other[4];

class Registry : public ::testing::Test {
 protected:
  // Values are set again for each test because some tests write to them: hp is 10, 20, 30, 40, fx
  // is 0, 0.5, 1 and cells is 0 to 4.
  void SetUp() override {
    ostrel::install_null_backend();
    score = 7;
    speed = 1.5f;
    for (int i = 0; i < 4; ++i) hp[i] = 10 * (i + 1);
    for (int i = 0; i < 3; ++i) fx[i] = 0.5f * float(i);
    for (int i = 0; i < 5; ++i) cells[i] = uint8_t(i);
    ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("game.score"), &score);
    ostrel_jit_register_global_f32_ptr(ostrel_fnv1a("game.speed"), &speed);
    ostrel_jit_register_global_i32_array(ostrel_fnv1a("game.enemies"), ostrel_fnv1a("hp"), hp, 4);
    ostrel_jit_register_global_f32_array(ostrel_fnv1a("game.effects"), ostrel_fnv1a("x"), fx, 3);
    // A field id of 0 stands for a global without fields. The key is the pair of path and field
    // id.
    ostrel_jit_register_global_u8_array(ostrel_fnv1a("game.cells"), 0, cells, 5);
  }
};

TEST_F(Registry, RecordsTypeAddressCountAndSize) {
  struct Case {
    const char* path;
    const char* field;
    int32_t type;
    void* address;
    int32_t count;
    int32_t bytes;
  };
  const Case cases[] = {
      {"game.score", nullptr, OSTREL_TYPE_I32, &score, 1, 4},
      {"game.speed", nullptr, OSTREL_TYPE_F32, &speed, 1, 4},
      {"game.enemies", "hp", OSTREL_TYPE_I32, hp, 4, 16},
      {"game.effects", "x", OSTREL_TYPE_F32, fx, 3, 12},
      {"game.cells", nullptr, OSTREL_TYPE_U8, cells, 5, 5},
  };
  for (const Case& c : cases) {
    // A null field in the table is looked up as id 0, the same value used for globals without
    // fields.
    const ostrel::GlobalEntry* entry =
        ostrel::registry().find(ostrel_fnv1a(c.path), c.field ? ostrel_fnv1a(c.field) : 0);
    ASSERT_NE(entry, nullptr) << c.path;
    EXPECT_EQ(entry->type, c.type) << c.path;
    EXPECT_EQ(entry->address, c.address) << c.path;
    EXPECT_EQ(entry->count, c.count) << c.path;
    // The byte size is the count times the element size: four int32 values take 16 bytes, five
    // uint8 values take 5.
    EXPECT_EQ(entry->byte_size, c.bytes) << c.path;
  }
  EXPECT_EQ(ostrel::registry().entries().size(), 5u);
}

TEST_F(Registry, ADuplicateIdAtAnotherAddressIsRefusedAndReported) {
  // The report can only show the path if its text is in the literal table; the registration itself
  // passes nothing but the hash.
  ostrel_jit_upsert_string_literal(ostrel_fnv1a("game.enemies"), "game.enemies");
  testing::internal::CaptureStderr();
  ostrel_jit_register_global_i32_array(ostrel_fnv1a("game.enemies"), ostrel_fnv1a("hp"), other, 4);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("game.enemies"), std::string::npos) << report;
  EXPECT_EQ(ostrel::registry().refused(), 1);
  // The first registration wins, so access by id still leads to hp after the refusal.
  EXPECT_EQ(ostrel::registry().find(ostrel_fnv1a("game.enemies"), ostrel_fnv1a("hp"))->address, hp);
}

TEST_F(Registry, TheSameRegistrationAgainIsHarmless) {
  testing::internal::CaptureStderr();
  // Same ids, same address and same count: this adds no second entry and is not counted as
  // refused.
  ostrel_jit_register_global_i32_array(ostrel_fnv1a("game.enemies"), ostrel_fnv1a("hp"), hp, 4);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ostrel::registry().refused(), 0);
  EXPECT_EQ(ostrel::registry().entries().size(), 5u);
}

TEST_F(Registry, InvalidRegistrationsAreRefused) {
  testing::internal::CaptureStderr();
  // The three refused forms are a null address, a count of zero and a negative count.
  ostrel_jit_register_global_i32_array(ostrel_fnv1a("a"), 0, nullptr, 4);
  ostrel_jit_register_global_i32_array(ostrel_fnv1a("b"), 0, other, 0);
  ostrel_jit_register_global_i32_array(ostrel_fnv1a("c"), 0, other, -3);
  // Ends the capture and discards the text, since only the counter matters here.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ostrel::registry().refused(), 3);
  EXPECT_EQ(ostrel::registry().entries().size(), 5u);
}

TEST_F(Registry, RecordAccessReadsAndWritesTheGlobals) {
  EXPECT_EQ(ostrel_jit_global_i32_load(ostrel_fnv1a("game.score")), 7);
  EXPECT_FLOAT_EQ(ostrel_jit_global_f32_load(ostrel_fnv1a("game.speed")), 1.5f);
  EXPECT_EQ(ostrel_jit_global_i32_array_load(ostrel_fnv1a("game.enemies"), ostrel_fnv1a("hp"), 3), 40);
  EXPECT_FLOAT_EQ(ostrel_jit_global_f32_array_load(ostrel_fnv1a("game.effects"), ostrel_fnv1a("x"), 2), 1.0f);
  EXPECT_EQ(ostrel_jit_global_i32_array_store(ostrel_fnv1a("game.enemies"), ostrel_fnv1a("hp"), 1, -9), 1);
  EXPECT_EQ(hp[1], -9);
  // The collection calls take no field id and convert between bytes and int32, so 200 goes into a
  // cell and comes back unsigned.
  EXPECT_EQ(ostrel_jit_collection_i32_load(ostrel_fnv1a("game.cells"), 4), 4);
  EXPECT_EQ(ostrel_jit_collection_i32_store(ostrel_fnv1a("game.cells"), 2, 200), 1);
  EXPECT_EQ(cells[2], 200);
}

TEST_F(Registry, RecordAccessOutsideTheRegistryReadsZeroAndStoresNothing) {
  const OstrelId enemies = ostrel_fnv1a("game.enemies"), field = ostrel_fnv1a("hp");
  // hp has the valid indices 0 to 3, so 4 and -1 are the nearest ones outside on either side.
  EXPECT_EQ(ostrel_jit_global_i32_array_load(enemies, field, 4), 0);
  EXPECT_EQ(ostrel_jit_global_i32_array_load(enemies, field, -1), 0);
  EXPECT_EQ(ostrel_jit_global_i32_array_store(enemies, field, 4, 1), 0);
  EXPECT_EQ(ostrel_jit_global_i32_array_store(enemies, field, -1, 1), 0);
  EXPECT_EQ(ostrel_jit_global_i32_load(ostrel_fnv1a("game.nothing")), 0);
  EXPECT_EQ(ostrel_jit_global_i32_array_store(enemies, ostrel_fnv1a("armor"), 0, 1), 0);
  // Another type reads 0 rather than reinterpreting the bits.
  EXPECT_EQ(ostrel_jit_global_i32_load(ostrel_fnv1a("game.speed")), 0);
  EXPECT_FLOAT_EQ(ostrel_jit_global_f32_load(ostrel_fnv1a("game.score")), 0.0f);
  // A store through the wrong type is refused as well, so an int never lands in a float array.
  EXPECT_EQ(ostrel_jit_global_i32_array_store(ostrel_fnv1a("game.effects"), ostrel_fnv1a("x"), 0, 5), 0);
  // A byte array keeps bytes only.
  EXPECT_EQ(ostrel_jit_collection_i32_store(ostrel_fnv1a("game.cells"), 0, 256), 0);
  EXPECT_EQ(ostrel_jit_collection_i32_store(ostrel_fnv1a("game.cells"), 0, -1), 0);
  // A store of -1 cut down to a byte would have left 255 here, so the 0 shows that the value was
  // rejected and not truncated.
  EXPECT_EQ(cells[0], 0);
  EXPECT_EQ(hp[3], 40);
}

TEST_F(Registry, ResetForgetsEverything) {
  // Installing the backend again is what resets the registry. The global itself still holds 7, so
  // reading 0 shows that the id is no longer found.
  ostrel::install_null_backend();
  EXPECT_TRUE(ostrel::registry().entries().empty());
  EXPECT_EQ(ostrel_jit_global_i32_load(ostrel_fnv1a("game.score")), 0);
}

}  // namespace
