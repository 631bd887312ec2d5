// Saved progress and settings: the unlocked tier, the campaign progress, the
// audio settings, loaded at start-up and saved at the end of each frame.
#pragma once

#include <cstdint>
#include "ostrel/abi.h"

extern "C" {
OSTREL_EXPORTS_BEGIN
extern int32_t game__unlocked_tier;
extern int32_t game__selected_tier;
extern int32_t game__legacy_unlocked_tier;
extern int32_t game__progression_dirty;
extern int32_t game__campaign_unlocked_level;
// Indexed by mission number minus 1. An entry is 0 for a mission never won, else the best
// difficulty index plus 1.
extern int32_t game__campaign_best_difficulty[21];
extern int32_t game__cosmetic_unlock_bits;
// Covers the unlocked level, the best difficulties and the cosmetic bits together; they are saved
// as one group.
extern int32_t game__campaign_progression_dirty;
extern int32_t game__music_enabled;
extern int32_t game__music_volume;
extern int32_t game__sfx_volume;
extern int32_t game__voice_volume;
extern int32_t game__audio_settings_dirty;
OSTREL_EXPORTS_END
}

namespace game {

// game__cosmetic_unlock_bits.
enum CosmeticUnlockBits : int32_t {
  // Each value is a separate bit, so a set holding missions 7 and 21 is 5. The set is written to
  // storage as a number, so changing a value would change the meaning of existing saves.
  COSMETIC_MISSION_7 = 1,
  COSMETIC_MISSION_14 = 2,
  COSMETIC_MISSION_21 = 4,
  COSMETIC_ALL_MEDIUM = 8,
  COSMETIC_ALL_HARD = 16,
  COSMETIC_ALL_EXTREME = 32,
};

void load_audio_settings();
int32_t load_unlocked_tier();
void init_tier_progression(int32_t stored_tier);
void load_campaign_progress();
void apply_campaign_unlocked_level(int32_t stored_level);
int32_t load_campaign_best(int32_t mission_index);
int32_t save_campaign_best(int32_t mission_index, int32_t value);
void record_victory();
void grant_cosmetic_bit(int32_t bit);
// The minimum is on the stored scale, difficulty index plus 1.
int32_t check_all_missions_cleared_at(int32_t minimum);
void save_progression();
void save_audio_settings();

void export_progression_globals();

}  // namespace game
