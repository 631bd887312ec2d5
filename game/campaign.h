// The campaign: 21 missions in three chapters of seven, each playable at six
// difficulties. Both tables are built by code once, on first use.
#pragma once

#include <cstdint>
#include "ostrel/abi.h"

namespace game {

constexpr int32_t kCampaignMissions = 21;
constexpr int32_t kDifficulties = 6;

enum MissionObjective : int32_t {
  MISSION_CLEAR_EVERY_CREEP = 0,
  MISSION_DEFEAT_BOSS_AND_ESCORT = 1,
  MISSION_HOLD_MARKED_CENTER = 2,
  MISSION_SURVIVE_UNTIL_TIME = 3,
  MISSION_ELIMINATE_MARKED_TARGETS = 4,
  MISSION_VISIT_THREE_POSTS = 5,
};

enum MissionModule : int32_t {
  MODULE_STANDARD_RULES = 0,
  MODULE_FORKED_GATES = 1,
  MODULE_PILGRIM_PRESSURE = 2,
  MODULE_FAST_COMMANDS = 3,
  MODULE_SIEGE_PRESSURE = 4,
  MODULE_CROSSWINDS = 5,
  MODULE_WARDED_SQUARES = 6,
  MODULE_DIVIDED_PURPOSE = 7,
  MODULE_GAMBIT_MARKET = 8,
  MODULE_SCARCE_COMMANDS = 9,
  MODULE_SHIFTING_POWER_EDGE = 10,
  MODULE_FOG_SIGNALS = 11,
  MODULE_LIMITED_COMMANDS = 12,
};

enum Formation : int32_t { FORMATION_STANDARD = 0, FORMATION_THIN = 1, FORMATION_RESERVES = 2 };

enum SpawnPattern : int32_t {
  SPAWN_ROTATING_GATES = 0,
  SPAWN_CENTRE_GATE = 1,
  SPAWN_FORKED_GATES = 2,
  SPAWN_CROSSWINDS = 3,
};

enum GoalPattern : int32_t { GOALS_KING_ONLY = 0, GOALS_PILGRIM_PRESSURE = 1, GOALS_DIVIDED_PURPOSE = 2 };

// Row r holds mission r + 1.
struct CampaignMissionTable {
  int32_t chapter[21];
  int32_t encounter_rank[21];
  int32_t duration_ticks[21];
  int32_t formation[21];
  int32_t objective[21];
  int32_t spawn_pattern[21];
  int32_t goal_pattern[21];
  int32_t advisor_voice_enabled[21];
  int32_t module_a[21];
  int32_t module_b[21];
  int32_t module_c[21];
  int32_t boss_count[21];
};

// All percentages, one row per difficulty 0 (VERY EASY) to 5 (EXTREME).
struct DifficultySpecTable {
  int32_t health_percent[6];
  int32_t speed_percent[6];
  int32_t strike_percent[6];
  int32_t spawn_band[6];
};

}  // namespace game

extern "C" {
OSTREL_EXPORTS_BEGIN
extern int32_t campaign_catalog_ready;
extern game::CampaignMissionTable campaign_missions;
extern game::DifficultySpecTable difficulty_specs;

// The menu selection; kept across the match reset.
extern int32_t game__campaign_selected_level;       // 1 to 21
extern int32_t game__campaign_selected_difficulty;  // 0 to 5
extern int32_t game__campaign_chapter;              // 0 to 2, shown on the mission select
OSTREL_EXPORTS_END
}

namespace game {

void ensure_campaign_catalog();
void set_mission_base(int32_t row, int32_t chapter, int32_t encounter_rank, int32_t minutes,
                      int32_t formation, int32_t objective);
void set_mission_modules(int32_t row, int32_t module_a, int32_t module_b, int32_t module_c,
                         int32_t boss_count);
int32_t check_mission_has_module(int32_t row, int32_t module);
int32_t clamp_difficulty_index(int32_t index);

void export_campaign_globals();

}  // namespace game
