// The asset record globals, zero until the platform fills them, and their
// registration under the records' dotted paths.
#include "game/view/assets.h"

#include "game/state_expand.h"

// Each table row becomes three zeroed int32 globals. step, file, w and h are taken only so that
// the row's shape fits. Token pasting builds the symbol: a row named logo gives
// game__sprites__logo__handle.
#define CORVELLAMONT_DEFINE_SPRITE(step, name, file, w, h) \
  int32_t game__sprites__##name##__handle = 0;             \
  int32_t game__sprites__##name##__height = 0;             \
  int32_t game__sprites__##name##__width = 0;
// Text sizes are floats where sprite sizes are int32, so the two kinds need different loaders and
// different export calls.
#define CORVELLAMONT_DEFINE_TEXT(name, font, text) \
  int32_t game__texts__##name##__font = 0;         \
  int32_t game__texts__##name##__handle = 0;       \
  float game__texts__##name##__height = 0.0f;      \
  float game__texts__##name##__width = 0.0f;
// One array per field, so element i of a family is spread over four arrays at the same index.
// max_length starts out equal to the capacity.
#define CORVELLAMONT_DEFINE_TEXT_FAMILY(name, font, capacity, elements) \
  int32_t game__texts__##name##__font[capacity] = {};                   \
  int32_t game__texts__##name##__handle[capacity] = {};                 \
  float game__texts__##name##__height[capacity] = {};                   \
  float game__texts__##name##__width[capacity] = {};                    \
  int32_t game__texts__##name##__max_length = capacity;

extern "C" {
// The same tables are expanded again in export_asset_globals. The digits row is written out by
// hand in both places, so a change to its name or its capacity of 10 has to be made twice.
CORVELLAMONT_SPRITE_TABLE(CORVELLAMONT_DEFINE_SPRITE, CORVELLAMONT_SKIP_SPRITE_ELEMENT)
CORVELLAMONT_TEXT_TABLE(CORVELLAMONT_DEFINE_TEXT)
CORVELLAMONT_TEXT_FAMILY_TABLE(CORVELLAMONT_DEFINE_TEXT_FAMILY)
CORVELLAMONT_DEFINE_TEXT_FAMILY(digits, medium, 10, none)
CORVELLAMONT_ASSET_STATE(CORVELLAMONT_DEFINE)
}

namespace game {

namespace {

// dot_field is ".handle" and the like: a single record's field is the global
// "<path>.<field>", a family element's is (family, "<field>", index).
int32_t load_record_i32(RecordRef record, const char* dot_field) {
  // A negative index marks a single record. FNV-1a hashes byte by byte, so carrying on from the
  // hash of "game.sprites.logo" over ".handle" gives the hash of the whole path without building a
  // string.
  if (record.index < 0) return ostrel_jit_global_i32_load(ostrel_fnv1a_extend(record.table, dot_field));
  return ostrel_jit_global_i32_array_load(record.table, ostrel_fnv1a(dot_field + 1), record.index);
}

float load_record_f32(RecordRef record, const char* dot_field) {
  if (record.index < 0) return ostrel_jit_global_f32_load(ostrel_fnv1a_extend(record.table, dot_field));
  // Skipping the leading dot turns ".width" into "width", the bare field name that families are
  // registered under.
  return ostrel_jit_global_f32_array_load(record.table, ostrel_fnv1a(dot_field + 1), record.index);
}

}  // namespace

// Serves sprites and texts alike, because both keep the handle as an int32; only the size readers
// differ by kind.
int32_t record_handle(RecordRef record) { return load_record_i32(record, ".handle"); }
int32_t sprite_record_width(RecordRef record) { return load_record_i32(record, ".width"); }
int32_t sprite_record_height(RecordRef record) { return load_record_i32(record, ".height"); }
float text_record_width(RecordRef record) { return load_record_f32(record, ".width"); }
float text_record_height(RecordRef record) { return load_record_f32(record, ".height"); }

#define CORVELLAMONT_EXPORT_SPRITE(step, name, file, w, h)                       \
  export_i32("game.sprites." #name ".handle", &game__sprites__##name##__handle); \
  export_i32("game.sprites." #name ".height", &game__sprites__##name##__height); \
  export_i32("game.sprites." #name ".width", &game__sprites__##name##__width);
#define CORVELLAMONT_EXPORT_TEXT(name, font, text)                           \
  export_i32("game.texts." #name ".font", &game__texts__##name##__font);     \
  export_i32("game.texts." #name ".handle", &game__texts__##name##__handle); \
  export_f32("game.texts." #name ".height", &game__texts__##name##__height); \
  export_f32("game.texts." #name ".width", &game__texts__##name##__width);
// The family path and the field name are passed apart, matching the (family, field, index) lookup.
// max_length is one scalar and so gets a full dotted path.
#define CORVELLAMONT_EXPORT_TEXT_FAMILY(name, font, capacity, elements)           \
  export_i32_field("game.texts." #name, "font", game__texts__##name##__font);     \
  export_i32_field("game.texts." #name, "handle", game__texts__##name##__handle); \
  export_f32_field("game.texts." #name, "height", game__texts__##name##__height); \
  export_f32_field("game.texts." #name, "width", game__texts__##name##__width);   \
  export_i32("game.texts." #name ".max_length", &game__texts__##name##__max_length);

// Hands over the addresses of the globals, not their current values.
void export_asset_globals() {
  CORVELLAMONT_SPRITE_TABLE(CORVELLAMONT_EXPORT_SPRITE, CORVELLAMONT_SKIP_SPRITE_ELEMENT)
  CORVELLAMONT_TEXT_TABLE(CORVELLAMONT_EXPORT_TEXT)
  CORVELLAMONT_TEXT_FAMILY_TABLE(CORVELLAMONT_EXPORT_TEXT_FAMILY)
  CORVELLAMONT_EXPORT_TEXT_FAMILY(digits, medium, 10, none)
}

}  // namespace game
