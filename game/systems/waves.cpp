/*
 * Moves the assault on by one level tick per update_waves call: due spawns enter free enemy slots,
 * then the clock advances and each 3600-tick boundary opens the next wave. At a boundary that
 * offers a gambit the wave stays closed until choose_gambit applies the pick and opens it.
 * Progress lives in shared game__ globals, so both functions must leave the wave counters
 * agreeing. update_waves does not test game__gambit_pending, so pausing the clock during an offer
 * is up to its caller.
 */
#include "game/systems/waves.h"

#include "game/balance.h"
#include "game/levels/launcher_state.h"
#include "game/levels/level.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/systems/progression.h"

namespace game {

namespace {

int32_t run_duration() {
  return active_run_definition.enabled != 0 ? game__run_duration_ticks : kStandardRunTicks;
}

int32_t run_wave_count() {
  return active_run_definition.enabled != 0 ? game__run_wave_count : kStandardWaveCount;
}

// Spawns the level lists; the table bound holds even for a count that was never validated.
int32_t level_spawn_count() {
  // A negative count passes through and acts as an empty list, because the loops compare an index
  // with it.
  return active_level.spawn_count < kLevelSpawns ? active_level.spawn_count : kLevelSpawns;
}

// The wave number must rise first, since the total is counted for the new wave.
void start_next_wave() {
  game__wave += 1;
  game__wave_spawned = 0;
  game__wave_total = count_wave_spawns(game__wave);
}

}  // namespace

int32_t fortify_hp_percent() {
  if (game__active_level < 1) return 100;
  if (game__active_level == 1) return 160;
  if (game__active_level == 2) return 180;
  return 200;
}

void update_waves() {
  // The level clock stands still here; even the call that brings the count to 0 spawns nothing.
  if (game__intermission > 0) {
    game__intermission -= 1;
    return;
  }
  if (game__standalone_assault == 0) return;

  const int32_t spawn_count = level_spawn_count();
  for (int32_t made = 0; made < kEnemySlots; ++made) {
    if (game__next_level_spawn >= spawn_count) break;
    // Stopping at the first spawn not yet due relies on the list being sorted by tick.
    if (active_level.spawns.tick[game__next_level_spawn] > game__level_tick) break;
    if (spawn_level_creep(game__next_level_spawn) == 0) {
      // A due creep with nowhere to stand loses the run; the clock stays where it is.
      game__match_state = MATCH_DEFEAT;
      return;
    }
    game__next_level_spawn += 1;
    game__wave_spawned += 1;
  }

  const int32_t duration = run_duration();
  // Spawns are handled before this step, so a creep listed for tick 0 appears on the first running
  // call. The clock stops at the duration, but later calls still bring on spawns due at that tick.
  if (game__level_tick < duration) game__level_tick += 1;

  if (game__level_tick < duration) {
    const int32_t into_wave = game__level_tick % kWaveTicks;
    game__wave_ticks_remaining = kWaveTicks - into_wave;
    if (into_wave != 0) return;
    // game__wave is still the wave that just ended. Comparing the gambit's number with those taken
    // keeps an accepted gambit from being offered again.
    const int32_t gambit = gambit_index_for_wave(game__wave);
    // A finished match offers no gambit: the offer would hide the result and
    // heal and upgrade an army whose match is over.
    if (gambit > 0 && game__gambits_taken < gambit && game__match_state == MATCH_PLAYING) {
      game__gambit_pending = 1;
      game__wave_ticks_remaining = 0;
      return;
    }
    start_next_wave();
    return;
  }

  game__wave_ticks_remaining = 0;
  // With a run definition in force its objectives decide the victory instead.
  if (active_run_definition.enabled != 0) return;
  // An empty board is not enough: creeps still waiting in the list also hold back the victory.
  if (game__next_level_spawn >= level_spawn_count() && count_active_creeps() == 0) record_victory();
}

int32_t count_wave_spawns(int32_t wave) {
  if (wave < 1 || wave > run_wave_count()) return 0;
  const int32_t first = (wave - 1) * kWaveTicks;
  const int32_t end = wave * kWaveTicks;
  const int32_t spawn_count = level_spawn_count();
  int32_t count = 0;
  for (int32_t j = 0; j < spawn_count; ++j) {
    const int32_t tick = active_level.spawns.tick[j];
    // The range is half open, so wave 2 covers ticks 3600 to 7199 and a spawn at 7200 counts for
    // wave 3.
    if (tick >= first && tick < end) count += 1;
  }
  return count;
}

int32_t gambit_index_for_wave(int32_t wave) {
  if (wave == active_run_definition.gambit_wave_a) return 1;
  if (wave == active_run_definition.gambit_wave_b) return 2;
  if (wave == active_run_definition.gambit_wave_c) return 3;
  return 0;
}

// Returns 0 both for an index outside the list and for a full board; update_waves passes only
// valid indexes, so there it means a full board.
int32_t spawn_level_creep(int32_t index) {
  if (index < 0 || index >= level_spawn_count()) return 0;
  int32_t slot = -1;
  for (int32_t s = 0; s < kEnemySlots; ++s) {
    if (game__enemies__active[s] == 0) {
      slot = s;
      break;
    }
  }
  if (slot < 0) return 0;

  const LevelSpawnTable& spawn = active_level.spawns;
  game__enemies__active[slot] = 1;
  game__enemies__kind[slot] = spawn.enemy.kind[index];
  game__enemies__role[slot] = active_run_definition.spawn_roles[index];
  game__enemies__goal[slot] = spawn.goal[index];
  game__enemies__powered[slot] = 0;
  game__enemies__file[slot] = spawn.file[index];
  game__enemies__rank[slot] = spawn.rank[index];
  // Origin equals position and progress is 0, so the creep starts at rest on its cell.
  game__enemies__from_file[slot] = spawn.file[index];
  game__enemies__from_rank[slot] = spawn.rank[index];
  game__enemies__move_progress[slot] = 0;
  game__enemies__hp[slot] = spawn.enemy.hp[index];
  game__enemies__max_hp[slot] = spawn.enemy.hp[index];
  game__enemies__speed[slot] = spawn.enemy.speed_milli_cells_per_second[index];
  game__enemies__strike_damage[slot] = spawn.enemy.strike_damage[index];
  game__enemies__strike_cadence[slot] = spawn.enemy.strike_cadence_ticks[index];
  game__enemies__move_fraction[slot] = 0;
  game__enemies__slow_ticks[slot] = 0;
  game__enemies__stun_ticks[slot] = 0;
  game__enemies__strike_timer[slot] = 0;
  game__enemies__target_piece[slot] = -1;
  return 1;
}

int32_t choose_gambit(int32_t choice) {
  // Refused while the match is over, so a result on screen is never healed or upgraded away.
  if (game__gambit_pending == 0 || game__match_state != MATCH_PLAYING) return 0;
  if (choice < GAMBIT_POWER || choice > GAMBIT_FORTIFY) return 0;

  if (choice == GAMBIT_POWER) {
    game__damage_level += 1;
  } else if (choice == GAMBIT_RANGE) {
    game__range_level += 1;
  } else {
    game__active_level += 1;
    const int32_t percent = fortify_hp_percent();
    for (int32_t slot = 0; slot < kPieceSlots; ++slot) {
      const int32_t old_max = game__pieces__max_hp[slot];
      const int32_t base = piece_max_hp_for_kind(game__pieces__kind[slot]);
      const int32_t new_max = base * percent / 100;
      const int32_t bonus = base * 20 / 100;
      game__pieces__max_hp[slot] = new_max;
      if (game__pieces__alive[slot] == 0) continue;  // the dead are not healed
      // With base 100, a first FORTIFY takes 50 of 100 to 50 + 60 + 20 = 130 of 160.
      int32_t hp = game__pieces__hp[slot] + (new_max - old_max) + bonus;
      if (hp > new_max) hp = new_max;
      game__pieces__hp[slot] = hp;
    }
  }

  // The end of wave 8 always brings the wounded back to three quarters.
  if (game__wave == 8) {
    // This runs after the pick, so a FORTIFY taken now raises the floor too: a maximum of 160
    // gives 120.
    for (int32_t slot = 0; slot < kPieceSlots; ++slot) {
      if (game__pieces__alive[slot] == 0) continue;
      const int32_t floor = game__pieces__max_hp[slot] * 75 / 100;
      if (game__pieces__hp[slot] < floor) game__pieces__hp[slot] = floor;
    }
  }

  game__gambits_taken += 1;
  game__gambit_pending = 0;
  start_next_wave();
  // The offer set this to 0 while the clock stood on the boundary, so a whole wave lies ahead.
  game__wave_ticks_remaining = kWaveTicks;
  game__intermission = 0;
  return 1;
}

}  // namespace game
