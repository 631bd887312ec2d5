// Saved progress and settings: the unlocked tier, the campaign progress, the
// audio settings, loaded at start-up and saved at the end of each frame.
#pragma once

#include <cstdint>

#include "game/systems/progression_state.h"

namespace game {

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

// The start values of this owner's rows, a part of the match reset.
void reset_progression_for_match();

}  // namespace game
