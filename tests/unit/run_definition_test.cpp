/*
 * Exercises the run definition in two stages, using the global pending and active records. The
 * tests reset the pending record through start_build, change it directly or through the builder
 * calls, then ask the validator for a 1 or 0 or check what the builders returned. The last test
 * commits pending to active and then resets active to see which parts survive. Because both
 * records outlive a test, start_build has to run before any change, or values from an earlier case
 * leak into the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "game/model.h"
#include "game/run_definition.h"

using namespace game;

namespace {

// Returns a reference, so the case lambdas write into the same global record that the validator
// reads.
RunDefinition& pending() { return pending_run_definition; }

// A playable pending definition: the standard formation, every default.
void start_build() {
  reset_pending_run_definition();
  set_standard_formation();
}

// One row of the validation table. The change runs on a freshly built definition, while
// spawn_count is passed to the validator as an argument and is not stored in the record. An
// expected value of 1 means accepted and 0 means refused.
struct ValidationCase {
  const char* name;
  std::function<void()> change;
  int32_t spawn_count;
  int32_t expected;
};

// Most limits appear as a pair, the last accepted value beside the first refused one: 128 spawns
// pass and 129 fail, 3600 ticks pass and 3599 fail, a budget of -1 passes and -2 fails. Moving a
// limit in the validator means moving both rows.
TEST(RunDefinitionValidation, Boundaries) {
  const ValidationCase cases[] = {
      {"defaults with 1 spawn", [] {}, 1, 1},
      {"defaults with 128 spawns", [] {}, 128, 1},
      {"no spawns", [] {}, 0, 0},
      {"129 spawns", [] {}, 129, 0},
      {"disabled", [] { pending().enabled = 0; }, 10, 0},
      {"duration 3599", [] { pending().duration_ticks = 3599; }, 10, 0},
      {"duration 3600", [] { pending().duration_ticks = 3600; }, 10, 1},
      {"32 waves", [] { pending().wave_count = 32; }, 10, 1},
      {"33 waves", [] { pending().wave_count = 33; }, 10, 0},
      {"no waves", [] { pending().wave_count = 0; }, 10, 0},
      {"regen 0", [] { pending().command_regen_ticks = 0; }, 10, 0},
      {"budget -1", [] { pending().command_budget = -1; }, 10, 1},
      {"budget 0", [] { pending().command_budget = 0; }, 10, 1},
      {"budget -2", [] { pending().command_budget = -2; }, 10, 0},
      {"9 regions", [] { pending().region_count = 9; }, 10, 0},
      {"17 phases", [] { pending().phase_count = 17; }, 10, 0},
      {"no objective", [] { pending().objective_count = 0; }, 10, 0},
      {"5 objectives", [] { pending().objective_count = 5; }, 10, 0},
      {"two pieces on one cell", [] { set_starting_piece(5, PIECE_PAWN, 1, 6); }, 10, 0},
      {"absent piece on a taken cell",
       [] {
         set_starting_piece(5, PIECE_PAWN, 1, 6);
         // The pawn was just put on a cell that is already taken, which the previous case refuses.
         // Clearing the slot makes it absent, and an absent piece no longer competes for a cell.
         clear_starting_piece(5);
       },
       10, 1},
      {"two kings", [] { set_starting_piece(1, PIECE_KING, 3, 7); }, 10, 0},
      {"no king", [] { clear_starting_piece(0); }, 10, 0},
      {"hp 100", [] { pending().starting_pieces.hp_percent[3] = 100; }, 10, 1},
      {"hp 101", [] { pending().starting_pieces.hp_percent[3] = 101; }, 10, 0},
      {"hp 0", [] { pending().starting_pieces.hp_percent[3] = 0; }, 10, 0},
      {"piece off the board", [] { pending().starting_pieces.file[7] = 8; }, 10, 0},
      {"absent piece off the board",
       [] {
         // A rank of -1 would be off the board for a present piece. The slot is absent by the time
         // of validation, so its coordinates must not be checked.
         pending().starting_pieces.rank[7] = -1;
         clear_starting_piece(7);
       },
       10, 1},
      {"phases 0 3600 7200",
       [] {
         pending().phase_count = 3;
         pending().phases.start_tick[1] = 3600;
         pending().phases.start_tick[2] = 7200;
       },
       10, 1},
      {"phases 0 0",
       [] {
         pending().phase_count = 2;
         // Equal start ticks are refused: the second phase has to begin after the first, as in the
         // accepted 0, 3600, 7200 above.
         pending().phases.start_tick[1] = 0;
       },
       10, 0},
      {"first phase at 10", [] { pending().phases.start_tick[0] = 10; }, 10, 1},
      {"phase at the duration", [] { pending().phases.start_tick[0] = 32400; }, 10, 0},
      {"ward of an allocated region",
       [] {
         // Region 0 has to be allocated before a phase can name it; the next case makes the same
         // reference without this call and is refused.
         add_pending_region();
         pending().phases.ward_region[0] = 0;
       },
       10, 1},
      {"ward of an unallocated region", [] { pending().phases.ward_region[0] = 0; }, 10, 0},
      {"power region -2", [] { pending().phases.power_region[0] = -2; }, 10, 0},
      {"phase regen 0", [] { pending().phases.command_regen_ticks[0] = 0; }, 10, 0},
      {"defeat 3 marked of 3",
       [] {
         pending().objectives.kind[0] = OBJECTIVE_DEFEAT_ROLE;
         pending().objectives.role[0] = 1;
         pending().objectives.target[0] = 3;
         // With 10 spawns the counted indices are 0 to 9, so marks at 0, 4 and 9 give three and
         // meet the target of 3.
         pending().spawn_roles[0] = pending().spawn_roles[4] = pending().spawn_roles[9] = 1;
       },
       10, 1},
      {"defeat 3 marked of 2 counted",
       [] {
         pending().objectives.kind[0] = OBJECTIVE_DEFEAT_ROLE;
         pending().objectives.role[0] = 1;
         pending().objectives.target[0] = 3;
         // Index 10 lies just past the 10 spawns, so its mark is not counted. Two marked spawns
         // remain for a target of 3, which could never be reached.
         pending().spawn_roles[0] = pending().spawn_roles[4] = pending().spawn_roles[10] = 1;
       },
       10, 0},
      {"hold without region",
       [] {
         pending().objectives.kind[0] = OBJECTIVE_HOLD_REGION;
         pending().objectives.target[0] = 600;
       },
       10, 0},
      {"relay over 3 regions with 2",
       [] {
         add_pending_region();
         add_pending_region();
         pending().objectives.kind[0] = OBJECTIVE_RELAY;
         pending().objectives.region[0] = 0;
         // A relay from region 0 over 3 regions needs 0, 1 and 2, but the two calls above allocate
         // just 0 and 1.
         pending().objectives.target[0] = 3;
       },
       10, 0},
      {"relay over 3 regions with 3",
       [] {
         add_pending_region();
         add_pending_region();
         add_pending_region();
         pending().objectives.kind[0] = OBJECTIVE_RELAY;
         pending().objectives.region[0] = 0;
         pending().objectives.target[0] = 3;
       },
       10, 1},
      // A count near the i32 limit must not wrap past the region count.
      {"relay from region 1 over a huge count",
       [] {
         add_pending_region();
         add_pending_region();
         pending().objectives.kind[0] = OBJECTIVE_RELAY;
         pending().objectives.region[0] = 1;
         // Adding the start region 1 to 2147483647 in 32 bits would give a negative end, which
         // would look smaller than the region count of 2.
         pending().objectives.target[0] = std::numeric_limits<int32_t>::max();
       },
       10, 0},
      {"survive the duration",
       [] {
         pending().objectives.kind[0] = OBJECTIVE_SURVIVE;
         // A target equal to the 32400 tick duration can still be reached, so it passes, and 32401
         // is refused below. A phase start is stricter: starting at 32400 is already too late.
         pending().objectives.target[0] = 32400;
       },
       10, 1},
      {"survive past the duration",
       [] {
         pending().objectives.kind[0] = OBJECTIVE_SURVIVE;
         pending().objectives.target[0] = 32401;
       },
       10, 0},
      {"negative target", [] { pending().objectives.target[0] = -1; }, 10, 0},
      {"fog pulse equal to period",
       [] {
         pending().visibility = 1;
         // This relies on start_build leaving a visibility period of 300. A pulse may fill the
         // whole period, but 301 would outlast it.
         pending().visibility_pulse_ticks = 300;
       },
       10, 1},
      {"fog pulse longer than period",
       [] {
         pending().visibility = 1;
         pending().visibility_pulse_ticks = 301;
       },
       10, 0},
      {"fog numbers ignored without fog",
       [] {
         pending().visibility = 0;
         // A period of 0 is tolerated here because visibility is 0, so the fog fields are not
         // checked.
         pending().visibility_period_ticks = 0;
       },
       10, 1},
  };
  for (const ValidationCase& c : cases) {
    SCOPED_TRACE(c.name);
    start_build();
    c.change();
    // The copy is taken after the change, so the byte comparison below sees just what validation
    // itself writes, in any field of the record.
    const RunDefinition before = pending();
    EXPECT_EQ(validate_pending_run_definition(c.spawn_count), c.expected);
    EXPECT_EQ(memcmp(&before, &pending(), sizeof(RunDefinition)), 0) << "validation changed the record";
  }
}

TEST(RunDefinitionBuild, RegionsAndCells) {
  start_build();
  // Regions are handed out in index order from 0 to 7. The ninth request gets -1 and must leave
  // the count at 8.
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(add_pending_region(), i);
  EXPECT_EQ(add_pending_region(), -1);
  EXPECT_EQ(pending().region_count, 8);
  EXPECT_EQ(add_region_cell(2, 3, 4), 1);
  // Cells are stored region by region, then rank by rank: region 2, file 3, rank 4 lands at 2 * 64
  // + 4 * 8 + 3 = 163.
  EXPECT_EQ(pending().region_cells[2 * 64 + 4 * 8 + 3], 1);
  // The three refused calls break one argument at a time: region 8, file 8 and rank -1.
  EXPECT_EQ(add_region_cell(8, 3, 4), 0);
  EXPECT_EQ(add_region_cell(0, 8, 4), 0);
  EXPECT_EQ(add_region_cell(0, 3, -1), 0);
  // A reference of -1 stands for no region and counts as valid.
  EXPECT_EQ(check_region_ref(-1), 1);
  EXPECT_EQ(check_region_ref(7), 1);
  EXPECT_EQ(check_region_ref(8), 0);
  // The count is still 8 here, so the refusal below shows that the used flag is consulted as well
  // as the range.
  pending().regions.used[7] = 0;
  EXPECT_EQ(check_region_ref(7), 0);
}

TEST(RunDefinitionCommit, ResetActiveKeepsPiecesCellsAndLaterEntries) {
  start_build();
  add_pending_region();
  add_region_cell(0, 5, 5);
  // The values set from here on differ from what the reset is expected to restore, so a field that
  // was kept can be told from one that was reset.
  pending().phase_count = 2;
  pending().phases.start_tick[1] = 3600;
  pending().phases.ward_region[0] = 0;
  pending().objective_count = 2;
  pending().objectives.kind[1] = OBJECTIVE_SURVIVE;
  pending().spawn_roles[3] = 1;
  pending().visibility = 1;
  clear_starting_piece(9);
  commit_pending_run_definition();
  // Commit has to make a full byte copy. The comparison must come before the reset below, which
  // changes the active record.
  EXPECT_EQ(memcmp(&active_run_definition, &pending(), sizeof(RunDefinition)), 0);

  reset_active_run_definition();
  const RunDefinition& active = active_run_definition;
  EXPECT_EQ(active.enabled, 0);
  EXPECT_EQ(active.region_count, 0);
  EXPECT_EQ(active.phase_count, 1);
  EXPECT_EQ(active.objective_count, 1);
  EXPECT_EQ(active.visibility, 0);
  // Entry 0 of the phases returns to its default, while entry 1 keeps its start tick of 3600, as
  // checked further down.
  EXPECT_EQ(active.phases.ward_region[0], -1);
  EXPECT_EQ(active.spawn_roles[3], 0);
  // Kept: starting pieces, region flags and cells, later phases and objectives.
  EXPECT_EQ(active.starting_pieces.present[9], 0);
  EXPECT_EQ(active.starting_pieces.present[0], 1);
  // The used flag stays 1 although region_count is now 0, so leftover flags and cells must be
  // overwritten by whoever builds on the active record directly.
  EXPECT_EQ(active.regions.used[0], 1);
  EXPECT_EQ(active.region_cells[5 * 8 + 5], 1);
  EXPECT_EQ(active.phases.start_tick[1], 3600);
  EXPECT_EQ(active.objectives.kind[1], OBJECTIVE_SURVIVE);
}

}  // namespace
