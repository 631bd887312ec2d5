// Saved progress under the null backend's in-memory storage.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/screen_state.h"
#include "game/binding.h"
#include "game/campaign.h"
#include "game/game.h"
#include "game/levels/launchers.h"
#include "game/model.h"
#include "game/systems/progression.h"
#include "ostrel/null/memory_storage.h"
#include "ostrel/runtime/runtime.h"

namespace {

// The namespace under which store() and stored() reach the in-memory map. It has to match the one
// the progression code uses, or values planted here would never load.
const std::string kNamespace = "brevanth";

// Memory storage that also records every attempted save and refuses the keys
// it is told to.
class RecordingStorage : public ostrel::MemoryStorage {
 public:
  // The key is recorded before the refusal check, so a refused write still counts as an attempt. A
  // refusal returns false without reaching the base class, which leaves any earlier value in
  // place.
  bool save(std::string_view ns, std::string_view key, std::string_view value) override {
    attempts.emplace_back(key);
    // The lookup uses the string just appended, because a std::set of std::string cannot be
    // searched with a string_view.
    if (failing_keys.count(attempts.back()) != 0) return false;
    return MemoryStorage::save(ns, key, value);
  }
  // Keys in call order. The base class clear() leaves this list and failing_keys alone, so tests
  // with several phases clear them by hand.
  std::vector<std::string> attempts;
  std::set<std::string> failing_keys;
};

// Turns a zero-based mission index into its one-based, two-digit key: index 3 gives
// campaign_best_04 and index 20 gives campaign_best_21.
std::string best_key(int32_t m) {
  char key[32];
  std::snprintf(key, sizeof key, "campaign_best_%02d", m + 1);
  return key;
}

class ProgressionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { game::bind_runtime_globals(); }
  // Each test gets a new fixture and storage, but the game globals outlive it. Only the three
  // dirty flags are reset here, so a test must set every other global it depends on.
  void SetUp() override {
    storage_.clear();
    ostrel::set_storage(&storage_);
    game__progression_dirty = 0;
    game__campaign_progression_dirty = 0;
    game__audio_settings_dirty = 0;
  }
  // The runtime holds a plain pointer to storage_, a fixture member, so it is detached before the
  // fixture is destroyed.
  void TearDown() override { ostrel::set_storage(nullptr); }

  // Writes straight into the map, bypassing save(), so planted values neither appear in attempts
  // nor meet failing_keys.
  void store(const std::string& key, const std::string& value) { storage_.values[kNamespace][key] = value; }
  std::string stored(const std::string& key) {
    const auto& space = storage_.values[kNamespace];
    const auto found = space.find(key);
    return found == space.end() ? "<none>" : found->second;
  }
  static void load_all() {
    game::load_audio_settings();
    game::init_tier_progression(game::load_unlocked_tier());
    game::load_campaign_progress();
  }
  // A campaign victory of mission m at difficulty d.
  static void win_mission(int32_t m, int32_t d) {
    game__campaign_run = 1;
    game__campaign_selected_level = m;
    game__campaign_selected_difficulty = d;
    game::record_victory();
  }
  // Changes the array only; no dirty flag is raised and no cosmetic bit is granted until the next
  // victory.
  static void set_all_best(int32_t value) {
    for (int32_t& best : game__campaign_best_difficulty) best = value;
  }

  RecordingStorage storage_;
};

// The globals are first set to values other than the expected ones, so a load that skipped one of
// them would be noticed.
TEST_F(ProgressionTest, FreshStorageGivesTheDefaults) {
  game__standalone_assault = 1;
  game__frontend_screen = 3;
  game__briefing_origin = 2;
  game__exit_requested = 1;
  game__audio_settings_dirty = 1;
  game__campaign_progression_dirty = 1;
  game__cosmetic_unlock_bits = 9;
  load_all();
  EXPECT_EQ(game__music_enabled, 1);
  EXPECT_EQ(game__music_volume, 32);
  EXPECT_EQ(game__sfx_volume, 58);
  EXPECT_EQ(game__voice_volume, 72);
  EXPECT_EQ(game__audio_settings_dirty, 0);
  EXPECT_EQ(game__unlocked_tier, 1);
  EXPECT_EQ(game__selected_tier, 1);
  EXPECT_EQ(game__legacy_unlocked_tier, 1);
  EXPECT_EQ(game__tier_select_open, 1);
  EXPECT_EQ(game__standalone_assault, 0);
  EXPECT_EQ(game__progression_dirty, 0);
  EXPECT_EQ(game__frontend_screen, 0);
  EXPECT_EQ(game__briefing_origin, 0);
  EXPECT_EQ(game__exit_requested, 0);
  EXPECT_EQ(campaign_catalog_ready, 1);
  EXPECT_EQ(game__campaign_unlocked_level, 1);
  EXPECT_EQ(game__campaign_selected_level, 1);
  EXPECT_EQ(game__campaign_selected_difficulty, 0);
  EXPECT_EQ(game__campaign_chapter, 0);
  EXPECT_EQ(game__campaign_progression_dirty, 0);
  EXPECT_EQ(game__cosmetic_unlock_bits, 0);
  for (int32_t best : game__campaign_best_difficulty) EXPECT_EQ(best, 0);
  EXPECT_TRUE(storage_.attempts.empty()) << "loading writes nothing";
}

TEST_F(ProgressionTest, StoredValuesAreClampedOnLoad) {
  struct Case {
    const char* key;
    const char* value;
    // Points at the global itself, so the value is read after load_all() has run rather than when
    // the table is built.
    const int32_t* global;
    int32_t expected;
  };
  // Tiers are held to 1 to 9, campaign levels to 1 to 21, volumes to 0 to 100 and best
  // difficulties to 0 to 6. Any non-zero music flag, even -1, becomes 1. Cosmetic bits pass
  // through unclamped, negative values included.
  const Case cases[] = {
      {"unlocked_tier", "0", &game__unlocked_tier, 1},
      {"unlocked_tier", "12", &game__unlocked_tier, 9},
      {"unlocked_tier", "5", &game__unlocked_tier, 5},
      {"unlocked_tier", "damaged", &game__unlocked_tier, 1},
      {"campaign_unlocked_level", "30", &game__campaign_unlocked_level, 21},
      {"campaign_unlocked_level", "-4", &game__campaign_unlocked_level, 1},
      {"music_volume", "150", &game__music_volume, 100},
      {"music_volume", "-5", &game__music_volume, 0},
      {"sfx_volume", "101", &game__sfx_volume, 100},
      {"voice_volume", "40", &game__voice_volume, 40},
      {"music_enabled", "7", &game__music_enabled, 1},
      {"music_enabled", "-1", &game__music_enabled, 1},
      {"music_enabled", "0", &game__music_enabled, 0},
      {"campaign_cosmetics", "37", &game__cosmetic_unlock_bits, 37},
      {"campaign_cosmetics", "-8", &game__cosmetic_unlock_bits, -8},
      // A damaged best difficulty must not index past the six names.
      {"campaign_best_04", "9", &game__campaign_best_difficulty[3], 6},
      {"campaign_best_04", "-2", &game__campaign_best_difficulty[3], 0},
      {"campaign_best_04", "4", &game__campaign_best_difficulty[3], 4},
      {"campaign_best_21", "6", &game__campaign_best_difficulty[20], 6},
  };
  for (const Case& c : cases) {
    // Without this, keys from earlier rows would still be present and a row would no longer be
    // tested alone.
    storage_.clear();
    store(c.key, c.value);
    load_all();
    EXPECT_EQ(*c.global, c.expected) << c.key << " = " << c.value;
  }
}

TEST_F(ProgressionTest, LoadedLevelsSetTheSelectionAndChapter) {
  // Columns are the stored level, the level after loading and the chapter. Chapters span seven
  // missions, so 7 is still in chapter 0, 8 opens chapter 1 and 15 opens chapter 2; 30 is clamped
  // to 21 before its chapter is worked out.
  const int32_t cases[][3] = {{30, 21, 2}, {8, 8, 1}, {7, 7, 0}, {15, 15, 2}};
  for (const auto& c : cases) {
    store("campaign_unlocked_level", std::to_string(c[0]));
    // Non-zero starting values show that loading resets both the difficulty and the dirty flag.
    game__campaign_selected_difficulty = 4;
    game__campaign_progression_dirty = 1;
    load_all();
    EXPECT_EQ(game__campaign_unlocked_level, c[1]);
    EXPECT_EQ(game__campaign_selected_level, c[1]);
    EXPECT_EQ(game__campaign_chapter, c[2]);
    EXPECT_EQ(game__campaign_selected_difficulty, 0);
    EXPECT_EQ(game__campaign_progression_dirty, 0);
  }
  store("unlocked_tier", "7");
  load_all();
  EXPECT_EQ(game__legacy_unlocked_tier, 7);
  EXPECT_EQ(game__selected_tier, 7);
}

TEST_F(ProgressionTest, BestDifficultyKeysByMissionIndex) {
  // The remainder by 7 keeps each value within 0 to 6, so clamping cannot hide a mixed-up key.
  // Mission index 20 holds 6, the value expected for the out-of-range indexes below.
  for (int32_t m = 0; m < 21; ++m) store(best_key(m), std::to_string(m % 7));
  for (int32_t m = 0; m < 21; ++m) EXPECT_EQ(game::load_campaign_best(m), m % 7) << m;
  // Any index outside 0 to 19 names the last mission's key.
  EXPECT_EQ(game::load_campaign_best(-1), 20 % 7);
  EXPECT_EQ(game::load_campaign_best(25), 20 % 7);
  // Saving maps indexes the same way as loading, so -3 writes the last mission's key. The result
  // is non-zero on success and 0 when storage refuses.
  EXPECT_NE(game::save_campaign_best(-3, 5), 0);
  EXPECT_EQ(stored("campaign_best_21"), "5");
  EXPECT_NE(game::save_campaign_best(9, 2), 0);
  EXPECT_EQ(stored("campaign_best_10"), "2");
  storage_.fail_next_writes(1);
  EXPECT_EQ(game::save_campaign_best(0, 3), 0);
  // Index 1 held 1 until now, so reading 0 shows that an absent key counts as no win.
  storage_.values[kNamespace].erase("campaign_best_02");
  EXPECT_EQ(game::load_campaign_best(1), 0);
}

TEST_F(ProgressionTest, OnlyTheHighestUnlockedTierUnlocksTheNext) {
  struct Case {
    int32_t selected, unlocked, custom, unlocked_after, dirty;
  };
  // A win below the highest unlocked tier changes nothing, 5 of 5 opens 6, and 9 is the ceiling.
  // The custom-level row repeats 5 of 5 and unlocks nothing. The dirty flag rises only when the
  // tier really changes.
  const Case cases[] = {{3, 5, 0, 5, 0}, {5, 5, 0, 6, 1}, {9, 9, 0, 9, 0}, {5, 5, 1, 5, 0}, {1, 1, 0, 2, 1}};
  for (const Case& c : cases) {
    game__campaign_run = 0;
    game__custom_level = c.custom;
    game__selected_tier = c.selected;
    game__unlocked_tier = c.unlocked;
    game__progression_dirty = 0;
    game__campaign_progression_dirty = 0;
    // Cleared so that the check for 1 proves the victory was recorded, even in rows that unlock
    // nothing.
    game__match_state = 0;
    game::record_victory();
    EXPECT_EQ(game__match_state, 1);
    EXPECT_EQ(game__unlocked_tier, c.unlocked_after) << "tier " << c.selected << " of " << c.unlocked;
    EXPECT_EQ(game__progression_dirty, c.dirty);
    EXPECT_EQ(game__campaign_progression_dirty, 0);
  }
  game__custom_level = 0;

  // The loop left the campaign run flag at 0, so this victory takes the tier path, and the clean
  // campaign group adds no keys to the attempts.
  game__selected_tier = game__unlocked_tier = 5;
  game::record_victory();
  game::save_progression();
  EXPECT_EQ(stored("unlocked_tier"), "6");
  EXPECT_EQ(game__progression_dirty, 0);
  EXPECT_EQ(storage_.attempts, std::vector<std::string>{"unlocked_tier"});
}

TEST_F(ProgressionTest, CampaignVictoriesKeepTheBestAndUnlockTheNext) {
  // This test does not go through load_all(), so it prepares the catalog itself before the first
  // victory.
  game::ensure_campaign_catalog();
  set_all_best(0);
  game__cosmetic_unlock_bits = 0;
  game__unlocked_tier = 4;
  game__campaign_unlocked_level = 6;
  game__campaign_best_difficulty[3] = 2;

  win_mission(4, 3);  // HARD
  EXPECT_EQ(game__campaign_best_difficulty[3], 4);
  EXPECT_EQ(game__campaign_unlocked_level, 6) << "a lower mission unlocks nothing";
  EXPECT_EQ(game__campaign_progression_dirty, 1);
  EXPECT_EQ(game__match_state, 1);
  EXPECT_EQ(game__unlocked_tier, 4);
  EXPECT_EQ(game__progression_dirty, 0);

  // Lowered so that only the next win can raise it. That win stores nothing better, since EASY
  // counts as 2 against the 4 already held.
  game__campaign_progression_dirty = 0;
  win_mission(4, 1);  // EASY keeps the better win
  EXPECT_EQ(game__campaign_best_difficulty[3], 4);
  EXPECT_EQ(game__campaign_progression_dirty, 1) << "dirty after every campaign victory";

  // Mission 6 is the highest unlocked, so winning it opens 7; the lowest difficulty, 0, is
  // recorded as 1.
  win_mission(6, 0);
  EXPECT_EQ(game__campaign_unlocked_level, 7);
  EXPECT_EQ(game__campaign_best_difficulty[5], 1);

  game__campaign_unlocked_level = 21;
  win_mission(21, 5);
  EXPECT_EQ(game__campaign_unlocked_level, 21);
  EXPECT_EQ(game__campaign_best_difficulty[20], 6);

  // A selection outside the campaign records no best difficulty.
  const int32_t before = game__campaign_best_difficulty[0];
  // Mission 0 would land on element -1 of the array, so the selection has to be checked before it
  // is used as an index.
  win_mission(0, 5);
  EXPECT_EQ(game__campaign_best_difficulty[0], before);
}

TEST_F(ProgressionTest, CosmeticBits) {
  game::ensure_campaign_catalog();
  set_all_best(0);
  game__cosmetic_unlock_bits = 0;
  game__campaign_unlocked_level = 21;
  // Winning missions 7, 14 and 21, the last of each chapter, grants bits 1, 2 and 4 at any
  // difficulty.
  win_mission(7, 0);
  EXPECT_EQ(game__cosmetic_unlock_bits, 1);
  win_mission(14, 0);
  win_mission(21, 0);
  EXPECT_EQ(game__cosmetic_unlock_bits, 1 | 2 | 4);

  // MEDIUM is difficulty 2, stored as 3. Mission 9 alone is held at 2, so it decides whether bit 8
  // is granted.
  set_all_best(3);
  game__campaign_best_difficulty[8] = 2;
  win_mission(9, 1);  // EASY: still not every mission at MEDIUM
  EXPECT_EQ(game__cosmetic_unlock_bits & 8, 0);
  win_mission(9, 2);  // the last mission reaches MEDIUM
  EXPECT_EQ(game__cosmetic_unlock_bits, 1 | 2 | 4 | 8);

  // The sweep over all missions happens inside a victory, so a win that changes no best is still
  // needed to grant bit 16, which asks for 4 everywhere.
  set_all_best(4);
  win_mission(2, 3);
  EXPECT_EQ(game__cosmetic_unlock_bits, 1 | 2 | 4 | 8 | 16);
  // With every mission at 6 the last bit, 32, joins the others: 1 + 2 + 4 + 8 + 16 + 32 = 63.
  set_all_best(6);
  win_mission(2, 5);
  EXPECT_EQ(game__cosmetic_unlock_bits, 63);
  win_mission(7, 5);
  EXPECT_EQ(game__cosmetic_unlock_bits, 63) << "bits are only added";

  EXPECT_EQ(game::check_all_missions_cleared_at(6), 1);
  // One mission at 5 fails the check for 6 but passes the one for 5, so the test is "at least" for
  // each mission.
  game__campaign_best_difficulty[20] = 5;
  EXPECT_EQ(game::check_all_missions_cleared_at(6), 0);
  EXPECT_EQ(game::check_all_missions_cleared_at(5), 1);

  game__cosmetic_unlock_bits = -1;  // a damaged store keeps what it holds
  game::grant_cosmetic_bit(8);
  EXPECT_EQ(game__cosmetic_unlock_bits, -1);
  game__cosmetic_unlock_bits = 4;
  // Bit 4 is already set and must not be added twice: 4 stays 4, then 16 makes 20.
  game::grant_cosmetic_bit(4);
  game::grant_cosmetic_bit(16);
  EXPECT_EQ(game__cosmetic_unlock_bits, 20);
}

// The expected write order: the level, the cosmetics if they are reached, then the 21 bests by
// mission. That is 23 keys in full and 22 without cosmetics.
std::vector<std::string> campaign_group_keys(bool with_cosmetics) {
  std::vector<std::string> keys = {"campaign_unlocked_level"};
  if (with_cosmetics) keys.push_back("campaign_cosmetics");
  for (int32_t m = 0; m < 21; ++m) keys.push_back(best_key(m));
  return keys;
}

TEST_F(ProgressionTest, CampaignGroupSavesInOrderAndRetriesWhole) {
  set_all_best(0);
  game__campaign_best_difficulty[3] = 4;
  game__campaign_unlocked_level = 5;
  game__cosmetic_unlock_bits = 3;
  game__campaign_progression_dirty = 1;

  storage_.failing_keys = {"campaign_unlocked_level"};
  game::save_progression();
  EXPECT_EQ(storage_.attempts, campaign_group_keys(false)) << "cosmetics wait; the bests are still attempted";
  EXPECT_EQ(game__campaign_progression_dirty, 1);

  // A refused best does not stop the ones after it, but the flag stays up, so the next save
  // repeats the whole group, including keys already written.
  storage_.failing_keys = {"campaign_best_09"};
  storage_.attempts.clear();
  game::save_progression();
  EXPECT_EQ(storage_.attempts, campaign_group_keys(true));
  EXPECT_EQ(game__campaign_progression_dirty, 1);

  storage_.failing_keys.clear();
  storage_.attempts.clear();
  game::save_progression();
  EXPECT_EQ(storage_.attempts, campaign_group_keys(true));
  EXPECT_EQ(game__campaign_progression_dirty, 0);
  EXPECT_EQ(stored("campaign_unlocked_level"), "5");
  EXPECT_EQ(stored("campaign_cosmetics"), "3");
  EXPECT_EQ(stored("campaign_best_04"), "4");
  // A mission without a win is written as 0 rather than skipped.
  EXPECT_EQ(stored("campaign_best_09"), "0");

  storage_.attempts.clear();
  game::save_progression();
  EXPECT_TRUE(storage_.attempts.empty()) << "a clean group is not written";
}

TEST_F(ProgressionTest, TierSaveRetriesOnTheNextFrame) {
  game__unlocked_tier = 3;
  game__progression_dirty = 1;
  // The campaign group is clean here, so the single refused write falls on the tier key. The flag
  // stays raised and the second call succeeds without further changes.
  storage_.fail_next_writes(1);
  game::save_progression();
  EXPECT_EQ(game__progression_dirty, 1);
  EXPECT_EQ(stored("unlocked_tier"), "<none>");
  game::save_progression();
  EXPECT_EQ(game__progression_dirty, 0);
  EXPECT_EQ(stored("unlocked_tier"), "3");
}

TEST_F(ProgressionTest, AudioGroupStopsAtTheFirstFailure) {
  // Any non-zero music flag is saved as 1, as checked below.
  game__music_enabled = 5;
  game__music_volume = 10;
  game__sfx_volume = 20;
  game__voice_volume = 30;
  game__audio_settings_dirty = 1;
  // Unlike the campaign group, the audio group gives up at the first refusal, so sfx_volume and
  // voice_volume are not tried. The retry starts again from music_enabled.
  storage_.failing_keys = {"music_volume"};
  game::save_audio_settings();
  EXPECT_EQ(storage_.attempts, (std::vector<std::string>{"music_enabled", "music_volume"}));
  EXPECT_EQ(game__audio_settings_dirty, 1);

  storage_.failing_keys.clear();
  storage_.attempts.clear();
  game::save_audio_settings();
  EXPECT_EQ(storage_.attempts,
            (std::vector<std::string>{"music_enabled", "music_volume", "sfx_volume", "voice_volume"}));
  EXPECT_EQ(game__audio_settings_dirty, 0);
  EXPECT_EQ(stored("music_enabled"), "1");
  EXPECT_EQ(stored("music_volume"), "10");
  EXPECT_EQ(stored("sfx_volume"), "20");
  EXPECT_EQ(stored("voice_volume"), "30");

  // What was saved loads back.
  game__music_volume = 99;
  game::load_audio_settings();
  EXPECT_EQ(game__music_volume, 10);
}

TEST_F(ProgressionTest, NothingIsSavedOnAnExitFrame) {
  game__tier_select_open = 1;  // the match does not step behind the tier selection
  game__progression_dirty = 1;
  game__campaign_progression_dirty = 1;
  game__audio_settings_dirty = 1;
  // With an exit requested, tick() returns 1 and leaves the dirty flags raised, so nothing is lost
  // if a later frame runs without the request.
  game__exit_requested = 1;
  EXPECT_EQ(game::tick(), 1);
  EXPECT_TRUE(storage_.attempts.empty());
  EXPECT_EQ(game__progression_dirty, 1);

  game__exit_requested = 0;
  EXPECT_EQ(game::tick(), 0);
  EXPECT_EQ(game__progression_dirty, 0);
  EXPECT_EQ(game__campaign_progression_dirty, 0);
  EXPECT_EQ(game__audio_settings_dirty, 0);
  // One tier key, 23 campaign keys (level, cosmetics and 21 bests) and four audio keys, 28 in all,
  // written within a single frame.
  EXPECT_EQ(storage_.attempts.size(), 1u + 23u + 4u);
}

}  // namespace
