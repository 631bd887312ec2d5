// Whole matches played headless from the first spawn to the result, with the
// fresh-run values a tier launcher sets and a simple scripted player.
#include <gtest/gtest.h>

#include "game/levels.generated.h"
#include "game/levels/launchers.h"
#include "game/levels/level.h"
#include "game/model.h"
#include "game/rules.h"
#include "game/strikes.h"
#include "game/systems/commands.h"
#include "game/systems/navigation.h"
#include "game/systems/progression.h"
#include "game/systems/simulation.h"
#include "game/systems/waves.h"
#include "support/fresh_run.h"
#include "support/scripted_player.h"

using namespace game;

namespace {

constexpr int32_t kStepLimit = 120000;

// What a tier launcher leaves behind: the reset, the committed tier level and
// the fresh-run wave clock.
void start_tier_run(int32_t tier) {
  ASSERT_TRUE(support::start_tier_run(tier));
  ASSERT_EQ(check_spawn_routes_open(), 1);
}

// Every 20 ticks, the scripted player's command, if any.
void play_scripted_command() {
  if (game__simulation_ticks % 20 != 0) return;
  support::ScriptedCommand command;
  if (support::best_scripted_command(command)) {
    ASSERT_EQ(commit_piece_command(command.piece, command.file, command.rank), 1);
  }
}

struct MatchResult {
  int32_t steps;
  int32_t state;
};

MatchResult play_match(bool with_commands) {
  int32_t steps = 0;
  while (game__match_state == MATCH_PLAYING && steps < kStepLimit) {
    if (game__gambit_pending != 0) {
      EXPECT_EQ(choose_gambit(GAMBIT_POWER), 1);
      continue;
    }
    if (with_commands) play_scripted_command();
    step_simulation();
    ++steps;
  }
  return {steps, game__match_state};
}

TEST(WholeMatch, TierOneIsWonByTheScriptedPlayer) {
  start_tier_run(1);
  const MatchResult result = play_match(true);
  EXPECT_EQ(result.state, MATCH_VICTORY);
  // The same play always gives the same match, tick for tick.
  EXPECT_EQ(result.steps, 35741);
  EXPECT_EQ(game__simulation_ticks, 35741);
  EXPECT_EQ(game__level_tick, 32400);  // the clock stopped; the last creep fell later
  EXPECT_EQ(game__wave, 9);
  EXPECT_EQ(game__next_level_spawn, 66);
  EXPECT_EQ(count_active_creeps(), 0);
  EXPECT_EQ(game__gambits_taken, 3);
  EXPECT_EQ(game__damage_level, 3);
  EXPECT_EQ(game__commands_committed, 48);
  EXPECT_EQ(game__command_damage_hits, 95);
  EXPECT_EQ(game__enemies_defeated, 66);
  EXPECT_EQ(game__pilgrims_transformed, 0);
  EXPECT_EQ(game__pieces_lost, 3);
  EXPECT_EQ(game__king_damage_taken, 0);
  EXPECT_EQ(game__cap_ticks_while_enemies_active, 6776);
  EXPECT_EQ(game__peak_simultaneous_king_attackers, 0);
  EXPECT_EQ(game__unlocked_tier, 2);  // winning the highest unlocked tier opens the next

  // Once won, the step is refused.
  step_simulation();
  EXPECT_EQ(game__simulation_ticks, 35741);
}

TEST(WholeMatch, TierNineWithoutCommandsIsLost) {
  start_tier_run(9);
  const MatchResult result = play_match(false);
  EXPECT_EQ(result.state, MATCH_DEFEAT);
  EXPECT_EQ(result.steps, 7782);
  EXPECT_EQ(game__simulation_ticks, 7782);
  EXPECT_EQ(game__level_tick, 7602);
  EXPECT_EQ(game__wave, 3);
  EXPECT_EQ(game__next_level_spawn, 11);
  EXPECT_EQ(count_active_creeps(), 11);
  EXPECT_EQ(game__gambits_taken, 0);
  EXPECT_EQ(game__commands_committed, 0);
  EXPECT_EQ(game__command_damage_hits, 0);
  EXPECT_EQ(game__enemies_defeated, 0);
  EXPECT_EQ(game__pilgrims_transformed, 3);
  EXPECT_EQ(game__pieces_lost, 12);
  EXPECT_EQ(game__pieces__alive[0], 0);
  EXPECT_EQ(game__pieces__hp[0], 0);
  EXPECT_EQ(game__king_damage_taken, 400);
  EXPECT_EQ(game__peak_simultaneous_king_attackers, 1);
  EXPECT_EQ(game__unlocked_tier, 1);
}

}  // namespace
