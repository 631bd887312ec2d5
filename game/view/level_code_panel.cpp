/*
 * Draws the modal level code panel in one of three states: an imported level ready to play, a
 * prompt to paste a code, or sharing the selected tier. The state is worked out once per draw from
 * the global screen and import flags, and it picks the body, the height of the status line and the
 * buttons. Nothing is changed here; the panel reads the active level and the last status. The
 * ready state also counts the distinct enemy profiles among the level's spawns by comparing them
 * pair by pair.
 */
#include "game/view/level_code_panel.h"

#include "game/app/control_boxes.h"
#include "game/app/screen_state.h"
#include "game/levels/exchange.h"
#include "game/levels/level.h"
#include "game/systems/progression.h"
#include "game/view/assets.h"
#include "game/view/palette.h"
#include "game/view/panels.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

namespace {

// The values that make two spawns the same variant. A new field has to be filled in
// active_spawn_profile and compared in spawns_share_profile, or it has no effect on the count.
struct SpawnProfile {
  int32_t kind, hp, speed, strike_damage, strike_cadence;
};

// A slot outside the table reads as an all-zero profile rather than past it.
SpawnProfile active_spawn_profile(int32_t index) {
  // As a result, two indexes outside the table compare as equal.
  if (index < 0 || index >= kLevelSpawns) return SpawnProfile{0, 0, 0, 0, 0};
  const EnemyProfileTable& enemy = active_level.spawns.enemy;
  return SpawnProfile{enemy.kind[index], enemy.hp[index], enemy.speed_milli_cells_per_second[index],
                      enemy.strike_damage[index], enemy.strike_cadence_ticks[index]};
}

// Between the prompt's detail line (ending at 358) and its button (from 398).
constexpr float kPromptStatusTop = 366.0f;

// Two digits with a leading zero below 100, else three, centred in the box.
void draw_summary_value(int32_t n, float x, float y, float w, float h) {
  if (n < 100) {
    draw_two_digit_number_centered(n, x, y, w, h, Cream.r, Cream.g, Cream.b);
    return;
  }
  // The three digit helper draws from a corner and does not centre, so the corner is worked out
  // here from the measured width and the digit height.
  const float px = align_on_x_axis(x, w, measure_three_digit_number(n), AXIS_ALIGN_CENTER);
  const float py = align_on_y_axis(y, h, text_record_height(texts::digits(0)), AXIS_ALIGN_CENTER);
  draw_three_digit_number(n, px, py, 1, Cream.r, Cream.g, Cream.b);
}

void draw_ready_summary() {
  draw_text_centered_on_canvas(texts::custom_level_ready(), 270, 0.62f, 0.93f, 0.90f);
  draw_text_left_middle(texts::variants_label(), 62, 304, 166, 30, 0.86f, 0.94f, 0.95f);
  draw_summary_value(count_distinct_spawn_profiles(), 236, 304, 62, 30);
  draw_text_left_middle(texts::spawns_label(), 62, 338, 166, 30, 0.86f, 0.94f, 0.95f);
  draw_summary_value(active_level.spawn_count, 236, 338, 62, 30);
}

void draw_status_line(float top) {
  switch (game__level_code_status) {
    case LEVEL_CODE_INVALID:
      draw_text_centered_on_canvas(texts::invalid_level_code(), top, 1.0f, 0.48f, 0.38f);
      break;
    case LEVEL_CODE_COPIED:
      draw_text_centered_on_canvas(texts::level_code_copied(), top, 0.62f, 0.96f, 0.76f);
      break;
    case LEVEL_CODE_CLIPBOARD_UNAVAILABLE:
      draw_text_centered_on_canvas(texts::clipboard_unavailable(), top, 1.0f, 0.70f, 0.42f);
      break;
    default:  // nothing to say after no action or a plain load
      break;
  }
}

// The pair of secondary buttons shared by the ready and tier-sharing states:
// both frames, then both labels.
void draw_button_pair(RecordRef left, RecordRef right) {
  const CanvasBox& copy = kLevelCodePanelControls.copy.drawn;
  const CanvasBox& paste = kLevelCodePanelControls.paste.drawn;
  draw_panel(copy.x, copy.y, copy.w, copy.h);
  draw_panel(paste.x, paste.y, paste.w, paste.h);
  draw_text_centered_cream(left, copy.x, copy.y, copy.w, copy.h);
  draw_text_centered_cream(right, paste.x, paste.y, paste.w, paste.h);
}

}  // namespace

int32_t spawns_share_profile(int32_t a, int32_t b) {
  const SpawnProfile pa = active_spawn_profile(a);
  const SpawnProfile pb = active_spawn_profile(b);
  return (pa.kind == pb.kind && pa.hp == pb.hp && pa.speed == pb.speed &&
          pa.strike_damage == pb.strike_damage && pa.strike_cadence == pb.strike_cadence)
             ? 1
             : 0;
}

// Counts a spawn when no earlier one has the same profile, so the first of each group is the one
// counted: profiles A, B, A, A, C give 3. An empty level gives 0. The work grows with the square
// of the spawn count and is repeated on each draw of the ready state.
int32_t count_distinct_spawn_profiles() {
  int32_t distinct = 0;
  for (int32_t i = 0; i < active_level.spawn_count; ++i) {
    int32_t seen_before = 0;
    for (int32_t j = 0; j < i; ++j) {
      if (spawns_share_profile(i, j) != 0) {
        seen_before = 1;
        break;
      }
    }
    if (seen_before == 0) ++distinct;
  }
  return distinct;
}

void draw_level_code_panel() {
  if (game__level_code_panel_open == 0) return;
  const bool ready = game__imported_level_ready != 0;
  // An imported level takes precedence, so the custom assault screen leaves the prompt as soon as
  // one is ready.
  const bool paste_prompt = !ready && game__frontend_screen == SCREEN_CUSTOM_ASSAULT;

  // Painted from back to front: the veil over the whole 360 by 720 canvas, a gold slab, then the
  // dark panel inset by 4 on each side, which leaves a gold border 4 wide.
  fill_rect(0, 0, 360, 720, Veil.r, Veil.g, Veil.b, Veil.a);
  fill_rect(14, 148, 332, 540, Gold.r, Gold.g, Gold.b, Gold.a);
  fill_rect(18, 152, 324, 532, NightPanel.r, NightPanel.g, NightPanel.b, 1.0f);
  draw_sprite(sprites::briefing_panel(), 20, 154, 320, 532);
  draw_sprite(sprites::logo(), 157, 174, 46, 46);
  draw_text_centered_on_canvas(texts::level_codes(), 226, TitleCream.r, TitleCream.g, TitleCream.b);

  if (ready) {
    draw_ready_summary();
  } else if (paste_prompt) {
    draw_text_centered_on_canvas(texts::paste_shared_code(), 294, 0.80f, 0.91f, 0.92f);
    draw_text_centered(texts::custom_assault_detail(), 44, 330, 272, 28, 0.98f, 0.90f, 0.62f);
  } else {
    draw_text_centered_on_canvas(texts::share_or_paste(), 286, 0.80f, 0.91f, 0.92f);
    // Tiers count from 1 and the texts from 0, so tier 1 reads entry 0.
    draw_text_centered(texts::selected_tiers(game__selected_tier - 1), 44, 326, 272, 28, 0.98f, 0.90f, 0.62f);
  }

  // The paste prompt's button stands where the status line goes on the other
  // states and would hide it, so there the line sits above the button.
  draw_status_line(paste_prompt ? kPromptStatusTop : 412.0f);

  const LevelCodePanelControls& controls = kLevelCodePanelControls;
  if (ready) {
    draw_button_pair(texts::copy_custom_code(), texts::paste_another_code());
    draw_primary_button(controls.play.drawn, texts::play_custom());
  } else if (paste_prompt) {
    draw_primary_button(controls.paste_prompt.drawn, texts::paste_level_code());
  } else {
    draw_button_pair(texts::copy_tier_code(), texts::paste_level_code());
  }

  // The prompt has its own cancel box, so the same choice of state has to be made here as for the
  // other buttons.
  draw_panel_button(paste_prompt ? controls.prompt_cancel.drawn : controls.cancel.drawn, texts::cancel());
}

}  // namespace game
