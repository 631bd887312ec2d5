// The state of saved progress and settings: the unlocked tier, the campaign
// progress and the audio settings, each with the key the store keeps it under.
#pragma once
// layer: data

#include <cstdint>

#include "game/state_rows.h"
#include "ostrel/abi.h"

namespace game {

// The save groups; each is written at the end of a frame while its dirty flag
// is set, and the flag stays set until every save of the group landed.
enum SaveGroup : int32_t {
  SAVE_GROUP_TIER = 0,      // game__progression_dirty
  SAVE_GROUP_CAMPAIGN = 1,  // game__campaign_progression_dirty
  SAVE_GROUP_AUDIO = 2,     // game__audio_settings_dirty
};

// game__cosmetic_unlock_bits.
enum CosmeticUnlockBits : int32_t {
  COSMETIC_MISSION_7 = 1,
  COSMETIC_MISSION_14 = 2,
  COSMETIC_MISSION_21 = 4,
  COSMETIC_ALL_MEDIUM = 8,
  COSMETIC_ALL_HARD = 16,
  COSMETIC_ALL_EXTREME = 32,
};

}  // namespace game

// Forms, how a stored value reads back: ON_OFF (any nonzero value is 1, and 0
// or 1 is written), PERCENT (0 to 100), TIER (1 to 9), MISSION (1 to 21),
// DIFFICULTY (a best difficulty, 0 to 6) and RAW (as stored).
// clang-format off
#define CORVELLAMONT_PROGRESSION_STATE(X) \
  /* The tier group. The reset's 1 loses progress, so every launcher carries */ \
  /* the tier and its dirty flag: a tier save that failed is still retried. */ \
  X(SAVED, int32_t, game__unlocked_tier, 0, CARRIED(1), TIER, CHAINED, "unlocked_tier", 1, TIER) \
  X(VAR, int32_t, game__selected_tier, 0, RESET(1)) \
  X(VAR, int32_t, game__legacy_unlocked_tier, 0, KEPT) /* as loaded at start-up; exported, never read */ \
  X(VAR, int32_t, game__progression_dirty, 0, CARRIED(0)) \
  /* The campaign group: the best difficulties are attempted whatever the first two saves did. */ \
  X(SAVED, int32_t, game__campaign_unlocked_level, 0, KEPT, CAMPAIGN, CHAINED, "campaign_unlocked_level", 1, MISSION) \
  X(SAVED, int32_t, game__cosmetic_unlock_bits, 0, KEPT, CAMPAIGN, CHAINED, "campaign_cosmetics", 0, RAW) \
  X(SAVED_ARRAY, int32_t, game__campaign_best_difficulty, 21, KEPT, CAMPAIGN, ALWAYS, "campaign_best_", 0, DIFFICULTY) \
  X(VAR, int32_t, game__campaign_progression_dirty, 0, KEPT) \
  /* The audio group: a save that fails stops the rest of the group's saves that frame. */ \
  X(SAVED, int32_t, game__music_enabled, 0, KEPT, AUDIO, CHAINED, "music_enabled", 1, ON_OFF) \
  X(SAVED, int32_t, game__music_volume, 0, KEPT, AUDIO, CHAINED, "music_volume", 32, PERCENT) \
  X(SAVED, int32_t, game__sfx_volume, 0, KEPT, AUDIO, CHAINED, "sfx_volume", 58, PERCENT) \
  X(SAVED, int32_t, game__voice_volume, 0, KEPT, AUDIO, CHAINED, "voice_volume", 72, PERCENT) \
  X(VAR, int32_t, game__audio_settings_dirty, 0, KEPT)
// clang-format on

extern "C" {
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_PROGRESSION_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
