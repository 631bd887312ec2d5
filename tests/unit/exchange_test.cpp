// The level-code exchange: pasting, copying and restoring custom levels through
// the null backend's clipboard and memory storage.
#include <gtest/gtest.h>

#include <string>

#include "game/app/screen_state.h"
#include "game/binding.h"
#include "game/exports.h"
#include "game/game.h"
#include "game/levels/exchange.h"
#include "game/levels/io.h"
#include "game/levels/launchers.h"
#include "game/levels/level.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/systems/progression.h"
#include "ostrel/null/null_backend.h"
#include "support/fresh_run.h"

namespace {

// One scamp at tick 0 on file 3, rank 0, titled "A", in both layouts. The
// version-1 bytes: 01 01 41 | 01 profile: 00 1E 4B 04 5A | 01 spawn: 00 00 03.
const std::string kLegacyCode = "QV1-AQFBAQAeSwRaAQAAAwfZARA";
// Pasting or restoring either form has to leave this text in the code buffer and in storage, so
// the tests compare against it even when the legacy code went in.
const std::string kCanonicalCode = "QV2-AgFBAQAAHksEWgMFAQEQ";
// Two spawns, the second a brute at tick 600.
const std::string kTwoSpawnCode = "QV2-AgFBAgAAHksEWgPYBALIAfABEnhXJAYEig";

// The game holds code text as one character per int32_t cell; this narrows the cells back to char.
// A length of zero gives an empty string.
std::string buffer_text(const int32_t* buffer, int32_t length) {
  std::string text;
  for (int32_t i = 0; i < length; ++i) text.push_back(static_cast<char>(buffer[i]));
  return text;
}
// Reads as far as the stored length, so cells left over behind a shorter code do not show up in a
// comparison.
std::string code_buffer_text() { return buffer_text(level_code_buffer, level_code_buffer__length); }

// Puts text in the buffer without going through a paste, so a test can plant a code the game would
// refuse. The text has to fit the 4096 cells cleared first. The cast to unsigned char keeps bytes
// above 127 positive when they widen to int32_t.
void set_code_buffer(const std::string& text) {
  for (int32_t i = 0; i < 4096; ++i) level_code_buffer[i] = 0;
  for (size_t i = 0; i < text.size(); ++i) level_code_buffer[i] = static_cast<unsigned char>(text[i]);
  level_code_buffer__length = static_cast<int32_t>(text.size());
}

// Game state lives in globals that outlast a test, while GoogleTest builds a new fixture object
// for each one. SetUp therefore puts the exchange back to nothing held, no status and a closed
// panel; a leftover held level would, for example, make a copy send that level instead of the
// selected tier.
class ExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &ostrel::install_null_backend();
    game::bind_runtime_globals();
    game::reset_match_state();
    game__imported_level_ready = 0;
    game__level_code_status = game::LEVEL_CODE_NONE;
    game__level_code_panel_open = 0;
    set_code_buffer("");
    level_import_buffer__length = 0;
  }

  std::string stored() {
    // operator[] creates the space when it is absent, so the lookup below also works before
    // anything was written.
    const auto& space = backend_->storage.values["brevanth"];
    const auto found = space.find("imported_level");
    return found == space.end() ? "<none>" : found->second;
  }
  // Gets a level held by the real paste path, which also stores it and leaves the code on the
  // clipboard. A failed ASSERT here ends this helper but not the calling test.
  void hold(const std::string& code) {
    backend_->clipboard = code;
    ASSERT_EQ(game::paste_level_code_from_clipboard(), 1);
  }

  ostrel::NullBackend* backend_ = nullptr;
};

TEST_F(ExchangeTest, PastedLegacyCodeIsHeldStoredAndCopiedInItsCurrentForm) {
  backend_->clipboard = kLegacyCode;
  EXPECT_EQ(game::paste_level_code_from_clipboard(), 1);
  EXPECT_EQ(game__imported_level_ready, 1);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_LOADED);
  EXPECT_EQ(active_level.spawn_count, 1);
  EXPECT_EQ(code_buffer_text(), kCanonicalCode);
  EXPECT_EQ(stored(), kCanonicalCode);

  // Emptied so that the text found below can come from the copy alone, not from the paste above.
  backend_->clipboard.reset();
  EXPECT_EQ(game::copy_level_code_to_clipboard(), 1);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_COPIED);
  EXPECT_EQ(backend_->clipboard, kCanonicalCode);
}

// Text that was read but does not decode gives the invalid status; a clipboard that yields no text
// gives the unavailable one. In both cases the two-spawn level must survive in the buffer, in
// storage and in active_level.
TEST_F(ExchangeTest, FailedPasteKeepsTheHeldLevelAndOnlySetsTheStatus) {
  hold(kTwoSpawnCode);
  // The line-break row is a good code plus "\n", which shows that input is not trimmed. The
  // refusing row also carries a good code, so the failed load is the sole reason for its result.
  struct Case {
    const char* name;
    bool has_text;
    const char* text;
    int32_t failing_loads;
    int32_t status;
  } cases[] = {
      {"garbage", true, "hello", 0, game::LEVEL_CODE_INVALID},
      {"empty clipboard", true, "", 0, game::LEVEL_CODE_INVALID},
      {"code with a line break", true, "QV2-AgFBAQAAHksEWgMFAQEQ\n", 0, game::LEVEL_CODE_INVALID},
      {"nothing on the clipboard", false, "", 0, game::LEVEL_CODE_CLIPBOARD_UNAVAILABLE},
      {"clipboard refuses", true, "QV2-AgFBAQAAHksEWgMFAQEQ", 1, game::LEVEL_CODE_CLIPBOARD_UNAVAILABLE},
  };
  // Nothing is held anew between rows: the checks at the end of one row prove the starting state
  // of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.has_text) {
      backend_->clipboard = c.text;
    } else {
      // An empty optional means no text at all, unlike the empty string of the second row.
      backend_->clipboard.reset();
    }
    backend_->fail_next_clipboard_loads = c.failing_loads;
    EXPECT_EQ(game::paste_level_code_from_clipboard(), 0);
    EXPECT_EQ(game__level_code_status, c.status);
    EXPECT_EQ(game__imported_level_ready, 1);
    EXPECT_EQ(code_buffer_text(), kTwoSpawnCode);
    EXPECT_EQ(stored(), kTwoSpawnCode);
    EXPECT_EQ(active_level.spawn_count, 2);
  }
}

// The 5000 characters exceed the 4096 cells of the code buffer that these tests clear, and the
// expected status is the clipboard's, not that of an undecodable code.
TEST_F(ExchangeTest, TooLongClipboardTextReadsAsUnavailable) {
  backend_->clipboard = std::string(5000, 'A');
  EXPECT_EQ(game::paste_level_code_from_clipboard(), 0);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_CLIPBOARD_UNAVAILABLE);
  EXPECT_EQ(game__imported_level_ready, 0);
}

// Storage is a convenience here: the paste inside hold must still return 1 when the write fails,
// and the level stays playable for the session.
TEST_F(ExchangeTest, ImportThatCannotBeStoredIsStillHeld) {
  backend_->storage.fail_next_writes(1);
  hold(kTwoSpawnCode);
  EXPECT_EQ(game__imported_level_ready, 1);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_LOADED);
  EXPECT_EQ(stored(), "<none>");
}

TEST_F(ExchangeTest, CopyWithoutAHeldLevelSendsTheSelectedTier) {
  game__selected_tier = 3;
  EXPECT_EQ(game::copy_level_code_to_clipboard(), 1);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_COPIED);
  // Copying a tier must not turn that tier into a held level.
  EXPECT_EQ(game__imported_level_ready, 0);
  ASSERT_TRUE(backend_->clipboard.has_value());
  EXPECT_EQ(*backend_->clipboard, code_buffer_text());
  // Pins the length of tier 3's code, so a change to that tier's spawns or to the encoding shows
  // up here.
  EXPECT_EQ(backend_->clipboard->size(), 1246u);
  EXPECT_EQ(backend_->clipboard->substr(0, 4), "QV2-");

  // The copied text is a code the game reads back as tier 3.
  const int32_t tier_spawns = active_level.spawn_count;
  backend_->clipboard = *backend_->clipboard;
  EXPECT_EQ(game::paste_level_code_from_clipboard(), 1);
  EXPECT_EQ(active_level.spawn_count, tier_spawns);
}

// Three ways to fail: a tier without a level, a refused save of a tier, and a refused save of a
// held level. The first has to stop before the clipboard is written.
TEST_F(ExchangeTest, CopyFailuresShowTheirStatus) {
  game__selected_tier = 0;
  backend_->clipboard = "untouched";
  EXPECT_EQ(game::copy_level_code_to_clipboard(), 0);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_INVALID);
  EXPECT_EQ(backend_->clipboard, "untouched");

  game__selected_tier = 2;
  backend_->fail_next_clipboard_saves = 1;
  EXPECT_EQ(game::copy_level_code_to_clipboard(), 0);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_CLIPBOARD_UNAVAILABLE);

  hold(kTwoSpawnCode);
  backend_->fail_next_clipboard_saves = 1;
  EXPECT_EQ(game::copy_level_code_to_clipboard(), 0);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_CLIPBOARD_UNAVAILABLE);
  EXPECT_EQ(backend_->clipboard, kTwoSpawnCode) << "from the paste";
}

TEST_F(ExchangeTest, OpeningThePanelBringsTheHeldLevelBack) {
  hold(kTwoSpawnCode);
  ASSERT_TRUE(support::start_tier_run(2));
  // Guards the test itself: if tier 2 also had two spawns, the count checked after opening would
  // prove nothing.
  ASSERT_NE(active_level.spawn_count, 2);
  // A status that opening must overwrite, so LOADED below cannot be left from the paste.
  game__level_code_status = game::LEVEL_CODE_COPIED;

  game::open_level_code_panel();
  EXPECT_EQ(game__level_code_panel_open, 1);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_LOADED);
  EXPECT_EQ(active_level.spawn_count, 2);
  EXPECT_EQ(active_level.spawns.tick[1], 600);

  // Closing hides the panel but keeps the level held.
  game::close_level_code_panel();
  EXPECT_EQ(game__level_code_panel_open, 0);
  EXPECT_EQ(game__imported_level_ready, 1);
}

TEST_F(ExchangeTest, OpeningThePanelWithoutAUsableLevel) {
  game__level_code_status = game::LEVEL_CODE_COPIED;
  game::open_level_code_panel();
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_NONE);

  // A held code that has gone bad is dropped.
  game__imported_level_ready = 1;
  // Differs from kCanonicalCode in its last character alone. With the ready flag set by hand, the
  // game believes it holds a level whose text no longer decodes.
  set_code_buffer("QV2-AgFBAQAAHksEWgMFAQEq");
  game::open_level_code_panel();
  EXPECT_EQ(game__imported_level_ready, 0);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_INVALID);
}

TEST_F(ExchangeTest, CustomAssaultScreenOpensWithThePanel) {
  hold(kTwoSpawnCode);
  game__tier_select_open = 1;
  game::show_custom_assault_screen();
  EXPECT_EQ(game__frontend_screen, game::SCREEN_CUSTOM_ASSAULT);
  EXPECT_EQ(game__tier_select_open, 0);
  EXPECT_EQ(game__level_code_panel_open, 1);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_LOADED);
}

TEST_F(ExchangeTest, StoredLevelIsRestoredAtStartUp) {
  backend_->storage.values["brevanth"]["imported_level"] = kLegacyCode;
  game__level_code_status = game::LEVEL_CODE_COPIED;
  game::load_saved_imported_level();
  EXPECT_EQ(game__imported_level_ready, 1);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_LOADED);
  EXPECT_EQ(code_buffer_text(), kCanonicalCode);
  EXPECT_EQ(stored(), kCanonicalCode) << "stored again in its current form";
  EXPECT_EQ(active_level.spawn_count, 1);
}

// Unlike a bad paste, a bad stored text ends in NONE and not INVALID, as the player has asked for
// nothing yet. "<nothing>" is a marker for no entry at all, distinct from the stored empty string.
TEST_F(ExchangeTest, StartUpWithoutAUsableStoredLevelHoldsNothing) {
  for (const char* text : {"<nothing>", "not a code", ""}) {
    SCOPED_TRACE(text);
    backend_->storage.values.clear();
    if (std::string(text) != "<nothing>") backend_->storage.values["brevanth"]["imported_level"] = text;
    // The flag and the status start out wrong so that the load has to write them. The schema
    // version starts at 0 and must stay there, which shows that no level was built into
    // active_level.
    game__imported_level_ready = 1;
    game__level_code_status = game::LEVEL_CODE_COPIED;
    active_level.schema_version = 0;
    game::load_saved_imported_level();
    EXPECT_EQ(game__imported_level_ready, 0);
    EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_NONE);
    EXPECT_EQ(active_level.schema_version, 0);
  }
}

TEST_F(ExchangeTest, StoredLevelPlaysAfterARestart) {
  hold(kTwoSpawnCode);
  // Taken as a copy before SetUp runs again, because the backend with its storage is installed
  // anew there.
  const std::string kept = stored();

  // A new session: everything starts over but what was stored.
  SetUp();
  backend_->storage.values["brevanth"]["imported_level"] = kept;
  game::load_saved_imported_level();
  game::show_custom_assault_screen();
  EXPECT_EQ(game::play_imported_level(), 1);
  EXPECT_EQ(game__custom_level, 1);
  EXPECT_EQ(active_level.spawn_count, 2);
}

TEST_F(ExchangeTest, StartUpRestoresTheStoredLevelBeforeTheTitleShows) {
  // Has to be in place before main runs, since the restore happens during start-up.
  backend_->storage.values["brevanth"]["imported_level"] = kTwoSpawnCode;
  ASSERT_EQ(game::main(), 0);
  EXPECT_EQ(game__imported_level_ready, 1);
  EXPECT_EQ(game__level_code_status, game::LEVEL_CODE_LOADED);
  EXPECT_EQ(active_level.spawn_count, 2);
  EXPECT_EQ(game__frontend_screen, game::SCREEN_TITLE);
}

}  // namespace
