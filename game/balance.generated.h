// Built-in balance defaults, indexed by PieceKind (pawn, knight, bishop, rook,
// queen, king) and EnemyKind (scamp, runner, brute, shield, wisp, boss).
#pragma once

#include <cstdint>

namespace game {

constexpr int32_t kDefaultPieceMaxHp[6] = {70, 110, 85, 150, 100, 400};
constexpr int32_t kDefaultPieceArmor[6] = {0, 2, 1, 4, 2, 3};
constexpr int32_t kDefaultEnemyStrikeCadence[6] = {90, 60, 120, 100, 75, 90};
constexpr int32_t kDefaultEnemyStrikeDamage[6] = {9, 6, 18, 12, 8, 28};

}  // namespace game
