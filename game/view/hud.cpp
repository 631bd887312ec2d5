// The match HUD: the top bar, the objective panel of a run with run rules,
// and the lower screen, which shows nothing while a gambit is pending (the
// gambit cards take its place), a result card, or the command charges or the
// confirm panel followed by the upgrade levels and the commands left.
#include "game/view/hud.h"

#include "game/app/control_boxes.h"
#include "game/app/screen_state.h"
#include "game/balance.h"
#include "game/campaign.h"
#include "game/levels/launchers.h"
#include "game/model.h"
#include "game/rules.h"
#include "game/run_definition.h"
#include "game/strikes.h"
#include "game/systems/navigation.h"
#include "game/systems/progression.h"
#include "game/view/assets.h"
#include "game/view/match_frame.h"
#include "game/view/palette.h"
#include "game/view/panels.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

namespace {

constexpr Colour kObjectiveLine{0.98f, 0.86f, 0.60f, 1.0f};
constexpr Colour kStatusLine{0.42f, 0.92f, 0.96f, 1.0f};

// Passes on the colour's red, green and blue; its alpha is ignored.
void text_in(RecordRef text, float x, float y, float w, float h, Colour c) {
  draw_text_centered(text, x, y, w, h, c.r, c.g, c.b);
}

// Must be asked before a piece index is used on the piece tables, since the selection can hold an
// index outside them. It does not tell whether the piece is alive.
bool piece_in_table(int32_t piece) { return piece >= 0 && piece < kPieceSlots; }

void draw_top_bar() {
  const int32_t king = find_king_slot();
  // Without a king the HP reads 000 and the gauge is empty.
  const int32_t hp = king >= 0 ? game__pieces__hp[king] : 0;
  const int32_t max_hp = king >= 0 ? game__pieces__max_hp[king] : 400;
  draw_sprite(sprites::health(), 14.0f, 18.0f, 42.0f, 42.0f);
  text_in(texts::king(), 58.0f, 12.0f, 82.0f, 24.0f, InkBrown);
  // The number helper draws from a left edge, so the text is centred by hand in the 82 wide box
  // under the label. A number 40 wide would start at 58 + 21 = 79.
  const float hp_x = 58.0f + (82.0f - measure_three_digit_number(hp)) / 2.0f;
  const float hp_y = 34.0f + (22.0f - text_record_height(texts::digits(0))) / 2.0f;
  draw_three_digit_number(hp, hp_x, hp_y, 1.0f, InkBrown.r, InkBrown.g, InkBrown.b);
  draw_horizontal_bar(sprites::bar_cooldown(), 16.0f, 62.0f, 112.0f, 6.0f,
                      static_cast<float>(hp) / static_cast<float>(max_hp));
  draw_text_centered(texts::wave(), 142.0f, 12.0f, 76.0f, 24.0f, 0.16f, 0.46f, 0.64f);
  draw_two_digit_number_centered(game__wave, 142.0f, 34.0f, 76.0f, 22.0f, 0.10f, 0.49f, 0.64f);
  // Drawn before the speed button so that the button lies on top. The ring turns with the
  // simulation ticks and so stops when they stop.
  if (game__speed_multiplier == 2) {
    const CanvasBox& ring = kSpeedRing;
    draw_sprite_rotated(sprites::selection(), ring.x, ring.y, ring.w, ring.h, game__simulation_ticks % 360,
                        190);
  }
  const CanvasBox& speed = kHudControls.speed.drawn;
  draw_sprite(sprites::speed(), speed.x, speed.y, speed.w, speed.h);
  const CanvasBox& settings = kHudControls.settings.drawn;
  draw_sprite(sprites::settings(), settings.x, settings.y, settings.w, settings.h);
}

// Chooses between three layouts, and the order of the tests matters: a phase with a ward or power
// region takes the two line form even under objective 5, so the relay's post line appears just on
// boards where neither region is set.
void draw_objective_panel() {
  fill_rect(14.0f, 74.0f, 332.0f, 34.0f, 0.02f, 0.06f, 0.10f, 0.92f);
  const int32_t phase = current_phase_index();
  // Both tables hold one entry per phase, and a negative entry means the phase has no such region.
  const int32_t ward = active_run_definition.phases.ward_region[phase];
  const int32_t power = active_run_definition.phases.power_region[phase];
  if (ward >= 0 || power >= 0) {
    // A shifting board: the objective on one line, what shifts below it.
    text_in(texts::campaign_objectives(game__campaign_objective), 18.0f, 73.0f, 324.0f, 18.0f,
            kObjectiveLine);
    // When a phase has both regions, the ward line is the one shown.
    text_in(ward >= 0 ? texts::ward_status() : texts::power_edge_status(), 18.0f, 90.0f, 324.0f, 16.0f,
            kStatusLine);
  } else if (game__campaign_objective == 5) {
    // Past the third post the relay keeps showing the third post's line.
    const int32_t post = game__run_objective_progress[0] < 2 ? game__run_objective_progress[0] : 2;
    text_in(texts::relay_objectives(post), 18.0f, 76.0f, 324.0f, 30.0f, kObjectiveLine);
  } else {
    text_in(texts::campaign_objectives(game__campaign_objective), 18.0f, 76.0f, 324.0f, 30.0f,
            kObjectiveLine);
  }
}

// Both outcomes share one layout and differ in overlay, texts and label colour. The first two
// columns depend on the kind of run, tier and waves for an assault or mission and difficulty for a
// campaign, while the pieces lost column is common to both.
void draw_result_card(bool victory) {
  const Colour label = victory ? Colour{0.85f, 1.0f, 0.89f, 1.0f} : Colour{1.0f, 0.85f, 0.75f, 1.0f};
  draw_sprite(victory ? sprites::victory_overlay() : sprites::defeat_overlay(), 13.0f, 486.0f, 334.0f,
              212.0f);
  text_in(victory ? texts::assault_cleared() : texts::assault_failed(), 28.0f, 498.0f, 304.0f, 24.0f, label);
  text_in(victory ? texts::victory() : texts::king_fallen(), 28.0f, 522.0f, 304.0f, 44.0f, Cream);
  if (game__campaign_run == 0) {
    text_in(texts::tier_label(), 42.0f, 577.0f, 76.0f, 24.0f, label);
    draw_digit_in_box(game__selected_tier, 42.0f, 601.0f, 76.0f, 24.0f, Cream.r, Cream.g, Cream.b);
    text_in(texts::waves_label(), 142.0f, 577.0f, 76.0f, 24.0f, label);
    // A won assault has cleared all nine waves, whatever the counter reads.
    draw_digit_in_box(victory ? 9 : game__wave, 142.0f, 601.0f, 76.0f, 24.0f, Cream.r, Cream.g, Cream.b);
  } else {
    text_in(texts::mission_label(), 42.0f, 577.0f, 76.0f, 24.0f, label);
    draw_number_in_box(game__campaign_selected_level, 42.0f, 601.0f, 76.0f, 24.0f, Cream.r, Cream.g, Cream.b);
    text_in(texts::difficulty_label(), 132.0f, 577.0f, 96.0f, 24.0f, label);
    text_in(texts::difficulty_names(game__campaign_selected_difficulty), 132.0f, 601.0f, 96.0f, 24.0f, Cream);
  }
  text_in(texts::pieces_lost_label(), 242.0f, 577.0f, 76.0f, 24.0f, label);
  draw_two_digit_number_centered(game__pieces_lost, 242.0f, 601.0f, 76.0f, 24.0f, Cream.r, Cream.g, Cream.b);
  draw_panel(54.0f, 646.0f, 252.0f, 44.0f);
  draw_text_centered_cream(texts::tap_to_restart(), 54.0f, 646.0f, 252.0f, 44.0f);
}

// Slots fill from the left: those below the charge count are bright and pulsing, the next one
// shows the recharge stopwatch while it runs, and the rest are dim. With 1 charge and a running
// recharge the row reads bright, stopwatch, dim.
void draw_command_charges() {
  draw_text_left_middle(texts::commands(), 24.0f, 490.0f, 312.0f, 26.0f, InkBrown.r, InkBrown.g, InkBrown.b);
  const int32_t charges = game__command_charges;
  const bool charge_loaded = record_handle(sprites::charge()) > 0;
  for (int32_t i = 0; i < 3; ++i) {
    const float x = static_cast<float>(63 + 84 * i);
    // With all 3 charges held no slot index equals the count, so no stopwatch appears whatever the
    // timer holds. This test comes before the sprite check, so the stopwatch does not depend on
    // the charge sprite being loaded.
    if (i == charges && game__command_regen > 0) {
      draw_command_regen_badge(game__command_regen, x, 508.0f, 62.0f, 62.0f);
      continue;
    }
    if (!charge_loaded) continue;
    float size = 62.0f, lift = 0.0f;
    int32_t alpha = 95;
    if (i < charges) {
      const float p = triangle_wave(game__simulation_ticks + 9 * i, 54);
      size = 62.0f + 3.0f * p;
      lift = 0.5f * p;
      alpha = 255;
    }
    // Half the growth is taken off each coordinate, so the pulse swells around the slot's centre
    // and then rises a little. With p at 1 the sprite is 65 wide, starts 1.5 left of the slot and
    // has its top at 506.
    draw_sprite_rotated(sprites::charge(), x + (62.0f - size) / 2.0f, 508.0f + (62.0f - size) / 2.0f - lift,
                        size, size, 0, alpha);
  }
}

// Describes the pending command before it is confirmed. It runs while a pending cell is set, and
// the panel sprite has to be drawn first because the texts lie on it.
void draw_confirm_panel() {
  const int32_t piece = game__selected_piece;
  const int32_t file = game__pending_file;
  const int32_t rank = game__pending_rank;
  const CanvasBox& panel = kHudControls.confirm_panel.drawn;
  draw_sprite(sprites::command_confirm(), panel.x, panel.y, panel.w, panel.h);
  // A creep standing on the cell, or just leaving it, makes the move a strike.
  const bool strike = creep_index_occupying_cell(file, rank) >= 0;
  draw_text_centered(strike ? texts::confirm_strike() : texts::confirm_move(), 82.0f, 497.5f, 198.0f, 30.0f,
                     0.98f, 0.94f, 0.80f);
  // The returned reference may be this very object when no match frame is open, so scratch has to
  // live as long as impact is read. Inside a frame it stays unused and the frame's shared table is
  // returned.
  MoveImpactLevels scratch;
  const MoveImpactLevels& impact = frame_move_impact_levels(piece, file, rank, scratch);
  draw_label_and_number_centered(texts::hits(), count_visible_hits(impact), 86.0f, 521.0f, 96.0f, 0.98f,
                                 0.88f, 0.78f);
  draw_label_and_number_centered(texts::ko(), count_visible_kills(impact), 182.0f, 521.0f, 96.0f, 1.0f, 0.86f,
                                 0.76f);
  draw_command_effect_summary(piece, file, rank, 82.0f, 540.0f, 200.0f, 18.0f);
  // A pawn strikes only the creep it captures, so the falloff line would mislead.
  const int32_t kind = piece_in_table(piece) ? game__pieces__kind[piece] : PIECE_PAWN;
  if (kind != PIECE_PAWN) {
    draw_text_centered(texts::attack_tiers(), 82.0f, 556.5f, 200.0f, 17.0f, 1.0f, 0.86f, 0.70f);
  }
  draw_text_centered(texts::tap_to_confirm(), 82.0f, 572.0f, 200.0f, 18.0f, 0.82f, 1.0f, 0.96f);
}

// A run with a limited budget shows the commands left as a fourth column of
// the lower panel, so the three levels move left to make room for it.
void draw_upgrade_levels(bool commands_left) {
  // With the fourth column the three levels start at 20, 92 and 164 and end at 229, clear of the
  // column at 236. Without it they start at 68, 148 and 228 and end at 293, which centres them on
  // the 360 wide canvas.
  const float x = commands_left ? 20.0f : 68.0f;
  const float pitch = commands_left ? 72.0f : 80.0f;
  draw_text_centered(texts::power(), x, 608.0f, 65.0f, 24.0f, 0.38f, 0.20f, 0.12f);
  draw_text_centered(texts::range(), x + pitch, 608.0f, 65.0f, 24.0f, 0.05f, 0.34f, 0.46f);
  draw_text_centered(texts::fort(), x + 2 * pitch, 608.0f, 65.0f, 24.0f, 0.58f, 0.14f, 0.11f);
  draw_two_digit_number_centered(game__damage_level, x, 632.0f, 65.0f, 20.0f, 0.38f, 0.20f, 0.12f);
  draw_two_digit_number_centered(game__range_level, x + pitch, 632.0f, 65.0f, 20.0f, 0.05f, 0.34f, 0.46f);
  draw_two_digit_number_centered(game__active_level, x + 2 * pitch, 632.0f, 65.0f, 20.0f, 0.58f, 0.14f,
                                 0.11f);
  if (!commands_left) return;
  text_in(texts::commands_left(), 236.0f, 608.0f, 104.0f, 24.0f, InkBrown);
  draw_two_digit_number_centered(game__campaign_command_budget, 236.0f, 632.0f, 104.0f, 20.0f, InkBrown.r,
                                 InkBrown.g, InkBrown.b);
}

}  // namespace

// The order of the early returns sets the priority on the lower screen: a pending gambit hides
// even a result card, and a result card hides charges, confirm panel and levels. The top bar is
// drawn in every case.
void draw_match_hud() {
  draw_top_bar();
  if (active_run_definition.enabled != 0 && game__match_state == MATCH_PLAYING) draw_objective_panel();
  if (game__gambit_pending != 0) return;
  if (game__match_state == MATCH_VICTORY || game__match_state == MATCH_DEFEAT) {
    draw_result_card(game__match_state == MATCH_VICTORY);
    return;
  }
  // A negative pending file means no command is waiting for confirmation.
  if (game__pending_file < 0) {
    draw_command_charges();
  } else {
    draw_confirm_panel();
  }
  // A negative budget stands for a run without a limit. A budget of 0 is still a limit, so its
  // column is shown. The definition decides on the column, while the number drawn in it comes from
  // the running counter.
  draw_upgrade_levels(active_run_definition.command_budget >= 0);
}

void draw_command_effect_summary(int32_t piece, int32_t file, int32_t rank, float x, float y, float w,
                                 float h) {
  // Also the line for any piece kind the switch below does not name.
  RecordRef line = texts::king_effect();
  if (!piece_in_table(piece)) {
    // Without a piece there is no cell to capture from: a pawn's plain step.
    line = rank == 0 ? texts::pawn_promote_effect() : texts::pawn_advance_effect();
  } else {
    switch (game__pieces__kind[piece]) {
      case PIECE_PAWN:
        // Promotion is tested first because a capture onto rank 0 would otherwise get the plain
        // capture line.
        if (rank == 0) {
          line = texts::pawn_promote_effect();  // also when the step to rank 0 is a capture
        } else if (is_pawn_capture_step(game__pieces__file[piece], game__pieces__rank[piece], file, rank) !=
                   0) {
          line = texts::pawn_effect();
        } else {
          line = texts::pawn_advance_effect();
        }
        break;
      case PIECE_KNIGHT:
        line = texts::knight_effect();
        break;
      case PIECE_BISHOP:
        line = texts::bishop_effect();
        break;
      case PIECE_ROOK:
        line = texts::rook_effect();
        break;
      case PIECE_QUEEN:
        line = texts::queen_effect();
        break;
      default:
        break;
    }
  }
  draw_text_centered(line, x, y, w, h, 0.98f, 0.78f, 0.52f);
}

void draw_command_regen_badge(int32_t ticks, float x, float y, float w, float h) {
  // The 58 is fixed and does not follow w and h, so a caller with a much smaller box has to change
  // it as well.
  draw_cooldown_badge(ticks, x, y, w, h, 58.0f, 255);
}

}  // namespace game
