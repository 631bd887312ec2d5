#include "game/systems/progression.h"

#include "game/app/screen_state.h"
#include "game/balance.h"
#include "game/campaign.h"
#include "game/exports.h"
#include "game/levels/launcher_state.h"
#include "game/model.h"
#include "game/state_expand.h"

extern "C" {
CORVELLAMONT_PROGRESSION_STATE(CORVELLAMONT_DEFINE)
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

// A best difficulty is 0 (never won) or a difficulty index plus 1.
int32_t clamp_best_difficulty(int32_t value) {
  return value < 0 ? 0 : (value > kDifficulties ? kDifficulties : value);
}

// How a stored value of each form reads back, and what is written for it.
// clang-format off
#define CORVELLAMONT_READ_ON_OFF(value) ((value) != 0 ? 1 : 0)
#define CORVELLAMONT_WRITE_ON_OFF(value) ((value) != 0 ? 1 : 0)
#define CORVELLAMONT_READ_PERCENT(value) clamp_percent(value)
#define CORVELLAMONT_WRITE_PERCENT(value) (value)
#define CORVELLAMONT_READ_TIER(value) clamp_tier(value)
#define CORVELLAMONT_WRITE_TIER(value) (value)
#define CORVELLAMONT_READ_MISSION(value) clamp_mission(value)
#define CORVELLAMONT_WRITE_MISSION(value) (value)
// A damaged store must never index past the six difficulty names.
#define CORVELLAMONT_READ_DIFFICULTY(value) clamp_best_difficulty(value)
#define CORVELLAMONT_WRITE_DIFFICULTY(value) (value)
#define CORVELLAMONT_READ_RAW(value) (value)
#define CORVELLAMONT_WRITE_RAW(value) (value)

// Each saved row's key and stored value: stored_<name>() (stored_<name>(i) for
// an element) is what the store holds, or the row's fallback, and
// read_back_<name>(stored) the value it gives the global.
#define CORVELLAMONT_STORED_SAVED(type, name, init, life, group, policy, key, fallback, form) \
  int32_t stored_##name() { return load_stored(LIT(key), fallback); } \
  [[maybe_unused]] int32_t read_back_##name(int32_t stored) { return CORVELLAMONT_READ_##form(stored); }
#define CORVELLAMONT_STORED_SAVED_ARRAY(type, name, count, life, group, policy, key, fallback, form) \
  OstrelId key_of_##name(int32_t index) { return numbered_literal<key, count>(index); } \
  int32_t stored_##name(int32_t index) { return load_stored(key_of_##name(index), fallback); }
#define CORVELLAMONT_STORED(kind, ...) CORVELLAMONT_SAVED_ROW(CORVELLAMONT_STORED, kind, __VA_ARGS__)
CORVELLAMONT_PROGRESSION_STATE(CORVELLAMONT_STORED)

// A group's loads: each row reads back its stored value, in table order.
#define CORVELLAMONT_LOAD_SAVED(type, name, init, life, row_group, policy, key, fallback, form) \
  if (group == SAVE_GROUP_##row_group) name = read_back_##name(stored_##name());
#define CORVELLAMONT_LOAD_SAVED_ARRAY(type, name, count, life, row_group, policy, key, fallback, form) \
  if (group == SAVE_GROUP_##row_group) { \
    for (int32_t i = 0; i < (count); ++i) name[i] = CORVELLAMONT_READ_##form(stored_##name(i)); \
  }
#define CORVELLAMONT_LOAD(kind, ...) CORVELLAMONT_SAVED_ROW(CORVELLAMONT_LOAD, kind, __VA_ARGS__)

void load_saved_group(SaveGroup group) { CORVELLAMONT_PROGRESSION_STATE(CORVELLAMONT_LOAD) }

// A group's saves, in table order; true when every one landed.
#define CORVELLAMONT_ATTEMPT_CHAINED(save) \
  if (saved) saved = (save);
#define CORVELLAMONT_ATTEMPT_ALWAYS(save) \
  if (!(save)) saved = false;
#define CORVELLAMONT_SAVE_SAVED(type, name, init, life, row_group, policy, key, fallback, form) \
  if (group == SAVE_GROUP_##row_group) { \
    CORVELLAMONT_ATTEMPT_##policy(save_stored(LIT(key), CORVELLAMONT_WRITE_##form(name))) \
  }
#define CORVELLAMONT_SAVE_SAVED_ARRAY(type, name, count, life, row_group, policy, key, fallback, form) \
  if (group == SAVE_GROUP_##row_group) { \
    for (int32_t i = 0; i < (count); ++i) { \
      CORVELLAMONT_ATTEMPT_##policy(save_stored(key_of_##name(i), CORVELLAMONT_WRITE_##form(name[i]))) \
    } \
  }
#define CORVELLAMONT_SAVE(kind, ...) CORVELLAMONT_SAVED_ROW(CORVELLAMONT_SAVE, kind, __VA_ARGS__)

bool save_group(SaveGroup group) {
  bool saved = true;
  CORVELLAMONT_PROGRESSION_STATE(CORVELLAMONT_SAVE)
  return saved;
}
// clang-format on

// Any index outside 0 to 19 names the last mission's key.
int32_t best_key_index(int32_t mission_index) {
  return mission_index >= 0 && mission_index < kCampaignMissions - 1 ? mission_index : kCampaignMissions - 1;
}

}  // namespace

void reset_progression_for_match() { CORVELLAMONT_RESET_FOR_MATCH(CORVELLAMONT_PROGRESSION_STATE) }

// ---- Start-up ----

void load_audio_settings() {
  load_saved_group(SAVE_GROUP_AUDIO);
  game__audio_settings_dirty = 0;
}

int32_t load_unlocked_tier() { return stored_game__unlocked_tier(); }

void init_tier_progression(int32_t stored_tier) {
  ensure_campaign_catalog();
  const int32_t tier = read_back_game__unlocked_tier(stored_tier);
  game__legacy_unlocked_tier = tier;
  game__unlocked_tier = tier;
  game__selected_tier = tier;
  game__tier_select_open = 1;
  game__standalone_assault = 0;
  game__progression_dirty = 0;
  game__frontend_screen = SCREEN_NONE;
  game__briefing_origin = 0;
  game__exit_requested = 0;
}

void load_campaign_progress() {
  load_saved_group(SAVE_GROUP_CAMPAIGN);
  apply_campaign_unlocked_level(game__campaign_unlocked_level);
}

void apply_campaign_unlocked_level(int32_t stored_level) {
  ensure_campaign_catalog();
  const int32_t level = read_back_game__campaign_unlocked_level(stored_level);
  game__campaign_unlocked_level = level;
  game__campaign_selected_level = level;
  game__campaign_selected_difficulty = 0;
  game__campaign_chapter = (level - 1) / 7;
  game__campaign_progression_dirty = 0;
}

int32_t load_campaign_best(int32_t mission_index) {
  return stored_game__campaign_best_difficulty(best_key_index(mission_index));
}

int32_t save_campaign_best(int32_t mission_index, int32_t value) {
  return save_stored(key_of_game__campaign_best_difficulty(best_key_index(mission_index)), value) ? 1 : 0;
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
  if (game__progression_dirty != 0 && save_group(SAVE_GROUP_TIER)) game__progression_dirty = 0;
  if (game__campaign_progression_dirty != 0 && save_group(SAVE_GROUP_CAMPAIGN)) {
    game__campaign_progression_dirty = 0;
  }
}

void save_audio_settings() {
  if (game__audio_settings_dirty != 0 && save_group(SAVE_GROUP_AUDIO)) game__audio_settings_dirty = 0;
}

}  // namespace game
