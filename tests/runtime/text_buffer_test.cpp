/*
 * Checks the text buffer calls, which work on a plain int32 array and a separate length that the
 * module owns and registers by id. Pushes, clears and loads go through the calls, while the tests
 * look straight into the array to see what was really written. Storage and clipboard are the null
 * backend's in-memory ones, so a test can plant contents or order a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"

namespace {

int32_t chars[OSTREL_TEXT_BUFFER_CAPACITY];
int32_t length;
const OstrelId kBuffer = ostrel_fnv1a("level_import_buffer");
const OstrelId kNs = ostrel_fnv1a("brevanth");
const OstrelId kKey = ostrel_fnv1a("imported_level");

class TextBuffer : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &ostrel::install_null_backend();
    // Both globals outlive a test, so each one starts by wiping what the last left.
    for (int32_t& c : chars) c = 0;
    length = 0;
    ostrel_jit_register_global_i32_array(kBuffer, 0, chars, OSTREL_TEXT_BUFFER_CAPACITY);
    // The calls take only the buffer's id; the length is registered under the buffer's name with
    // .length added.
    ostrel_jit_register_global_i32_ptr(ostrel_fnv1a("level_import_buffer.length"), &length);
    ostrel_jit_upsert_string_literal(kNs, "brevanth");
    ostrel_jit_upsert_string_literal(kKey, "imported_level");
  }
  static void push(const std::string& text) {
    for (char c : text) ASSERT_EQ(push_ascii_buffer_byte(kBuffer, c), 1);
  }
  static std::string text() {
    std::string out;
    for (int32_t i = 0; i < get_ascii_buffer_length(kBuffer); ++i) out += char(chars[i]);
    return out;
  }
  ostrel::NullBackend* backend = nullptr;
};

TEST_F(TextBuffer, PushAppendsAndKeepsAZeroAfterTheLastCharacter) {
  chars[3] = 'x';  // stale content from an earlier, longer text
  push("QV2");
  EXPECT_EQ(get_ascii_buffer_length(kBuffer), 3);
  EXPECT_EQ(text(), "QV2");
  EXPECT_EQ(chars[3], 0);
}

TEST_F(TextBuffer, AFullBufferRefusesThePushAndStaysWhole) {
  for (int i = 0; i < OSTREL_TEXT_BUFFER_CAPACITY - 1; ++i) {
    ASSERT_EQ(push_ascii_buffer_byte(kBuffer, 'a' + i % 26), 1) << i;
  }
  // One element is kept for the closing zero, so 4096 elements hold 4095 characters and the next
  // push is refused.
  EXPECT_EQ(get_ascii_buffer_length(kBuffer), 4095);
  EXPECT_EQ(push_ascii_buffer_byte(kBuffer, 'z'), 0);
  EXPECT_EQ(get_ascii_buffer_length(kBuffer), 4095);
  EXPECT_EQ(chars[4095], 0);
}

TEST_F(TextBuffer, PushRefusesWhatIsNotAByteOrNotABuffer) {
  EXPECT_EQ(push_ascii_buffer_byte(kBuffer, 256), 0);
  EXPECT_EQ(push_ascii_buffer_byte(kBuffer, -1), 0);
  EXPECT_EQ(push_ascii_buffer_byte(ostrel_fnv1a("no_such_buffer"), 'a'), 0);
  EXPECT_EQ(length, 0);
}

TEST_F(TextBuffer, LengthReadsClampedToTheBuffer) {
  struct Case {
    int32_t stored, read;
  };
  // The length is a global that other code can set to anything, so reads are clamped to 0 and
  // 4096: -5 reads as 0 and 99999 as 4096. The clamp is one above the 4095 that pushes can reach.
  for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{12, 12}, Case{4096, 4096}, Case{99999, 4096}}) {
    length = c.stored;
    EXPECT_EQ(get_ascii_buffer_length(kBuffer), c.read) << c.stored;
  }
  length = 99999;
  EXPECT_EQ(push_ascii_buffer_byte(kBuffer, 'a'), 0);  // a damaged length writes nowhere
}

TEST_F(TextBuffer, ClearEmptiesTheBuffer) {
  push("abc");
  clear_ascii_buffer(kBuffer);
  EXPECT_EQ(get_ascii_buffer_length(kBuffer), 0);
  EXPECT_EQ(chars[0], 0);
  push("d");
  EXPECT_EQ(text(), "d");
}

TEST_F(TextBuffer, StorageRoundTrip) {
  push("QV2-abc_DEF");
  EXPECT_EQ(save_ascii_buffer_to_storage(kBuffer, kNs, kKey), 1);
  clear_ascii_buffer(kBuffer);
  EXPECT_EQ(load_ascii_buffer_from_storage(kBuffer, kNs, kKey), 11);
  EXPECT_EQ(text(), "QV2-abc_DEF");
  EXPECT_EQ(backend->storage.values["brevanth"]["imported_level"], "QV2-abc_DEF");
}

TEST_F(TextBuffer, NothingStoredLeavesTheBufferAlone) {
  push("kept");
  EXPECT_LT(load_ascii_buffer_from_storage(kBuffer, kNs, kKey), 0);
  EXPECT_EQ(text(), "kept");
}

TEST_F(TextBuffer, AFailedStorageWriteIsReported) {
  push("abc");
  backend->storage.fail_next_writes(1);
  // The failure ordered above covers one write, and the refused save leaves the buffer intact, so
  // the same call then succeeds.
  EXPECT_EQ(save_ascii_buffer_to_storage(kBuffer, kNs, kKey), 0);
  EXPECT_EQ(save_ascii_buffer_to_storage(kBuffer, kNs, kKey), 1);
}

TEST_F(TextBuffer, ClipboardRoundTripAndFailures) {
  push("QV2-xyz");
  EXPECT_EQ(save_ascii_buffer_to_clipboard(kBuffer), 1);
  EXPECT_EQ(backend->clipboard.value_or(""), "QV2-xyz");
  clear_ascii_buffer(kBuffer);
  EXPECT_EQ(load_ascii_buffer_from_clipboard(kBuffer), 7);
  EXPECT_EQ(text(), "QV2-xyz");

  // 4096 characters leave no room for the closing zero. The load is refused whole and the earlier
  // text stays, with nothing cut short.
  backend->clipboard = std::string(OSTREL_TEXT_BUFFER_CAPACITY, 'a');  // one too long
  EXPECT_LT(load_ascii_buffer_from_clipboard(kBuffer), 0);
  EXPECT_EQ(text(), "QV2-xyz");
  backend->clipboard.reset();
  EXPECT_LT(load_ascii_buffer_from_clipboard(kBuffer), 0);
  backend->fail_next_clipboard_saves = 1;
  EXPECT_EQ(save_ascii_buffer_to_clipboard(kBuffer), 0);
  backend->clipboard = "ok";
  // Only one load fails; the next finds the clipboard text still there and answers its length, 2.
  backend->fail_next_clipboard_loads = 1;
  EXPECT_LT(load_ascii_buffer_from_clipboard(kBuffer), 0);
  EXPECT_EQ(load_ascii_buffer_from_clipboard(kBuffer), 2);
}

TEST_F(TextBuffer, TheLongestTextFitsTheClipboardExchange) {
  backend->clipboard = std::string(OSTREL_TEXT_BUFFER_CAPACITY - 1, 'q');
  EXPECT_EQ(load_ascii_buffer_from_clipboard(kBuffer), 4095);
  EXPECT_EQ(chars[4094], 'q');
  EXPECT_EQ(chars[4095], 0);
}

}  // namespace
