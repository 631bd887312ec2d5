// Sets a match board up from a few lines of text, for tests of the rules, the
// strikes, the creeps and the commands.
//
//   set_board({"........",
//              "...s....",
//              "..N.....",
//              "....K..."});
//
// Rows are ranks from rank 0 (the top) down; a missing row or column is empty.
//   pieces  K king, Q queen, R rook, B bishop, N knight, P pawn
//   creeps  s scamp, r runner, b brute, h shield, w wisp, x boss
//   #       a warded cell of the phase in force
//   .       empty
// Pieces take the piece slots in reading order from slot 0, creeps the creep
// slots likewise; every piece is at full health, every creep idle.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace support {

constexpr int32_t kCreepTestHp = 100;
constexpr int32_t kCreepTestSpeed = 1000;

// The match reset with standard rules, then an empty board: no piece, no creep.
void clear_board();

// clear_board, then draws the rows and rebuilds the flow fields.
void set_board(std::initializer_list<const char*> rows);
// The same for rows kept in a table of cases.
void set_board(const std::vector<const char*>& rows);

// A full-health piece in the lowest free slot; its slot, -1 when all 16 are taken.
int32_t add_piece(int32_t kind, int32_t file, int32_t rank);
// An idle creep (hp 100, speed 1000, its kind's strike numbers) in the lowest
// free slot; its slot, -1 when all are taken.
int32_t add_creep(int32_t kind, int32_t file, int32_t rank);
// The same in a chosen slot.
void put_creep(int32_t slot, int32_t kind, int32_t file, int32_t rank);
// Turns a creep into one stepping from (from_file, from_rank) onto its cell.
void set_creep_stepping(int32_t slot, int32_t from_file, int32_t from_rank, int32_t progress);
// The board the queen's crowd benchmarks and checks start from: a fresh match
// with her path open (the piece on (3, 6) taken off), three charges, and the 24
// cells around (3, 3) but (2, 2), the one free cell beside it, in the order
// creeps fill them.
struct CrowdCells {
  int32_t file[24];
  int32_t rank[24];
};
CrowdCells open_queen_crowd();
// Wards a cell in the phase in force (region 0 of the active run definition).
void add_ward_cell(int32_t file, int32_t rank);

// The lowest alive piece slot on the cell, -1 if none.
int32_t piece_at(int32_t file, int32_t rank);

// Every legal command target of the current board, as (piece, file, rank).
struct CommandTarget {
  int32_t piece, file, rank;
  bool operator==(const CommandTarget&) const = default;
};
std::vector<CommandTarget> available_command_targets();

// A byte copy of every global the module registers with the platform (the
// binding entry runs first), to show that a query wrote nothing.
class GlobalsSnapshot {
 public:
  GlobalsSnapshot();
  // The globals that differ now from the snapshot, by path (or id), empty when none.
  std::vector<std::string> changed() const;
  size_t global_count() const { return globals_.size(); }

 private:
  struct Global {
    uint32_t id, field;
    const void* address;
    std::vector<unsigned char> bytes;
  };
  std::vector<Global> globals_;
};

}  // namespace support
