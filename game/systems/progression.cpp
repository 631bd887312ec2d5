#include "game/systems/progression.h"

#include "game/exports.h"
#include "game/model.h"

extern "C" {
int32_t game__unlocked_tier;
int32_t game__selected_tier;
int32_t game__legacy_unlocked_tier;
int32_t game__progression_dirty;
int32_t game__campaign_unlocked_level;
int32_t game__campaign_best_difficulty[21];
int32_t game__cosmetic_unlock_bits;
int32_t game__campaign_progression_dirty;
int32_t game__music_enabled;
int32_t game__music_volume;
int32_t game__sfx_volume;
int32_t game__voice_volume;
int32_t game__audio_settings_dirty;
}

namespace game {

// Not built yet: loading and saving arrive with the persistence work.
void load_audio_settings() {}
int32_t load_unlocked_tier() { return 1; }
void init_tier_progression(int32_t) {}
void load_campaign_progress() {}
void apply_campaign_unlocked_level(int32_t) {}
int32_t load_campaign_best(int32_t) { return 0; }
int32_t save_campaign_best(int32_t, int32_t) { return 0; }
void record_victory() { game__match_state = MATCH_VICTORY; }
void grant_cosmetic_bit(int32_t) {}
int32_t check_all_missions_cleared_at(int32_t) { return 0; }
void save_progression() {}
void save_audio_settings() {}

void export_progression_globals() {
  export_i32("game.unlocked_tier", &game__unlocked_tier);
  export_i32("game.selected_tier", &game__selected_tier);
  export_i32("game.legacy_unlocked_tier", &game__legacy_unlocked_tier);
  export_i32("game.progression_dirty", &game__progression_dirty);
  export_i32("game.campaign_unlocked_level", &game__campaign_unlocked_level);
  export_i32_array("game.campaign_best_difficulty", game__campaign_best_difficulty);
  export_i32("game.cosmetic_unlock_bits", &game__cosmetic_unlock_bits);
  export_i32("game.campaign_progression_dirty", &game__campaign_progression_dirty);
  export_i32("game.music_enabled", &game__music_enabled);
  export_i32("game.music_volume", &game__music_volume);
  export_i32("game.sfx_volume", &game__sfx_volume);
  export_i32("game.voice_volume", &game__voice_volume);
  export_i32("game.audio_settings_dirty", &game__audio_settings_dirty);
}

}  // namespace game
