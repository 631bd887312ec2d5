// The asset state beside the catalogue's records (assets_catalogue.h): the two
// sprite families, the font handles and the step loader's progress.
#pragma once
// layer: data

#include <cstdint>

#include "game/state_rows.h"
#include "ostrel/abi.h"

namespace game {

constexpr int32_t kSpriteFamilyCapacity = 6;

}  // namespace game

// clang-format off
#define CORVELLAMONT_ASSET_STATE(X) \
  /* game.sprites.pieces in PieceKind order, game.sprites.enemies in EnemyKind order. */ \
  X(COLUMN, int32_t, game__sprites__pieces, handle, game::kSpriteFamilyCapacity, KEPT) \
  X(COLUMN, int32_t, game__sprites__pieces, height, game::kSpriteFamilyCapacity, KEPT) \
  X(COLUMN, int32_t, game__sprites__pieces, width, game::kSpriteFamilyCapacity, KEPT) \
  X(VAR, int32_t, game__sprites__pieces__max_length, game::kSpriteFamilyCapacity, KEPT) \
  X(COLUMN, int32_t, game__sprites__enemies, handle, game::kSpriteFamilyCapacity, KEPT) \
  X(COLUMN, int32_t, game__sprites__enemies, height, game::kSpriteFamilyCapacity, KEPT) \
  X(COLUMN, int32_t, game__sprites__enemies, width, game::kSpriteFamilyCapacity, KEPT) \
  X(VAR, int32_t, game__sprites__enemies__max_length, game::kSpriteFamilyCapacity, KEPT) \
  /* Font handles; the guide font is a load of its own at the small size. */ \
  X(VAR, int32_t, game__sprites__font_small, 0, KEPT) \
  X(VAR, int32_t, game__sprites__font_medium, 0, KEPT) \
  X(VAR, int32_t, game__sprites__font_large, 0, KEPT) \
  X(VAR, int32_t, game__sprites__font_title, 0, KEPT) \
  X(VAR, int32_t, game__sprites__font_guide, 0, KEPT) \
  /* The step loader's state. */ \
  X(VAR, int32_t, game__asset_load_step, 0, KEPT) \
  X(VAR, int32_t, game__assets_ready, 0, KEPT) \
  X(VAR, int32_t, game__briefing_assets_ready, 0, KEPT)
// clang-format on

extern "C" {
OSTREL_EXPORTS_BEGIN
CORVELLAMONT_ASSET_STATE(CORVELLAMONT_DECLARE)
OSTREL_EXPORTS_END
}
