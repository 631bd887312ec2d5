// The code swap, with the probe module: values carried over by id, shapes
// checked, and a refused swap that leaves the running module alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "module_support.h"
#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/literals.h"
#include "ostrel/runtime/module_host.h"
#include "ostrel/runtime/registry.h"

namespace {

using module_support::bin;
using module_support::replace_file;

// Hashes of the dotted paths the probe module registers, so a renamed path there has to be changed
// here too.
const OstrelId kTicks = ostrel_fnv1a("probe.ticks");
const OstrelId kSwaps = ostrel_fnv1a("probe.swaps");
const OstrelId kWide = ostrel_fnv1a("probe.wide");
const OstrelId kLastX = ostrel_fnv1a("probe.last_x");

// Starts each test from one known state: two ticks, probe.wide[2] = 7 and probe.last_x = 2.5. main
// is not called, so the stop limit stays 0 and ticks keep answering 0.
class Swap : public ::testing::Test {
 protected:
  void SetUp() override {
    ostrel::install_null_backend();
    module = (dir.path / "probe_module.so").string();
    std::filesystem::copy_file(bin("probe_module.so"), module);
    std::string error;
    ASSERT_TRUE(ostrel::load_module(module, {.copy = true}, error)) << error;
    ASSERT_EQ(ostrel::call_module_tick(), 0);
    ASSERT_EQ(ostrel::call_module_tick(), 0);
    // Index 2 exists in both the 4-element and the wider build, so the same element can be read
    // after either swap.
    ostrel_jit_collection_i32_store(kWide, 2, 7);
    *ostrel::f32_element(kLastX, 0, 0) = 2.5f;
  }
  void TearDown() override { ostrel::unload_module(); }

  module_support::TempDir dir;
  std::string module;
};

TEST_F(Swap, EveryGlobalIsCarriedOverAndOnCodeSwapRuns) {
  const size_t globals = ostrel::registry().entries().size();
  // Only the address is kept, for comparison; it is not read through after the swap.
  const void* old_ticks = ostrel::registry().find(kTicks, 0)->address;
  replace_file(bin("probe_module.so"), module, 1);
  ostrel::SwapReport report;
  std::string error;
  ASSERT_TRUE(ostrel::swap_module(report, error)) << error;
  EXPECT_EQ(report.carried, int32_t(globals));
  EXPECT_EQ(report.missing, 0);
  EXPECT_EQ(report.reshaped, 0);
  EXPECT_NE(ostrel::registry().find(kTicks, 0)->address, old_ticks) << "still the old instance";
  EXPECT_EQ(ostrel_jit_global_i32_load(kTicks), 2);
  EXPECT_EQ(ostrel_jit_collection_i32_load(kWide, 2), 7);
  EXPECT_FLOAT_EQ(ostrel_jit_global_f32_load(kLastX), 2.5f);
  // The count was 0 before the swap, so 1 means the hook ran once, after the carried values were
  // in place.
  EXPECT_EQ(ostrel_jit_global_i32_load(kSwaps), 1);
  EXPECT_EQ(ostrel::call_module_tick(), 0);
  EXPECT_EQ(ostrel_jit_global_i32_load(kTicks), 3);
  // Binding the new instance rebuilds the literal table, and the text must be found there again.
  EXPECT_STREQ(ostrel::find_literal(ostrel_fnv1a("Probe")), "Probe");
}

TEST_F(Swap, AGlobalThatChangedShapeStartsAfresh) {
  replace_file(bin("probe_module_wide.so"), module, 1);
  ostrel::SwapReport report;
  std::string error;
  // Captured because the swap is expected to succeed yet name the reshaped global on stderr.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(ostrel::swap_module(report, error)) << error;
  EXPECT_NE(testing::internal::GetCapturedStderr().find("probe.wide"), std::string::npos);
  EXPECT_EQ(report.reshaped, 1);
  EXPECT_EQ(ostrel::registry().find(kWide, 0)->count, 8);
  // A reshaped array is not copied in part: element 2 held 7 and fits in the new length, but reads
  // 0. The tick counter kept its shape and so its value.
  EXPECT_EQ(ostrel_jit_collection_i32_load(kWide, 2), 0);
  EXPECT_EQ(ostrel_jit_global_i32_load(kTicks), 2);
}

TEST_F(Swap, ARefusedSwapKeepsTheOldModuleRunning) {
  const void* old_ticks = ostrel::registry().find(kTicks, 0)->address;
  const size_t literals = ostrel::literal_count();
  // One refused replacement: which file to put in place, and a fragment the error text must
  // contain.
  struct Case {
    const char* what;
    std::string source;  // empty: a file that is no module
    const char* reason;
  };
  const Case cases[] = {{"another contract version", bin("probe_module_v0.so"), "version"},
                        {"not a module", "", "cannot load"}};
  // Both cases run against the same old instance, so the second also shows that the first refusal
  // left it usable.
  for (const Case& c : cases) {
    if (c.source.empty()) {
      // Overwrites the path in place; what stands there by now is the file the first case renamed
      // in.
      std::ofstream(module, std::ios::trunc) << "half-written";
    } else {
      replace_file(c.source, module, 2);
    }
    ostrel::SwapReport report;
    std::string error;
    EXPECT_FALSE(ostrel::swap_module(report, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(ostrel::registry().find(kTicks, 0)->address, old_ticks) << c.what;
    // An unchanged count shows that a refused module left no texts of its own in the table.
    EXPECT_EQ(ostrel::literal_count(), literals) << c.what;
  }
  // The fixture's two ticks plus this one make 3, so the old instance still runs with its own
  // state, and its swap hook was never called.
  EXPECT_EQ(ostrel::call_module_tick(), 0);
  EXPECT_EQ(ostrel_jit_global_i32_load(kTicks), 3);
  EXPECT_EQ(ostrel_jit_global_i32_load(kSwaps), 0);
}

}  // namespace
