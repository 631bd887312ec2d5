/*
 * Draws the advisor's card back to front: a veil, a framed panel, the king, the mission's title
 * and advice, the voice status and the begin button. It reads the open flag, the selected mission
 * and the audio state from shared globals and changes none of them, so the card shows whatever
 * they hold on that frame. Later shapes cover earlier ones, which makes the order of the calls
 * part of the layout.
 */
#include "game/view/narration_overlay.h"

#include "game/app/control_boxes.h"
#include "game/app/screen_state.h"
#include "game/audio_presentation.h"
#include "game/campaign.h"
#include "game/view/assets.h"
#include "game/view/palette.h"
#include "game/view/primitives.h"
#include "game/view/text.h"

namespace game {

namespace {

constexpr int32_t kAdviceLinesPerMission = 3;
constexpr int32_t kKingKind = 5;

constexpr Colour kAdviceBox{0.04f, 0.16f, 0.22f, 0.98f};
constexpr Colour kAdviceText{0.92f, 0.96f, 0.96f, 1.0f};
constexpr Colour kStatusBox{0.03f, 0.12f, 0.18f, 1.0f};
constexpr Colour kContinueText{0.72f, 0.82f, 0.86f, 1.0f};

// The colour's own opacity is not read here; a caller that wants it passes c.a as alpha.
void fill(float x, float y, float w, float h, Colour c, float alpha) {
  fill_rect(x, y, w, h, c.r, c.g, c.b, alpha);
}
void line(float x1, float y1, float x2, float y2, Colour c, float alpha) {
  draw_line(x1, y1, x2, y2, c.r, c.g, c.b, alpha);
}
void centred(RecordRef text, float x, float y, float w, float h, Colour c) {
  draw_text_centered(text, x, y, w, h, c.r, c.g, c.b);
}

// The mission's title, then its three lines of advice in their box. A number
// outside 1..21 names elements past the families, which draw nothing.
void draw_mission_advice(int32_t mission) {
  // Missions count from 1 and the text families from 0. Mission 4 gives m = 3, so its title is
  // element 3 and its advice is elements 9, 10 and 11.
  const int32_t m = mission - 1;
  centred(texts::mission_titles(m), 32, 296, 296, 30, Warm);
  fill(40, 340, 280, 132, kAdviceBox, kAdviceBox.a);
  for (int32_t j = 0; j < kAdviceLinesPerMission; ++j) {
    // The lines start at 350, 388 and 426, each 30 high, so the last ends at 456, inside the box
    // that ends at 472.
    const float top = 350.0f + 38.0f * static_cast<float>(j);
    centred(texts::campaign_advice_lines(kAdviceLinesPerMission * m + j), 48, top, 264, 30, kAdviceText);
  }
}

// The status line follows the voice briefing while the card is open.
void draw_voice_status(int32_t state) {
  // A small loudspeaker built from shapes: the body, a cone widening to the right, and one fainter
  // sound wave.
  fill(52, 494, 8, 12, Teal, 1.0f);
  line(60, 494, 69, 487, Teal, 1.0f);
  line(60, 506, 69, 513, Teal, 1.0f);
  line(69, 487, 69, 513, Teal, 1.0f);
  line(75, 492, 75, 508, Teal, 0.78f);
  switch (state) {
    case NARRATION_PLAYING:
      centred(texts::advisor_playing(), 82, 489, 226, 22, Teal);
      centred(texts::advisor_continue(), 52, 522, 256, 18, kContinueText);
      break;
    case NARRATION_COMPLETE:
      centred(texts::advisor_complete(), 82, 489, 226, 22, Teal);
      break;
    case NARRATION_OFF:
      centred(texts::advisor_voice_off(), 82, 489, 226, 22, Teal);
      break;
    // Any state not named above reads as still preparing, so an unexpected value still gets a
    // status line.
    default:
      centred(texts::advisor_preparing(), 82, 489, 226, 22, Teal);
      break;
  }
}

}  // namespace

void draw_campaign_narration_overlay() {
  if (game__campaign_narration_open == 0) return;
  const int32_t mission = game__campaign_selected_level;
  fill(0, 0, 360, 720, Veil, Veil.a);
  fill(18, 112, 324, 508, Gold, 1.0f);
  // Inset by 4 units on each side, which leaves the gold box showing as a frame.
  fill(22, 116, 316, 500, NightPanel, 0.98f);
  draw_sprite(sprites::pieces(kKingKind), 142, 142, 76, 76);
  centred(texts::advisor_title(), 32, 228, 296, 34, Cream);
  centred(texts::advisor_briefing(), 32, 266, 296, 24, Teal);
  draw_mission_advice(mission);
  fill(40, 480, 280, 42, kStatusBox, kStatusBox.a);
  draw_voice_status(game__campaign_narration_audio_state);

  // Face, edges and label all take their place from this one box, so moving it in the control
  // table moves the whole button.
  const CanvasBox& begin = kNarrationControls.begin_assault.drawn;
  const float right = begin.x + begin.w;
  const float bottom = begin.y + begin.h;
  fill(begin.x, begin.y, begin.w, begin.h, Crimson, 1.0f);
  line(begin.x, begin.y, right, begin.y, Gold, 1.0f);
  line(begin.x, bottom, right, bottom, Gold, 1.0f);
  line(begin.x, begin.y, begin.x, bottom, Gold, 1.0f);
  line(right, begin.y, right, bottom, Gold, 1.0f);
  draw_text_centered_cream(texts::advisor_begin(), begin.x, begin.y, begin.w, begin.h);
}

}  // namespace game
