#include "game/rules.h"

#include <cstring>

#include "game/app/screen_state.h"
#include "game/balance.h"
#include "game/model.h"
#include "game/run_definition.h"
#include "game/systems/navigation.h"
#include "game/systems/pushes.h"
#include "game/systems/strikes.h"

namespace game {

namespace {

constexpr int32_t kPawnHomeRank = 6;
constexpr int32_t kMaxSlideSteps = 8;

int32_t is_pawn_move_legal(int32_t piece, int32_t to_file, int32_t to_rank) {
  const int32_t file = game__pieces__file[piece];
  const int32_t rank = game__pieces__rank[piece];
  // Creeps on, entering or still leaving a cell all count: a pawn captures what it cannot walk through.
  if (is_pawn_capture_step(file, rank, to_file, to_rank) != 0) {
    return creep_index_occupying_cell(to_file, to_rank) >= 0 ? 1 : 0;
  }
  if (to_file != file) return 0;
  if (to_rank == rank - 1) return creep_index_occupying_cell(to_file, to_rank) < 0 ? 1 : 0;
  if (rank == kPawnHomeRank && to_rank == rank - 2) {
    return (creep_index_occupying_cell(to_file, to_rank) < 0 &&
            creep_index_occupying_cell(file, rank - 1) < 0 &&
            is_slide_path_clear(piece, to_file, to_rank) != 0)
               ? 1
               : 0;
  }
  return 0;
}

// The trial moves one piece and one creep, and the push rebuilds the shared
// fields and may empower a pilgrim it lands on the power edge; all of it is put back, so a query writes
// nothing (the view asks for every cell in every frame).
struct OutcomeTrialSnapshot {
  int32_t piece_file;
  int32_t piece_rank;
  int32_t active;
  int32_t file;
  int32_t rank;
  int32_t from_file;
  int32_t from_rank;
  int32_t move_progress;
  int32_t target_piece;
  int32_t strike_timer;
  int32_t stun_ticks;
  int32_t goal;
  int32_t powered;
  int32_t max_hp;
  int32_t hp;
  int32_t speed;
  int32_t pilgrims_transformed;
  int32_t flow_king[kBoardCells];
  int32_t flow_power[kBoardCells];
  int32_t flow_siege[kBoardCells];
  int32_t bfs_queue[kBoardCells];
  int32_t fields_dirty;
};

void save_trial(OutcomeTrialSnapshot& s, int32_t piece, int32_t creep) {
  s.piece_file = game__pieces__file[piece];
  s.piece_rank = game__pieces__rank[piece];
  s.active = game__enemies__active[creep];
  s.file = game__enemies__file[creep];
  s.rank = game__enemies__rank[creep];
  s.from_file = game__enemies__from_file[creep];
  s.from_rank = game__enemies__from_rank[creep];
  s.move_progress = game__enemies__move_progress[creep];
  s.target_piece = game__enemies__target_piece[creep];
  s.strike_timer = game__enemies__strike_timer[creep];
  s.stun_ticks = game__enemies__stun_ticks[creep];
  s.goal = game__enemies__goal[creep];
  s.powered = game__enemies__powered[creep];
  s.max_hp = game__enemies__max_hp[creep];
  s.hp = game__enemies__hp[creep];
  s.speed = game__enemies__speed[creep];
  s.pilgrims_transformed = game__pilgrims_transformed;
  std::memcpy(s.flow_king, game__flow_king, sizeof s.flow_king);
  std::memcpy(s.flow_power, game__flow_power, sizeof s.flow_power);
  std::memcpy(s.flow_siege, game__flow_siege, sizeof s.flow_siege);
  std::memcpy(s.bfs_queue, game__bfs_queue, sizeof s.bfs_queue);
  s.fields_dirty = game__fields_dirty;
}

void restore_trial(const OutcomeTrialSnapshot& s, int32_t piece, int32_t creep) {
  game__pieces__file[piece] = s.piece_file;
  game__pieces__rank[piece] = s.piece_rank;
  game__enemies__active[creep] = s.active;
  game__enemies__file[creep] = s.file;
  game__enemies__rank[creep] = s.rank;
  game__enemies__from_file[creep] = s.from_file;
  game__enemies__from_rank[creep] = s.from_rank;
  game__enemies__move_progress[creep] = s.move_progress;
  game__enemies__target_piece[creep] = s.target_piece;
  game__enemies__strike_timer[creep] = s.strike_timer;
  game__enemies__stun_ticks[creep] = s.stun_ticks;
  game__enemies__goal[creep] = s.goal;
  game__enemies__powered[creep] = s.powered;
  game__enemies__max_hp[creep] = s.max_hp;
  game__enemies__hp[creep] = s.hp;
  game__enemies__speed[creep] = s.speed;
  game__pilgrims_transformed = s.pilgrims_transformed;
  std::memcpy(game__flow_king, s.flow_king, sizeof s.flow_king);
  std::memcpy(game__flow_power, s.flow_power, sizeof s.flow_power);
  std::memcpy(game__flow_siege, s.flow_siege, sizeof s.flow_siege);
  std::memcpy(game__bfs_queue, s.bfs_queue, sizeof s.bfs_queue);
  game__fields_dirty = s.fields_dirty;
}

// Gates 6 to 11 of the command rule, shared with the view's target dots.
int32_t passes_economy_and_move_gates(int32_t piece, int32_t to_file, int32_t to_rank) {
  if (game__command_charges < 1) return 0;
  if (active_run_definition.command_budget >= 0 && game__campaign_command_budget < 1) return 0;
  if (piece < 0 || piece >= kPieceSlots) return 0;
  if (game__pieces__alive[piece] == 0 || game__pieces__move_cooldown[piece] > 0) return 0;
  if (is_legal_piece_move(piece, to_file, to_rank) == 0) return 0;
  return is_move_outcome_legal(piece, to_file, to_rank);
}

}  // namespace

int32_t is_pawn_capture_step(int32_t from_file, int32_t from_rank, int32_t to_file, int32_t to_rank) {
  return ((to_file == from_file - 1 || to_file == from_file + 1) && to_rank == from_rank - 1) ? 1 : 0;
}

int32_t is_slide_path_clear(int32_t piece, int32_t to_file, int32_t to_rank) {
  if (piece < 0 || piece >= kPieceSlots) return 0;
  int32_t file = game__pieces__file[piece];
  int32_t rank = game__pieces__rank[piece];
  const int32_t step_file = sign_i32(to_file - file);
  const int32_t step_rank = sign_i32(to_rank - rank);
  for (int32_t step = 0; step < kMaxSlideSteps; ++step) {
    file += step_file;
    rank += step_rank;
    if (file == to_file && rank == to_rank) return 1;
    // Only pieces block a slide: creeps and warded cells are passed over.
    if (is_cell_occupied_by_other_piece(file, rank, piece) != 0) return 0;
  }
  return 0;
}

int32_t is_legal_piece_move(int32_t piece, int32_t to_file, int32_t to_rank) {
  if (piece < 0 || piece >= kPieceSlots || game__pieces__alive[piece] == 0) return 0;
  if (is_cell_on_board(to_file, to_rank) == 0) return 0;
  if (is_cell_occupied_by_other_piece(to_file, to_rank, piece) != 0) return 0;
  const int32_t df = abs_i32(to_file - game__pieces__file[piece]);
  const int32_t dr = abs_i32(to_rank - game__pieces__rank[piece]);
  if (df == 0 && dr == 0) return 0;
  switch (game__pieces__kind[piece]) {
    case PIECE_PAWN:
      return is_pawn_move_legal(piece, to_file, to_rank);
    case PIECE_KNIGHT:
      return ((df == 1 && dr == 2) || (df == 2 && dr == 1)) ? 1 : 0;
    case PIECE_BISHOP:
      return (df == dr && is_slide_path_clear(piece, to_file, to_rank) != 0) ? 1 : 0;
    case PIECE_ROOK:
      return ((df == 0 || dr == 0) && is_slide_path_clear(piece, to_file, to_rank) != 0) ? 1 : 0;
    case PIECE_QUEEN:
      return ((df == dr || df == 0 || dr == 0) && is_slide_path_clear(piece, to_file, to_rank) != 0) ? 1 : 0;
    default:
      return (df <= 1 && dr <= 1) ? 1 : 0;
  }
}

int32_t does_destination_creep_survive(int32_t piece, int32_t to_file, int32_t to_rank) {
  const int32_t creep = creep_index_at_cell(to_file, to_rank);
  if (creep < 0) return 0;
  if (piece < 0 || piece >= kPieceSlots) return 1;
  const int32_t level = piece_strike_impact_level(piece, to_file, to_rank, creep);
  if (level == IMPACT_MISS) return 1;
  return game__enemies__hp[creep] > strike_damage(game__pieces__kind[piece], level) ? 1 : 0;
}

int32_t can_push_survivor_after_move(int32_t piece, int32_t to_file, int32_t to_rank, int32_t survives) {
  const int32_t creep = creep_index_at_cell(to_file, to_rank);
  if (creep < 0 || survives == 0) return 1;
  if (piece < 0 || piece >= kPieceSlots) return 0;
  OutcomeTrialSnapshot saved;
  save_trial(saved, piece, creep);
  game__pieces__file[piece] = to_file;
  game__pieces__rank[piece] = to_rank;
  recompute_flow_fields();
  const int32_t pushed = push_creep_off_cell(creep);
  restore_trial(saved, piece, creep);
  return pushed;
}

int32_t is_move_outcome_legal(int32_t piece, int32_t to_file, int32_t to_rank) {
  return can_push_survivor_after_move(piece, to_file, to_rank,
                                      does_destination_creep_survive(piece, to_file, to_rank));
}

int32_t can_command_piece_to(int32_t piece, int32_t to_file, int32_t to_rank) {
  if (game__match_state != MATCH_PLAYING) return 0;
  if (game__paused != 0) return 0;
  if (game__gambit_pending != 0) return 0;
  if (game__briefing_open != 0) return 0;
  if (game__frontend_screen != 0) return 0;
  return passes_economy_and_move_gates(piece, to_file, to_rank);
}

int32_t is_command_target_available(int32_t piece, int32_t to_file, int32_t to_rank) {
  return passes_economy_and_move_gates(piece, to_file, to_rank);
}

}  // namespace game
