/*
 * Keeps unlocked tiers, campaign results and audio settings in global variables and mirrors them
 * in key-value storage. Start-up code loads and mostly clamps the stored values and clears the
 * dirty flags. record_victory raises progress in memory and marks the group it touched; the save
 * functions later write a marked group and clear its flag only when every write succeeded. Loading
 * has to come before a victory is recorded, because new results are compared with the loaded ones.
 */
#include "game/systems/progression.h"

#include "game/app/screen_state.h"
#include "game/balance.h"
#include "game/campaign.h"
#include "game/exports.h"
#include "game/levels/launchers.h"
#include "game/model.h"

extern "C" {
int32_t game__unlocked_tier;
int32_t game__selected_tier;
// Keeps the tier found at start-up; a victory raises only game__unlocked_tier.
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

namespace {

OstrelId storage_namespace() { return LIT("brevanth"); }

int32_t load_stored(OstrelId key, int32_t fallback) {
  return ostrel_jit_storage_load_i32(storage_namespace(), key, fallback);
}

bool save_stored(OstrelId key, int32_t value) {
  return ostrel_jit_storage_save_i32(storage_namespace(), key, value) != 0;
}

// "campaign_best_01" to "campaign_best_21"; any index outside 0 to 19 names
// the last mission's key.
OstrelId campaign_best_key(int32_t mission_index) {
  static const OstrelId kKeys[kCampaignMissions] = {
      LIT("campaign_best_01"), LIT("campaign_best_02"), LIT("campaign_best_03"), LIT("campaign_best_04"),
      LIT("campaign_best_05"), LIT("campaign_best_06"), LIT("campaign_best_07"), LIT("campaign_best_08"),
      LIT("campaign_best_09"), LIT("campaign_best_10"), LIT("campaign_best_11"), LIT("campaign_best_12"),
      LIT("campaign_best_13"), LIT("campaign_best_14"), LIT("campaign_best_15"), LIT("campaign_best_16"),
      LIT("campaign_best_17"), LIT("campaign_best_18"), LIT("campaign_best_19"), LIT("campaign_best_20"),
      LIT("campaign_best_21")};
  // Index 4 gives "campaign_best_05"; 20, -1 and 99 all end at entry 20.
  const int32_t index = mission_index >= 0 && mission_index < kCampaignMissions - 1 ? mission_index : 20;
  return kKeys[index];
}

// A best difficulty is 0 (never won) or a difficulty index plus 1.
int32_t clamp_best_difficulty(int32_t value) {
  // The upper bound is inclusive because the stored value is an index plus 1: with six
  // difficulties, 6 is the last one won.
  return value < 0 ? 0 : (value > kDifficulties ? kDifficulties : value);
}

}  // namespace

// ---- Start-up ----

void load_audio_settings() {
  // Any stored nonzero number becomes 1, so the flag in memory is strictly 0 or 1.
  game__music_enabled = load_stored(LIT("music_enabled"), 1) != 0 ? 1 : 0;
  game__music_volume = clamp_percent(load_stored(LIT("music_volume"), 32));
  game__sfx_volume = clamp_percent(load_stored(LIT("sfx_volume"), 58));
  game__voice_volume = clamp_percent(load_stored(LIT("voice_volume"), 72));
  game__audio_settings_dirty = 0;
}

// Returns the stored number as it is; init_tier_progression does the clamping.
int32_t load_unlocked_tier() { return load_stored(LIT("unlocked_tier"), 1); }

void init_tier_progression(int32_t stored_tier) {
  ensure_campaign_catalog();
  const int32_t tier = clamp_tier(stored_tier);
  game__legacy_unlocked_tier = tier;
  game__unlocked_tier = tier;
  // Selection starts at the highest unlocked tier, the one whose victory can open the next.
  game__selected_tier = tier;
  // step_simulation returns early while this is set, so no tick runs until the selection is
  // closed.
  game__tier_select_open = 1;
  game__standalone_assault = 0;
  game__progression_dirty = 0;
  game__frontend_screen = SCREEN_NONE;
  game__briefing_origin = 0;
  game__exit_requested = 0;
}

void load_campaign_progress() {
  apply_campaign_unlocked_level(load_stored(LIT("campaign_unlocked_level"), 1));
  game__cosmetic_unlock_bits = load_stored(LIT("campaign_cosmetics"), 0);
  // A damaged store must never index past the six difficulty names.
  for (int32_t m = 0; m < kCampaignMissions; ++m) {
    // A value corrected here does not set the dirty flag; it reaches storage with the next
    // campaign save.
    game__campaign_best_difficulty[m] = clamp_best_difficulty(load_campaign_best(m));
  }
}

void apply_campaign_unlocked_level(int32_t stored_level) {
  ensure_campaign_catalog();
  const int32_t level = clamp_mission(stored_level);
  game__campaign_unlocked_level = level;
  game__campaign_selected_level = level;
  game__campaign_selected_difficulty = 0;
  // Seven missions to a chapter, counted from 0: mission 7 gives 0, mission 8 gives 1 and mission
  // 21 gives 2.
  game__campaign_chapter = (level - 1) / 7;
  game__campaign_progression_dirty = 0;
}

int32_t load_campaign_best(int32_t mission_index) { return load_stored(campaign_best_key(mission_index), 0); }

int32_t save_campaign_best(int32_t mission_index, int32_t value) {
  return save_stored(campaign_best_key(mission_index), value) ? 1 : 0;
}

// ---- Victories ----

void record_victory() {
  // Leaving MATCH_PLAYING makes step_simulation and evaluate_run_objectives return early, so later
  // ticks do not record the same win again.
  game__match_state = MATCH_VICTORY;
  if (game__campaign_run == 0) {
    // Only winning the highest unlocked standard tier opens the next one.
    if (game__custom_level == 0 && game__selected_tier == game__unlocked_tier && game__unlocked_tier < 9) {
      // The selected tier stays where it is. After a win on tier 3 opens tier 4, another win on
      // tier 3 no longer matches and opens nothing. Tier 9 is the last.
      game__unlocked_tier += 1;
      game__progression_dirty = 1;
    }
    return;
  }
  const int32_t m = game__campaign_selected_level;
  const int32_t d = game__campaign_selected_difficulty;
  // Missions count from 1 and the array from 0. The best only rises: difficulty index 2 is stored
  // as 3, and a later win at index 1 leaves it.
  if (m >= 1 && m <= kCampaignMissions && d + 1 > game__campaign_best_difficulty[m - 1]) {
    game__campaign_best_difficulty[m - 1] = d + 1;
  }
  // A win at any difficulty opens the next mission, but only when it was won on the newest one;
  // replaying an older mission opens nothing.
  if (m == game__campaign_unlocked_level && game__campaign_unlocked_level < kCampaignMissions) {
    game__campaign_unlocked_level += 1;
  }
  if (m == 7) grant_cosmetic_bit(COSMETIC_MISSION_7);
  if (m == 14) grant_cosmetic_bit(COSMETIC_MISSION_14);
  if (m == 21) grant_cosmetic_bit(COSMETIC_MISSION_21);
  // These checks read the array updated above, so they must follow it for the current win to
  // count. The minimums are difficulty indexes 2, 3 and 5 plus 1; a best of 5 everywhere earns the
  // first two bits but not the third.
  if (check_all_missions_cleared_at(3) != 0) grant_cosmetic_bit(COSMETIC_ALL_MEDIUM);
  if (check_all_missions_cleared_at(4) != 0) grant_cosmetic_bit(COSMETIC_ALL_HARD);
  if (check_all_missions_cleared_at(6) != 0) grant_cosmetic_bit(COSMETIC_ALL_EXTREME);
  game__campaign_progression_dirty = 1;  // even when nothing changed
}

void grant_cosmetic_bit(int32_t bit) {
  // Bitwise, so a stored set with its sign bit set keeps the bits it holds.
  if ((game__cosmetic_unlock_bits & bit) == 0) game__cosmetic_unlock_bits |= bit;
}

int32_t check_all_missions_cleared_at(int32_t minimum) {
  for (int32_t m = 0; m < kCampaignMissions; ++m) {
    // A mission never won holds 0 and so fails any positive minimum.
    if (game__campaign_best_difficulty[m] < minimum) return 0;
  }
  return 1;
}

// ---- End-of-frame saves: a group stays dirty until all of it was written ----

void save_progression() {
  // A failed write leaves the flag set, so the next call tries again.
  if (game__progression_dirty != 0 && save_stored(LIT("unlocked_tier"), game__unlocked_tier)) {
    game__progression_dirty = 0;
  }
  if (game__campaign_progression_dirty != 0) {
    bool all_saved = save_stored(LIT("campaign_unlocked_level"), game__campaign_unlocked_level);
    if (all_saved) all_saved = save_stored(LIT("campaign_cosmetics"), game__cosmetic_unlock_bits);
    // The best difficulties are attempted whatever happened before.
    for (int32_t m = 0; m < kCampaignMissions; ++m) {
      // One failure keeps the whole group dirty, and the next call writes the level, the cosmetics
      // and all 21 bests again, including those already stored.
      if (save_campaign_best(m, game__campaign_best_difficulty[m]) == 0) all_saved = false;
    }
    if (all_saved) game__campaign_progression_dirty = 0;
  }
}

void save_audio_settings() {
  if (game__audio_settings_dirty == 0) return;
  // The first failure ends the attempt with the flag still set; the next call starts over from
  // this key.
  if (!save_stored(LIT("music_enabled"), game__music_enabled != 0 ? 1 : 0)) return;
  if (!save_stored(LIT("music_volume"), game__music_volume)) return;
  if (!save_stored(LIT("sfx_volume"), game__sfx_volume)) return;
  if (!save_stored(LIT("voice_volume"), game__voice_volume)) return;
  game__audio_settings_dirty = 0;
}

void export_progression_globals() {
  // Addresses are passed, not values, so these globals must stay at file scope.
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
