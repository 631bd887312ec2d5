// Start-up asset loading under the null backend: what the platform is asked
// to load, what the records hold afterwards, and which failures stop the game.
#include <gtest/gtest.h>

#include <string>

#include "game/binding.h"
#include "game/game.h"
#include "game/view/assets.h"
#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"

namespace {

using game::RecordRef;

// The complete standard output of a failed start, newline included. The adjacent literals join
// into one line, and the test compares the whole captured text with it, so an additional line from
// anywhere else would fail.
constexpr const char* kFatalLine =
    "FATAL_ASSET_ERROR|Corvellamont|required asset failed to load; see the Ostrel loader log for logical and "
    "resolved paths\n";

// The cases compare two sides of the same load: the game's records, which hold handles, sizes and
// fonts, and the null backend, which keeps what it made under those handles and lists the contract
// calls it received.
class Assets : public testing::Test {
 protected:
  void SetUp() override {
    backend_ = &ostrel::install_null_backend();
    game::bind_runtime_globals();
    zero_every_record();
    // Cleared last, so that whatever the binding above sent to the platform is gone and the counts
    // in a test start from its own calls.
    backend_->contract_calls.clear();
  }

  // The records are process globals: start each case from the state before
  // any load, as a fresh start-up would.
  static void zero_every_record() {
// The parameters follow the columns of the sprite table, and those this macro does not need, step,
// file, w and h, are ignored. The name column is pasted into the names of the three globals of
// that record.
#define ZERO_SPRITE(step, name, file, w, h) \
  game__sprites__##name##__handle = 0;      \
  game__sprites__##name##__width = 0;       \
  game__sprites__##name##__height = 0;
#define ZERO_TEXT(name, font, text)  \
  game__texts__##name##__handle = 0; \
  game__texts__##name##__font = 0;
// A family is an array of runs, so its handles are zeroed up to the capacity, which includes slots
// that have no text. The digits are passed through the same macro by hand, with a capacity of 10.
#define ZERO_FAMILY(name, font, capacity, elements) \
  for (int32_t i = 0; i < capacity; ++i) game__texts__##name##__handle[i] = 0;
    // Expanding the game's own tables resets a newly added row without a change here. The second
    // macro skips the array elements of the sprite table; the pieces and enemies are cleared by
    // the loop further down.
    CORVELLAMONT_SPRITE_TABLE(ZERO_SPRITE, CORVELLAMONT_SKIP_SPRITE_ELEMENT)
    CORVELLAMONT_TEXT_TABLE(ZERO_TEXT)
    CORVELLAMONT_TEXT_FAMILY_TABLE(ZERO_FAMILY)
    ZERO_FAMILY(digits, medium, 10, none)
#undef ZERO_SPRITE
#undef ZERO_TEXT
#undef ZERO_FAMILY
    for (int32_t i = 0; i < 6; ++i) {
      game__sprites__pieces__handle[i] = 0;
      game__sprites__enemies__handle[i] = 0;
    }
    game__sprites__font_small = game__sprites__font_medium = game__sprites__font_large = 0;
    game__sprites__font_title = game__sprites__font_guide = 0;
    // Step 0 means that the step loader has not been started; reset_asset_loading() moves it to 1.
    // The two ready flags are cleared as well, since a value left by an earlier case would hide a
    // loader that does not set them.
    game__asset_load_step = 0;
    game__assets_ready = 0;
    game__briefing_assets_ready = 0;
  }

  int32_t count(const char* name) const { return backend_->count_contract_calls(name); }

  // The text of the run a record holds, as the platform made it.
  std::string text_of(RecordRef record) const {
    // Goes from the record to its handle and from there to the platform's run. A handle the
    // backend does not know gives an empty string, so a comparison with the expected text fails
    // and the test carries on.
    const auto run = backend_->text_runs.find(game::record_handle(record));
    return run == backend_->text_runs.end() ? std::string() : run->second.text;
  }

  // Answers 0 for a handle without a font, which matches none of the expected sizes.
  int32_t font_size_of(int32_t font) const {
    const auto size = backend_->font_sizes.find(font);
    return size == backend_->font_sizes.end() ? 0 : size->second;
  }

  // The length test has to come first: the sizes are unsigned, and subtracting a longer tail from
  // a shorter text would wrap to a huge position.
  static bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  }

  ostrel::NullBackend* backend_ = nullptr;
};

TEST_F(Assets, LoadsEveryFontRunAndSpriteOnceAndReportsReady) {
  EXPECT_EQ(game::load_assets(), 1);
  EXPECT_EQ(count("ostrel_jit_load_font"), 5);
  EXPECT_EQ(count("ostrel_jit_sprite_load_from"), 48);
  // 132 single runs, 185 family elements and the ten digits.
  EXPECT_EQ(count("ostrel_jit_text_run_load_from"), 132 + 185 + 10);
  EXPECT_EQ(count("ostrel_jit_print_string"), 0);
  // The steps that do work run from 1 to 28 and the counter moves on after each, so a finished
  // load rests at 29.
  EXPECT_EQ(game__asset_load_step, 29);
  EXPECT_EQ(game__assets_ready, 1);
  EXPECT_EQ(game__briefing_assets_ready, 1);

  EXPECT_EQ(font_size_of(game__sprites__font_small), 13);
  EXPECT_EQ(font_size_of(game__sprites__font_medium), 16);
  EXPECT_EQ(font_size_of(game__sprites__font_large), 18);
  EXPECT_EQ(font_size_of(game__sprites__font_title), 24);
  EXPECT_EQ(font_size_of(game__sprites__font_guide), 13);
  // Guide and small are both 13 pixels, so the size alone cannot tell them apart; different
  // handles show that they were loaded separately.
  EXPECT_NE(game__sprites__font_guide, game__sprites__font_small) << "the guide font is a load of its own";
  const ostrel::NullCall* title_font = nullptr;
  // This goes through calls and not contract_calls, because the entry there also carries the
  // resolved path as text. The title font is picked out by its size, 24, which none of the other
  // four fonts has.
  for (const ostrel::NullCall& call : backend_->calls) {
    if (call.name == "load_font" && call.args[0] == 24) title_font = &call;
  }
  ASSERT_NE(title_font, nullptr);
  EXPECT_TRUE(ends_with(title_font->text, "/assets/fonts/Nunito-Black.ttf")) << title_font->text;
}

TEST_F(Assets, EverySpriteRecordHoldsItsFileAndRaster) {
  ASSERT_EQ(game::load_assets(), 1);
  // Every single record is filled through its registered path.
#define CHECK_SPRITE(step, name, file, w, h)                                                                \
  {                                                                                                         \
    const RecordRef record = game::sprites::name();                                                         \
    EXPECT_GT(game__sprites__##name##__handle, 0) << #name;                                                 \
    EXPECT_EQ(game::record_handle(record), game__sprites__##name##__handle) << #name;                       \
    EXPECT_EQ(game__sprites__##name##__width, w) << #name;                                                  \
    EXPECT_EQ(game__sprites__##name##__height, h) << #name;                                                 \
    EXPECT_TRUE(ends_with(backend_->sprites[game__sprites__##name##__handle], std::string(file).substr(2))) \
        << #name;                                                                                           \
  }
  // Checks one block per table row. The substr(2) drops the first two characters of the file
  // column, so a path such as "../assets/x.svg" is compared as "/assets/x.svg" with the end of the
  // resolved path.
  CORVELLAMONT_SPRITE_TABLE(CHECK_SPRITE, CORVELLAMONT_SKIP_SPRITE_ELEMENT)
#undef CHECK_SPRITE

  struct Row {
    RecordRef record;
    const char* file;
    int32_t w, h;
  };
  // These rows are written out by hand, so the expectation does not come from the table under
  // test. The trail is 405 by 27, which would expose swapped width and height, and the pieces
  // differ in size, 64, 72 and 82, which would expose a wrong index.
  const Row rows[] = {
      {game::sprites::logo(), "/assets/svg/logo_brevanth.svg", 256, 256},
      {game::sprites::move_trail(), "/assets/svg/fx_move_trail.svg", 405, 27},
      {game::sprites::pieces(0), "/masters/piece_pawn.png", 64, 64},
      {game::sprites::pieces(1), "/masters/piece_knight.png", 72, 72},
      {game::sprites::pieces(5), "/masters/piece_king.png", 82, 82},
      {game::sprites::enemies(0), "/masters/creep_scamp.png", 64, 64},
      {game::sprites::enemies(5), "/masters/creep_boss_gambit.png", 112, 112},
  };
  for (const Row& row : rows) {
    const int32_t handle = game::record_handle(row.record);
    // An assertion rather than an expectation, because the file and size checks below mean nothing
    // for a record without a handle.
    ASSERT_GT(handle, 0) << row.file;
    EXPECT_TRUE(ends_with(backend_->sprites[handle], row.file)) << backend_->sprites[handle];
    EXPECT_EQ(game::sprite_record_width(row.record), row.w) << row.file;
    EXPECT_EQ(game::sprite_record_height(row.record), row.h) << row.file;
  }
  for (int32_t kind = 0; kind < 6; ++kind) {
    EXPECT_GT(game__sprites__pieces__handle[kind], 0) << kind;
    EXPECT_GT(game__sprites__enemies__handle[kind], 0) << kind;
  }
}

TEST_F(Assets, EveryTextRunHoldsItsTextInItsFont) {
  ASSERT_EQ(game::load_assets(), 1);
  struct Row {
    RecordRef record;
    const char* text;
    const int32_t* font;
  };
  // The family rows favour the ends of the arrays, where an index off by one shows up. Indices
  // count from 0, so begin_tiers(8) reads "BEGIN TIER 9", and campaign_advice_lines(62) is the
  // last of 63 lines.
  const Row rows[] = {
      {game::texts::brevanth_title(), "CORVELLAMONT", &game__sprites__font_title},
      {game::texts::tier_cleared_replay(), "TIER CLEARED  REPLAY ANY TIME", &game__sprites__font_small},
      {game::texts::exit(), "EXIT", &game__sprites__font_medium},
      {game::texts::tap_a_piece(), "1  SELECT A PIECE", &game__sprites__font_large},
      {game::texts::glossary_power_rule(), "POWERED: HP +25 / SPEED +10 / HIT +35",
       &game__sprites__font_guide},
      {game::texts::percent(), "%", &game__sprites__font_medium},
      {game::texts::glossary_page_titles(3), "ENEMIES  -  PAGE 4 OF 4", &game__sprites__font_medium},
      {game::texts::glossary_lines(35), "SMASHES A CLOSED ROUTE", &game__sprites__font_guide},
      {game::texts::mission_titles(20), "THE GRAND GAMBIT", &game__sprites__font_medium},
      {game::texts::campaign_modifiers(12), "LIMITED COMMANDS", &game__sprites__font_guide},
      {game::texts::campaign_advice_lines(62), "BREAK THE FINAL SIEGE ENGINE", &game__sprites__font_small},
      {game::texts::begin_tiers(8), "BEGIN TIER 9", &game__sprites__font_large},
      {game::texts::selected_tiers(0), "SELECTED TIER 1", &game__sprites__font_medium},
      {game::texts::digits(0), "0", &game__sprites__font_medium},
      {game::texts::digits(9), "9", &game__sprites__font_medium},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(text_of(row.record), row.text);
    EXPECT_EQ(backend_->text_runs[game::record_handle(row.record)].font, *row.font) << row.text;
    EXPECT_GT(game::text_record_width(row.record), 0.0f) << row.text;
    EXPECT_GT(game::text_record_height(row.record), 0.0f) << row.text;
  }
  // Every single run is made through its registered path.
#define CHECK_TEXT(name, font, text) EXPECT_EQ(text_of(game::texts::name()), text) << #name;
  CORVELLAMONT_TEXT_TABLE(CHECK_TEXT)
#undef CHECK_TEXT
  // The modifiers' spare tail stays empty.
  for (int32_t i = 13; i < 17; ++i) EXPECT_EQ(game__texts__campaign_modifiers__handle[i], 0) << i;
  // The maximum length is the capacity and not the number of texts: 13 modifiers at indices 0 to
  // 12 and 4 empty slots make 17.
  EXPECT_EQ(game__texts__campaign_modifiers__max_length, 17);
  EXPECT_EQ(game__texts__campaign_advice_lines__max_length, 63);
}

TEST_F(Assets, AMissingFontStopsBeforeAnyRunOrSprite) {
  // Of the five fonts this takes away the title font. The guide font still gets a handle, so one
  // failure does not end the round of font loads, but it does prevent the runs and sprites that
  // would follow.
  backend_->missing_files.insert("/Nunito-Black.ttf");
  EXPECT_EQ(game::load_assets(), 0);
  EXPECT_EQ(count("ostrel_jit_load_font"), 5) << "every font is still asked for";
  EXPECT_GT(game__sprites__font_guide, 0);
  EXPECT_LE(game__sprites__font_title, 0);
  EXPECT_EQ(count("ostrel_jit_text_run_load_from"), 0);
  EXPECT_EQ(count("ostrel_jit_sprite_load_from"), 0);
  EXPECT_EQ(game__asset_load_step, 0) << "the step loader is not touched";
}

TEST_F(Assets, MainAnswers86WithTheFatalLineOnceWhenARequiredAssetIsMissing) {
  // The first two are drawn by no screen and are required all the same.
  for (const char* missing : {"/ui_bar_energy.svg", "/icon_move.svg", "/piece_queen.png", "/Nunito-Black.ttf",
                              "/Nunito-Bold.ttf"}) {
    SCOPED_TRACE(missing);
    // The test framework calls SetUp once per test, so the loop repeats it by hand. Each missing
    // file then meets a new backend and zeroed records, and the print count of 1 belongs to that
    // start alone.
    SetUp();
    backend_->missing_files.insert(missing);
    testing::internal::CaptureStdout();
    EXPECT_EQ(game::main(), 86);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, kFatalLine);
    EXPECT_EQ(count("ostrel_jit_print_string"), 1);
  }
}

TEST_F(Assets, OnlyTheRequiredRunsDecideTheOutcome) {
  ASSERT_EQ(game::load_assets(), 1);
  struct Case {
    int32_t* handle;
    int32_t expected;
  };
  // One handle at a time is zeroed after a good load. Losing the cancel text or a mission title
  // still validates, while a digit, a tier text, an enemy sprite, the defeat overlay or the guide
  // font turns the answer to 0.
  const Case cases[] = {
      {&game__texts__cancel__handle, 1},           {&game__texts__mission_titles__handle[4], 1},
      {&game__texts__digits__handle[3], 0},        {&game__texts__selected_tiers__handle[8], 0},
      {&game__texts__begin_tiers__handle[0], 0},   {&game__sprites__enemies__handle[5], 0},
      {&game__sprites__defeat_overlay__handle, 0}, {&game__sprites__font_guide, 0},
  };
  for (const Case& c : cases) {
    const int32_t kept = *c.handle;
    *c.handle = 0;
    EXPECT_EQ(game::validate_assets(), c.expected);
    EXPECT_EQ(game::validate_assets(), c.expected) << "validation changes nothing";
    *c.handle = kept;
  }
  // Shows that each case put its handle back, so no result above was caused by an earlier row.
  EXPECT_EQ(game::validate_assets(), 1);
}

TEST_F(Assets, TheStepLoaderRunsOneStepACallAndThenStaysIdle) {
  // The fonts and texts are loaded first because the steps do not load fonts, while the last step
  // makes the digit runs from one.
  ASSERT_EQ(game::load_fonts_and_texts(), 1);
  game::reset_asset_loading();
  EXPECT_EQ(game__asset_load_step, 1);
  backend_->contract_calls.clear();

  game::load_asset_step();
  EXPECT_EQ(count("ostrel_jit_sprite_load_from"), 11) << "step 1 loads the briefing's eleven sprites";
  // Eight calls run steps 2 to 9. The call after the check is step 10, which completes the
  // briefing's set and leaves the counter at 11.
  for (int32_t step = 2; step <= 9; ++step) game::load_asset_step();
  EXPECT_EQ(game__briefing_assets_ready, 0);
  game::load_asset_step();
  EXPECT_EQ(game__briefing_assets_ready, 1);
  EXPECT_GT(game__sprites__move_trail__handle, 0);
  EXPECT_EQ(game__sprites__health__handle, 0) << "step 19 has not run yet";
  EXPECT_EQ(game__asset_load_step, 11);

  // Seventeen calls run steps 11 to 27. The next one is step 28, which loads no sprite, makes the
  // ten digit runs and sets assets_ready.
  for (int32_t step = 11; step <= 27; ++step) game::load_asset_step();
  EXPECT_EQ(game__assets_ready, 0);
  EXPECT_EQ(game__texts__digits__handle[0], 0) << "the digits wait for the last step";
  backend_->contract_calls.clear();
  game::load_asset_step();
  EXPECT_EQ(count("ostrel_jit_sprite_load_from"), 0);
  EXPECT_EQ(count("ostrel_jit_text_run_load_from"), 10);
  EXPECT_EQ(game__assets_ready, 1);
  EXPECT_EQ(game__asset_load_step, 29);

  backend_->contract_calls.clear();
  game::load_asset_step();
  EXPECT_EQ(game__asset_load_step, 29);
  // With everything loaded, a further call makes no contract call and leaves the counter at 29, so
  // the routine can go on being called each frame.
  EXPECT_TRUE(backend_->contract_calls.empty());
  EXPECT_EQ(game::validate_assets(), 1);
}

TEST_F(Assets, AStepOutsideTheTableLoadsNothingButAdvances) {
  game::reset_asset_loading();
  // Step 40 lies beyond the last step, 28, and assets_ready is still 0, unlike in the idle case
  // above. The counter goes from 40 to 41 and the flag stays 0, so skipping past the table does
  // not pass for a finished load.
  game__asset_load_step = 40;
  game::load_asset_step();
  EXPECT_EQ(count("ostrel_jit_sprite_load_from"), 0);
  EXPECT_EQ(game__asset_load_step, 41);
  EXPECT_EQ(game__assets_ready, 0);
}

}  // namespace
