// Every control of the screens, the overlays and the match HUD, written once:
// the box the view draws it in and, where the two are not the same, the box in
// which a press on it counts, in canvas units. The view draws from these rows
// and the dispatcher tests them. Constants only: which rows are live (an open
// modal, a locked card, the page shown) is decided in code.
// layer: data
#pragma once

#include <cstdint>

namespace game {

// A box as drawn: top-left corner and size.
struct CanvasBox {
  float x, y, w, h;
};

// Where a press counts: x0 <= x <= x1 and y0 <= y <= y1; an open edge leaves
// its upper bound out (x < x1, y < y1).
struct TapRect {
  float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
  bool x1_open = false;
  bool y1_open = false;
  bool given = true;  // false: the control is tapped on its drawn box, bounds included
};

struct Control {
  CanvasBox drawn;
  TapRect tap = {.given = false};
};

// Like controls in columns and rows: the first (top-left) cell, and the pitch
// from a cell to the next column and the next row. A press counts on the cell
// whose tap box holds it, and only inside the bounds, which are the cells'
// outer edges unless given.
struct ControlGrid {
  Control first;
  float pitch_x, pitch_y;
  int32_t columns, rows;
  TapRect bounds = {.given = false};
};

// ---- Front-end screens ----

struct TitleControls {
  Control tutorial, play, exit;
};
constexpr TitleControls kTitleControls = {
    .tutorial = {{28, 354, 304, 50}},
    .play = {{28, 424, 304, 50}},
    .exit = {{116, 500, 128, 42}},
};

struct ModeSelectControls {
  Control campaign, custom_assault, back;
};
constexpr ModeSelectControls kModeSelectControls = {
    .campaign = {{28, 230, 304, 92}},
    .custom_assault = {{28, 338, 304, 82}},
    .back = {{118, 626, 124, 46}},
};

// One row a mission of the chapter shown; a press in the gap below a row is
// nobody's.
constexpr ControlGrid kMissionRows = {
    .first = {{28, 230, 304, 42}}, .pitch_x = 0, .pitch_y = 50, .columns = 1, .rows = 7};

// PREVIOUS and NEXT take presses also on a chapter that does not draw them.
// BACK stands between them, above the backdrop's lower rule.
struct MissionSelectControls {
  Control previous_chapter, next_chapter, back;
};
constexpr MissionSelectControls kMissionSelectControls = {
    .previous_chapter = {{28, 594, 96, 42}},
    .next_chapter = {{236, 594, 96, 42}},
    .back = {{134, 594, 92, 42}},
};

// The difficulties in two columns (even left, odd right) of three rows. The
// bottom edge of the last row takes no press.
constexpr ControlGrid kDifficultyCards = {.first = {{28, 360, 146, 42}},
                                          .pitch_x = 158,
                                          .pitch_y = 50,
                                          .columns = 2,
                                          .rows = 3,
                                          .bounds = {28, 332, 360, 502, false, true}};

// Above the backdrop's lower rule.
struct MissionSetupControls {
  Control back, begin_mission;
};
constexpr MissionSetupControls kMissionSetupControls = {
    .back = {{28, 596, 104, 50}},
    .begin_mission = {{144, 596, 188, 50}},
};

// ---- The level-code panel: over the tier selection, and the whole body of
// the custom-assault screen ----

struct LevelCodePanelControls {
  // The custom-assault screen with no level held: its one button and CANCEL.
  Control paste_prompt, prompt_cancel;
  // With a level held (COPY, PASTE, PLAY), or over the tier selection (COPY,
  // PASTE); the presses reach a little below the drawn buttons.
  Control copy, paste, play, cancel;
};
constexpr LevelCodePanelControls kLevelCodePanelControls = {
    .paste_prompt = {{64, 398, 232, 50}},
    .prompt_cancel = {{118, 466, 124, 50}, {118, 242, 466, 528}},
    .copy = {{28, 478, 142, 50}, {28, 170, 478, 532}},
    .paste = {{190, 478, 142, 50}, {190, 332, 478, 532}},
    .play = {{28, 545, 304, 50}, {28, 332, 545, 600}},
    .cancel = {{118, 620, 124, 50}, {118, 242, 620, 682}},
};

// ---- Tier selection ----

// Nine tier cards, tier 1 top left; the cells' tap boxes take in the gaps
// between the cards, so a press there still selects a tier.
constexpr ControlGrid kTierCards = {.first = {{50, 422, 64, 42}, {45, 141, 416, 468, true, true}},
                                    .pitch_x = 96,
                                    .pitch_y = 52,
                                    .columns = 3,
                                    .rows = 3};

// The selected tier is drawn enlarged over its cell, glow and all, reaching into
// the cells around it; where it is drawn it takes the press. Given for the first
// cell, moved by the grid's pitches; the card itself is the face, wide enough
// for SELECTED inside its bevel and so reaching further right than left.
constexpr Control kSelectedTierCard = {{42, 413, 86, 56}};
constexpr CanvasBox kSelectedTierFace = {45, 416, 80, 50};

// BEGIN TIER is its label alone, no frame.
struct TierSelectControls {
  Control modes, level_codes, guide, begin_tier;
};
constexpr TierSelectControls kTierSelectControls = {
    .modes = {{28, 584, 82, 42}, {28, 110, 582, 627}},
    .level_codes = {{118, 584, 128, 42}, {118, 246, 582, 627}},
    .guide = {{254, 584, 78, 42}, {254, 332, 582, 627}},
    .begin_tier = {{28, 631, 304, 50}, {28, 332, 632, 690}},
};

// ---- Tutorial briefing ----

constexpr int32_t kBriefingPages = 3;

// SKIP and NEXT on every page but the last, which shows PLAY alone; their
// presses still count there (both then close the briefing).
struct BriefingControls {
  Control skip, next, play;
};
constexpr BriefingControls kBriefingControls = {
    .skip = {{28, 632, 104, 50}, {18, 132, 632, 690}},
    .next = {{190, 632, 142, 50}, {190, 342, 632, 690}},
    .play = {{28, 632, 304, 50}, {28, 332, 632, 690}},
};

// ---- Field guide ----

constexpr int32_t kFieldGuidePages = 4;

struct FieldGuideControls {
  Control previous, close, next;
};
constexpr FieldGuideControls kFieldGuideControls = {
    .previous = {{18, 642, 88, 50}},
    .close = {{114, 642, 132, 50}},
    .next = {{254, 642, 88, 50}},
};

// ---- Settings overlay ----

struct SettingsControls {
  Control music_switch, field_guide, exit_level, resume;
};
constexpr SettingsControls kSettingsControls = {
    .music_switch = {{160, 198, 148, 50}},
    .field_guide = {{52, 476, 122, 44}},
    .exit_level = {{186, 476, 122, 44}},
    .resume = {{52, 536, 256, 50}},
};

// The leave question over the settings: while it shows only these answer.
struct LeaveQuestionControls {
  Control cancel, exit_level;
};
constexpr LeaveQuestionControls kLeaveQuestionControls = {
    .cancel = {{52, 420, 122, 50}},
    .exit_level = {{186, 420, 122, 50}},
};

// The three volume sliders, one row a slider in VolumeChannel order (music,
// sound effects, voice): the overlay draws the track's centre line at centre_y,
// and a press or a held pointer within kSliderBandReach of it, at any x, sets
// that volume. The track's span is the range the setter maps to 0..100.
struct SliderBand {
  float centre_y;
};
constexpr SliderBand kSliderBands[] = {{294}, {364}, {434}};
constexpr float kSliderBandReach = 20.0f;
constexpr float kSliderTrackLeft = 64.0f;
constexpr float kSliderTrackRight = 296.0f;
constexpr float kSliderTrackWidth = kSliderTrackRight - kSliderTrackLeft;
// The knob is centred on the value's x and the track's centre line.
constexpr float kSliderKnobHalfWidth = 9.0f;
constexpr float kSliderKnobHalfHeight = 11.0f;

// ---- Campaign narration overlay ----

struct NarrationControls {
  Control begin_assault;
};
constexpr NarrationControls kNarrationControls = {
    .begin_assault = {{52, 544, 256, 52}},
};

// ---- Gambit overlay ----

// One sprite holds the panel and its three cards; the rows are the cards as
// that sprite shows them, left to right in GambitChoice order.
constexpr CanvasBox kGambitPanel = {6, 430, 348, 224};
struct GambitControls {
  Control power, range, fortify;
};
constexpr GambitControls kGambitControls = {
    .power = {{18, 484, 100, 162}, {12, 120, 472, 638, true, false}},
    .range = {{132, 484, 100, 162}, {126, 234, 472, 638, true, false}},
    .fortify = {{246, 484, 100, 162}, {240, 348, 472, 638}},
};

// ---- Match HUD ----

// The board's cells are BoardGeometry's. A finished match's TAP TO CONTINUE
// takes any press outside these, so it has no row.
struct HudControls {
  Control settings, speed, confirm_panel;
};
constexpr HudControls kHudControls = {
    .settings = {{298, 22, 44, 44}, {292, 348, 16, 72}},
    .speed = {{236, 22, 44, 44}, {230, 290, 16, 72, true, false}},
    .confirm_panel = {{13, 491, 334, 110}, {13, 347, 489, 603}},
};
// The ring that turns behind the speed button in fast mode.
constexpr CanvasBox kSpeedRing = {232, 18, 52, 52};

}  // namespace game
