/*
 * Pins down which moves a player may command, from a piece's bare pattern, through charges, budget
 * and rest, to the fate of a creep on the destination. Most tests walk a table whose rows build a
 * state and then ask is_legal_piece_move for the pattern, is_move_outcome_legal for the creep, or
 * can_command_piece_to and is_command_target_available for the combined answer. Cells are written
 * (file, rank) and rank 0 is the first row of a drawn board, so a pawn advances towards lower
 * ranks. The state is global, so each case has to rebuild it before asking. Snapshots around the
 * outcome queries show that asking changes nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/app/screen_state.h"
#include "game/levels/match_reset.h"
#include "game/model.h"
#include "game/rules.h"
#include "game/run_definition.h"
#include "support/board_fixture.h"

using namespace game;
using support::CommandTarget;

namespace {

// The cells a piece may move to by its pattern alone, drawn like a board ('x').
std::vector<std::string> legal_cells_of(int32_t piece) {
  // Rows are ranks and columns are files, the same way round as the boards given to set_board, so
  // a failure can be read against the board that caused it.
  std::vector<std::string> rows(8, std::string(8, '.'));
  for (int32_t rank = 0; rank < 8; ++rank) {
    for (int32_t file = 0; file < 8; ++file) {
      if (is_legal_piece_move(piece, file, rank) != 0) rows[rank][file] = 'x';
    }
  }
  return rows;
}

// The expected total is eight pawns with two steps each and two knights with two jumps each, 16 +
// 4 = 20.
TEST(CommandRule, AfterTheResetExactlyThePawnStepsAndKnightJumpsAreLegal) {
  reset_match_state();
  std::vector<CommandTarget> expected;
  // The slots of the pawns. They start on rank 6, so the single step lands on rank 5 and the
  // double step on rank 4, both on the pawn's own file.
  for (int32_t slot : {5, 6, 7, 11, 12, 13, 14, 15}) {
    const int32_t file = game__pieces__file[slot];
    expected.push_back({slot, file, 4});
    expected.push_back({slot, file, 5});
  }
  // Slot 4 is the queen-side knight on (1, 7) and slot 10 the king-side one on (6, 7). Their other
  // jumps inside the board, to (3, 6) and (4, 6), land on pawns and are missing from the list for
  // that reason.
  expected.push_back({4, 0, 5});
  expected.push_back({4, 2, 5});
  expected.push_back({10, 5, 5});
  expected.push_back({10, 7, 5});
  std::vector<CommandTarget> actual = support::available_command_targets();
  // Both lists are sorted by the same full key, so the order in which the targets are gathered
  // does not matter while a duplicate still makes them differ.
  auto order = [](const CommandTarget& a, const CommandTarget& b) {
    return std::tie(a.piece, a.rank, a.file) < std::tie(b.piece, b.rank, b.file);
  };
  std::sort(expected.begin(), expected.end(), order);
  std::sort(actual.begin(), actual.end(), order);
  EXPECT_EQ(actual.size(), 20u);
  EXPECT_EQ(actual, expected);
}

// One state and the two answers expected for it. set_up is a plain function pointer, so the
// lambdas in the table cannot capture anything and work on the globals alone.
struct GateCase {
  const char* name;
  void (*set_up)();
  int32_t piece;
  int32_t command_rule;  // can_command_piece_to
  int32_t target_dot;    // is_command_target_available
};

// The answers part in six rows: victory, defeat, pause, pending gambit, open briefing and
// front-end screen. There the command is refused while the dot stays; in the other rows both
// functions agree.
TEST(CommandRule, EachGateRefusesAndTheTargetDotSkipsTheScreenGates) {
  // A plain legal move: the queen-side knight's jump to (2, 5).
  constexpr int32_t kKnight = 4;
  const GateCase cases[] = {
      {"legal", [] {}, kKnight, 1, 1},
      {"victory", [] { game__match_state = MATCH_VICTORY; }, kKnight, 0, 1},
      {"defeat", [] { game__match_state = MATCH_DEFEAT; }, kKnight, 0, 1},
      {"paused", [] { game__paused = 1; }, kKnight, 0, 1},
      {"gambit pending", [] { game__gambit_pending = 1; }, kKnight, 0, 1},
      {"briefing open", [] { game__briefing_open = 1; }, kKnight, 0, 1},
      {"front-end screen", [] { game__frontend_screen = SCREEN_TITLE; }, kKnight, 0, 1},
      {"no charge", [] { game__command_charges = 0; }, kKnight, 0, 0},
      {"budget used up",
       [] {
         // Charges are set to 3 so that the spent budget is the only thing left to refuse the
         // move.
         active_run_definition.command_budget = 5;
         game__campaign_command_budget = 0;
         game__command_charges = 3;
       },
       kKnight, 0, 0},
      {"budget left",
       [] {
         active_run_definition.command_budget = 5;
         game__campaign_command_budget = 1;
       },
       kKnight, 1, 1},
      {"unlimited budget ignores the campaign count",
       [] {
         // A budget of -1 stands for no limit, so the campaign count of 0, which refuses the move
         // under a budget of 5, must not be looked at.
         active_run_definition.command_budget = -1;
         game__campaign_command_budget = 0;
       },
       kKnight, 1, 1},
      {"slot below range", [] {}, -1, 0, 0},
      {"slot above range", [] {}, 16, 0, 0},
      {"dead piece", [] { game__pieces__alive[kKnight] = 0; }, kKnight, 0, 0},
      {"resting piece", [] { game__pieces__move_cooldown[kKnight] = 1; }, kKnight, 0, 0},
      {"illegal pattern", [] { game__pieces__file[kKnight] = 5; }, kKnight, 0, 0},
      {"a killable creep on the target", [] { support::add_creep(ENEMY_BOSS, 2, 5); }, kKnight, 1, 1},
      // A tough creep on the target with every cell its push may take held by creeps.
      {"outcome refused",
       [] {
         // With 1000 hit points the boss outlives the strike, so the knight can land only if the
         // boss can be pushed off (2, 5). The row above has a killable boss on the same cell and
         // is allowed.
         game__enemies__hp[support::add_creep(ENEMY_BOSS, 2, 5)] = 1000;
         for (const auto& cell : {std::pair{1, 4}, {2, 4}, {1, 5}, {3, 5}}) {
           support::add_creep(ENEMY_SCAMP, cell.first, cell.second);
         }
       },
       kKnight, 0, 0},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a reset for each row, a state such as the victory or the pause would carry over and
    // refuse the rows after it.
    reset_match_state();
    c.set_up();
    EXPECT_EQ(can_command_piece_to(c.piece, 2, 5), c.command_rule);
    EXPECT_EQ(is_command_target_available(c.piece, 2, 5), c.target_dot);
  }
}

// Expected answers for the three kinds of pawn step, each 0 or 1, taken from a single pawn on its
// home rank.
struct PawnCase {
  const char* name;
  void (*set_up)();     // the pawn stands on (3, 6)
  int32_t capture;      // to (2, 5)
  int32_t advance;      // to (3, 5)
  int32_t double_step;  // to (3, 4)
};

TEST(PawnRules, CaptureAdvanceAndDoubleStepAgainstIdleEnteringAndLeavingCreeps) {
  using support::add_creep;
  using support::set_creep_stepping;
  // A stepping creep is stored on the cell it is going to, and set_creep_stepping names the cell
  // it comes from. So a creep added on (2, 4) and stepping from (2, 5) is still leaving the
  // diagonal and can be captured there, while the same creep without a step has left it. Something
  // in front shuts both the advance and the double step; something two ahead shuts only the double
  // step. A piece blocks like a creep but is no capture target.
  const PawnCase cases[] = {
      {"empty board", [] {}, 0, 1, 1},
      {"creep idle on the diagonal", [] { add_creep(ENEMY_SCAMP, 2, 5); }, 1, 1, 1},
      {"creep entering the diagonal", [] { set_creep_stepping(add_creep(ENEMY_SCAMP, 2, 5), 1, 5, 300); }, 1,
       1, 1},
      {"creep leaving the diagonal", [] { set_creep_stepping(add_creep(ENEMY_SCAMP, 2, 4), 2, 5, 300); }, 1,
       1, 1},
      {"creep that has left the diagonal", [] { add_creep(ENEMY_SCAMP, 2, 4); }, 0, 1, 1},
      {"creep idle in front", [] { add_creep(ENEMY_SCAMP, 3, 5); }, 0, 0, 0},
      {"creep entering the cell in front", [] { set_creep_stepping(add_creep(ENEMY_SCAMP, 3, 5), 4, 5, 10); },
       0, 0, 0},
      {"creep leaving the cell in front", [] { set_creep_stepping(add_creep(ENEMY_SCAMP, 4, 5), 3, 5, 990); },
       0, 0, 0},
      {"creep idle two ahead", [] { add_creep(ENEMY_SCAMP, 3, 4); }, 0, 1, 0},
      {"creep entering two ahead", [] { set_creep_stepping(add_creep(ENEMY_SCAMP, 3, 4), 3, 3, 500); }, 0, 1,
       0},
      {"creep leaving two ahead", [] { set_creep_stepping(add_creep(ENEMY_SCAMP, 3, 3), 3, 4, 500); }, 0, 1,
       0},
      {"piece in front", [] { support::add_piece(PIECE_ROOK, 3, 5); }, 0, 0, 0},
      {"piece two ahead", [] { support::add_piece(PIECE_ROOK, 3, 4); }, 0, 1, 0},
      {"piece on the diagonal", [] { support::add_piece(PIECE_ROOK, 2, 5); }, 0, 1, 1},
  };
  for (const PawnCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Empty strings serve as empty rows. The board is redrawn for each row of the table, so creeps
    // and pieces added by the previous one are gone.
    support::set_board({"", "", "", "", "", "", "...P...."});
    c.set_up();
    const int32_t pawn = support::piece_at(3, 6);
    EXPECT_EQ(is_legal_piece_move(pawn, 2, 5), c.capture);
    EXPECT_EQ(is_legal_piece_move(pawn, 3, 5), c.advance);
    EXPECT_EQ(is_legal_piece_move(pawn, 3, 4), c.double_step);
  }
}

// The full map of cells is compared, not just single answers, so a stray legal cell elsewhere on
// the board fails the test too.
TEST(PawnRules, NoSidewaysBackwardOrLongMovesAndNoMoveFromTheTopRank) {
  support::set_board({"....P...", "", "", "", "", "..s.s...", "...P....", "...s...."});
  const int32_t home = support::piece_at(3, 6);
  // Backward and sideways cells hold creeps: a pawn still never goes there.
  EXPECT_EQ(legal_cells_of(home), (std::vector<std::string>{"........", "........", "........", "........",
                                                            "...x....", "..xxx...", "........", "........"}));
  // From rank 0 there is no rank further ahead, so the map stays blank.
  EXPECT_EQ(legal_cells_of(support::piece_at(4, 0)), std::vector<std::string>(8, "........"));
  // Off its home rank a pawn has no double step.
  support::set_board({"", "", "", "", "", "...P....", "", ""});
  EXPECT_EQ(is_legal_piece_move(support::piece_at(3, 5), 3, 3), 0);
  EXPECT_EQ(is_legal_piece_move(support::piece_at(3, 5), 3, 4), 1);
}

// A drawn board and the map of legal cells expected for the piece on (3, 4), both with rank 0 on
// top.
struct PatternCase {
  const char* name;
  std::vector<const char*> board;  // the moving piece stands on (3, 4)
  std::vector<std::string> legal;
};

TEST(MovePatterns, EveryKindSlidesOrJumpsAsInChess) {
  // Creeps (s) and a ward (#) never stop a slide; the first piece (P) does, and
  // its cell is never a target.
  const PatternCase cases[] = {
      {"rook",
       {"...s....", "...P....", "........", ".....#..", "...R..sP", "........", "........", "........"},
       {"........", "........", "...x....", "...x....", "xxx.xxx.", "...x....", "...x....", "...x...."}},
      {"bishop",
       {"........", "......#.", ".P......", "........", "...B....", "........", ".s...P..", "........"},
       {".......x", "......x.", ".....x..", "..x.x...", "........", "..x.x...", ".x......", "x......."}},
      {"queen",
       {"........", "...P..s.", ".P......", "........", "...Q....", "........", ".....P..", "........"},
       {".......x", "......x.", "...x.x..", "..xxx...", "xxx.xxxx", "..xxx...", ".x.x....", "x..x...."}},
      {"knight",
       {"........", "........", "..PP....", "..PP.P..", ".PPNP...", "..PPP...", "....P...", "........"},
       {"........", "........", "....x...", ".x......", "........", ".x...x..", "..x.....", "........"}},
      {"king",
       {"........", "........", "........", "..P.s...", "...K#...", "....P...", "........", "........"},
       {"........", "........", "........", "...xx...", "..x.x...", "..xx....", "........", "........"}},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.name);
    support::set_board(c.board);
    const int32_t piece = support::piece_at(3, 4);
    EXPECT_EQ(legal_cells_of(piece), c.legal);
  }
}

TEST(MovePatterns, OutOfRangeSlotsCellsAndDeadPiecesAnswerZero) {
  support::set_board({"", "", "", "", "...R...."});
  const int32_t rook = support::piece_at(3, 4);
  EXPECT_EQ(is_legal_piece_move(rook, 3, -1), 0);
  EXPECT_EQ(is_legal_piece_move(rook, 8, 4), 0);
  // Staying on its own cell does not count as a move.
  EXPECT_EQ(is_legal_piece_move(rook, 3, 4), 0);
  // Slots run from 0 to 15, so -1 and 16 are the first ones out of range on either side.
  EXPECT_EQ(is_legal_piece_move(-1, 3, 0), 0);
  EXPECT_EQ(is_legal_piece_move(16, 3, 0), 0);
  // Never onto another piece, the king included.
  const int32_t king = support::add_piece(PIECE_KING, 3, 2);
  EXPECT_EQ(is_legal_piece_move(rook, 3, 2), 0);
  // The king on (3, 2) ends the slide, yet the free cell before it stays open to the rook.
  EXPECT_EQ(is_legal_piece_move(rook, 3, 3), 1);
  EXPECT_EQ(is_legal_piece_move(king, 3, 3), 1);
  // Moves the king by hand to (3, 3), right next to the rook, to show that the king may not take a
  // piece of its own side either.
  game__pieces__rank[king] = 3;
  EXPECT_EQ(is_legal_piece_move(king, 3, 4), 0);
  game__pieces__alive[rook] = 0;
  EXPECT_EQ(is_legal_piece_move(rook, 3, 0), 0);
  // This helper judges geometry alone, from one cell to another: one file to either side and one
  // rank forward. No creep stands on the target here, and backward, straight and two-file steps
  // answer 0.
  EXPECT_EQ(is_pawn_capture_step(3, 6, 2, 5), 1);
  EXPECT_EQ(is_pawn_capture_step(3, 6, 4, 5), 1);
  EXPECT_EQ(is_pawn_capture_step(3, 6, 3, 5), 0);
  EXPECT_EQ(is_pawn_capture_step(3, 6, 2, 7), 0);
  EXPECT_EQ(is_pawn_capture_step(3, 6, 5, 5), 0);
}

// The corner: a tough boss on (0, 0) that the rook from (0, 3) lands on. Pushed
// away from the king on (7, 7) it could only go to (0, 1) or (1, 0).
void set_corner(const char* second_row, const char* first_row) {
  // The parameters name the second row first, while the board wants rank 0 first. Creeps and wards
  // on (0, 1) do not stop the rook, so it reaches the corner in each variant.
  support::set_board({first_row, second_row, "", "R.......", "", "", "", ".......K"});
}

// The two top rows of the corner, the boss's hit points, and whether the rook may land there.
struct CornerCase {
  const char* name;
  const char* rank0;
  const char* rank1;
  int32_t boss_hp;
  int32_t allowed;
};

// The first row is the refused one: the knight holds (1, 0), a creep holds (0, 1), and the boss
// survives. Each later row changes the setup a little; a ward shuts a cell as a creep does, while
// a kill or one free cell allows the move.
TEST(OutcomeRule, ACornerSurvivorThatCannotBePushedRefusesTheMove) {
  const CornerCase cases[] = {
      {"both push cells held", "xN......", "s.......", 1000, 0},
      {"push cell warded", "xN......", "#.......", 1000, 0},
      {"the strike kills the boss", "xN......", "s.......", 170, 1},
      {"a push cell is free", "xN......", "........", 1000, 1},
      {"the other push cell is free", "x.......", "s.......", 1000, 1},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.name);
    set_corner(c.rank1, c.rank0);
    const int32_t boss = creep_index_at_cell(0, 0);
    game__enemies__hp[boss] = c.boss_hp;
    const int32_t rook = support::piece_at(0, 3);
    // Gives the two combined queries charges to spend, so their answer depends on the outcome
    // rule.
    game__command_charges = 3;
    const support::GlobalsSnapshot before;
    // Guards the comparison at the end: a snapshot that held next to nothing would report no
    // change whatever the queries did.
    EXPECT_GT(before.global_count(), 100u);
    // The split at 170 separates the two values in the table: 170 dies to the rook's strike, 1000
    // survives it.
    EXPECT_EQ(does_destination_creep_survive(rook, 0, 0), c.boss_hp > 170 ? 1 : 0);
    EXPECT_EQ(is_move_outcome_legal(rook, 0, 0), c.allowed);
    EXPECT_EQ(can_command_piece_to(rook, 0, 0), c.allowed);
    EXPECT_EQ(is_command_target_available(rook, 0, 0), c.allowed);
    EXPECT_EQ(before.changed(), std::vector<std::string>{});
  }
}

TEST(OutcomeRule, TheViewsEveryCellQueryWritesNothingEvenOnStaleFields) {
  set_corner("........", "xN......");
  game__enemies__hp[creep_index_at_cell(0, 0)] = 1000;
  game__enemies__target_piece[creep_index_at_cell(0, 0)] = 2;
  game__enemies__strike_timer[creep_index_at_cell(0, 0)] = 37;
  support::add_creep(ENEMY_BRUTE, 0, 5);
  game__enemies__hp[creep_index_at_cell(0, 5)] = 1000;
  game__command_charges = 2;
  // A board change the creeps have not caught up with yet: the dirty flag and
  // the stale fields must both survive the queries.
  game__flow_king[10] = 123;
  game__bfs_queue[3] = 77;
  game__fields_dirty = 1;
  const support::GlobalsSnapshot before;
  int32_t dots = 0;
  for (int32_t p = 0; p < kPieceSlots; ++p) {
    for (int32_t cell = 0; cell < kBoardCells; ++cell) {
      // Cells are numbered row by row: cell 13 is file 5, rank 1.
      dots += is_command_target_available(p, cell % 8, cell / 8);
      dots += can_command_piece_to(p, cell % 8, cell / 8);
    }
  }
  // Some queries must answer yes; otherwise the sweep could pass with each move refused early and
  // the outcome rule hardly exercised.
  EXPECT_GT(dots, 0);
  EXPECT_EQ(before.changed(), std::vector<std::string>{});
}

TEST(OutcomeRule, ACreepOnlyLeavingTheDestinationNeedsNoPush) {
  // Both push cells, (0, 1) and (1, 0), are held, so if the boss did need a push the move would be
  // refused, as in the first corner case.
  set_corner("s.......", ".N......");
  // The boss has begun its step from the corner to (1, 1): it still occupies
  // the corner but no longer stands on it.
  const int32_t boss = support::add_creep(ENEMY_BOSS, 1, 1);
  support::set_creep_stepping(boss, 0, 0, 400);
  game__enemies__hp[boss] = 1000;
  const int32_t rook = support::piece_at(0, 3);
  // The lookup finds only creeps stored on the cell, and the boss is already stored on (1, 1), so
  // the rook's destination counts as empty.
  EXPECT_EQ(creep_index_at_cell(0, 0), -1);
  EXPECT_EQ(does_destination_creep_survive(rook, 0, 0), 0);
  EXPECT_EQ(is_move_outcome_legal(rook, 0, 0), 1);
  EXPECT_EQ(can_command_piece_to(rook, 0, 0), 1);
}

TEST(OutcomeRule, AQueensDestinationCreepBeyondHerSixIsUnhurtAndMustBePushable) {
  for (const char* rank2 : {"...s....", "..sss..."}) {
    SCOPED_TRACE(rank2);
    support::set_board({"", "", "", "", "", "", "", "...Q...K"});
    // Six creeps in lower slots are still leaving the destination (3, 3), so
    // they lie nearer to its centre than the one standing on it, which is left out.
    const int32_t to[6][2] = {{2, 3}, {4, 3}, {3, 4}, {2, 3}, {4, 3}, {3, 4}};
    int32_t slot = 0;
    for (const auto& cell : to) {
      // The leaving creeps get slots 0 to 5 by number, ahead of the standing one in slot 6.
      support::put_creep(slot, ENEMY_SCAMP, cell[0], cell[1]);
      support::set_creep_stepping(slot, 3, 3, 50);
      ++slot;
    }
    support::put_creep(slot, ENEMY_SCAMP, 3, 3);
    // With a single hit point it would not outlive a hit, so its survival proves that the strike
    // passed it over.
    game__enemies__hp[slot] = 1;
    for (int32_t file = 0; file < 8; ++file) {
      if (rank2[file] == 's') support::add_creep(ENEMY_SCAMP, file, 2);
    }
    const int32_t queen = support::piece_at(3, 7);
    // Six other creeps still overlap this cell, so make sure the lookup picks the one that stands
    // on it before asking about its fate.
    ASSERT_EQ(creep_index_at_cell(3, 3), slot);
    EXPECT_EQ(does_destination_creep_survive(queen, 3, 3), 1);
    // Pushed away from the king on (7, 7) it would take (2, 2), else (3, 2):
    // only a row of creeps on rank 2 shuts every cell it may take.
    const bool shut = std::strcmp(rank2, "..sss...") == 0;
    EXPECT_EQ(is_move_outcome_legal(queen, 3, 3), shut ? 0 : 1);
  }
}

}  // namespace
