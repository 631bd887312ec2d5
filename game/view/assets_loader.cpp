// Start-up loading: the five fonts and every text run in one pass, then the
// sprites through a resumable step machine, then the check of what the game
// cannot draw without. Nothing here is called after start-up.
#include "game/view/assets.h"

namespace game {

namespace {

// Small size serves two fonts, small and guide, which stay separate handles.
constexpr int32_t kSmallFontPx = 13;
constexpr int32_t kMediumFontPx = 16;
constexpr int32_t kLargeFontPx = 18;
constexpr int32_t kTitleFontPx = 24;

// Each table row becomes one load call. The font column is pasted onto game__sprites__font_, so
// the handle is read when the call runs and the fonts must be loaded first. Index -1 marks a
// record that stands alone; families use indices from 0 up.
void make_single_texts() {
#define CORVELLAMONT_MAKE_TEXT(name, font, text) \
  ostrel_jit_text_run_load_from(LIT("game.texts." #name), -1, 0, game__sprites__font_##font, LIT(text));
  CORVELLAMONT_TEXT_TABLE(CORVELLAMONT_MAKE_TEXT)
#undef CORVELLAMONT_MAKE_TEXT
}

// Each family's elements in index order; the element list expands against the
// block's own table, index, capacity and font.
void make_family_texts() {
// Uses family, index, capacity and font from the block it expands in, so those four names must
// exist there. The index counts up as elements expand: the third element of a list gets index 2,
// and reordering a list renumbers its records.
#define CORVELLAMONT_MAKE_ELEMENT(text) \
  ostrel_jit_text_run_load_from(family, index++, capacity, font, LIT(text));
// The braces give each family its own scope, so the same four names can be declared again and the
// index starts over at 0. A list must not hold more elements than family_capacity, which also
// sizes the family's record arrays.
#define CORVELLAMONT_MAKE_FAMILY(name, font_name, family_capacity, elements) \
  {                                                                          \
    const OstrelId family = LIT("game.texts." #name);                        \
    const int32_t capacity = family_capacity;                                \
    const int32_t font = game__sprites__font_##font_name;                    \
    int32_t index = 0;                                                       \
    elements(CORVELLAMONT_MAKE_ELEMENT)                                      \
  }
  CORVELLAMONT_TEXT_FAMILY_TABLE(CORVELLAMONT_MAKE_FAMILY)
#undef CORVELLAMONT_MAKE_FAMILY
#undef CORVELLAMONT_MAKE_ELEMENT
}

// clang-format off
#define CORVELLAMONT_DIGIT_TEXTS(X) X("0") X("1") X("2") X("3") X("4") X("5") X("6") X("7") X("8") X("9")
// clang-format on

void make_digit_texts() {
  // The list runs from "0" to "9" and the index starts at 0, so each digit's text sits at the
  // element of its own value: "7" is element 7.
  const OstrelId family = LIT("game.texts.digits");
  const int32_t capacity = kDigitCount;
  const int32_t font = game__sprites__font_medium;
  int32_t index = 0;
#define CORVELLAMONT_MAKE_DIGIT(text) \
  ostrel_jit_text_run_load_from(family, index++, capacity, font, LIT(text));
  CORVELLAMONT_DIGIT_TEXTS(CORVELLAMONT_MAKE_DIGIT)
#undef CORVELLAMONT_MAKE_DIGIT
}

// Every sprite row expands to its own test, so one call walks the whole table and loads the rows
// that carry this step. Several rows may share a step, and a step with no rows loads nothing.
// Results are not looked at here; validate_assets judges the handles later.
void load_step_sprites(int32_t step) {
#define CORVELLAMONT_LOAD_SPRITE(sprite_step, name, file, w, h) \
  if (step == sprite_step) ostrel_jit_sprite_load_from(LIT("game.sprites." #name), -1, 0, LIT(file), w, h);
#define CORVELLAMONT_LOAD_SPRITE_ELEMENT(sprite_step, family, index, file, w, h) \
  if (step == sprite_step)                                                       \
    ostrel_jit_sprite_load_from(LIT("game.sprites." #family), index, kSpriteFamilyCapacity, LIT(file), w, h);
  CORVELLAMONT_SPRITE_TABLE(CORVELLAMONT_LOAD_SPRITE, CORVELLAMONT_LOAD_SPRITE_ELEMENT)
#undef CORVELLAMONT_LOAD_SPRITE_ELEMENT
#undef CORVELLAMONT_LOAD_SPRITE
}

// Stops at the first handle that is zero or negative. A count of 0 gives 1, since nothing failed.
int32_t all_above_zero(const int32_t* handles, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (handles[i] <= 0) return 0;
  }
  return 1;
}

}  // namespace

// Returns 0 before any text is made if a font handle is zero or negative, because every text run
// takes a font handle. The digit texts are not made here but in the last step of load_asset_step.
int32_t load_fonts_and_texts() {
  // Every font is asked for before any is judged, so the loader log names
  // each missing file, not just the first.
  game__sprites__font_small = ostrel_jit_load_font(LIT("../assets/fonts/Nunito-Bold.ttf"), kSmallFontPx);
  game__sprites__font_medium = ostrel_jit_load_font(LIT("../assets/fonts/Nunito-Bold.ttf"), kMediumFontPx);
  game__sprites__font_large = ostrel_jit_load_font(LIT("../assets/fonts/Nunito-Bold.ttf"), kLargeFontPx);
  game__sprites__font_title = ostrel_jit_load_font(LIT("../assets/fonts/Nunito-Black.ttf"), kTitleFontPx);
  // Same face and size as the small font, but loaded into a global of its own, so table rows can
  // name either one.
  game__sprites__font_guide = ostrel_jit_load_font(LIT("../assets/fonts/Nunito-Bold.ttf"), kSmallFontPx);
  if (game__sprites__font_small <= 0 || game__sprites__font_medium <= 0 || game__sprites__font_large <= 0 ||
      game__sprites__font_title <= 0 || game__sprites__font_guide <= 0) {
    return 0;
  }
  make_single_texts();
  make_family_texts();
  return 1;
}

// Steps count from 1, while the global starts at 0, so this must run before the first
// load_asset_step. It rewinds the counter and both flags but leaves handles already loaded as they
// are.
void reset_asset_loading() {
  game__asset_load_step = 1;
  game__briefing_assets_ready = 0;
  game__assets_ready = 0;
}

// Does one step per call and returns at once when everything has been asked for. The flags are
// raised after the step's loads, and they mean that the loads were made, not that they succeeded.
void load_asset_step() {
  if (game__assets_ready != 0) return;
  const int32_t step = game__asset_load_step;
  load_step_sprites(step);
  if (step == kBriefingAssetLoadStep) game__briefing_assets_ready = 1;
  if (step == kLastAssetLoadStep) {
    make_digit_texts();
    game__assets_ready = 1;
  }
  // Also runs after the last step, so the counter comes to rest at kLastAssetLoadStep + 1, where
  // the early return holds it.
  game__asset_load_step += 1;
}

// Judges by handles alone. Records start at zero, so an asset that was never asked for fails just
// like one whose handle came back zero or negative. Of the texts, only the digits and the two tier
// families are checked.
int32_t validate_assets() {
  if (game__sprites__font_small <= 0 || game__sprites__font_medium <= 0 || game__sprites__font_large <= 0 ||
      game__sprites__font_title <= 0 || game__sprites__font_guide <= 0) {
    return 0;
  }
  if (all_above_zero(game__sprites__pieces__handle, kSpriteFamilyCapacity) == 0) return 0;
  if (all_above_zero(game__sprites__enemies__handle, kSpriteFamilyCapacity) == 0) return 0;
  if (all_above_zero(game__texts__digits__handle, kDigitCount) == 0) return 0;
  if (all_above_zero(game__texts__selected_tiers__handle, 9) == 0) return 0;
  if (all_above_zero(game__texts__begin_tiers__handle, 9) == 0) return 0;
// The return in the macro leaves validate_assets itself at the first missing sprite. Family
// elements are skipped in this pass because the pieces and enemies arrays were checked above.
#define CORVELLAMONT_CHECK_SPRITE(step, name, file, w, h) \
  if (game__sprites__##name##__handle <= 0) return 0;
  CORVELLAMONT_SPRITE_TABLE(CORVELLAMONT_CHECK_SPRITE, CORVELLAMONT_SKIP_SPRITE_ELEMENT)
#undef CORVELLAMONT_CHECK_SPRITE
  return 1;
}

// The loop is bounded and covers steps 1 to 32. Were the last step number raised past 32, the
// digit texts would not be made and validate_assets would return 0, so the bound must grow with
// the step table.
int32_t load_assets() {
  if (load_fonts_and_texts() == 0) return 0;
  reset_asset_loading();
  // Four calls beyond the last step: the loader must stay idle once ready.
  for (int32_t i = 0; i < 32; ++i) load_asset_step();
  return validate_assets();
}

// The adjacent literals join into one line, with its parts split by a bar. This only prints;
// ending the run is up to the caller.
void report_fatal_asset_error() {
  ostrel_jit_print_string(
      LIT("FATAL_ASSET_ERROR|Corvellamont|required asset failed to load; see the Ostrel loader log for "
          "logical and "
          "resolved paths\n"));
}

}  // namespace game
