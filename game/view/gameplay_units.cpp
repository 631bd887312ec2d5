// The moving layers of the match screen: the creeps, the pieces and the
// 18-tick effect of the last command. Every motion is a function of the
// simulation clock and counters, so the picture stands still with the match.
#include "game/app/screen_state.h"
#include "game/balance.h"
#include "game/board_geometry.h"
#include "game/model.h"
#include "game/strikes.h"
#include "game/view/assets.h"
#include "game/view/gameplay.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

namespace {

using G = BoardGeometry;

// The effect counter is read as counting down from this value, so a command has to start it at 18.
// A larger start would make the hop's k and the burst's elapsed count negative.
constexpr int32_t kFxTicks = 18;

// A resting piece's badge sits low in its cell, over the piece's base, so the
// head above it still says which piece rests.
constexpr float kBadgeSize = 28.0f;
constexpr float kBadgeDrop = 6.0f;  // below the cell's centre

// Takes the sprite's centre and turns it into the top left corner that draw_sprite_rotated
// expects, so a caller can change the size from tick to tick without the sprite drifting.
void draw_centred(RecordRef sprite, float x, float y, float size, int32_t rotation, int32_t alpha) {
  draw_sprite_rotated(sprite, x - size * 0.5f, y - size * 0.5f, size, size, rotation, alpha);
}

float creep_sprite_size(int32_t kind) {
  switch (kind) {
    case ENEMY_SCAMP:
      return 48.0f;
    case ENEMY_RUNNER:
      return 56.0f;
    case ENEMY_BRUTE:
      return 64.0f;
    case ENEMY_SHIELD:
      return 64.0f;
    case ENEMY_WISP:
      return 56.0f;
    case ENEMY_BOSS:
      return 112.0f;
    default:
      return 48.0f;
  }
}

// Paints one creep from back to front: motion line, aura, body, mark, the beam to its target and
// last the health bar. Reordering the calls changes what covers what. The slot index must be
// valid, since it is used unchecked on the enemy tables.
void draw_enemy(int32_t e) {
  const int32_t t = game__simulation_ticks;
  const int32_t kind = game__enemies__kind[e];
  const float size = creep_sprite_size(kind);
  // The slot number shifts the phase by 13 ticks per creep, so neighbours do not bob in step.
  const float bob = triangle_wave(t + 13 * e, 36);
  const float cx = G::milli_x(creep_file_milli(e));
  float cy = G::milli_y(creep_rank_milli(e));
  const bool stepping = game__enemies__move_progress[e] > 0;
  int32_t tilt = 0;
  if (stepping) {
    cy -= 2.0f * bob;
    // The rocking is centred on a wave value of 0.5: a bob of 0 tilts by -4, 0.5 leaves the sprite
    // upright and 1 tilts by 4.
    tilt = static_cast<int32_t>((bob - 0.5f) * 8.0f);
  } else if (kind == ENEMY_WISP || kind == ENEMY_BOSS) {
    cy -= 2.5f * bob;  // they hover
  }
  // Taken after the bob has moved cy, so auras, reticle and health bar ride along with the body.
  // The aura centre lies slightly below the middle: for the 112 boss it is 58.24 under the top,
  // against 56 for the exact half.
  const float top = cy - size * 0.5f;
  const float aura_y = top + 0.52f * size;
  const bool pilgrim = game__enemies__goal[e] == GOAL_POWER_EDGE;
  const bool powered = game__enemies__powered[e] != 0;

  if (stepping) {
    const float tx = G::cell_centre_x(game__enemies__file[e]);
    const float ty = G::cell_centre_y(game__enemies__rank[e]);
    // A power edge creep that has been powered loses the softer trail and gets the attack beam
    // like the rest.
    if (pilgrim && !powered) {
      draw_sprite_segment(sprites::move_trail(), cx, cy, tx, ty, 7.0f, 120);
    } else {
      draw_sprite_segment(sprites::attack_beam(), cx, cy, tx, ty, 6.0f, 100);
    }
  }
  if (powered) {
    draw_centred(sprites::powered_aura(), cx, aura_y, 1.32f * size, t % 360, 220);
  } else if (pilgrim) {
    draw_centred(sprites::goal_aura(), cx, aura_y, 1.1f * size, 0, 170);
  }
  draw_sprite_rotated(sprites::enemies(kind), cx - size * 0.5f, top, size, size, tilt, 255);
  if (game__enemies__role[e] == ROLE_MARKED) {
    draw_centred(sprites::target_reticle(), cx, aura_y, 1.1f * size, 2 * t, 225);
  }
  const int32_t target = game__enemies__target_piece[e];
  // The range test has to come before the alive lookup, because a target outside the slots, such
  // as a negative one, would index past the table.
  if (target >= 0 && target < kPieceSlots && game__pieces__alive[target] != 0) {
    // The reticle on the piece grows as the creep's next strike nears.
    float charge = 1.0f - static_cast<float>(game__enemies__strike_timer[e]) /
                              static_cast<float>(game__enemies__strike_cadence[e]);
    // A timer longer than the cadence would give a negative charge and shrink the reticle below
    // its 18 unit start. With a cadence of 60 and 15 ticks left, charge is 0.75 and the reticle is
    // 27 wide.
    if (charge < 0.0f) charge = 0.0f;
    const float px = G::cell_centre_x(game__pieces__file[target]);
    const float py = G::cell_centre_y(game__pieces__rank[target]);
    draw_sprite_segment(sprites::attack_beam(), cx, cy, px, py, 9.0f, 220);
    draw_centred(sprites::target_reticle(), px, py, 18.0f + 12.0f * charge, 3 * t, 230);
  }
  if (game__enemies__hp[e] < game__enemies__max_hp[e]) {
    draw_vertical_bar(
        sprites::bar_health(), cx + 0.42f * size, top + 0.18f * size, 4.0f, 0.64f * size,
        static_cast<float>(game__enemies__hp[e]) / static_cast<float>(game__enemies__max_hp[e]));
  }
}

// Works out size, corner and lean in three layers: the resting pose, then the selected pose, then
// the hop, each overwriting the one before. A selected piece that is still hopping therefore shows
// the hop.
void draw_piece_body(int32_t i) {
  const int32_t t = game__simulation_ticks;
  const int32_t file = game__pieces__file[i];
  const int32_t rank = game__pieces__rank[i];
  const float cx = G::cell_centre_x(file);
  const float bottom = static_cast<float>(154 + 42 * rank);  // the cell's lower edge
  float size = 52.0f;
  float x = cx - 26.0f;
  // The sprite's lowest 6 percent hangs below the cell edge. At size 52 the top is 48.88 above the
  // edge and 3.12 spill under it.
  float y = bottom - 0.94f * size;
  int32_t lean = 0;
  if (i == game__selected_piece) {
    // The selected piece breathes.
    const float q = triangle_wave(t, 48);
    size = 52.0f + 3.0f * q;
    x = cx - size * 0.5f;
    y = bottom - 0.94f * size - q;
  }
  // The effect stores cells and no piece index, so the hopping piece is recognised by standing on
  // the destination. This relies on the piece's file and rank already being the new ones while the
  // picture catches up.
  if (game__fx_ticks > 0 && file == game__fx_to_file && rank == game__fx_to_rank) {
    // The hop of the last command: a slide from the from cell over a low arc.
    const int32_t ft = game__fx_ticks;
    const float k = 1.0f - static_cast<float>(ft) / static_cast<float>(kFxTicks);
    const float h = triangle_wave(ft, 6);
    const float xa = G::cell_centre_x(game__fx_from_file), ya = G::cell_centre_y(game__fx_from_rank);
    const float xb = G::cell_centre_x(game__fx_to_file), yb = G::cell_centre_y(game__fx_to_rank);
    size = 51.0f + 3.0f * h;
    // The slide runs between cell centres; 21 is half the 42 unit cell pitch and brings the line
    // down to the lower edge, where the piece stands.
    const float hop_bottom = ya + (yb - ya) * k + 21.0f;
    x = xa + (xb - xa) * k - size * 0.5f;
    // The arc term is zero at both ends and highest midway: with 9 ticks left k is 0.5 and the
    // piece is lifted by 9.5.
    y = hop_bottom - 0.94f * size - 38.0f * k * (1.0f - k);
    // Leans toward the side it travels to, from 6 at 18 ticks down to 0 at 2 through integer
    // division. A move along one file has sign 0 and stays upright.
    lean = sign_i32(game__fx_to_file - game__fx_from_file) * ft / 3;
  }
  if (game__pieces__guard_ticks[i] > 0) {
    // On the piece's own cell, under the body, whatever the hop.
    const float g = triangle_wave(t + 7 * i, 40);
    draw_centred(sprites::guard_aura(), cx, static_cast<float>(134 + 42 * rank), 38.0f + 3.0f * g, 0, 210);
  }
  draw_sprite_rotated(sprites::pieces(game__pieces__kind[i]), x, y, size, size, lean, 255);
}

void draw_impact_burst(float x, float y, int32_t elapsed) {
  draw_centred(sprites::impact_burst(), x, y, 22.0f + 1.25f * static_cast<float>(elapsed), 7 * elapsed,
               255 - 5 * elapsed);
}

}  // namespace

void draw_enemies() {
  // Slot order, so a later slot paints over an earlier one.
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (is_creep_visible(e) != 0) draw_enemy(e);
  }
}

void draw_pieces() {
  // Rank by rank, so a piece lower on the screen overlaps the one above it.
  for (int32_t r = 0; r < 8; ++r) {
    // Scanning every slot once per rank gives the paint order without sorting; within a rank the
    // higher slot is painted later.
    for (int32_t i = 0; i < kPieceSlots; ++i) {
      if (game__pieces__alive[i] != 0 && game__pieces__rank[i] == r) draw_piece_body(i);
    }
  }
  // A second pass after all the bodies, so that no piece on the next rank covers a health bar or a
  // cooldown badge.
  for (int32_t i = 0; i < kPieceSlots; ++i) {
    if (game__pieces__alive[i] == 0) continue;
    const int32_t f = game__pieces__file[i];
    const int32_t r = game__pieces__rank[i];
    if (game__pieces__hp[i] < game__pieces__max_hp[i]) {
      draw_vertical_bar(
          sprites::bar_health(), static_cast<float>(50 + 42 * f), static_cast<float>(119 + 42 * r), 4.0f,
          29.0f, static_cast<float>(game__pieces__hp[i]) / static_cast<float>(game__pieces__max_hp[i]));
    }
    if (game__pieces__move_cooldown[i] > 0) {
      draw_piece_cooldown_badge(game__pieces__move_cooldown[i], G::cell_centre_x(f),
                                G::cell_centre_y(r) + kBadgeDrop);
    }
  }
}

void draw_piece_cooldown_badge(int32_t ticks, float x, float y) {
  const float half = kBadgeSize * 0.5f;
  draw_cooldown_badge(ticks, x - half, y - half, kBadgeSize, kBadgeSize, kBadgeSize, 220);
}

void draw_command_effect() {
  const int32_t t = game__fx_ticks;
  if (t <= 0) return;
  const int32_t elapsed = kFxTicks - t;
  const float ax = G::cell_centre_x(game__fx_from_file), ay = G::cell_centre_y(game__fx_from_rank);
  const float bx = G::cell_centre_x(game__fx_to_file), by = G::cell_centre_y(game__fx_to_rank);
  switch (game__fx_kind) {
    case FX_PAWN_ADVANCE:
      draw_sprite_segment(sprites::move_trail(), ax, ay, bx, by, 12.0f, 180);
      return;
    case FX_PAWN_CAPTURE:
      draw_sprite_segment(sprites::move_trail(), ax, ay, bx, by, 12.0f, 180);
      // The rotation follows the ticks left, so this burst turns the opposite way to
      // draw_impact_burst, which follows the elapsed ticks.
      draw_centred(sprites::impact_burst(), bx, by, 22.0f + 0.8f * static_cast<float>(elapsed), 5 * t, 240);
      draw_centred(sprites::target_reticle(), bx, by, 20.0f, 4 * t, 210);
      return;
    case FX_KNIGHT_LEAP:
      // Takes board cells, not the pixel centres worked out above.
      draw_move_path(PIECE_KNIGHT, game__fx_from_file, game__fx_from_rank, game__fx_to_file, game__fx_to_rank,
                     14.0f, 210);
      draw_impact_burst(bx, by, elapsed);
      return;
    default:
      draw_sprite_segment(sprites::move_trail(), ax, ay, bx, by, 14.0f, 210);
      draw_impact_burst(bx, by, elapsed);
      return;
  }
}

}  // namespace game
