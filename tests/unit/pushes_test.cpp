/*
 * Checks how a creep is pushed off its cell. push_creep_off_cell picks a neighbouring cell from
 * the creep's position relative to the king, and try_push_creep_to_cell moves a creep to a given
 * cell or refuses. Both answer 1 for a push and 0 for a refusal, working on the global creep
 * arrays that each test fills through the board fixture. The tests cover the order in which cells
 * are tried, the state a pushed creep lands in and the reasons for refusing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/model.h"
#include "game/systems/navigation.h"
#include "game/systems/pushes.h"
#include "support/board_fixture.h"

using namespace game;

namespace {

// Board rows are ranks from 0 at the top and characters are files from 0 at the left. Missing
// characters and rows are empty cells.
struct PushCase {
  const char* name;
  std::vector<const char*> board;  // the pushed creep is 'x'; 's' creeps and pieces hold cells
  int32_t file, rank;              // where it ends, -1 when it stays
};

// Trace of "off both lines: up first": the creep on (2, 2) has the king on (4, 4), so (1, 1) is
// tried first. A pawn holds it, and the creep goes up to (2, 1).
TEST(SurvivorPush, AwayFromTheKingThenAcrossThenAnyNeighbour) {
  const PushCase cases[] = {
      {"diagonally away", {"", "", "..x", "", "....K"}, 1, 1},
      {"straight away on the king's file", {"", "", "....x", "", "....K"}, 4, 1},
      {"straight away on the king's rank", {"", "", "", "", "..x.K"}, 1, 4},
      {"off both lines: up first", {"", "sP", "..x", "", "....K"}, 2, 1},
      {"off both lines: then down", {"", "sPs", "..x", "", "....K"}, 2, 3},
      {"off both lines: then left, then right", {"", "sPs", ".Rx", "..P", "....K"}, 3, 2},
      {"on the king's file: left first", {"", "", "....s", "....x", "....K"}, 3, 3},
      {"on the king's file: then right", {"", "", "....s", "...Px", "....K"}, 5, 3},
      {"on the king's file: at last toward the king", {"", "....s", "...PxP", "", "....K"}, 4, 3},
      {"in a corner with both cells held", {"xP", "s", "", "", "", "", "", ".......K"}, -1, -1},
      {"in a corner by a ward", {"xP", "#", "", "", "", "", "", ".......K"}, -1, -1},
      {"without a king: left first", {"", ".x"}, 0, 1},
      {"without a king: then up", {"", "sxs"}, 1, 0},
      {"without a king: then down", {".s", "sxs"}, 1, 2},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    support::set_board(c.board);
    int32_t pushed = -1;  // the boss is the creep being pushed
    // Looks the creep up by its kind, so the cases need not know which slot the board gave it.
    for (int32_t e = 0; e < kEnemySlots && pushed < 0; ++e) {
      if (game__enemies__active[e] != 0 && game__enemies__kind[e] == ENEMY_BOSS) pushed = e;
    }
    ASSERT_GE(pushed, 0);
    const int32_t start_file = game__enemies__file[pushed];
    const int32_t start_rank = game__enemies__rank[pushed];
    // A refused push must return 0 and also leave the creep where it started.
    const bool moves = c.file >= 0;
    EXPECT_EQ(push_creep_off_cell(pushed), moves ? 1 : 0);
    EXPECT_EQ(game__enemies__file[pushed], moves ? c.file : start_file);
    EXPECT_EQ(game__enemies__rank[pushed], moves ? c.rank : start_rank);
  }
}

TEST(SurvivorPush, ThePushedCreepLandsIdleStunnedAndUntargetedAndTheFieldsFollow) {
  support::set_board({"", "", "", "", "", "", "", "K"});
  const int32_t e = support::add_creep(ENEMY_SCAMP, 3, 3);
  // Caught in the middle of a step from (3, 2). Landing must set the from cell to the new cell and
  // the progress to 0, or the old step would carry on from the new place.
  support::set_creep_stepping(e, 3, 2, 400);
  game__enemies__target_piece[e] = 0;
  game__enemies__strike_timer[e] = 33;
  game__enemies__stun_ticks[e] = 50;
  game__enemies__slow_ticks[e] = 44;
  game__enemies__move_fraction[e] = 21;
  game__fields_dirty = 1;
  ASSERT_EQ(try_push_creep_to_cell(e, 4, 3), 1);
  EXPECT_EQ(game__enemies__file[e], 4);
  EXPECT_EQ(game__enemies__rank[e], 3);
  EXPECT_EQ(game__enemies__from_file[e], 4);
  EXPECT_EQ(game__enemies__from_rank[e], 3);
  EXPECT_EQ(game__enemies__move_progress[e], 0);
  EXPECT_EQ(game__enemies__target_piece[e], -1);
  EXPECT_EQ(game__enemies__strike_timer[e], 0);
  // The push raises a shorter stun to 120 and does not add to it: 50 becomes 120, while 500
  // further down stays 500.
  EXPECT_EQ(game__enemies__stun_ticks[e], 120);
  EXPECT_EQ(game__enemies__slow_ticks[e], 44);
  EXPECT_EQ(game__enemies__move_fraction[e], 21);
  // The push brings the fields up to date itself, so the flag set above is already clear on
  // return.
  EXPECT_EQ(game__fields_dirty, 0);
  // A longer stun stays.
  game__enemies__stun_ticks[e] = 500;
  ASSERT_EQ(try_push_creep_to_cell(e, 4, 4), 1);
  EXPECT_EQ(game__enemies__stun_ticks[e], 500);
}

TEST(SurvivorPush, RefusesOffBoardPiecesWardsAndOtherCreepsButNotItsOwnCell) {
  support::set_board({"", "", "", "..Ps#", "...s"});
  const int32_t e = creep_index_at_cell(3, 3);
  const int32_t other = creep_index_at_cell(3, 4);
  // A marker value: had a refused push already begun its work, the stun would have risen from 7.
  game__enemies__stun_ticks[e] = 7;
  EXPECT_EQ(try_push_creep_to_cell(e, -1, 3), 0);
  EXPECT_EQ(try_push_creep_to_cell(e, 3, 8), 0);
  EXPECT_EQ(try_push_creep_to_cell(e, 2, 3), 0);  // pawn
  EXPECT_EQ(try_push_creep_to_cell(e, 4, 3), 0);  // ward
  EXPECT_EQ(try_push_creep_to_cell(e, 3, 4), 0);  // another creep
  EXPECT_EQ(game__enemies__stun_ticks[e], 7);
  // A creep that has left a cell does not hold it.
  game__enemies__rank[other] = 5;
  // The other creep now stands on (3, 5) and is still stepping out of (3, 4), which counts as free
  // for a push.
  support::set_creep_stepping(other, 3, 4, 300);
  EXPECT_EQ(try_push_creep_to_cell(e, 3, 4), 1);
  // Inactive or out-of-range creeps are never pushed.
  game__enemies__active[e] = 0;
  EXPECT_EQ(push_creep_off_cell(e), 0);
  EXPECT_EQ(push_creep_off_cell(-1), 0);
  // 128 is one past the last creep slot.
  EXPECT_EQ(push_creep_off_cell(128), 0);
}

}  // namespace
