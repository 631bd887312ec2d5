/*
 * Fills a mission table and a difficulty table, both stored as columns, from constant rows, behind
 * a ready flag that makes later calls return at once. For each mission the base setter writes the
 * row's own values and some defaults, and the module setter then derives the spawn and goal
 * patterns from the modules it has just stored. Two single cells are patched after all rows are
 * done. The order matters, because each stage overwrites columns that the stage before it wrote.
 */
#include "game/campaign.h"

#include "game/state_expand.h"

extern "C" {
CORVELLAMONT_CAMPAIGN_STATE(CORVELLAMONT_DEFINE)
}

namespace game {

namespace {

bool is_mission_row(int32_t row) { return row >= 0 && row < kCampaignMissions; }

// The initialisers below are positional: the first five fields go to set_mission_base and the last
// four to set_mission_modules, so swapping two fields would shift values without a compile error.
struct MissionRow {
  int32_t chapter, rank, minutes, formation, objective, module_a, module_b, module_c, bosses;
};

// The rows as the base and module setters receive them. Mission 19's
// formation and mission 1's spawn pattern are set after the setters, below.
constexpr MissionRow kMissionRows[kCampaignMissions] = {
    {0, 0, 6, 0, 0, 0, 0, 0, 0}, {0, 1, 6, 0, 0, 1, 0, 0, 0},  {0, 2, 7, 0, 0, 2, 0, 0, 0},
    {0, 3, 6, 1, 0, 0, 0, 0, 0}, {0, 4, 6, 0, 0, 3, 5, 0, 0},  {0, 5, 7, 0, 0, 4, 0, 0, 0},
    {0, 6, 8, 0, 1, 4, 1, 0, 1}, {1, 3, 7, 0, 0, 5, 0, 0, 0},  {1, 4, 7, 0, 2, 0, 0, 0, 0},
    {1, 4, 7, 0, 0, 6, 5, 0, 0}, {1, 5, 7, 2, 0, 0, 0, 0, 0},  {1, 5, 8, 0, 0, 7, 2, 0, 0},
    {1, 6, 7, 0, 0, 8, 0, 0, 0}, {1, 7, 9, 0, 1, 7, 4, 0, 2},  {2, 6, 7, 0, 5, 5, 0, 0, 0},
    {2, 7, 7, 0, 0, 9, 0, 0, 0}, {2, 7, 8, 0, 0, 10, 2, 0, 0}, {2, 8, 7, 0, 3, 11, 0, 0, 0},
    {2, 8, 8, 2, 0, 5, 7, 0, 0}, {2, 9, 6, 1, 4, 12, 4, 0, 3}, {2, 10, 10, 0, 1, 10, 8, 4, 1},
};

struct DifficultyRow {
  int32_t health, speed, strike, band;
};

// Row 2 is the unscaled difficulty, with 100 percent in each column.
constexpr DifficultyRow kDifficultyRows[kDifficulties] = {
    {70, 55, 50, 70},     {85, 80, 75, 85},     {100, 100, 100, 100},
    {115, 110, 120, 115}, {130, 120, 140, 130}, {145, 130, 160, 145},
};

}  // namespace

void ensure_campaign_catalog() {
  if (campaign_catalog_ready != 0) return;
  for (int32_t d = 0; d < kDifficulties; ++d) {
    difficulty_specs.health_percent[d] = kDifficultyRows[d].health;
    difficulty_specs.speed_percent[d] = kDifficultyRows[d].speed;
    difficulty_specs.strike_percent[d] = kDifficultyRows[d].strike;
    difficulty_specs.spawn_band[d] = kDifficultyRows[d].band;
  }
  for (int32_t row = 0; row < kCampaignMissions; ++row) {
    const MissionRow& m = kMissionRows[row];
    set_mission_base(row, m.chapter, m.rank, m.minutes, m.formation, m.objective);
    set_mission_modules(row, m.module_a, m.module_b, m.module_c, m.bosses);
  }
  // Two values no setter derives: mission 1 enters through the centre gate
  // only, and mission 19 plays with the thin line.
  campaign_missions.spawn_pattern[0] = SPAWN_CENTRE_GATE;
  campaign_missions.formation[18] = FORMATION_THIN;
  // Set last, once both tables are complete.
  campaign_catalog_ready = 1;
}

void set_mission_base(int32_t row, int32_t chapter, int32_t encounter_rank, int32_t minutes,
                      int32_t formation, int32_t objective) {
  if (!is_mission_row(row)) return;
  campaign_missions.chapter[row] = chapter;
  campaign_missions.encounter_rank[row] = encounter_rank;
  // One minute is 3600 ticks, so a 6 minute mission lasts 21600.
  campaign_missions.duration_ticks[row] = minutes * 3600;
  campaign_missions.formation[row] = formation;
  campaign_missions.objective[row] = objective;
  // These defaults are in no mission row. Calling this setter after set_mission_modules would wipe
  // the patterns derived there.
  campaign_missions.spawn_pattern[row] = SPAWN_ROTATING_GATES;
  campaign_missions.goal_pattern[row] = GOALS_KING_ONLY;
  campaign_missions.advisor_voice_enabled[row] = 1;
}

void set_mission_modules(int32_t row, int32_t module_a, int32_t module_b, int32_t module_c,
                         int32_t boss_count) {
  if (!is_mission_row(row)) return;
  // The module slots must be stored first, because check_mission_has_module reads them back from
  // the table.
  campaign_missions.module_a[row] = module_a;
  campaign_missions.module_b[row] = module_b;
  campaign_missions.module_c[row] = module_c;
  campaign_missions.boss_count[row] = boss_count;
  // Later steps win: crosswinds over forked gates, and the power edge's
  // pilgrims over divided purpose.
  if (check_mission_has_module(row, MODULE_FORKED_GATES))
    campaign_missions.spawn_pattern[row] = SPAWN_FORKED_GATES;
  if (check_mission_has_module(row, MODULE_CROSSWINDS))
    campaign_missions.spawn_pattern[row] = SPAWN_CROSSWINDS;
  if (check_mission_has_module(row, MODULE_PILGRIM_PRESSURE)) {
    campaign_missions.goal_pattern[row] = GOALS_PILGRIM_PRESSURE;
  }
  // Row 11 carries modules 7 and 2: the pilgrim check above sets its goal pattern to 1, and this
  // one replaces it with 2.
  if (check_mission_has_module(row, MODULE_DIVIDED_PURPOSE)) {
    campaign_missions.goal_pattern[row] = GOALS_DIVIDED_PURPOSE;
  }
  if (check_mission_has_module(row, MODULE_SHIFTING_POWER_EDGE)) {
    campaign_missions.goal_pattern[row] = GOALS_PILGRIM_PRESSURE;
  }
}

int32_t check_mission_has_module(int32_t row, int32_t module) {
  if (!is_mission_row(row)) return 0;
  // An unused slot holds 0, so asking for MODULE_STANDARD_RULES gives 1 for a row with a free
  // slot: row 6 holds 4, 1 and 0 and answers 1.
  return campaign_missions.module_a[row] == module || campaign_missions.module_b[row] == module ||
                 campaign_missions.module_c[row] == module
             ? 1
             : 0;
}

int32_t clamp_difficulty_index(int32_t index) {
  // Keeps an index inside the difficulty columns: -1 becomes 0 and 9 becomes 5.
  if (index < 0) return 0;
  if (index > kDifficulties - 1) return kDifficulties - 1;
  return index;
}

}  // namespace game
