// The asset records: every sprite, text run and font the game draws, loaded
// once at start-up and never released. The platform fills the records inside
// the load calls; drawing code names a record by a RecordRef.
#pragma once

#include <cstdint>

#include "game/exports.h"
#include "game/view/asset_state.h"
#include "game/view/assets_catalogue.h"
#include "ostrel/abi.h"

namespace game {

// How a draw or load call names a record: the id of the record's (or
// family's) dotted path, the element index (negative for a single record) and
// the family's capacity (carried along for the platform, never used).
struct RecordRef {
  OstrelId table;
  int32_t index;
  int32_t count;
};

constexpr int32_t kDigitCount = 10;
constexpr int32_t kLastAssetLoadStep = 28;
constexpr int32_t kBriefingAssetLoadStep = 10;

}  // namespace game

// ---- The exported records ----
#define CORVELLAMONT_DECLARE_SPRITE(step, name, file, w, h) \
  extern int32_t game__sprites__##name##__handle;           \
  extern int32_t game__sprites__##name##__height;           \
  extern int32_t game__sprites__##name##__width;
#define CORVELLAMONT_SKIP_SPRITE_ELEMENT(step, family, index, file, w, h)
#define CORVELLAMONT_DECLARE_TEXT(name, font, text) \
  extern int32_t game__texts__##name##__font;       \
  extern int32_t game__texts__##name##__handle;     \
  extern float game__texts__##name##__height;       \
  extern float game__texts__##name##__width;
#define CORVELLAMONT_DECLARE_TEXT_FAMILY(name, font, capacity, elements) \
  extern int32_t game__texts__##name##__font[capacity];                  \
  extern int32_t game__texts__##name##__handle[capacity];                \
  extern float game__texts__##name##__height[capacity];                  \
  extern float game__texts__##name##__width[capacity];                   \
  extern int32_t game__texts__##name##__max_length;

extern "C" {
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_SPRITE_TABLE(CORVELLAMONT_DECLARE_SPRITE, CORVELLAMONT_SKIP_SPRITE_ELEMENT)
CORVELLAMONT_TEXT_TABLE(CORVELLAMONT_DECLARE_TEXT)
CORVELLAMONT_TEXT_FAMILY_TABLE(CORVELLAMONT_DECLARE_TEXT_FAMILY)
CORVELLAMONT_DECLARE_TEXT_FAMILY(digits, medium, 10, none)
OSTREL_EXPORTS_END
}

// ---- Naming a record: sprites::logo(), texts::play(), texts::digits(7) ----
#define CORVELLAMONT_SPRITE_REF(step, name, file, w, h) \
  inline ::game::RecordRef name() { return {LIT("game.sprites." #name), -1, 0}; }
#define CORVELLAMONT_TEXT_REF(name, font, text) \
  inline ::game::RecordRef name() { return {LIT("game.texts." #name), -1, 0}; }
#define CORVELLAMONT_TEXT_FAMILY_REF(name, font, capacity, elements) \
  inline ::game::RecordRef name(int32_t index) { return {LIT("game.texts." #name), index, capacity}; }

namespace game::sprites {
CORVELLAMONT_SPRITE_TABLE(CORVELLAMONT_SPRITE_REF, CORVELLAMONT_SKIP_SPRITE_ELEMENT)
inline RecordRef pieces(int32_t kind) { return {LIT("game.sprites.pieces"), kind, kSpriteFamilyCapacity}; }
inline RecordRef enemies(int32_t kind) { return {LIT("game.sprites.enemies"), kind, kSpriteFamilyCapacity}; }
}  // namespace game::sprites

namespace game::texts {
CORVELLAMONT_TEXT_TABLE(CORVELLAMONT_TEXT_REF)
CORVELLAMONT_TEXT_FAMILY_TABLE(CORVELLAMONT_TEXT_FAMILY_REF)
inline RecordRef digits(int32_t d) { return {LIT("game.texts.digits"), d, kDigitCount}; }
}  // namespace game::texts

namespace game {

// Loads every font, text run and sprite; 1 when every required asset is there.
int32_t load_assets();
// 0 when a font failed (then no run is made), else 1.
int32_t load_fonts_and_texts();
void reset_asset_loading();
// One step of the resumable sprite loader (steps 1 to 28).
void load_asset_step();
// 1 when every required handle is above 0; reads handles only.
int32_t validate_assets();
// The one fatal line on the platform's print channel.
void report_fatal_asset_error();

// A record's fields, read by id through the platform's record access, so a
// RecordRef built anywhere reads the same record the platform filled.
int32_t record_handle(RecordRef record);
int32_t sprite_record_width(RecordRef record);
int32_t sprite_record_height(RecordRef record);
float text_record_width(RecordRef record);
float text_record_height(RecordRef record);

void export_asset_globals();

}  // namespace game
