// The board-bound layers of the match screen: background and run regions,
// the selected piece's move preview, the strike markers on the creeps it would
// reach, the power edge and objective region, and the legal destinations.
#include "game/app/screen_state.h"
#include "game/balance.h"
#include "game/board_geometry.h"
#include "game/model.h"
#include "game/rules.h"
#include "game/run_definition.h"
#include "game/strikes.h"
#include "game/systems/navigation.h"
#include "game/view/assets.h"
#include "game/view/gameplay.h"
#include "game/view/match_frame.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

namespace {

using G = BoardGeometry;

float pulse(int32_t period) { return triangle_wave(game__simulation_ticks, period); }

int32_t spin_degrees() { return game__simulation_ticks % 360; }

void draw_centred(RecordRef sprite, float x, float y, float size, int32_t rotation, int32_t alpha) {
  draw_sprite_rotated(sprite, x - size * 0.5f, y - size * 0.5f, size, size, rotation, alpha);
}

void draw_over_cell(RecordRef sprite, int32_t file, int32_t rank, int32_t rotation, int32_t alpha) {
  draw_sprite_rotated(sprite, G::cell_x(file), G::cell_y(rank), G::kCellSize, G::kCellSize, rotation, alpha);
}

// A region of -1, or one past the run's count, has no cells.
bool cell_in_run_region(int32_t region, int32_t file, int32_t rank) {
  const RunDefinition& run = active_run_definition;
  if (region < 0 || region >= run.region_count || region >= kRunRegions) return false;
  return run.region_cells[region * kBoardCells + rank * 8 + file] != 0;
}

bool selection_in_table() { return game__selected_piece >= 0 && game__selected_piece < kPieceSlots; }

void draw_knock_out_mark(float x, float y) {
  draw_text(texts::ko(), x - 7.0f, y - 27.0f, 1.0f, 1.0f, 0.16f, 0.10f);
  draw_line(x - 8.0f, y - 8.0f, x + 8.0f, y + 8.0f, 1.0f, 0.08f, 0.04f, 1.0f);
  draw_line(x - 8.0f, y + 8.0f, x + 8.0f, y - 8.0f, 1.0f, 0.08f, 0.04f, 1.0f);
  draw_line(x - 7.0f, y - 8.0f, x + 9.0f, y + 8.0f, 1.0f, 0.38f, 0.20f, 1.0f);
  draw_line(x - 7.0f, y + 8.0f, x + 9.0f, y - 8.0f, 1.0f, 0.38f, 0.20f, 1.0f);
}

// The board cell nearest a creep's drawn centre as a bit of the 64-cell masks;
// 0 off the board.
uint64_t drawn_cell_bit(int32_t e) {
  const int32_t f = (creep_file_milli(e) + 500) / 1000;
  const int32_t r = (creep_rank_milli(e) + 500) / 1000;
  if (is_cell_on_board(f, r) == 0) return 0;
  return uint64_t{1} << (r * 8 + f);
}

// Whether the pending command's strike knocks out a creep the player can see:
// the same number the strike will take.
bool knocks_out(const MoveImpactLevels& impact, int32_t kind, int32_t e) {
  const int32_t level = impact.level[e];
  if (level == IMPACT_MISS || is_creep_visible(e) == 0) return false;
  return game__enemies__hp[e] <= strike_damage(kind, level);
}

const MoveImpactLevels& pending_impact(MoveImpactLevels& scratch) {
  return frame_move_impact_levels(game__selected_piece, game__pending_file, game__pending_rank, scratch);
}

}  // namespace

void draw_board_background_and_regions() {
  draw_sprite_rotated(sprites::gameplay_bg(), 0.0f, 0.0f, 360.0f, 720.0f, 0, 255);
  if (active_run_definition.enabled != 0) {
    const int32_t phase = current_phase_index();
    const int32_t ward = active_run_definition.phases.ward_region[phase];
    const int32_t power = active_run_definition.phases.power_region[phase];
    for (int32_t r = 0; r < 8; ++r) {
      for (int32_t f = 0; f < 8; ++f) {
        if (cell_in_run_region(ward, f, r))
          draw_over_cell(sprites::powered_aura(), f, r, spin_degrees(), 175);
        // The power region's rank-7 cells show as the power edge instead.
        if (r != 7 && cell_in_run_region(power, f, r)) draw_over_cell(sprites::goal_aura(), f, r, 0, 205);
      }
    }
  }
  if (game__selected_piece < 0) return;
  // Every third step of the creeps' route to the king, the king's own cell included.
  for (int32_t r = 0; r < 8; ++r) {
    for (int32_t f = 0; f < 8; ++f) {
      const int32_t d = game__flow_king[r * 8 + f];
      if (d < kUnreachable && d % 3 == 0) {
        draw_sprite_rotated(sprites::destination(), static_cast<float>(30 + 42 * f),
                            static_cast<float>(130 + 42 * r), 6.0f, 6.0f, 0, 90);
      }
    }
  }
}

int32_t classify_preview_cell_impact(int32_t kind, int32_t from_file, int32_t from_rank, int32_t to_file,
                                     int32_t to_rank, int32_t point_x, int32_t point_y) {
  if (kind == PIECE_PAWN) {
    // A pawn hits only the creep it captures: no near or path cells, and an advance shows nothing.
    const bool on_target = point_x == 1000 * to_file && point_y == 1000 * to_rank;
    return is_pawn_capture_step(from_file, from_rank, to_file, to_rank) != 0 && on_target ? IMPACT_LAND
                                                                                          : IMPACT_MISS;
  }
  const int32_t dx = abs_i32(point_x - 1000 * to_file);
  const int32_t dy = abs_i32(point_y - 1000 * to_rank);
  if (dx < 500 && dy < 500) return IMPACT_LAND;
  if (dx < 1500 && dy < 1500) return IMPACT_NEAR;
  return point_on_move_path(kind, point_x, point_y, from_file, from_rank, to_file, to_rank,
                            strike_path_tolerance(kind)) != 0
             ? IMPACT_PATH
             : IMPACT_MISS;
}

void draw_move_path(int32_t kind, int32_t from_file, int32_t from_rank, int32_t to_file, int32_t to_rank,
                    float width, int32_t alpha) {
  const float ax = G::cell_centre_x(from_file), ay = G::cell_centre_y(from_rank);
  const float bx = G::cell_centre_x(to_file), by = G::cell_centre_y(to_rank);
  if (kind == PIECE_KNIGHT) {
    // Both legs of the L through the corner cell, the long leg first.
    const float cx = G::cell_centre_x(knight_corner_file(from_file, from_rank, to_file, to_rank));
    const float cy = G::cell_centre_y(knight_corner_rank(from_file, from_rank, to_file, to_rank));
    draw_sprite_segment(sprites::move_trail(), ax, ay, cx, cy, width, alpha);
    draw_sprite_segment(sprites::move_trail(), cx, cy, bx, by, width, alpha);
    return;
  }
  draw_sprite_segment(sprites::move_trail(), ax, ay, bx, by, width, alpha);
}

void draw_selected_piece_move_preview() {
  if (!selection_in_table()) return;
  const int32_t piece = game__selected_piece;
  const int32_t kind = game__pieces__kind[piece];
  const int32_t file = game__pieces__file[piece];
  const int32_t rank = game__pieces__rank[piece];
  const bool pending = game__pending_file >= 0;
  // The queen's six picks are not a fixed area, so she shows no tiles.
  if (pending && kind != PIECE_QUEEN) {
    static constexpr int32_t kTileAlpha[4] = {0, 90, 155, 225};
    for (int32_t r = 0; r < 8; ++r) {
      for (int32_t f = 0; f < 8; ++f) {
        const int32_t level = classify_preview_cell_impact(kind, file, rank, game__pending_file,
                                                           game__pending_rank, 1000 * f, 1000 * r);
        if (level <= 0 || level > 3) continue;
        draw_sprite_rotated(sprites::impact_preview(), static_cast<float>(14 + 42 * f),
                            static_cast<float>(114 + 42 * r), 38.0f, 38.0f, 0, kTileAlpha[level]);
      }
    }
  }
  draw_centred(sprites::selection(), G::cell_centre_x(file), G::cell_centre_y(rank), 42.0f + 4.0f * pulse(48),
               0, 220);
  if (!pending) return;
  draw_move_path(kind, file, rank, game__pending_file, game__pending_rank, 12.0f, 190);
  draw_sprite_rotated(sprites::target_reticle(), static_cast<float>(17 + 42 * game__pending_file),
                      static_cast<float>(117 + 42 * game__pending_rank), 32.0f, 32.0f, 0, 230);
}

void draw_strike_target_markers() {
  if (game__pending_file < 0 || !selection_in_table()) return;
  const int32_t kind = game__pieces__kind[game__selected_piece];
  // The simulation's own rule, the queen's limit of six included.
  MoveImpactLevels scratch;
  const MoveImpactLevels& impact = pending_impact(scratch);
  // A lit cell's destination marks would hide a mark drawn here, so the
  // destinations layer draws those marks over its own.
  const uint64_t lit = frame_command_target_mask(game__selected_piece);
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if (impact.level[e] == IMPACT_MISS || is_creep_visible(e) == 0) continue;
    const float x = G::milli_x(creep_file_milli(e));
    const float y = G::milli_y(creep_rank_milli(e));
    const float size = 34.0f + 4.0f * triangle_wave(game__simulation_ticks + 5 * e, 36);
    draw_centred(sprites::target_reticle(), x, y, size, spin_degrees(), 245);
    if (knocks_out(impact, kind, e) && (lit & drawn_cell_bit(e)) == 0) draw_knock_out_mark(x, y);
  }
}

void draw_power_edge_and_objective_region() {
  const RunDefinition& run = active_run_definition;
  if (run.enabled == 0) return;
  const int32_t power = run.phases.power_region[current_phase_index()];
  for (int32_t f = 0; f < 8; ++f) {
    if (!cell_in_run_region(power, f, 7)) continue;
    // A bar along the file's width, 4 units below the board's bottom edge.
    draw_sprite_segment(sprites::move_trail(), static_cast<float>(12 + 42 * f), 452.0f,
                        static_cast<float>(54 + 42 * f), 452.0f, 7.0f, 240);
  }
  // Always the first objective row, whatever the row count says.
  int32_t region = -1;
  if (run.objectives.kind[0] == OBJECTIVE_HOLD_REGION) {
    region = run.objectives.region[0];
  } else if (run.objectives.kind[0] == OBJECTIVE_RELAY &&
             game__run_objective_progress[0] < run.objectives.target[0]) {
    region = run.objectives.region[0] + game__run_objective_progress[0];
  }
  for (int32_t r = 0; r < 8; ++r) {
    for (int32_t f = 0; f < 8; ++f) {
      if (cell_in_run_region(region, f, r)) draw_over_cell(sprites::selection(), f, r, spin_degrees(), 220);
    }
  }
}

void draw_legal_destinations() {
  if (!selection_in_table()) return;
  const float q = pulse(36);
  const uint64_t targets = frame_command_target_mask(game__selected_piece);
  // The lit cells whose creep the pending strike knocks out: the creep shows
  // through the ring with no dots over it, and its mark comes after them all.
  const int32_t kind = game__pieces__kind[game__selected_piece];
  MoveImpactLevels scratch;
  const MoveImpactLevels* impact = nullptr;
  uint64_t knocked_out = 0;
  if (game__pending_file >= 0) {
    impact = &pending_impact(scratch);
    for (int32_t e = 0; e < kEnemySlots; ++e) {
      if (knocks_out(*impact, kind, e)) knocked_out |= drawn_cell_bit(e);
    }
    knocked_out &= targets;
  }
  for (int32_t r = 0; r < 8; ++r) {
    for (int32_t f = 0; f < 8; ++f) {
      const uint64_t cell = uint64_t{1} << (r * 8 + f);
      if ((targets & cell) == 0) continue;
      const float x = G::cell_centre_x(f), y = G::cell_centre_y(r);
      draw_centred(sprites::selection(), x, y, 38.0f + 3.0f * q, 0, 245);
      if ((knocked_out & cell) != 0) continue;
      draw_centred(sprites::destination(), x, y, 30.0f + 5.0f * q, 0, 235);
      draw_centred(sprites::destination(), x, y, 20.0f, 0, 255);
    }
  }
  if (knocked_out == 0) return;
  for (int32_t e = 0; e < kEnemySlots; ++e) {
    if ((knocked_out & drawn_cell_bit(e)) != 0 && knocks_out(*impact, kind, e))
      draw_knock_out_mark(G::milli_x(creep_file_milli(e)), G::milli_y(creep_rank_milli(e)));
  }
}

}  // namespace game
