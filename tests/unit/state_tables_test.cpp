// The match reset against the lifetimes the state tables give: afterwards every
// global it starts holds its start value and every global it keeps holds what
// it held; a launcher's reset also keeps the carried ones. Every plain global
// and record of every table is set to a value of its own first, so a reset
// that misses an owner's rows, or writes a global its row keeps, shows by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "game/levels/match_reset.h"
#include "game/state.h"

namespace {

enum class Life { kKept, kReset, kCarried, kOwnStep };

struct Global {
  const char* name;
  unsigned char* bytes;
  size_t size;
  size_t element_size;
  bool is_float;  // elements are floats, else int32_t (or a record's bytes)
  bool is_record;
  Life life;
  int32_t start;  // what the reset writes, for kReset and kCarried
};

struct Lifetime {
  Life life;
  int32_t start;
};

// clang-format off
#define TEST_LIFE_KEPT Lifetime{Life::kKept, 0}
#define TEST_LIFE_RESET(value) Lifetime{Life::kReset, value}
#define TEST_LIFE_CARRIED(value) Lifetime{Life::kCarried, value}
#define TEST_LIFE_ARMY Lifetime{Life::kOwnStep, 0}
#define TEST_LIFE_RULES Lifetime{Life::kOwnStep, 0}
#define TEST_LIFE_FLOWS Lifetime{Life::kOwnStep, 0}

#define TEST_GLOBAL(kind, ...) TEST_GLOBAL_##kind(__VA_ARGS__)
#define TEST_GLOBAL_VAR(type, name, init, life) globals.push_back(describe<type>(#name, &name, sizeof(name), TEST_LIFE_##life));
#define TEST_GLOBAL_ARRAY(type, name, count, life) globals.push_back(describe<type>(#name, name, sizeof(name), TEST_LIFE_##life));
#define TEST_GLOBAL_COLUMN(type, table, column, count, life) \
  globals.push_back(describe<type>(#table "__" #column, table##__##column, sizeof(table##__##column), TEST_LIFE_##life));
#define TEST_GLOBAL_SAVED(type, name, init, life, ...) TEST_GLOBAL_VAR(type, name, init, life)
#define TEST_GLOBAL_SAVED_ARRAY(type, name, count, life, ...) TEST_GLOBAL_ARRAY(type, name, count, life)
#define TEST_GLOBAL_PRIVATE(type, name, init)
// clang-format on

template <typename T>
Global describe(const char* name, void* address, size_t size, Lifetime lifetime) {
  constexpr bool plain = std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, uint8_t>;
  return {name,
          static_cast<unsigned char*>(address),
          size,
          plain ? sizeof(T) : 1,
          std::is_same_v<T, float>,
          !plain,
          lifetime.life,
          lifetime.start};
}

std::vector<Global> all_globals() {
  std::vector<Global> globals;
  CORVELLAMONT_ALL_STATE(TEST_GLOBAL)
  return globals;
}

// A value no reset writes, different for every global and element.
int32_t marker(size_t global, size_t element) {
  return 0x5A000000 + static_cast<int32_t>(global * 4096 + element);
}

void mark_every_global(const std::vector<Global>& globals) {
  for (size_t g = 0; g < globals.size(); ++g) {
    const Global& global = globals[g];
    if (global.life == Life::kOwnStep) continue;
    if (global.is_record || global.element_size == 1) {
      for (size_t i = 0; i < global.size; ++i) global.bytes[i] = static_cast<unsigned char>(0xA5 ^ (g + i));
      continue;
    }
    for (size_t e = 0; e < global.size / global.element_size; ++e) {
      const int32_t mark = marker(g, e);
      if (global.is_float) {
        const float value = static_cast<float>(mark % 100000) + 0.5f;
        std::memcpy(global.bytes + e * 4, &value, 4);
      } else {
        std::memcpy(global.bytes + e * 4, &mark, 4);
      }
    }
  }
}

bool holds_its_mark(const Global& global, size_t g) {
  if (global.is_record || global.element_size == 1) {
    for (size_t i = 0; i < global.size; ++i) {
      if (global.bytes[i] != static_cast<unsigned char>(0xA5 ^ (g + i))) return false;
    }
    return true;
  }
  for (size_t e = 0; e < global.size / global.element_size; ++e) {
    const int32_t mark = marker(g, e);
    if (global.is_float) {
      float value;
      std::memcpy(&value, global.bytes + e * 4, 4);
      if (value != static_cast<float>(mark % 100000) + 0.5f) return false;
    } else {
      int32_t value;
      std::memcpy(&value, global.bytes + e * 4, 4);
      if (value != mark) return false;
    }
  }
  return true;
}

bool holds_its_start(const Global& global) {
  for (size_t e = 0; e < global.size / global.element_size; ++e) {
    if (global.is_float) {
      float value;
      std::memcpy(&value, global.bytes + e * 4, 4);
      if (value != static_cast<float>(global.start)) return false;
    } else {
      int32_t value;
      std::memcpy(&value, global.bytes + e * 4, 4);
      if (value != global.start) return false;
    }
  }
  return true;
}

// What each global must hold after a reset: its start value, or the mark it
// held before.
void expect_lifetimes(const std::vector<Global>& globals, bool carried_kept) {
  for (size_t g = 0; g < globals.size(); ++g) {
    const Global& global = globals[g];
    switch (global.life) {
      case Life::kOwnStep:
        break;
      case Life::kKept:
        EXPECT_TRUE(holds_its_mark(global, g)) << global.name << " is kept, but the reset wrote it";
        break;
      case Life::kCarried:
        if (carried_kept) {
          EXPECT_TRUE(holds_its_mark(global, g))
              << global.name << " is carried, but a launcher's reset lost it";
          break;
        }
        [[fallthrough]];
      case Life::kReset:
        ASSERT_FALSE(global.is_record) << global.name;
        EXPECT_TRUE(holds_its_start(global))
            << global.name << " does not hold its start value " << global.start;
        break;
    }
  }
}

TEST(StateTables, TheMatchResetWritesEveryStartValueAndNothingItKeeps) {
  const std::vector<Global> globals = all_globals();
  ASSERT_GT(globals.size(), 150u);
  mark_every_global(globals);
  game::reset_match_state();
  expect_lifetimes(globals, false);
}

TEST(StateTables, ALaunchersResetKeepsTheCarriedGlobals) {
  const std::vector<Global> globals = all_globals();
  int32_t carried = 0;
  for (const Global& global : globals) carried += global.life == Life::kCarried ? 1 : 0;
  ASSERT_GT(carried, 0);
  mark_every_global(globals);
  game::reset_match_for_launch();
  expect_lifetimes(globals, true);
}

}  // namespace
