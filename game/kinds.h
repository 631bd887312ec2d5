// The kinds of piece and creep, their bounds, and the numbers each kind carries:
// one row a kind, in kind order. The balance defaults, the tier levels, the
// mission builder, the level record's profile check and the level codec all read
// them here, so a new kind is one enumerator and one row.
// layer: data
#pragma once

#include <cstdint>

namespace game {

enum PieceKind : int32_t { PIECE_PAWN = 0, PIECE_KNIGHT, PIECE_BISHOP, PIECE_ROOK, PIECE_QUEEN, PIECE_KING };
enum EnemyKind : int32_t { ENEMY_SCAMP = 0, ENEMY_RUNNER, ENEMY_BRUTE, ENEMY_SHIELD, ENEMY_WISP, ENEMY_BOSS };

// Kinds run from 0 to the count less one; anything else is no kind.
constexpr int32_t kPieceKinds = PIECE_KING + 1;
constexpr int32_t kEnemyKinds = ENEMY_BOSS + 1;

// A piece's built-in maximum hit points and armor: the load-time balance tables,
// which the platform may tune while the game runs.
struct PieceKindValues {
  PieceKind kind;
  int32_t max_hp;
  int32_t armor;
};

// clang-format off
constexpr PieceKindValues kPieceKindValues[] = {
    // kind        max hp  armor
    {PIECE_PAWN,       70,     0},
    {PIECE_KNIGHT,    110,     2},
    {PIECE_BISHOP,     85,     1},
    {PIECE_ROOK,      150,     4},
    {PIECE_QUEEN,     100,     2},
    {PIECE_KING,      400,     3},
};
// clang-format on

// A creep's statistics before a tier, a wave or a difficulty scales them: its hit
// points as a percentage of the level's base, its speed in milli-cells a second,
// the damage of one strike and the ticks between strikes. The strike columns are
// also the load-time balance tables of the creep kinds.
struct EnemyKindValues {
  EnemyKind kind;
  int32_t hp_percent;
  int32_t speed;
  int32_t strike_damage;
  int32_t strike_cadence;
};

// clang-format off
constexpr EnemyKindValues kEnemyKindValues[] = {
    // kind        hp %  speed  strike damage  strike cadence
    {ENEMY_SCAMP,   100,   300,            9,             90},
    {ENEMY_RUNNER,   65,   480,            6,             60},
    {ENEMY_BRUTE,   210,   240,           18,            120},
    {ENEMY_SHIELD,  160,   300,           12,            100},
    {ENEMY_WISP,     50,   360,            8,             75},
    {ENEMY_BOSS,    300,   120,           28,             90},
};
// clang-format on

static_assert(sizeof(kPieceKindValues) / sizeof(kPieceKindValues[0]) == kPieceKinds, "one row a piece kind");
static_assert(sizeof(kEnemyKindValues) / sizeof(kEnemyKindValues[0]) == kEnemyKinds, "one row a creep kind");

}  // namespace game
