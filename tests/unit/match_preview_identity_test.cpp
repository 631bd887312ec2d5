// The match frame's strike preview and legal destinations, worked out once a
// frame, draw exactly what the slot-by-slot rules draw. The reference below is
// the straightforward computation: the queen's limit counted creep against
// creep, and the outcome trial on a moved board with the flow fields rebuilt.
// Each frame is rendered twice, once as the game draws it and once with the
// frame's tables filled from the reference, and the two draw streams must
// match command for command, bit for bit. Both streams come from the same
// drawers, so the comparison keeps its meaning whatever the drawers become.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/app/screen_state.h"
#include "game/balance.h"
#include "game/game.h"
#include "game/levels/level.h"
#include "game/model.h"
#include "game/rules.h"
#include "game/run_definition.h"
#include "game/strikes.h"
#include "game/systems/commands.h"
#include "game/systems/navigation.h"
#include "game/systems/pushes.h"
#include "game/systems/simulation.h"
#include "game/systems/waves.h"
#include "game/view/match_frame.h"
#include "support/board_fixture.h"
#include "support/fresh_run.h"
#include "support/view_frame.h"

using namespace game;

namespace {

namespace reference {

int32_t within_queen_limit(int32_t creep, int32_t ff, int32_t fr, int32_t tf, int32_t tr) {
  if (creep < 0 || creep >= kEnemySlots || game__enemies__active[creep] == 0) return 0;
  if (strike_impact_level(PIECE_QUEEN, ff, fr, tf, tr, creep) == IMPACT_MISS) return 0;
  const int32_t key = creep_distance_key(creep, tf, tr);
  int32_t nearer = 0;
  for (int32_t j = 0; j < kEnemySlots; ++j) {
    if (j == creep || game__enemies__active[j] == 0) continue;
    if (strike_impact_level(PIECE_QUEEN, ff, fr, tf, tr, j) == IMPACT_MISS) continue;
    if (creep_distance_key(j, tf, tr) < key) ++nearer;
  }
  return nearer < 6 ? 1 : 0;
}

int32_t piece_level(int32_t piece, int32_t tf, int32_t tr, int32_t creep) {
  if (piece < 0 || piece >= kPieceSlots || game__pieces__alive[piece] == 0) return IMPACT_MISS;
  if (creep < 0 || creep >= kEnemySlots || game__enemies__active[creep] == 0) return IMPACT_MISS;
  const int32_t kind = game__pieces__kind[piece];
  const int32_t ff = game__pieces__file[piece];
  const int32_t fr = game__pieces__rank[piece];
  const int32_t level = strike_impact_level(kind, ff, fr, tf, tr, creep);
  if (kind == PIECE_QUEEN && within_queen_limit(creep, ff, fr, tf, tr) == 0) return IMPACT_MISS;
  return level;
}

int32_t visible_hits(int32_t piece, int32_t tf, int32_t tr) {
  int32_t hits = 0;
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (is_creep_visible(e) != 0 && piece_level(piece, tf, tr, e) > IMPACT_MISS) ++hits;
  }
  return hits;
}

int32_t visible_kills(int32_t piece, int32_t tf, int32_t tr) {
  int32_t kills = 0;
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (is_creep_visible(e) == 0) continue;
    const int32_t level = piece_level(piece, tf, tr, e);
    if (level != IMPACT_MISS && game__enemies__hp[e] <= strike_damage(game__pieces__kind[piece], level))
      ++kills;
  }
  return kills;
}

// The push as a sequence of attempts, each of which moves the creep and
// rebuilds the fields when it succeeds.
int32_t push_off(int32_t creep) {
  const int32_t cf = game__enemies__file[creep];
  const int32_t cr = game__enemies__rank[creep];
  int32_t sx = 0, sy = 0;
  const int32_t king = find_king_slot();
  if (king >= 0) {
    sx = sign_i32(cf - game__pieces__file[king]);
    sy = sign_i32(cr - game__pieces__rank[king]);
  }
  if ((sx != 0 || sy != 0) && try_push_creep_to_cell(creep, cf + sx, cr + sy) != 0) return 1;
  if (sx != 0 &&
      (try_push_creep_to_cell(creep, cf, cr - 1) != 0 || try_push_creep_to_cell(creep, cf, cr + 1) != 0))
    return 1;
  if (sy != 0 &&
      (try_push_creep_to_cell(creep, cf - 1, cr) != 0 || try_push_creep_to_cell(creep, cf + 1, cr) != 0))
    return 1;
  return (try_push_creep_to_cell(creep, cf - 1, cr) != 0 || try_push_creep_to_cell(creep, cf + 1, cr) != 0 ||
          try_push_creep_to_cell(creep, cf, cr - 1) != 0 || try_push_creep_to_cell(creep, cf, cr + 1) != 0)
             ? 1
             : 0;
}

// The outcome trial on a moved board: the piece on its destination, the fields
// rebuilt, the push tried, and every byte put back.
int32_t outcome_legal(int32_t piece, int32_t tf, int32_t tr) {
  const int32_t creep = creep_index_at_cell(tf, tr);
  if (creep < 0) return 1;
  const int32_t level = piece_level(piece, tf, tr, creep);
  if (level != IMPACT_MISS && game__enemies__hp[creep] <= strike_damage(game__pieces__kind[piece], level))
    return 1;
  // A push may also empower a pilgrim it sets down on the power edge.
  int32_t* const creep_fields[] = {
      game__enemies__active,       game__enemies__file,         game__enemies__rank,
      game__enemies__from_file,    game__enemies__from_rank,    game__enemies__move_progress,
      game__enemies__target_piece, game__enemies__strike_timer, game__enemies__stun_ticks,
      game__enemies__goal,         game__enemies__powered,      game__enemies__max_hp,
      game__enemies__hp,           game__enemies__speed};
  constexpr int32_t kCreepFields = sizeof creep_fields / sizeof creep_fields[0];
  const int32_t transformed = game__pilgrims_transformed;
  int32_t saved_creep[kCreepFields];
  for (int32_t i = 0; i < kCreepFields; ++i) saved_creep[i] = creep_fields[i][creep];
  int32_t fields[4][kBoardCells];
  std::memcpy(fields[0], game__flow_king, sizeof fields[0]);
  std::memcpy(fields[1], game__flow_power, sizeof fields[1]);
  std::memcpy(fields[2], game__flow_siege, sizeof fields[2]);
  std::memcpy(fields[3], game__bfs_queue, sizeof fields[3]);
  const int32_t dirty = game__fields_dirty;
  const int32_t file = game__pieces__file[piece];
  const int32_t rank = game__pieces__rank[piece];
  game__pieces__file[piece] = tf;
  game__pieces__rank[piece] = tr;
  recompute_flow_fields();
  const int32_t pushed = push_off(creep);
  game__pieces__file[piece] = file;
  game__pieces__rank[piece] = rank;
  for (int32_t i = 0; i < kCreepFields; ++i) creep_fields[i][creep] = saved_creep[i];
  game__pilgrims_transformed = transformed;
  std::memcpy(game__flow_king, fields[0], sizeof fields[0]);
  std::memcpy(game__flow_power, fields[1], sizeof fields[1]);
  std::memcpy(game__flow_siege, fields[2], sizeof fields[2]);
  std::memcpy(game__bfs_queue, fields[3], sizeof fields[3]);
  game__fields_dirty = dirty;
  return pushed;
}

uint64_t target_mask(int32_t piece) {
  uint64_t mask = 0;
  for (int32_t cell = 0; cell < kBoardCells; ++cell) {
    const int32_t f = cell % 8, r = cell / 8;
    if (game__command_charges < 1) continue;
    if (active_run_definition.command_budget >= 0 && game__campaign_command_budget < 1) continue;
    if (piece < 0 || piece >= kPieceSlots) continue;
    if (game__pieces__alive[piece] == 0 || game__pieces__move_cooldown[piece] > 0) continue;
    if (is_legal_piece_move(piece, f, r) == 0 || outcome_legal(piece, f, r) == 0) continue;
    mask |= uint64_t{1} << cell;
  }
  return mask;
}

}  // namespace reference

using Frame = std::vector<ostrel::DrawCommand>;

bool same_command(const ostrel::DrawCommand& a, const ostrel::DrawCommand& b) {
  const float af[9] = {a.x, a.y, a.w, a.h, a.r, a.g, a.b, a.a, a.scale};
  const float bf[9] = {b.x, b.y, b.w, b.h, b.r, b.g, b.b, b.a, b.scale};
  return a.kind == b.kind && std::memcmp(af, bf, sizeof af) == 0 && a.handle == b.handle &&
         a.font == b.font && a.rotation == b.rotation && a.alpha == b.alpha;
}

class MatchPreviewIdentity : public support::ViewFrame {
 protected:
  Frame render_frame() {
    game::render();
    const ostrel::DrawList& list = ostrel::draw_list();
    return Frame(list.commands, list.commands + list.count);
  }

  // The same frame with the frame's tables taken from the reference.
  Frame render_reference_frame(uint64_t mask) {
    MatchFrameScope frame;
    frame.has_targets = true;
    frame.targets_piece = game__selected_piece;
    frame.targets = mask;
    if (game__pending_file >= 0) {
      frame.has_levels = true;
      frame.levels.piece = game__selected_piece;
      frame.levels.to_file = game__pending_file;
      frame.levels.to_rank = game__pending_rank;
      for (int32_t e = 0; e < kEnemySlots; ++e) {
        frame.levels.level[e] =
            reference::piece_level(game__selected_piece, game__pending_file, game__pending_rank, e);
      }
    }
    return render_frame();
  }

  // The piece selected with no pending cell, then pending on each of the 64
  // cells: both streams the same, and the two counters and the mask too.
  void expect_same_frames_for(int32_t piece, const std::string& where) {
    SCOPED_TRACE(where + ", piece " + std::to_string(piece));
    const uint64_t mask = reference::target_mask(piece);
    ASSERT_EQ(command_target_mask(piece), mask);
    game__selected_piece = piece;
    for (int32_t cell = -1; cell < kBoardCells; ++cell) {
      game__pending_file = cell < 0 ? -1 : cell % 8;
      game__pending_rank = cell < 0 ? -1 : cell / 8;
      if (cell >= 0) {
        ASSERT_EQ(count_visible_hits_for_move(piece, cell % 8, cell / 8),
                  reference::visible_hits(piece, cell % 8, cell / 8))
            << "cell " << cell;
        ASSERT_EQ(count_visible_kills_for_move(piece, cell % 8, cell / 8),
                  reference::visible_kills(piece, cell % 8, cell / 8))
            << "cell " << cell;
      }
      const Frame game_frame = render_frame();
      const Frame reference_frame = render_reference_frame(mask);
      ASSERT_EQ(game_frame.size(), reference_frame.size()) << "pending cell " << cell;
      for (size_t i = 0; i < game_frame.size(); ++i) {
        ASSERT_TRUE(same_command(game_frame[i], reference_frame[i]))
            << "pending cell " << cell << ", command " << i;
      }
    }
    game__selected_piece = -1;
    game__pending_file = -1;
    game__pending_rank = -1;
  }

  void expect_same_frames_for_every_piece(const std::string& where) {
    for (int32_t p = 0; p < kPieceSlots; ++p) {
      if (game__pieces__alive[p] != 0) expect_same_frames_for(p, where);
    }
  }
};

// 128 creeps crowd the 24 cells around (3, 3) with the queen's path open, at
// mixed hit points so some strikes knock out and some do not, and a quarter
// of them stepping between cells.
void set_up_queen_crowd() {
  const support::CrowdCells cells = support::open_queen_crowd();
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    support::put_creep(e, e % 6, cells.file[e % 24], cells.rank[e % 24]);
    game__enemies__hp[e] = 20 + (e * 53) % 300;
    game__enemies__max_hp[e] = 400;
    game__enemies__speed[e] = 390;
    if (e % 4 == 1 && cells.rank[e % 24] > 1) {
      support::set_creep_stepping(e, cells.file[e % 24], cells.rank[e % 24] - 1, 120 + (e * 37) % 800);
    }
  }
}

TEST_F(MatchPreviewIdentity, TheQueenCrowdDrawsAsTheSlotBySlotRulesDrawIt) {
  set_up_queen_crowd();
  ASSERT_EQ(game__pieces__kind[1], PIECE_QUEEN);
  expect_same_frames_for_every_piece("crowd");
  // A few ticks on, the creeps striking and stepping, with a RANGE gambit.
  game__range_level = 2;
  for (int32_t i = 0; i < 40; ++i) step_simulation();
  expect_same_frames_for_every_piece("crowd after 40 ticks");
  // Under fog, with the hidden creeps still taking their places among the six.
  active_run_definition.visibility = 1;
  active_run_definition.visibility_radius = 2;
  active_run_definition.visibility_period_ticks = 1000;
  active_run_definition.visibility_pulse_ticks = 0;
  expect_same_frames_for_every_piece("crowd in fog");
}

void step_tier_9(int32_t until_tick) {
  while (game__match_state == MATCH_PLAYING && game__simulation_ticks < until_tick) {
    if (game__gambit_pending != 0) choose_gambit(GAMBIT_POWER);
    step_simulation();
  }
}

TEST_F(MatchPreviewIdentity, ALateTier9BoardDrawsAsTheSlotBySlotRulesDrawIt) {
  ASSERT_TRUE(support::start_tier_run(9));
  step_tier_9(6000);
  ASSERT_GT(count_active_creeps(), 0);
  game__command_charges = 3;
  expect_same_frames_for_every_piece("late tier 9");
}

// A whole tier-9 match: every 97 ticks the queen and one other piece in turn
// are compared on every cell, and then the piece spends a charge on its first
// target that hits, so pieces move and creeps fall as in play.
TEST_F(MatchPreviewIdentity, AWholeTier9MatchDrawsAsTheSlotBySlotRulesDrawIt) {
  ASSERT_TRUE(support::start_tier_run(9));
  int32_t checks = 0;
  while (game__match_state == MATCH_PLAYING && game__simulation_ticks < 40000) {
    step_tier_9(game__simulation_ticks + 97);
    if (game__match_state != MATCH_PLAYING) break;
    const int32_t other = checks % kPieceSlots;
    ++checks;
    const std::string where = "tick " + std::to_string(game__simulation_ticks);
    if (game__pieces__alive[1] != 0) expect_same_frames_for(1, where);
    if (other != 1 && game__pieces__alive[other] != 0) expect_same_frames_for(other, where);
    if (HasFatalFailure()) return;
    const uint64_t mask = command_target_mask(other);
    for (int32_t cell = 0; cell < kBoardCells; ++cell) {
      if ((mask >> cell & 1u) != 0 && count_visible_hits_for_move(other, cell % 8, cell / 8) > 0) {
        ASSERT_EQ(commit_piece_command(other, cell % 8, cell / 8), 1) << where;
        break;
      }
    }
  }
  EXPECT_GT(checks, 20);
  EXPECT_GT(game__commands_committed, 5);
}

}  // namespace
