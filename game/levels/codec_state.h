// The level codec's working state: the byte form of a code, the cursor over
// it, and the version-1 profile table.
#pragma once
// layer: data

#include <cstdint>

#include "game/state_rows.h"
#include "ostrel/abi.h"

namespace game {

constexpr int32_t kLevelBinaryCapacity = 3072;
constexpr int32_t kLegacyProfiles = 32;
constexpr int32_t kLevelCodeTickLimit = 32400;

}  // namespace game

// clang-format off
#define CORVELLAMONT_LEGACY_PROFILE_COLUMNS(C) \
  C(COLUMN, int32_t, kind, game::kLegacyProfiles) \
  C(COLUMN, int32_t, hp, game::kLegacyProfiles) \
  C(COLUMN, int32_t, speed_milli_cells_per_second, game::kLegacyProfiles) \
  C(COLUMN, int32_t, strike_damage, game::kLegacyProfiles) \
  C(COLUMN, int32_t, strike_cadence_ticks, game::kLegacyProfiles)

#define CORVELLAMONT_CODEC_TYPES(T) \
  T(TABLE, LegacyProfileTable, CORVELLAMONT_LEGACY_PROFILE_COLUMNS)

#define CORVELLAMONT_CODEC_STATE(X) \
  X(ARRAY, uint8_t, level_binary, game::kLevelBinaryCapacity, KEPT) \
  X(VAR, int32_t, level_binary__max_length, game::kLevelBinaryCapacity, KEPT) \
  X(VAR, int32_t, level_codec_length, 0, KEPT) \
  X(VAR, int32_t, level_codec_cursor, 0, KEPT) \
  X(VAR, int32_t, level_codec_limit, 0, KEPT) \
  X(VAR, int32_t, level_codec_ok, 0, KEPT) \
  X(VAR, int32_t, level_code_version, 0, KEPT) \
  X(VAR, game::LegacyProfileTable, legacy_level_profiles, {}, KEPT) \
  X(VAR, int32_t, legacy_level_profiles__max_length, game::kLegacyProfiles, KEPT) \
  X(VAR, int32_t, legacy_level_profile_count, 0, KEPT) \
  /* pending_level as it stood before a decode, put back when the decode fails, */ \
  /* so a rejected code never leaves a half-read level behind. */ \
  X(PRIVATE, game::LevelDefinition, pending_before_decode, {})
// clang-format on

namespace game {
CORVELLAMONT_CODEC_TYPES(CORVELLAMONT_DEFINE_TYPE)
}  // namespace game

extern "C" {
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_CODEC_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
