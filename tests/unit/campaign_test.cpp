/*
 * Compares the built campaign and difficulty tables with expected copies written out here, then
 * exercises the row setters, the module query and the difficulty clamp. The tables are globals
 * filled once by ensure_campaign_catalog and then left alone by later calls. The fixture therefore
 * builds them first, takes a snapshot, and writes it back after the test, which lets a test
 * overwrite rows freely.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/campaign.h"

namespace {

using game::check_mission_has_module;
using game::clamp_difficulty_index;
using game::ensure_campaign_catalog;

// One expected row, filled by position, so the field order must match the initialisers below.
// Length is given in minutes, while the game's table holds ticks at 3600 to the minute.
struct ExpectedMission {
  int32_t chapter, rank, minutes, formation, objective, module_a, module_b, module_c, bosses, spawn_pattern,
      goal_pattern;
};

// The catalogue as the game describes it, mission 1 first.
constexpr ExpectedMission kCatalogue[21] = {
    {0, 0, 6, 0, 0, 0, 0, 0, 0, 1, 0},    {0, 1, 6, 0, 0, 1, 0, 0, 0, 2, 0},
    {0, 2, 7, 0, 0, 2, 0, 0, 0, 0, 1},    {0, 3, 6, 1, 0, 0, 0, 0, 0, 0, 0},
    {0, 4, 6, 0, 0, 3, 5, 0, 0, 3, 0},    {0, 5, 7, 0, 0, 4, 0, 0, 0, 0, 0},
    {0, 6, 8, 0, 1, 4, 1, 0, 1, 2, 0},    {1, 3, 7, 0, 0, 5, 0, 0, 0, 3, 0},
    {1, 4, 7, 0, 2, 0, 0, 0, 0, 0, 0},    {1, 4, 7, 0, 0, 6, 5, 0, 0, 3, 0},
    {1, 5, 7, 2, 0, 0, 0, 0, 0, 0, 0},    {1, 5, 8, 0, 0, 7, 2, 0, 0, 0, 2},
    {1, 6, 7, 0, 0, 8, 0, 0, 0, 0, 0},    {1, 7, 9, 0, 1, 7, 4, 0, 2, 0, 2},
    {2, 6, 7, 0, 5, 5, 0, 0, 0, 3, 0},    {2, 7, 7, 0, 0, 9, 0, 0, 0, 0, 0},
    {2, 7, 8, 0, 0, 10, 2, 0, 0, 0, 1},   {2, 8, 7, 0, 3, 11, 0, 0, 0, 0, 0},
    {2, 8, 8, 1, 0, 5, 7, 0, 0, 3, 2},    {2, 9, 6, 1, 4, 12, 4, 0, 3, 0, 0},
    {2, 10, 10, 0, 1, 10, 8, 4, 1, 0, 1},
};

// Percentages for one difficulty; the row at index 2 is 100 throughout and so leaves the base
// values as they are.
struct ExpectedDifficulty {
  int32_t health, speed, strike, band;
};

constexpr ExpectedDifficulty kDifficulties[6] = {
    {70, 55, 50, 70},     {85, 80, 75, 85},     {100, 100, 100, 100},
    {115, 110, 120, 115}, {130, 120, 140, 130}, {145, 130, 160, 145},
};

// Tests that alter a row put the tables back, so the order of tests is free.
class CampaignTest : public ::testing::Test {
 protected:
  // Building has to come before the snapshot. Otherwise the first test would save unbuilt tables
  // and TearDown would put those back, and a later ensure call would not refill them because the
  // catalogue already counts as ready.
  void SetUp() override {
    ensure_campaign_catalog();
    saved_missions_ = campaign_missions;
    saved_difficulties_ = difficulty_specs;
  }
  void TearDown() override {
    campaign_missions = saved_missions_;
    difficulty_specs = saved_difficulties_;
  }
  // Compares the whole tables byte for byte, so a stray write to a column or row that the test
  // does not name is noticed too.
  static bool missions_equal(const game::CampaignMissionTable& a, const game::CampaignMissionTable& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }

  game::CampaignMissionTable saved_missions_{};
  game::DifficultySpecTable saved_difficulties_{};
};

TEST_F(CampaignTest, CatalogueMatchesTheMissionTableRowForRow) {
  EXPECT_EQ(campaign_catalog_ready, 1);
  for (int32_t row = 0; row < 21; ++row) {
    SCOPED_TRACE(testing::Message() << "mission " << row + 1);
    const ExpectedMission& m = kCatalogue[row];
    EXPECT_EQ(campaign_missions.chapter[row], m.chapter);
    EXPECT_EQ(campaign_missions.encounter_rank[row], m.rank);
    EXPECT_EQ(campaign_missions.duration_ticks[row], m.minutes * 3600);
    EXPECT_EQ(campaign_missions.formation[row], m.formation);
    EXPECT_EQ(campaign_missions.objective[row], m.objective);
    EXPECT_EQ(campaign_missions.module_a[row], m.module_a);
    EXPECT_EQ(campaign_missions.module_b[row], m.module_b);
    EXPECT_EQ(campaign_missions.module_c[row], m.module_c);
    EXPECT_EQ(campaign_missions.boss_count[row], m.bosses);
    EXPECT_EQ(campaign_missions.spawn_pattern[row], m.spawn_pattern);
    EXPECT_EQ(campaign_missions.goal_pattern[row], m.goal_pattern);
    EXPECT_EQ(campaign_missions.advisor_voice_enabled[row], 1);
    // The range allowed is 6 to 10 minutes: 6 * 3600 = 21600 and 10 * 3600 = 36000.
    EXPECT_GE(campaign_missions.duration_ticks[row], 21600);
    EXPECT_LE(campaign_missions.duration_ticks[row], 36000);
  }
}

TEST_F(CampaignTest, DifficultyTableMatches) {
  for (int32_t d = 0; d < 6; ++d) {
    SCOPED_TRACE(testing::Message() << "difficulty " << d);
    EXPECT_EQ(difficulty_specs.health_percent[d], kDifficulties[d].health);
    EXPECT_EQ(difficulty_specs.speed_percent[d], kDifficulties[d].speed);
    EXPECT_EQ(difficulty_specs.strike_percent[d], kDifficulties[d].strike);
    EXPECT_EQ(difficulty_specs.spawn_band[d], kDifficulties[d].band);
  }
}

// The edits act as markers: a second build would overwrite them with the catalogue's 0 and 70.
TEST_F(CampaignTest, CatalogueIsBuiltOnlyOnce) {
  campaign_missions.boss_count[4] = 3;
  difficulty_specs.spawn_band[0] = 1;
  ensure_campaign_catalog();
  EXPECT_EQ(campaign_missions.boss_count[4], 3);
  EXPECT_EQ(difficulty_specs.spawn_band[0], 1);
}

TEST_F(CampaignTest, SettersIgnoreRowsOutsideTheCatalogue) {
  // Just below the table, just past its 21 rows, and far past it. The query answers 0 here even
  // for module 0, the value that unused slots hold.
  for (int32_t row : {-1, 21, 1000}) {
    game::set_mission_base(row, 2, 9, 9, 2, 5);
    game::set_mission_modules(row, 6, 7, 8, 3);
    EXPECT_TRUE(missions_equal(campaign_missions, saved_missions_)) << "row " << row;
    EXPECT_EQ(check_mission_has_module(row, 0), 0);
  }
}

// The result depends on which modules are present, not on their slot. Module 5 (spawn pattern 3)
// beats module 1 (pattern 2) both as 5/1 and as 1/5. For the goal pattern, 7 beats 2, and 10 beats
// 7, so 7/10 ends at 1.
TEST_F(CampaignTest, ModulesDerivePatternsLaterStepsWinning) {
  struct Case {
    int32_t a, b, c, spawn_pattern, goal_pattern;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0}, {1, 0, 0, 2, 0},  {5, 1, 0, 3, 0}, {1, 5, 0, 3, 0},  {2, 7, 0, 0, 2},
      {7, 2, 0, 0, 2}, {7, 10, 0, 0, 1}, {0, 0, 2, 0, 1}, {10, 8, 4, 0, 1}, {3, 5, 0, 3, 0},
  };
  for (const Case& c : cases) {
    // Clears both patterns first, so a case cannot pass on what the previous case left in the row.
    game::set_mission_base(3, 0, 0, 6, 0, 0);
    game::set_mission_modules(3, c.a, c.b, c.c, 0);
    EXPECT_EQ(campaign_missions.spawn_pattern[3], c.spawn_pattern) << c.a << "/" << c.b << "/" << c.c;
    EXPECT_EQ(campaign_missions.goal_pattern[3], c.goal_pattern) << c.a << "/" << c.b << "/" << c.c;
  }
}

TEST_F(CampaignTest, BaseSetterResetsPatternsAndVoice) {
  // Starts from values that differ from the defaults, so that the resets checked below can be seen
  // to happen.
  campaign_missions.spawn_pattern[7] = 3;
  campaign_missions.goal_pattern[7] = 2;
  campaign_missions.advisor_voice_enabled[7] = 0;
  // The fourth argument is in minutes: 5 * 3600 gives the 18000 ticks expected below.
  game::set_mission_base(7, 1, 2, 5, 1, 3);
  EXPECT_EQ(campaign_missions.chapter[7], 1);
  EXPECT_EQ(campaign_missions.encounter_rank[7], 2);
  EXPECT_EQ(campaign_missions.duration_ticks[7], 18000);
  EXPECT_EQ(campaign_missions.formation[7], 1);
  EXPECT_EQ(campaign_missions.objective[7], 3);
  EXPECT_EQ(campaign_missions.spawn_pattern[7], 0);
  EXPECT_EQ(campaign_missions.goal_pattern[7], 0);
  EXPECT_EQ(campaign_missions.advisor_voice_enabled[7], 1);
}

TEST_F(CampaignTest, ModuleQueryLooksAtAllThreeSlots) {
  // Row 20 is mission 21, whose slots hold 10, 8 and 4. With no slot unused, asking for module 0
  // gives 0, unlike row 0 below.
  EXPECT_EQ(check_mission_has_module(20, 4), 1);
  EXPECT_EQ(check_mission_has_module(20, 8), 1);
  EXPECT_EQ(check_mission_has_module(20, 10), 1);
  EXPECT_EQ(check_mission_has_module(20, 0), 0);
  EXPECT_EQ(check_mission_has_module(20, 2), 0);
  EXPECT_EQ(check_mission_has_module(0, 0), 1);  // "standard rules" fills all three slots
}

TEST(CampaignDifficulty, ClampKeepsTheSixDifficulties) {
  // Pairs of input and expected index; the two extremes of int32_t show that the clamp does not
  // overflow on the way.
  const int32_t cases[][2] = {{-1, 0}, {INT32_MIN, 0}, {0, 0}, {3, 3}, {5, 5}, {6, 5}, {INT32_MAX, 5}};
  for (const auto& c : cases) EXPECT_EQ(clamp_difficulty_index(c[0]), c[1]) << c[0];
}

}  // namespace
