#include "game/model.h"

#include "game/app/screen_state.h"
#include "game/audio_presentation.h"
#include "game/balance.h"
#include "game/exports.h"
#include "game/levels/launchers.h"
#include "game/run_definition.h"
#include "game/standard_army.h"
#include "game/systems/navigation.h"
#include "game/systems/progression.h"

extern "C" {
int32_t game__pieces__alive[16];
int32_t game__pieces__kind[16];
int32_t game__pieces__file[16];
int32_t game__pieces__rank[16];
int32_t game__pieces__hp[16];
int32_t game__pieces__max_hp[16];
int32_t game__pieces__armor[16];
int32_t game__pieces__move_cooldown[16];
int32_t game__pieces__guard_ticks[16];
int32_t game__pieces__max_length = 16;
int32_t game__pieces__length;

int32_t game__enemies__active[128];
int32_t game__enemies__kind[128];
int32_t game__enemies__role[128];
int32_t game__enemies__goal[128];
int32_t game__enemies__powered[128];
int32_t game__enemies__file[128];
int32_t game__enemies__rank[128];
int32_t game__enemies__from_file[128];
int32_t game__enemies__from_rank[128];
int32_t game__enemies__move_progress[128];
int32_t game__enemies__move_fraction[128];
int32_t game__enemies__hp[128];
int32_t game__enemies__max_hp[128];
int32_t game__enemies__speed[128];
int32_t game__enemies__strike_damage[128];
int32_t game__enemies__strike_cadence[128];
int32_t game__enemies__strike_timer[128];
int32_t game__enemies__slow_ticks[128];
int32_t game__enemies__stun_ticks[128];
int32_t game__enemies__target_piece[128];
int32_t game__enemies__max_length = 128;
int32_t game__enemies__length;

int32_t game__match_state;
int32_t game__simulation_ticks;
int32_t game__command_charges;
int32_t game__command_regen;
int32_t game__command_regen_ticks;
int32_t game__campaign_command_budget;
int32_t game__commands_committed;
int32_t game__wave;
int32_t game__wave_spawned;
int32_t game__wave_total;
int32_t game__wave_ticks_remaining;
int32_t game__level_tick;
int32_t game__next_level_spawn;
int32_t game__intermission;
int32_t game__run_duration_ticks;
int32_t game__run_wave_count;
int32_t game__gambit_pending;
int32_t game__gambits_taken;
int32_t game__damage_level;
int32_t game__range_level;
int32_t game__active_level;
int32_t game__run_objective_progress[4];
int32_t game__campaign_phase;
int32_t game__campaign_objective;
int32_t game__campaign_objective_target;
int32_t game__campaign_objective_progress;
int32_t game__campaign_hold_ticks;
int32_t game__flow_king[64];
int32_t game__flow_power[64];
int32_t game__flow_siege[64];
int32_t game__bfs_queue[64];
int32_t game__fields_dirty;
int32_t game__fx_ticks;
int32_t game__fx_kind;
int32_t game__fx_from_file;
int32_t game__fx_from_rank;
int32_t game__fx_to_file;
int32_t game__fx_to_rank;
int32_t game__enemies_defeated;
int32_t game__pilgrims_transformed;
int32_t game__pieces_lost;
int32_t game__king_damage_taken;
int32_t game__command_damage_hits;
int32_t game__cap_ticks_while_enemies_active;
int32_t game__peak_simultaneous_king_attackers;
}

namespace game {

namespace {

void clear_creep_slot(int32_t e) {
  game__enemies__active[e] = 0;
  game__enemies__kind[e] = 0;
  game__enemies__role[e] = 0;
  game__enemies__goal[e] = 0;
  game__enemies__powered[e] = 0;
  game__enemies__file[e] = 0;
  game__enemies__rank[e] = 0;
  game__enemies__from_file[e] = 0;
  game__enemies__from_rank[e] = 0;
  game__enemies__move_progress[e] = 0;
  game__enemies__hp[e] = 0;
  game__enemies__max_hp[e] = 0;
  game__enemies__speed[e] = 0;
  game__enemies__strike_damage[e] = 0;
  game__enemies__strike_cadence[e] = 1;
  game__enemies__move_fraction[e] = 0;
  game__enemies__slow_ticks[e] = 0;
  game__enemies__stun_ticks[e] = 0;
  game__enemies__strike_timer[e] = 0;
  game__enemies__target_piece[e] = -1;
}

}  // namespace

void reset_match_state() {
  reset_active_run_definition();

  game__command_charges = 1;
  game__command_regen = 600;
  game__wave = 1;
  game__wave_spawned = 0;
  game__wave_total = 0;
  game__wave_ticks_remaining = 0;
  game__level_tick = 0;
  game__next_level_spawn = 0;
  game__custom_level = 0;
  game__intermission = 480;
  game__selected_piece = -1;
  game__pending_file = -1;
  game__pending_rank = -1;
  game__paused = 0;
  game__speed_multiplier = 1;
  game__match_state = MATCH_PLAYING;
  game__simulation_ticks = 0;
  game__gambit_pending = 0;
  game__gambits_taken = 0;
  game__damage_level = 0;
  game__range_level = 0;
  game__active_level = 0;
  game__fx_ticks = 0;
  game__briefing_open = 0;
  game__briefing_page = 0;
  game__commands_committed = 0;
  game__command_damage_hits = 0;
  game__enemies_defeated = 0;
  game__pilgrims_transformed = 0;
  game__pieces_lost = 0;
  game__king_damage_taken = 0;
  game__cap_ticks_while_enemies_active = 0;
  game__peak_simultaneous_king_attackers = 0;
  game__standalone_assault = 0;
  game__tier_select_open = 0;
  game__selected_tier = 1;
  game__unlocked_tier = 1;
  game__progression_dirty = 0;
  game__briefing_seen = 0;
  game__glossary_open = 0;
  game__glossary_page = 0;
  game__settings_open = 0;
  game__exit_level_confirm_open = 0;
  game__frontend_screen = 0;
  game__briefing_origin = 0;
  game__exit_requested = 0;
  game__campaign_run = 0;
  game__campaign_narration_open = 0;
  game__campaign_narration_active = 0;
  game__campaign_narration_audio_state = 0;
  game__campaign_objective = 0;
  game__campaign_objective_progress = 0;
  for (int32_t& progress : game__run_objective_progress) progress = 0;
  game__campaign_objective_target = 0;
  game__campaign_hold_ticks = 0;
  game__campaign_phase = 0;
  game__campaign_command_budget = 0;
  game__run_duration_ticks = 32400;
  game__run_wave_count = 9;
  game__command_regen_ticks = 600;

  for (int32_t e = 0; e < kEnemySlots; ++e) clear_creep_slot(e);

  static_assert(kStandardArmySize == kPieceSlots, "the standard army fills every piece slot");
  for (int32_t slot = 0; slot < kPieceSlots; ++slot) {
    place_piece(slot, kStandardArmy[slot].kind, kStandardArmy[slot].file, kStandardArmy[slot].rank);
  }

  game__fields_dirty = 1;
  recompute_flow_fields();
}

void place_piece(int32_t slot, int32_t kind, int32_t file, int32_t rank) {
  if (slot < 0 || slot >= kPieceSlots) return;
  game__pieces__kind[slot] = kind;
  game__pieces__file[slot] = file;
  game__pieces__rank[slot] = rank;
  game__pieces__move_cooldown[slot] = 0;
  game__pieces__alive[slot] = 1;
  game__pieces__max_hp[slot] = piece_max_hp_for_kind(kind);
  game__pieces__hp[slot] = game__pieces__max_hp[slot];
  game__pieces__armor[slot] = piece_armor_for_kind(kind);
  game__pieces__guard_ticks[slot] = 0;
}

void apply_run_definition_to_match() {
  const RunDefinition& run = active_run_definition;
  game__run_duration_ticks = run.duration_ticks;
  game__run_wave_count = run.wave_count;
  game__command_regen_ticks = run.command_regen_ticks;
  game__command_regen = run.command_regen_ticks;
  game__campaign_command_budget = run.command_budget;
  game__campaign_phase = 0;
  for (int32_t s = 0; s < kPieceSlots; ++s) {
    game__pieces__alive[s] = run.starting_pieces.present[s];
    if (run.starting_pieces.present[s] == 0) continue;
    const int32_t kind = run.starting_pieces.kind[s];
    game__pieces__kind[s] = kind;
    game__pieces__file[s] = run.starting_pieces.file[s];
    game__pieces__rank[s] = run.starting_pieces.rank[s];
    game__pieces__max_hp[s] = piece_max_hp_for_kind(kind);
    game__pieces__hp[s] = game__pieces__max_hp[s] * run.starting_pieces.hp_percent[s] / 100;
    game__pieces__armor[s] = piece_armor_for_kind(kind);
    game__pieces__move_cooldown[s] = run.starting_pieces.cooldown_ticks[s];
    game__pieces__guard_ticks[s] = 0;
  }
}

int32_t is_cell_occupied_by_other_piece(int32_t file, int32_t rank, int32_t except) {
  for (int32_t p = 0; p < kPieceSlots; ++p) {
    if (p == except || game__pieces__alive[p] == 0) continue;
    if (game__pieces__file[p] == file && game__pieces__rank[p] == rank) return 1;
  }
  return 0;
}

int32_t is_cell_occupied_by_other_creep(int32_t file, int32_t rank, int32_t except) {
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (e == except || game__enemies__active[e] == 0) continue;
    if (game__enemies__file[e] == file && game__enemies__rank[e] == rank) return 1;
  }
  return 0;
}

int32_t creep_index_at_cell(int32_t file, int32_t rank) {
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (game__enemies__active[e] != 0 && game__enemies__file[e] == file && game__enemies__rank[e] == rank) {
      return e;
    }
  }
  return -1;
}

int32_t creep_index_occupying_cell(int32_t file, int32_t rank) {
  const int32_t standing = creep_index_at_cell(file, rank);
  if (standing != -1) return standing;
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (game__enemies__active[e] != 0 && game__enemies__move_progress[e] > 0 &&
        game__enemies__from_file[e] == file && game__enemies__from_rank[e] == rank) {
      return e;
    }
  }
  return -1;
}

int32_t find_king_slot() {
  for (int32_t p = 0; p < kPieceSlots; ++p) {
    if (game__pieces__alive[p] != 0 && game__pieces__kind[p] == PIECE_KING) return p;
  }
  return -1;
}

int32_t count_active_creeps() {
  int32_t count = 0;
  for (int32_t e = 0; e < kEnemySlots; ++e) count += game__enemies__active[e] != 0 ? 1 : 0;
  return count;
}

int32_t is_cell_on_board(int32_t file, int32_t rank) {
  return file >= 0 && file <= 7 && rank >= 0 && rank <= 7 ? 1 : 0;
}

int32_t creep_file_milli(int32_t e) {
  const int32_t progress = game__enemies__move_progress[e];
  if (progress < 1) return game__enemies__file[e] * 1000;
  return game__enemies__from_file[e] * (1000 - progress) + game__enemies__file[e] * progress;
}

int32_t creep_rank_milli(int32_t e) {
  const int32_t progress = game__enemies__move_progress[e];
  if (progress < 1) return game__enemies__rank[e] * 1000;
  return game__enemies__from_rank[e] * (1000 - progress) + game__enemies__rank[e] * progress;
}

void export_model_globals() {
  export_i32_field("game.pieces", "alive", game__pieces__alive);
  export_i32_field("game.pieces", "kind", game__pieces__kind);
  export_i32_field("game.pieces", "file", game__pieces__file);
  export_i32_field("game.pieces", "rank", game__pieces__rank);
  export_i32_field("game.pieces", "hp", game__pieces__hp);
  export_i32_field("game.pieces", "max_hp", game__pieces__max_hp);
  export_i32_field("game.pieces", "armor", game__pieces__armor);
  export_i32_field("game.pieces", "move_cooldown", game__pieces__move_cooldown);
  export_i32_field("game.pieces", "guard_ticks", game__pieces__guard_ticks);
  export_i32("game.pieces.max_length", &game__pieces__max_length);
  export_i32("game.pieces.length", &game__pieces__length);

  export_i32_field("game.enemies", "active", game__enemies__active);
  export_i32_field("game.enemies", "kind", game__enemies__kind);
  export_i32_field("game.enemies", "role", game__enemies__role);
  export_i32_field("game.enemies", "goal", game__enemies__goal);
  export_i32_field("game.enemies", "powered", game__enemies__powered);
  export_i32_field("game.enemies", "file", game__enemies__file);
  export_i32_field("game.enemies", "rank", game__enemies__rank);
  export_i32_field("game.enemies", "from_file", game__enemies__from_file);
  export_i32_field("game.enemies", "from_rank", game__enemies__from_rank);
  export_i32_field("game.enemies", "move_progress", game__enemies__move_progress);
  export_i32_field("game.enemies", "move_fraction", game__enemies__move_fraction);
  export_i32_field("game.enemies", "hp", game__enemies__hp);
  export_i32_field("game.enemies", "max_hp", game__enemies__max_hp);
  export_i32_field("game.enemies", "speed", game__enemies__speed);
  export_i32_field("game.enemies", "strike_damage", game__enemies__strike_damage);
  export_i32_field("game.enemies", "strike_cadence", game__enemies__strike_cadence);
  export_i32_field("game.enemies", "strike_timer", game__enemies__strike_timer);
  export_i32_field("game.enemies", "slow_ticks", game__enemies__slow_ticks);
  export_i32_field("game.enemies", "stun_ticks", game__enemies__stun_ticks);
  export_i32_field("game.enemies", "target_piece", game__enemies__target_piece);
  export_i32("game.enemies.max_length", &game__enemies__max_length);
  export_i32("game.enemies.length", &game__enemies__length);

  export_i32("game.match_state", &game__match_state);
  export_i32("game.simulation_ticks", &game__simulation_ticks);
  export_i32("game.command_charges", &game__command_charges);
  export_i32("game.command_regen", &game__command_regen);
  export_i32("game.command_regen_ticks", &game__command_regen_ticks);
  export_i32("game.campaign_command_budget", &game__campaign_command_budget);
  export_i32("game.commands_committed", &game__commands_committed);
  export_i32("game.wave", &game__wave);
  export_i32("game.wave_spawned", &game__wave_spawned);
  export_i32("game.wave_total", &game__wave_total);
  export_i32("game.wave_ticks_remaining", &game__wave_ticks_remaining);
  export_i32("game.level_tick", &game__level_tick);
  export_i32("game.next_level_spawn", &game__next_level_spawn);
  export_i32("game.intermission", &game__intermission);
  export_i32("game.run_duration_ticks", &game__run_duration_ticks);
  export_i32("game.run_wave_count", &game__run_wave_count);
  export_i32("game.gambit_pending", &game__gambit_pending);
  export_i32("game.gambits_taken", &game__gambits_taken);
  export_i32("game.damage_level", &game__damage_level);
  export_i32("game.range_level", &game__range_level);
  export_i32("game.active_level", &game__active_level);
  export_i32_array("game.run_objective_progress", game__run_objective_progress);
  export_i32("game.campaign_phase", &game__campaign_phase);
  export_i32("game.campaign_objective", &game__campaign_objective);
  export_i32("game.campaign_objective_target", &game__campaign_objective_target);
  export_i32("game.campaign_objective_progress", &game__campaign_objective_progress);
  export_i32("game.campaign_hold_ticks", &game__campaign_hold_ticks);
  export_i32_array("game.flow_king", game__flow_king);
  export_i32_array("game.flow_power", game__flow_power);
  export_i32_array("game.flow_siege", game__flow_siege);
  export_i32_array("game.bfs_queue", game__bfs_queue);
  export_i32("game.fields_dirty", &game__fields_dirty);
  export_i32("game.fx_ticks", &game__fx_ticks);
  export_i32("game.fx_kind", &game__fx_kind);
  export_i32("game.fx_from_file", &game__fx_from_file);
  export_i32("game.fx_from_rank", &game__fx_from_rank);
  export_i32("game.fx_to_file", &game__fx_to_file);
  export_i32("game.fx_to_rank", &game__fx_to_rank);
  export_i32("game.enemies_defeated", &game__enemies_defeated);
  export_i32("game.pilgrims_transformed", &game__pilgrims_transformed);
  export_i32("game.pieces_lost", &game__pieces_lost);
  export_i32("game.king_damage_taken", &game__king_damage_taken);
  export_i32("game.command_damage_hits", &game__command_damage_hits);
  export_i32("game.cap_ticks_while_enemies_active", &game__cap_ticks_while_enemies_active);
  export_i32("game.peak_simultaneous_king_attackers", &game__peak_simultaneous_king_attackers);
}

}  // namespace game
