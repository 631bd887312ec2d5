// The campaign catalogue and the menu's selection of a mission.
#pragma once
// layer: data

#include <cstdint>

#include "game/state_rows.h"
#include "ostrel/abi.h"

namespace game {

// Sizes each mission column and the constant rows in campaign.cpp. Raising it without adding rows
// there still compiles and leaves the new missions filled with zeros.
constexpr int32_t kCampaignMissions = 21;
// The highest valid index is one less, 5, which is where clamp_difficulty_index stops.
constexpr int32_t kDifficulties = 6;

// The mission rows in campaign.cpp give objectives as bare numbers, so renumbering an enumerator
// changes what existing missions ask for.
enum MissionObjective : int32_t {
  MISSION_CLEAR_EVERY_CREEP = 0,
  MISSION_DEFEAT_BOSS_AND_ESCORT = 1,
  MISSION_HOLD_MARKED_CENTER = 2,
  MISSION_SURVIVE_UNTIL_TIME = 3,
  MISSION_ELIMINATE_MARKED_TARGETS = 4,
  MISSION_VISIT_THREE_POSTS = 5,
};

// A mission has three module slots, and 0 also fills a slot that is not used. The values appear as
// plain numbers in the mission rows and must stay in step with them.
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

// No mission row names a pattern: 0 is the default, 2 and 3 follow from modules, and 1 is written
// for mission 1 alone.
enum SpawnPattern : int32_t {
  SPAWN_ROTATING_GATES = 0,
  SPAWN_CENTRE_GATE = 1,
  SPAWN_FORKED_GATES = 2,
  SPAWN_CROSSWINDS = 3,
};

// Derived from the modules in set_mission_modules, with 0 left in place when none of them applies.
enum GoalPattern : int32_t { GOALS_KING_ONLY = 0, GOALS_PILGRIM_PRESSURE = 1, GOALS_DIVIDED_PURPOSE = 2 };

}  // namespace game

// clang-format off
// Row r holds mission r + 1.
#define CORVELLAMONT_CAMPAIGN_MISSION_COLUMNS(C) \
  C(COLUMN, int32_t, chapter, game::kCampaignMissions) \
  C(COLUMN, int32_t, encounter_rank, game::kCampaignMissions) \
  C(COLUMN, int32_t, duration_ticks, game::kCampaignMissions) \
  C(COLUMN, int32_t, formation, game::kCampaignMissions) \
  C(COLUMN, int32_t, objective, game::kCampaignMissions) \
  C(COLUMN, int32_t, spawn_pattern, game::kCampaignMissions) \
  C(COLUMN, int32_t, goal_pattern, game::kCampaignMissions) \
  C(COLUMN, int32_t, advisor_voice_enabled, game::kCampaignMissions) \
  C(COLUMN, int32_t, module_a, game::kCampaignMissions) \
  C(COLUMN, int32_t, module_b, game::kCampaignMissions) \
  C(COLUMN, int32_t, module_c, game::kCampaignMissions) \
  C(COLUMN, int32_t, boss_count, game::kCampaignMissions)

// All percentages, one row per difficulty 0 (VERY EASY) to 5 (EXTREME).
#define CORVELLAMONT_DIFFICULTY_SPEC_COLUMNS(C) \
  C(COLUMN, int32_t, health_percent, game::kDifficulties) \
  C(COLUMN, int32_t, speed_percent, game::kDifficulties) \
  C(COLUMN, int32_t, strike_percent, game::kDifficulties) \
  C(COLUMN, int32_t, spawn_band, game::kDifficulties)

#define CORVELLAMONT_CAMPAIGN_TYPES(T) \
  T(TABLE, CampaignMissionTable, CORVELLAMONT_CAMPAIGN_MISSION_COLUMNS) \
  T(TABLE, DifficultySpecTable, CORVELLAMONT_DIFFICULTY_SPEC_COLUMNS)

// One list serves both the declarations below and the definitions in campaign.cpp, so the two
// cannot drift apart. The selected level starts at 0, which is outside its range of 1 to 21.
#define CORVELLAMONT_CAMPAIGN_STATE(X) \
  /* Both tables are built by code once, on first use. */ \
  X(VAR, int32_t, campaign_catalog_ready, 0, KEPT) \
  X(VAR, game::CampaignMissionTable, campaign_missions, {}, KEPT) \
  X(VAR, game::DifficultySpecTable, difficulty_specs, {}, KEPT) \
  /* The menu selection. */ \
  X(VAR, int32_t, game__campaign_selected_level, 0, KEPT)      /* 1 to 21 */ \
  X(VAR, int32_t, game__campaign_selected_difficulty, 0, KEPT) /* 0 to 5 */ \
  X(VAR, int32_t, game__campaign_chapter, 0, KEPT)             /* 0 to 2, shown on the mission select */
// clang-format on

namespace game {
// The table types must exist before the declarations below, which name them.
CORVELLAMONT_CAMPAIGN_TYPES(CORVELLAMONT_DEFINE_TYPE)
}  // namespace game

extern "C" {
// The linkage must match the extern "C" block that defines these variables in campaign.cpp.
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_CAMPAIGN_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
