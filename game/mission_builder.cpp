/*
 * Derives a whole mission from one row of campaign_missions and a difficulty, writing into two
 * shared records, pending_level and pending_run_definition. build_campaign_level clamps its
 * inputs, fixes the spawn count, fills the spawn columns one index at a time through the pick and
 * lookup functions, then passes row and count on to build_mission_run_definition. That function
 * starts from a reset run, lays formation, modules and objectives over it in that order, and ends
 * with validation, whose result goes back to the caller. Both halves must work from the same spawn
 * count, because bosses and marked roles are found by counting back from the last spawn.
 */
#include "game/mission_builder.h"

#include "game/balance.h"
#include "game/campaign.h"
#include "game/kinds.h"
#include "game/levels/level.h"
#include "game/model.h"
#include "game/run_definition.h"

namespace game {

namespace {

// Eight characters with no terminating zero, so the length has to travel beside them in
// title_length.
constexpr uint8_t kMissionTitle[8] = {'M', 'i', 's', 's', 'i', 'o', 'n', ' '};

// The built-in statistics, never the live balance tables; an unknown kind reads
// the scamp's row.
int32_t known_kind(int32_t kind) { return kind >= 0 && kind < kEnemyKinds ? kind : ENEMY_SCAMP; }
const EnemyKindValues& kind_row(int32_t kind) { return kEnemyKindValues[known_kind(kind)]; }

// The result indexes kEntryFiles, so each pattern has to stay within 0 to 2.
int32_t campaign_spawn_lane(int32_t spawn_pattern, int32_t i) {
  switch (spawn_pattern) {
    case SPAWN_CENTRE_GATE:
      return 1;
    case SPAWN_FORKED_GATES:
      // Groups of four alternate between the outer lanes and leave lane 1 empty: spawns 0 to 3
      // take lane 0, 4 to 7 lane 2, 8 to 11 lane 0 again.
      return ((i / 4) % 2) * 2;
    case SPAWN_CROSSWINDS:
      // The cycle slips by one lane after every six spawns: 0 to 5 give 0, 1, 2, 0, 1, 2, and
      // spawn 6 starts at (6 + 1) % 3 = 1.
      return (i + i / 6) % 3;
    default:
      return i % 3;
  }
}

// Phases from 0 while p < phase_count, never past the table: an overlong
// mission then fails validation on its phase count instead of writing beyond.
int32_t writable_phases(const RunDefinition& run) {
  return run.phase_count < kRunPhases ? run.phase_count : kRunPhases;
}

int32_t add_region_with_cells(const int32_t (*cells)[2], int32_t count) {
  const int32_t region = add_pending_region();
  for (int32_t c = 0; c < count; ++c) add_region_cell(region, cells[c][0], cells[c][1]);
  return region;
}

// Rotates three pairs of warded cells through phases of 3600 ticks.
void add_warded_squares(RunDefinition& run) {
  static constexpr int32_t kWards[3][2][2] = {{{2, 3}, {5, 4}}, {{3, 2}, {4, 5}}, {{1, 4}, {6, 3}}};
  run.region_count = 0;
  int32_t wards[3];
  for (int32_t w = 0; w < 3; ++w) wards[w] = add_region_with_cells(kWards[w], 2);
  // Rounds up, so a partial last stretch gets its own phase and an exact multiple adds none: 9000
  // ticks give 8999 / 3600 + 1 = 3 phases, and 10800 also give 3.
  run.phase_count = (run.duration_ticks - 1) / 3600 + 1;
  for (int32_t p = 0; p < writable_phases(run); ++p) {
    run.phases.start_tick[p] = p * 3600;
    run.phases.ward_region[p] = wards[p % 3];
  }
}

// Limits the power edge on rank 7 to one stretch of three files at a time, changing every 7200
// ticks. With 32400 ticks there are five phases, which use stretches 0, 1, 2, 0, 1.
void add_shifting_power_edge(RunDefinition& run) {
  run.region_count = 0;
  int32_t edges[3];
  // The cell loop below fills all three regions side by side, so they must all exist before it
  // starts.
  for (int32_t e = 0; e < 3; ++e) edges[e] = add_pending_region();
  // File 5 lies in both the middle and the right-hand stretch.
  for (int32_t f = 0; f < 3; ++f) {
    add_region_cell(edges[0], f, 7);
    add_region_cell(edges[1], f + 3, 7);
    add_region_cell(edges[2], f + 5, 7);
  }
  run.phase_count = (run.duration_ticks - 1) / 7200 + 1;
  for (int32_t p = 0; p < writable_phases(run); ++p) {
    run.phases.start_tick[p] = p * 7200;
    run.phases.power_region[p] = edges[p % 3];
  }
}

void set_mission_objectives(RunDefinition& run, int32_t row, int32_t spawn_count) {
  const int32_t objective = campaign_missions.objective[row];
  const int32_t bosses = campaign_missions.boss_count[row];
  switch (objective) {
    case MISSION_DEFEAT_BOSS_AND_ESCORT:
    case MISSION_ELIMINATE_MARKED_TARGETS:
      run.objectives.kind[0] = OBJECTIVE_DEFEAT_ROLE;
      run.objectives.role[0] = ROLE_MARKED;
      run.objectives.target[0] = bosses;
      // The marked spawns are the last ones, the same tail to which pick_campaign_enemy_kind gives
      // ENEMY_BOSS: with 40 spawns and 2 bosses, indices 38 and 39. Change both places together.
      for (int32_t j = spawn_count - bosses; j < spawn_count; ++j) {
        // The lower bound matters when there are more bosses than spawns, since j then starts
        // below zero.
        if (j >= 0 && j < kLevelSpawns) run.spawn_roles[j] = ROLE_MARKED;
      }
      // The escort: after the boss falls every creep must still be cleared.
      if (objective == MISSION_DEFEAT_BOSS_AND_ESCORT) run.objective_count = 2;
      break;
    case MISSION_HOLD_MARKED_CENTER: {
      static constexpr int32_t kCentre[4][2] = {{3, 3}, {4, 3}, {3, 4}, {4, 4}};
      run.objectives.kind[0] = OBJECTIVE_HOLD_REGION;
      run.objectives.piece_kind[0] = PIECE_KING;
      run.objectives.region[0] = add_region_with_cells(kCentre, 4);
      run.objectives.target[0] = 600;
      run.objectives.reset_on_exit[0] = 1;
      break;
    }
    case MISSION_SURVIVE_UNTIL_TIME:
      run.objectives.kind[0] = OBJECTIVE_SURVIVE;
      run.objectives.target[0] = run.duration_ticks;
      break;
    case MISSION_VISIT_THREE_POSTS: {
      static constexpr int32_t kPosts[3][2] = {{2, 5}, {4, 4}, {6, 2}};
      // The objective stores just the first post's region and the count 3, so no other region may
      // be added between these three calls.
      int32_t first = -1;
      for (int32_t p = 0; p < 3; ++p) {
        const int32_t region = add_region_with_cells(&kPosts[p], 1);
        if (p == 0) first = region;
      }
      run.objective_count = 2;
      run.objectives.kind[0] = OBJECTIVE_RELAY;
      run.objectives.piece_kind[0] = PIECE_KING;
      run.objectives.region[0] = first;
      run.objectives.target[0] = 3;
      break;
    }
    default:
      break;  // clear every creep: objective 0 keeps its default
  }
}

}  // namespace

int32_t build_campaign_level(int32_t mission, int32_t difficulty) {
  // Comes before the first read of campaign_missions. The pick functions and
  // build_mission_run_definition read that table without making this call themselves.
  ensure_campaign_catalog();
  const int32_t m = clamp_mission(mission);
  const int32_t d = clamp_difficulty_index(difficulty);
  const int32_t row = m - 1;
  const int32_t rank = campaign_missions.encounter_rank[row];
  const int32_t duration = campaign_missions.duration_ticks[row];

  // Multiplies before dividing to keep the fraction: rank 5 with a band of 80 gives 44 * 80 / 100
  // = 35. The floor of 12 below also keeps the spawn tick division away from zero.
  int32_t n = (4 * rank + 24) * difficulty_specs.spawn_band[d] / 100;
  if (n < 12) n = 12;
  if (n > kLevelSpawns) n = kLevelSpawns;

  LevelDefinition& level = pending_level;
  level.schema_version = 2;
  level.title_length = 8;
  for (int32_t b = 0; b < 8; ++b) level.title[b] = kMissionTitle[b];
  level.spawn_count = n;

  for (int32_t i = 0; i < n; ++i) {
    const int32_t k = pick_campaign_enemy_kind(m, i, n);
    const int32_t lane = campaign_spawn_lane(campaign_missions.spawn_pattern[row], i);
    // Spreads the spawns evenly and keeps the last one more than 120 ticks before the end. With 44
    // spawns in 32400 ticks, spawn 1 comes at 32280 / 44 = 733 and spawn 43 at 31546.
    level.spawns.tick[i] = i * (duration - 120) / n;
    level.spawns.enemy.kind[i] = k;
    level.spawns.enemy.hp[i] =
        compute_campaign_enemy_base_hp(k, rank) * difficulty_specs.health_percent[d] / 100;
    level.spawns.enemy.speed_milli_cells_per_second[i] =
        lookup_campaign_enemy_speed(k) * difficulty_specs.speed_percent[d] / 100;
    int32_t damage = lookup_campaign_enemy_strike_damage(k) * difficulty_specs.strike_percent[d] / 100;
    // Integer division can bring a weak strike down to 0, as 1 at 75 percent does; every creep
    // must still do damage.
    if (damage <= 0) damage = 1;
    level.spawns.enemy.strike_damage[i] = damage;
    level.spawns.enemy.strike_cadence_ticks[i] = lookup_campaign_enemy_strike_cadence(k);
    level.spawns.goal[i] = pick_campaign_spawn_goal(m, i);
    level.spawns.file[i] = kEntryFiles[lane];
    level.spawns.rank[i] = 0;
  }
  // Mission 7 at difficulty index 2 gives 72. The numbers stay distinct as long as the difficulty
  // index is a single digit.
  level.fingerprint = m * 10 + d;
  return build_mission_run_definition(row, n);
}

// Takes a row counted from 0, not a mission number counted from 1. A row out of range returns
// before the reset, so the pending run keeps its contents.
int32_t build_mission_run_definition(int32_t row, int32_t spawn_count) {
  if (row < 0 || row >= kCampaignMissions) return 0;  // no such mission to build
  RunDefinition& run = pending_run_definition;
  // Everything below writes just what differs from the defaults, so without this reset the
  // previous mission's modules would carry over.
  reset_pending_run_definition();
  run.advisor_voice_enabled = campaign_missions.advisor_voice_enabled[row];

  set_standard_formation();
  if (campaign_missions.formation[row] == FORMATION_THIN) {
    static constexpr int32_t kThinnedPawns[4] = {5, 7, 12, 14};  // the pawns of files 0, 2, 4, 6
    for (int32_t slot : kThinnedPawns) clear_starting_piece(slot);
  } else if (campaign_missions.formation[row] == FORMATION_RESERVES) {
    static constexpr int32_t kReserves[4] = {3, 4, 9, 10};  // both bishops and both knights
    for (int32_t slot : kReserves) clear_starting_piece(slot);
  }

  run.duration_ticks = campaign_missions.duration_ticks[row];
  // Rounds down, unlike the ward phases: 32400 ticks give 9 waves, but 9000 give 2.
  run.wave_count = run.duration_ticks / 3600;
  if (check_mission_has_module(row, MODULE_FAST_COMMANDS)) {
    run.command_regen_ticks = 360;
    run.phases.command_regen_ticks[0] = 360;
  }
  // Tested after the fast module, so a mission with both recharges every 840 ticks.
  if (check_mission_has_module(row, MODULE_SCARCE_COMMANDS)) {
    run.command_regen_ticks = 840;
    run.phases.command_regen_ticks[0] = 840;
  }
  if (check_mission_has_module(row, MODULE_LIMITED_COMMANDS)) run.command_budget = 18;
  if (check_mission_has_module(row, MODULE_GAMBIT_MARKET)) {
    run.gambit_wave_a = 2;
    run.gambit_wave_b = 4;
    run.gambit_wave_c = 6;
  }
  if (check_mission_has_module(row, MODULE_FOG_SIGNALS)) run.visibility = 1;
  if (check_mission_has_module(row, MODULE_WARDED_SQUARES)) add_warded_squares(run);
  if (check_mission_has_module(row, MODULE_SHIFTING_POWER_EDGE)) add_shifting_power_edge(run);

  // Has to follow the two region modules: each sets region_count to 0, which would drop a hold or
  // relay region added earlier.
  set_mission_objectives(run, row, spawn_count);

  // The ward and power-edge phases recharge at the mission's own rate.
  for (int32_t p = 0; p < writable_phases(run); ++p)
    run.phases.command_regen_ticks[p] = run.command_regen_ticks;
  return validate_pending_run_definition(spawn_count);
}

// The tests run in order of priority and the first match wins. At rank 5 without siege, spawns 0
// to 5 are scamp, runner, scamp, brute, shield and wisp; spawn 5 also fits the runner rule but
// never reaches it.
int32_t pick_campaign_enemy_kind(int32_t mission, int32_t spawn_index, int32_t spawn_count) {
  const int32_t row = clamp_mission(mission) - 1;
  const int32_t i = spawn_index;
  const int32_t bosses = campaign_missions.boss_count[row];
  const int32_t r = campaign_missions.encounter_rank[row];
  if (bosses > 0 && i >= spawn_count - bosses) return ENEMY_BOSS;
  // Siege missions add these two rules at any rank; a spawn matching neither falls through to the
  // rank rules. Spawn 32 fits both (32 % 5 = 2, 32 % 7 = 4) and becomes a brute.
  if (check_mission_has_module(row, MODULE_SIEGE_PRESSURE)) {
    if (i % 5 == 2) return ENEMY_BRUTE;
    if (i % 7 == 4) return ENEMY_SHIELD;
  }
  if (r >= 5 && i % 11 == 5) return ENEMY_WISP;
  if (r >= 4 && i % 9 == 4) return ENEMY_SHIELD;
  if (r >= 3 && i % 7 == 3) return ENEMY_BRUTE;
  if (r > 0 && i % 4 == 1) return ENEMY_RUNNER;
  return ENEMY_SCAMP;
}

int32_t pick_campaign_spawn_goal(int32_t mission, int32_t spawn_index) {
  const int32_t pattern = campaign_missions.goal_pattern[clamp_mission(mission) - 1];
  if (pattern != GOALS_PILGRIM_PRESSURE && pattern != GOALS_DIVIDED_PURPOSE) return GOAL_KING;
  // One spawn in three still heads for the king: 0 and 3 do, while 1, 2, 4 and 5 go for the power
  // edge.
  return spawn_index % 3 != 0 ? GOAL_POWER_EDGE : GOAL_KING;
}

int32_t compute_campaign_enemy_base_hp(int32_t kind, int32_t encounter_rank) {
  const int32_t b = 4 * encounter_rank + 30;
  // A scamp has the base itself: b * 100 could overflow where b does not.
  return known_kind(kind) == ENEMY_SCAMP ? b : b * kind_row(kind).hp_percent / 100;
}

int32_t lookup_campaign_enemy_speed(int32_t kind) { return kind_row(kind).speed; }
int32_t lookup_campaign_enemy_strike_damage(int32_t kind) { return kind_row(kind).strike_damage; }
int32_t lookup_campaign_enemy_strike_cadence(int32_t kind) { return kind_row(kind).strike_cadence; }

}  // namespace game
